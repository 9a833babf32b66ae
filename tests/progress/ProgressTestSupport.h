#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "progress/XBoxUtil.h"
#include "saving/LocalFileSystem.h"
#include "saving/MonotonicClock.h"
#include "saving/PreferenceSet.h"

namespace Velvane::Gameplay::Testing {

// Records every achievement the game awards while it lives, then puts the previous observer back.
class AchievementRecorder {
public:
    AchievementRecorder()
        : previous_(
              XBoxUtil::SetAwardObserver([this](std::string_view name) { names_.emplace_back(name); })) {}
    ~AchievementRecorder() { XBoxUtil::SetAwardObserver(std::move(previous_)); }
    AchievementRecorder(const AchievementRecorder&) = delete;
    AchievementRecorder& operator=(const AchievementRecorder&) = delete;

    const std::vector<std::string>& Names() const noexcept { return names_; }
    void Clear() { names_.clear(); }

private:
    XBoxUtil::AwardObserver previous_;
    std::vector<std::string> names_;
};

// The two preference files of a save folder on the disk, as the game has them in a run (not yet
// loaded).
inline std::unique_ptr<Saving::PreferenceSet> PreferencesIn(const std::filesystem::path& folder) {
    return std::make_unique<Saving::PreferenceSet>(
        std::make_shared<Saving::LocalFileSystem>(), [folder] { return folder; }, Saving::SteadyMilliseconds);
}

}  // namespace Velvane::Gameplay::Testing
