/*
 * Checks the round trip through real files. One run of the game records progress and switches and
 * saves once. A second run, loaded anew over the same folder, reads all of it back through a fresh
 * store.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "progress/UserData.h"
#include "saving/PreferenceFile.h"
#include "tests/progress/ProgressTestSupport.h"
#include "tests/saving/Files.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Gameplay {
namespace {

namespace fs = std::filesystem;

// Two runs of the game over one save folder on the disk, whose name is not ASCII: what the first
// run stores and saves, the second finds.
TEST(UserDataFilesTest, ProgressSavedByOneRunIsReadByTheNext) {
    Velvane::Testing::TempFolder temp;
    const fs::path folder = fs::path(temp.Path()) / "Sauvegardes d’été 进度";
    {
        auto files = Testing::PreferencesIn(folder);
        files->Load();
        UserData data(*files);
        data.CompleteLevel({7, 2}, 2, 60.0f);
        data.CompleteLevel({-1, 0}, 3, 200.0f);
        data.UnlockChapter(3);
        data.IncrementStatistic(UserData::StatOutOfScreen);
        data.SetIntroWatched(true);
        // Only this change asks for a save; the intro flag and the progress set above ask for none
        // but go out in the same write.
        data.SetMusicDisabled(true);  // asks for the save
        ASSERT_TRUE(files->SaveRequested());
        files->Update(false);
        EXPECT_FALSE(files->SaveRequested());
        EXPECT_FALSE(files->ProgressFile().Dirty());
    }
    EXPECT_EQ(Velvane::Testing::ReadAll(folder / "Velvane_preferences.json"),
              "{\n  \"MUSIC_ON\": false,\n  \"PREFS_INTRO_WATCHED\": true,\n  \"SOUND_ON\": true\n}");
    const std::string progress = Velvane::Testing::ReadAll(folder / "Velvane_gamesave.json");
    // Two stars plus the 1333 time bonus at 60 s give 3333; the final level's three stars at 200
    // s, past the bonus, give 3000.
    EXPECT_NE(progress.find("\"SCORE_2_7\": 3333"), std::string::npos) << progress;
    EXPECT_NE(progress.find("\"SCORE_0_-1\": 3000"), std::string::npos) << progress;

    auto files = Testing::PreferencesIn(folder);
    files->Load();
    UserData data(*files);
    EXPECT_FALSE(files->SaveRequested()) << "both switches were stored";
    EXPECT_FALSE(data.SoundDisabled());
    EXPECT_TRUE(data.MusicDisabled());
    EXPECT_TRUE(data.IntroWatched());
    EXPECT_EQ(data.UnlockedChapters(), 4);
    EXPECT_EQ(data.GetUnlockedLevels(2), 8);
    EXPECT_EQ(data.GetLevelData(47), (LevelData{3333, 2}));
    EXPECT_EQ(data.GetLevelDataByFile(169), (LevelData{3000, 3}));
    EXPECT_EQ(data.GetStarsEnd(0, 140), 2) << "the final level is outside the chapters' sums";
    EXPECT_EQ(files->ProgressFile().GetInt("STAT_OUT_OF_SCREEN", 0), 1);
    // Seven keys: score and stars for both levels, the chapter count, chapter index 2's open slots
    // and the one statistic.
    EXPECT_EQ(files->ProgressFile().AllValues().size(), 7u);
}

}  // namespace
}  // namespace Velvane::Gameplay
