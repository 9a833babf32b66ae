/*
 * Tests a set of two preference files, one for preferences and one for game progress, that loads
 * both from a save folder, saves dirty ones when asked during Update and retries failed saves with
 * growing delays. Each set gets the fault-injecting file system, a folder callback and a clock
 * that returns the fixture's now_, so tests move time by assigning now_ between Update calls. A
 * recording log factory is installed in SetUp and removed in TearDown. The tests check both the
 * files on disk and the exact log events, levels and messages.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "engine/diagnostics/Log.h"
#include "engine/util/Exceptions.h"
#include "saving/PreferenceSet.h"
#include "tests/saving/FaultyFileSystem.h"
#include "tests/saving/Files.h"
#include "tests/support/RecordingLogger.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Saving {
namespace {

using Pelmora2D::Diagnostics::Log;
using Pelmora2D::Diagnostics::LogLevel;
using Testing::FaultyFileSystem;
using Testing::RecordedLogEntry;
using Op = FaultyFileSystem::Operation;
namespace fs = std::filesystem;

constexpr std::string_view kPrefs = "Velvane_preferences.json";
constexpr std::string_view kProgress = "Velvane_gamesave.json";

class PreferenceSetTest : public ::testing::Test {
protected:
    // Routes all Log output to logs_ so that tests can inspect it. TearDown unsets the factory so
    // that later tests do not write into this fixture's recorder.
    void SetUp() override { Log::SetFactory(logs_); }
    void TearDown() override { Log::SetFactory(nullptr); }

    fs::path Folder() const { return fs::path(temp_.Path()) / "Velvane_SaveData"; }
    fs::path PrefsPath() const { return Folder() / std::string(kPrefs); }
    fs::path ProgressPath() const { return Folder() / std::string(kProgress); }

    // The clock lambda captures this and reads now_ on each call, so changing now_ moves the set's
    // time. The folder is captured by value.
    std::unique_ptr<PreferenceSet> MakeSet(fs::path folder) {
        return std::make_unique<PreferenceSet>(
            fileSystem_, [folder] { return folder; }, [this] { return now_; });
    }

    std::vector<RecordedLogEntry> Logged(std::string_view eventName) const {
        std::vector<RecordedLogEntry> found;
        for (auto& entry : logs_->Entries()) {
            if (entry.EventName == eventName) {
                found.push_back(entry);
            }
        }
        return found;
    }
    std::vector<std::string> LoggedMessages() const {
        std::vector<std::string> messages;
        for (auto& entry : logs_->Entries()) {
            messages.push_back(entry.Message);
        }
        return messages;
    }

    // Makes every WriteFile call throw the given kind of failure, IO by default.
    void FailAllWrites(FaultyFileSystem::Failure failure = FaultyFileSystem::Failure::IO) {
        fileSystem_->FailWhen(
            Op::WriteFile, [](const fs::path&) { return true; }, failure);
    }

    Testing::TempFolder temp_;
    std::shared_ptr<FaultyFileSystem> fileSystem_ = std::make_shared<FaultyFileSystem>();
    std::shared_ptr<Testing::RecordingLoggerFactory> logs_ =
        std::make_shared<Testing::RecordingLoggerFactory>();
    // Start time in milliseconds for the retry-schedule tests.
    std::int64_t now_ = 1000;
    // Declared last because MakeSet uses fileSystem_ and captures this for now_, and both must
    // already be initialised.
    std::unique_ptr<PreferenceSet> set_ = MakeSet(Folder());
};

TEST_F(PreferenceSetTest, LoadsBothFilesAndSaysFromWhere) {
    Testing::WriteAll(PrefsPath(), R"({"SOUND_ON": false})");
    // CRLF line endings are accepted as JSON whitespace.
    Testing::WriteAll(ProgressPath(), "{\r\n\"UNLOCKED_CHAPTERS\": 3\r\n}");
    set_->Load();
    EXPECT_FALSE(set_->PreferencesFile().GetBool("SOUND_ON", true));
    EXPECT_EQ(set_->ProgressFile().GetInt("UNLOCKED_CHAPTERS", 0), 3);
    EXPECT_FALSE(set_->PreferencesFile().Dirty());

    auto entries = logs_->Entries();
    // Two successful reads produce only the single Loaded entry.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Category, "Velvane.Preferences");
    EXPECT_EQ(entries[0].Level, LogLevel::Information);
    EXPECT_EQ(entries[0].EventName, "Loaded");
    EXPECT_EQ(entries[0].Message, "Preferences loaded from FilePreferenceStore");
}

TEST_F(PreferenceSetTest, MissingFilesLoadEmptyWithoutAWarning) {
    // A stale key set before Load disappears, so Load replaces what is in memory even when the
    // file is missing.
    set_->PreferencesFile().SetInt("stale", 1);
    set_->Load();
    EXPECT_TRUE(set_->PreferencesFile().AllValues().empty());
    EXPECT_TRUE(set_->ProgressFile().AllValues().empty());
    // The Loaded message is the only log line, so a missing file gives no warning.
    EXPECT_EQ(LoggedMessages(), std::vector<std::string>{"Preferences loaded from FilePreferenceStore"});
}

TEST_F(PreferenceSetTest, AFileThatCannotBeReadOrParsedStartsEmptyAndIsKeptAside) {
    struct Case {
        const char* name;
        const char* bytes;
        bool refuseReading;
    };
    // Empty, truncated, trailing-comma and commented files fail to parse, and the last case fails
    // to read at all. Every case must produce the same sequence: a warning, a move aside, then the
    // load.
    const Case cases[] = {
        {"empty", "", false},
        {"corrupt", "{\"SOUND_ON\": tru", false},
        {"trailing comma", "{\"SOUND_ON\": true,}", false},
        {"comment", "// settings\n{\"SOUND_ON\": true}", false},
        {"unreadable", "{\"SOUND_ON\": true}", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A separate folder and set for each case stop one case's .unreadable copy from affecting
        // the next.
        fs::path folder = fs::path(temp_.Path()) / c.name;
        auto set = MakeSet(folder);
        fs::path prefs = folder / std::string(kPrefs);
        Testing::WriteAll(prefs, c.bytes);
        Testing::WriteAll(folder / std::string(kProgress), R"({"UNLOCKED_CHAPTERS": 2})");
        bool chmodded = false;
        if (c.refuseReading) {
            // Root ignores file modes, so chmod 0 would not block reading; the fake file system
            // fails the read instead.
            if (Testing::RunningAsRoot()) {
                fileSystem_->FailAt(Op::ReadFile, prefs);
            } else {
                // chmodded records success so that only a file that was really locked gets
                // unlocked after Load.
                chmodded = ::chmod(prefs.c_str(), 0) == 0;
            }
        }
        auto before = logs_->Entries().size();

        set->Load();
        // The moved copy keeps mode 0, so it is made readable again for the ReadAll check below.
        if (chmodded) {
            ::chmod((folder / (std::string(kPrefs) + ".unreadable")).c_str(), 0644);
        }

        EXPECT_TRUE(set->PreferencesFile().AllValues().empty());
        EXPECT_FALSE(set->PreferencesFile().Dirty());
        EXPECT_EQ(set->ProgressFile().GetInt("UNLOCKED_CHAPTERS", 0), 2);  // loaded regardless
        auto entries = logs_->Entries();
        // Exactly three new entries appear: LoadFailed, MovedAside, then the usual Loaded.
        ASSERT_EQ(entries.size() - before, 3u);
        EXPECT_EQ(entries[before].EventName, "LoadFailed");
        EXPECT_EQ(entries[before].Level, LogLevel::Warning);
        EXPECT_EQ(entries[before].Message,
                  "Could not load Velvane_preferences.json; starting with empty preferences");
        // The LoadFailed entry has a failure attached.
        EXPECT_TRUE(entries[before].Failure);
        EXPECT_EQ(entries[before + 1].EventName, "MovedAside");
        EXPECT_EQ(entries[before + 1].Level, LogLevel::Warning);
        EXPECT_EQ(entries[before + 1].Message,
                  "Kept the unreadable Velvane_preferences.json as Velvane_preferences.json.unreadable");
        EXPECT_EQ(entries[before + 2].EventName, "Loaded");
        EXPECT_FALSE(fs::exists(prefs));
        // The original name is now free, and the aside copy holds the original bytes unchanged.
        EXPECT_EQ(Testing::ReadAll(folder / (std::string(kPrefs) + ".unreadable")), c.bytes);
        // Removes the injected read failure before the save below.
        fileSystem_->ClearFailures();

        // The next requested save writes a fresh file; the unreadable copy stays untouched.
        set->PreferencesFile().SetBool("SOUND_ON", false);
        set->SetSaveRequested(true);
        // Update(false) saves at once here because no retry wait is pending.
        set->Update(false);
        EXPECT_EQ(Testing::ReadAll(prefs), "{\n  \"SOUND_ON\": false\n}");
        EXPECT_EQ(Testing::ReadAll(folder / (std::string(kPrefs) + ".unreadable")), c.bytes);
    }
}

TEST_F(PreferenceSetTest, AFileOfTheWrongShapeLoadsEmptyWithoutAWarningAndStaysInPlace) {
    // This is valid JSON of the wrong shape, so it loads empty with no LoadFailed warning and is
    // not moved aside, unlike malformed text.
    Testing::WriteAll(PrefsPath(), "[1, 2]");
    set_->Load();
    EXPECT_TRUE(set_->PreferencesFile().AllValues().empty());
    EXPECT_TRUE(Logged("LoadFailed").empty());
    EXPECT_EQ(Testing::ReadAll(PrefsPath()), "[1, 2]");
}

TEST_F(PreferenceSetTest, AnUnreadableFileThatCannotBeMovedIsNeverWrittenOver) {
    Testing::WriteAll(PrefsPath(), "{broken");
    // Failing the rename to the .unreadable path leaves the broken file where it is.
    fileSystem_->FailAt(Op::Rename, Folder() / (std::string(kPrefs) + ".unreadable"));
    set_->Load();
    auto kept = Logged("KeptInPlace");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].Level, LogLevel::Warning);
    EXPECT_EQ(kept[0].Message,
              "Could not move the unreadable Velvane_preferences.json aside; it will not be written over "
              "during this run");
    // The set remembers this file, and saves skip it for the rest of the run.
    EXPECT_TRUE(set_->IsKeptFromWriting(set_->PreferencesFile()));

    set_->PreferencesFile().SetBool("SOUND_ON", true);
    set_->ProgressFile().SetInt("UNLOCKED_CHAPTERS", 2);
    set_->SetSaveRequested(true);
    // The forced update still writes the progress file, leaves the kept preferences file alone and
    // ends the request.
    set_->Update(true);
    EXPECT_EQ(Testing::ReadAll(PrefsPath()), "{broken");
    EXPECT_EQ(Testing::ReadAll(ProgressPath()), "{\n  \"UNLOCKED_CHAPTERS\": 2\n}");
    EXPECT_FALSE(set_->SaveRequested());
    // The change is still in memory and marked.
    EXPECT_TRUE(set_->PreferencesFile().Dirty());
    EXPECT_TRUE(set_->PreferencesFile().GetBool("SOUND_ON", false));
}

TEST_F(PreferenceSetTest, AChangeReachesTheDiskOnlyWithASaveRequest) {
    set_->Load();
    set_->PreferencesFile().SetInt("PREFS_WINDOW_WIDTH", 800);
    // Update never saves without a request, even when forced, so dirty data stays only in memory.
    set_->Update(true);
    EXPECT_FALSE(fs::exists(PrefsPath()));

    set_->SetSaveRequested(true);
    set_->Update(false);
    EXPECT_EQ(Testing::ReadAll(PrefsPath()), "{\n  \"PREFS_WINDOW_WIDTH\": 800\n}");
    EXPECT_FALSE(fs::exists(ProgressPath()));  // not dirty, not touched
    EXPECT_FALSE(set_->PreferencesFile().Dirty());
    EXPECT_FALSE(set_->SaveRequested());
    // A successful save logs one Saved entry at Debug that names the file.
    auto saved = Logged("Saved");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].Level, LogLevel::Debug);
    EXPECT_EQ(saved[0].Message, "Saved Velvane_preferences.json");
}

TEST_F(PreferenceSetTest, ARequestWithNothingDirtyWritesNothingAndEnds) {
    set_->Load();
    set_->SetSaveRequested(true);
    set_->Update(false);
    // Nothing is written when no file is dirty, yet the request is still cleared.
    EXPECT_EQ(fileSystem_->CountOf(Op::WriteFile), 0);
    EXPECT_FALSE(set_->SaveRequested());
}

TEST_F(PreferenceSetTest, FailedSavesAreRetriedOnTheScheduleThenAbandonedWithoutLosingChanges) {
    set_->Load();
    FailAllWrites();
    set_->ProgressFile().SetInt("SCORE_0_0", 3120);
    set_->SetSaveRequested(true);

    // Each failure schedules the next try 250 ms later, with the delay doubling per attempt:
    // 1000+250=1250, 1250+500=1750, 1750+1000=2750, 2750+2000=4750. The fifth failure, at 4750,
    // gives up.
    const std::int64_t failureTimes[] = {1000, 1250, 1750, 2750, 4750};
    for (int attempt = 1; attempt <= 5; ++attempt) {
        SCOPED_TRACE(attempt);
        now_ = failureTimes[attempt - 1];
        if (attempt > 1) {
            // One millisecond early: nothing happens.
            --now_;
            int writes = fileSystem_->CountOf(Op::WriteFile);
            set_->Update(false);
            EXPECT_EQ(fileSystem_->CountOf(Op::WriteFile), writes);
            ++now_;
        }
        set_->Update(false);
        if (attempt < 5) {
            EXPECT_EQ(set_->RetryCount(), attempt);
            // For attempts 1 to 4 the delay 250 << (attempt - 1) gives 250, 500, 1000 and 2000.
            EXPECT_EQ(set_->NextRetryTime(), now_ + (250 << (attempt - 1)));
            EXPECT_TRUE(set_->SaveRequested());
        }
    }
    // Abandoning resets the retry count and the request but keeps the dirty flag, so nothing in
    // memory is lost.
    EXPECT_EQ(set_->RetryCount(), 0);
    EXPECT_FALSE(set_->SaveRequested());
    EXPECT_TRUE(set_->ProgressFile().Dirty());

    std::vector<std::string> expected;
    for (int attempt = 1; attempt <= 4; ++attempt) {
        expected.push_back("Save failed on attempt " + std::to_string(attempt) + "; will retry");
    }
    expected.push_back("Save abandoned after 5 attempts; changes remain dirty");
    auto messages = LoggedMessages();
    // The first message is the Loaded line from Load, so it is skipped.
    EXPECT_EQ(std::vector<std::string>(messages.begin() + 1, messages.end()), expected);
    EXPECT_EQ(Logged("SaveAbandoned").at(0).Level, LogLevel::Error);
    EXPECT_TRUE(Logged("SaveAbandoned").at(0).Failure);
    EXPECT_EQ(Logged("SaveFailed").at(0).Level, LogLevel::Warning);

    // The next request writes what stayed in memory.
    fileSystem_->ClearFailures();
    // A fresh request after abandoning starts a new attempt that writes the data that stayed
    // dirty.
    set_->SetSaveRequested(true);
    set_->Update(false);
    EXPECT_EQ(Testing::ReadAll(ProgressPath()), "{\n  \"SCORE_0_0\": 3120\n}");
}

TEST_F(PreferenceSetTest, AForcedUpdateSkipsOnlyTheWait) {
    set_->Load();
    // Access failures are retried just like IO failures, unlike the Argument failures further
    // below.
    FailAllWrites(FaultyFileSystem::Failure::Access);
    set_->PreferencesFile().SetBool("SOUND_ON", true);
    set_->SetSaveRequested(true);
    set_->Update(false);
    // A new request while waiting changes nothing.
    set_->SetSaveRequested(true);
    // The clock never moves, so the 250 ms wait is still running and this Update does not retry.
    set_->Update(false);
    EXPECT_EQ(set_->RetryCount(), 1);
    // Forcing skips the wait and makes a second attempt, which fails again.
    set_->Update(true);
    EXPECT_EQ(set_->RetryCount(), 2);
    EXPECT_EQ(Logged("SaveFailed").size(), 2u);

    fileSystem_->ClearFailures();
    // With writes working again, a forced update succeeds at once and clears both the retry count
    // and the request.
    set_->Update(true);
    EXPECT_EQ(set_->RetryCount(), 0);
    EXPECT_FALSE(set_->SaveRequested());
    EXPECT_TRUE(fs::exists(PrefsPath()));
}

TEST_F(PreferenceSetTest, WhenTheFirstFileFailsTheSecondIsNotWrittenInThatAttempt) {
    set_->Load();
    // Fails only writes whose file name starts with Velvane_preferences, so a temporary file named
    // after it fails too.
    fileSystem_->FailWhen(Op::WriteFile, [](const fs::path& p) {
        return p.filename().string().rfind("Velvane_preferences", 0) == 0;
    });
    set_->PreferencesFile().SetBool("SOUND_ON", true);
    set_->ProgressFile().SetInt("UNLOCKED_CHAPTERS", 2);
    set_->SetSaveRequested(true);
    set_->Update(false);
    // The preferences file is written first, and its failure ends the attempt before the progress
    // file, which stays dirty for the retry.
    EXPECT_FALSE(fs::exists(ProgressPath()));
    EXPECT_TRUE(set_->ProgressFile().Dirty());
    EXPECT_EQ(set_->RetryCount(), 1);
}

TEST_F(PreferenceSetTest, OtherFailuresReachTheCaller) {
    set_->Load();
    // Argument failures are not retried: they leave Update as exceptions, and the retry count
    // stays at zero.
    FailAllWrites(FaultyFileSystem::Failure::Argument);
    set_->PreferencesFile().SetBool("SOUND_ON", true);
    set_->SetSaveRequested(true);
    EXPECT_THROW(set_->Update(false), Pelmora2D::ArgumentException);
    EXPECT_EQ(set_->RetryCount(), 0);
}

TEST_F(PreferenceSetTest, SavesAndLoadsThroughANonAsciiFolderName) {
    // Non-ASCII names from several scripts, including a four-byte character, check that such paths
    // work through the file system calls.
    fs::path folder =
        fs::path(temp_.Path()) / "Spielstände Ünïcødé 存档 \xF0\x9F\x98\x80" / "Velvane_SaveData";
    auto writer = MakeSet(folder);
    writer->Load();
    writer->PreferencesFile().SetBool("MUSIC_ON", false);
    writer->PreferencesFile().SetString("PLAYER", "Zoë");
    writer->ProgressFile().SetLong("PLAY_TIME", 5000000000);
    writer->ProgressFile().SetInt("UNLOCKED_LEVELS_0", 7);
    writer->SetSaveRequested(true);
    writer->Update(false);

    // A second set reads what the first wrote, so the long and the non-ASCII string survive a full
    // save and load.
    auto reader = MakeSet(folder);
    reader->Load();
    EXPECT_EQ(reader->PreferencesFile().AllValues(), writer->PreferencesFile().AllValues());
    EXPECT_EQ(reader->ProgressFile().AllValues(), writer->ProgressFile().AllValues());
    EXPECT_TRUE(Logged("LoadFailed").empty());
}

TEST_F(PreferenceSetTest, TheSaveFolderIsChosenOnce) {
    int choices = 0;
    PreferenceSet set(
        fileSystem_,
        [&] {
            ++choices;
            return Folder();
        },
        [] { return std::int64_t{0}; });
    // Construction alone does not call the folder callback.
    EXPECT_EQ(choices, 0);
    EXPECT_EQ(set.SaveDirectory(), Folder());
    set.Load();
    set.Store();
    // SaveDirectory, Load and Store together call the callback only once, so the chosen folder is
    // cached.
    EXPECT_EQ(choices, 1);
}

}  // namespace
}  // namespace Velvane::Saving
