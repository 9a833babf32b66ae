#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "saving/IFileSystem.h"
#include "saving/IPreferenceStore.h"
#include "saving/MonotonicClock.h"
#include "saving/PreferenceFile.h"

namespace Velvane::Saving {

// The two preference files of the save folder, loaded together once and saved together on request.
// Changes live in memory; a requested save writes every dirty file whole at the next update. A
// failed save is retried 250, 500, 1000 and 2000 ms after the failures and then given up until the
// next request, with the files still dirty, so nothing in memory is lost while the program runs.
//
// A file that exists but cannot be read or parsed is renamed to "<name>.unreadable" at load time;
// when even that fails, the file is never written over during this run.
//
// Main thread only.
class PreferenceSet {
public:
    static constexpr std::string_view PreferencesFileName = "Velvane_preferences.json";
    static constexpr std::string_view ProgressFileName = "Velvane_gamesave.json";
    // Attempts of one save request before it is given up: the first and four retries.
    static constexpr int MaxAttempts = 5;
    static constexpr std::int64_t FirstRetryDelayMs = 250;

    // chooseSaveFolder runs once, on the first need of the save folder.
    PreferenceSet(std::shared_ptr<IFileSystem> fileSystem,
                  std::function<std::filesystem::path()> chooseSaveFolder, MonotonicClock clock);

    // The save folder, chosen on the first call and fixed afterwards.
    const std::filesystem::path& SaveDirectory();
    // The store on the save folder, made on first use.
    IPreferenceStore& Store();

    PreferenceFile& PreferencesFile() noexcept { return preferences_; }
    PreferenceFile& ProgressFile() noexcept { return progress_; }

    // Callers set it to have the dirty files written at the next update.
    bool SaveRequested() const noexcept { return saveRequested_; }
    void SetSaveRequested(bool requested) noexcept { saveRequested_ = requested; }

    // Failed attempts of the pending save (0 when none is pending) and the clock reading before
    // which it is not retried.
    int RetryCount() const noexcept { return retryCount_; }
    std::int64_t NextRetryTime() const noexcept { return nextRetryTime_; }

    // Loads both files, preferences first, then logs "Loaded". A missing file loads empty without
    // a message; an unreadable or malformed one loads empty, is moved aside and logs "LoadFailed".
    void Load();

    // The deferred save: nothing without a request; while a retry is pending nothing before its
    // time unless forced; then every dirty file in order. I/O failures and refused access are
    // retried; other failures propagate.
    void Update(bool force);

    // True when the file could not be moved aside at load time and so is not written this run.
    bool IsKeptFromWriting(const PreferenceFile& file) const noexcept;

private:
    void LoadFile(PreferenceFile& file, bool& keptFromWriting);
    void SetAside(PreferenceFile& file, bool& keptFromWriting);
    void RetryLater(const std::exception_ptr& failure);

    std::shared_ptr<IFileSystem> fileSystem_;
    std::function<std::filesystem::path()> chooseSaveFolder_;
    MonotonicClock clock_;
    std::optional<std::filesystem::path> saveDirectory_;
    std::unique_ptr<IPreferenceStore> store_;
    PreferenceFile preferences_;
    PreferenceFile progress_;
    bool preferencesKept_ = false;
    bool progressKept_ = false;
    bool saveRequested_ = false;
    int retryCount_ = 0;
    std::int64_t nextRetryTime_ = 0;
};

}  // namespace Velvane::Saving
