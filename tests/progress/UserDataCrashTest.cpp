#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "content/LevelTable.h"
#include "progress/UserData.h"
#include "saving/PreferenceSet.h"
#include "tests/progress/ProgressTestSupport.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Gameplay {
namespace {

namespace fs = std::filesystem;
using Content::LevelPosition;
using Content::LevelTable;

// The level the n-th save of the loop completes (n from 1): the first chapter's levels in turn.
LevelPosition LevelOfSave(int n) {
    return {(n - 1) % LevelTable::SlotsPerChapter, 0};
}

bool Report(int fd, int n) {
    return write(fd, &n, sizeof n) == static_cast<ssize_t>(sizeof n);
}

bool ReadReport(int fd, int& n) {
    return read(fd, &n, sizeof n) == static_cast<ssize_t>(sizeof n);
}

// The child's whole life: the game's own saving of the loaded files, for ever. Each save adds 1 to
// two statistics (both then hold the save's number n, counted on from what the folder held) and
// completes one level with n % 4 stars, then reports n once it reached the disk. Ends only by a
// signal, or with exit code 2 on any failure.
[[noreturn]] void SaveAgainAndAgain(Saving::PreferenceSet& files, int reportFd) {
    try {
        UserData data(files);
        for (;;) {
            data.IncrementStatistic(UserData::StatSpringShot);
            data.IncrementStatistic(UserData::StatBlocksDestroyed);
            int n = data.ProgressFile().GetInt(UserData::StatSpringShot, 0);
            data.CompleteLevel(LevelOfSave(n), n % 4, static_cast<float>(n % 200));
            files.SetSaveRequested(true);
            files.Update(false);
            if (data.ProgressFile().Dirty() || !Report(reportFd, n)) {
                _exit(2);
            }
        }
    } catch (...) {
    }
    _exit(2);
}

// What a run of the game finds in the folder: both files load whole, and the progress file holds
// one save's state. Returns the number of that save (0 before the first).
int CheckSavedProgress(const fs::path& folder, Saving::PreferenceSet& files) {
    files.Load();
    EXPECT_FALSE(fs::exists(folder / "Velvane_gamesave.json.unreadable")) << "the file was cut";
    EXPECT_FALSE(fs::exists(folder / "Velvane_preferences.json.unreadable"));
    const Saving::PreferenceFile& progress = files.ProgressFile();
    int saved = progress.GetInt(UserData::StatSpringShot, 0);
    EXPECT_EQ(progress.GetInt(UserData::StatBlocksDestroyed, 0), saved);
    UserData data(files);
    int levels = 0;
    for (int slot = 0; slot < LevelTable::SlotsPerChapter; ++slot) {
        levels += data.GetLevelData(slot).has_value() ? 1 : 0;
    }
    EXPECT_EQ(levels, std::min(saved, LevelTable::SlotsPerChapter));
    if (saved > 0) {
        EXPECT_GE(data.GetLevelData(LevelOfSave(saved).GlobalPosition())->Stars, saved % 4);
    }
    EXPECT_EQ(data.GetChapterScore(1), 0);
    return saved;
}

// A child saves progress again and again and is killed at a random moment of its saving, 200 times
// over one save folder; each child goes on from the files as the one before left them, loaded
// anew. Every time, the progress file reads back whole: one save's state, no older than the last
// save the child reported (never lost), at most the one it was writing.
//
// The moments are measured in saves, so that they fall inside saving however fast the disk is:
// after 0 or 1 reported save of the child, plus a random part of the mean time of the saves seen
// so far.
TEST(UserDataCrashTest, KillingTheGameWhileItSavesNeverLosesOrTruncatesProgress) {
    using Clock = std::chrono::steady_clock;
    using Microseconds = std::chrono::duration<double, std::micro>;
    Velvane::Testing::TempFolder temp;
    const fs::path folder = fs::path(temp.Path()) / "Progrès 进度";
    std::mt19937 random(20240611u);
    std::uniform_int_distribution<int> savesBefore(0, 1);
    std::uniform_real_distribution<double> partOfSave(0.0, 1.0);
    double saveTime = 2000.0;  // microseconds, refined as saves are seen
    int savesTimed = 0;        // the saves waited for, over all rounds
    int reported = 0;          // the last save any child reported

    auto files = Testing::PreferencesIn(folder);
    files->Load();
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(::testing::Message() << "round " << round);
        int fds[2];
        ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            SaveAgainAndAgain(*files, fds[1]);
        }
        close(fds[1]);
        int n = -1;
        bool running = true;
        Clock::time_point since = Clock::now();
        for (int saves = savesBefore(random); running && saves > 0; --saves) {
            running = ReadReport(fds[0], n);
            Clock::time_point now = Clock::now();
            ++savesTimed;
            saveTime += (Microseconds(now - since).count() - saveTime) / savesTimed;
            since = now;
        }
        if (running) {
            std::this_thread::sleep_for(Microseconds(partOfSave(random) * saveTime));
        }
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        for (int later = 0; ReadReport(fds[0], later);) {
            n = later;
        }
        close(fds[0]);
        ASSERT_TRUE(running && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child failed with exit code " << WEXITSTATUS(status);
        reported = std::max(reported, n);

        // The next run of the game, here and in the next child.
        files = Testing::PreferencesIn(folder);
        int saved = CheckSavedProgress(folder, *files);
        ASSERT_GE(saved, reported) << "a save that was reported is lost";
        ASSERT_LE(saved, reported + 1);
        reported = saved;
    }
    EXPECT_GE(reported, savesTimed);
    EXPECT_GT(savesTimed, 50) << "the kills are meant to fall among saves";
}

}  // namespace
}  // namespace Velvane::Gameplay
