#pragma once

#include <functional>
#include <string_view>

namespace Velvane::Gameplay {

// The achievement service. The desktop has none: awarding records nothing and every name reads
// as not awarded.
class XBoxUtil {
public:
    XBoxUtil() = delete;

    // Called with every name the game awards; for tests that check what the game reports.
    using AwardObserver = std::function<void(std::string_view name)>;

    // Whether name is among the awarded achievements: always false here, and nothing changes.
    static bool AwardAchievement(std::string_view name);

    // Puts observer in place (empty: none, as in the game) and returns the one it replaced.
    static AwardObserver SetAwardObserver(AwardObserver observer);
};

}  // namespace Velvane::Gameplay
