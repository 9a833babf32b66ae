/*
 * Holds one process-wide observer that AwardAchievement passes each name to when one is set;
 * awarding always reports false.
 */
#include "progress/XBoxUtil.h"

#include <utility>

namespace Velvane::Gameplay {

namespace {

XBoxUtil::AwardObserver& Observer() {
    // Created empty on first use and shared by both functions.
    static XBoxUtil::AwardObserver observer;
    return observer;
}

}  // namespace

bool XBoxUtil::AwardAchievement(std::string_view name) {
    if (const AwardObserver& observer = Observer()) {
        observer(name);
    }
    return false;
}

XBoxUtil::AwardObserver XBoxUtil::SetAwardObserver(AwardObserver observer) {
    // Returns the previous observer so a caller can put it back.
    return std::exchange(Observer(), std::move(observer));
}

}  // namespace Velvane::Gameplay
