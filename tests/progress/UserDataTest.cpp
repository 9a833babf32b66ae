/*
 * Tests the rules of the player's store over a pair of preference files: switch defaults, clamped
 * chapter and slot counts, level keys, scores with the time bonus, star sums, chapter completion
 * and the achievements completions award. Most tests run on the fixture's in-memory files and
 * check the change marks and the save request, because which changes ask for a save at once and
 * which wait is part of the rules. The last test goes through the process-wide instance, which
 * loads the files itself on first access.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "content/LevelTable.h"
#include "engine/sound/SoundManager.h"
#include "engine/util/Exceptions.h"
#include "progress/UserData.h"
#include "saving/Preferences.h"
#include "tests/progress/ProgressTestSupport.h"
#include "tests/saving/Files.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Gameplay {
namespace {

namespace fs = std::filesystem;
using Content::LevelPosition;
using Saving::PreferenceFile;

// A store over two empty files that are never written: the rules live in memory.
class UserDataTest : public ::testing::Test {
protected:
    PreferenceFile& Preferences() { return set_->PreferencesFile(); }
    PreferenceFile& Progress() { return set_->ProgressFile(); }

    // A fresh store over the files as they are now, with the change marks and the save request
    // cleared, as after loading.
    UserData& Restart() {
        data_.reset();
        data_ = std::make_unique<UserData>(*set_);
        // Making a store can fill in missing switches, dirtying the preferences and asking for a
        // save, so the marks are cleared after it and each test sees only what its own calls
        // change.
        Preferences().SetDirty(false);
        Progress().SetDirty(false);
        set_->SetSaveRequested(false);
        return *data_;
    }

    // Stores results for the levels of a chapter, with stars for each.
    void StoreChapter(int chapter, int stars) {
        // Chapter index 5 has ten slots and every other chapter twenty, as the completion test
        // checks.
        int count = chapter == 5 ? 10 : 20;
        for (int slot = 0; slot < count; ++slot) {
            // The score is 1000 per star, so StoreChapter(3, 3) stores {3000, 3} in each slot.
            data_->SetLevelData({stars * 1000, stars}, LevelPosition{slot, chapter}.GlobalPosition());
        }
    }

    // Members are made in order: the temp folder before the set whose folder lies in it, the set
    // before the store that reads it; destruction runs the other way, so the store goes first.
    Velvane::Testing::TempFolder temp_;
    // PreferencesIn does not load and nothing here calls Update, so both files start empty and
    // nothing reaches the disk.
    std::unique_ptr<Saving::PreferenceSet> set_ = Testing::PreferencesIn(fs::path(temp_.Path()) / "save");
    std::unique_ptr<UserData> data_ = std::make_unique<UserData>(*set_);
};

TEST_F(UserDataTest, ANewPlayerHasSoundAndMusicOnAndTheSwitchesAreSavedAtOnce) {
    EXPECT_TRUE(Preferences().GetBool("SOUND_ON", false));
    EXPECT_TRUE(Preferences().GetBool("MUSIC_ON", false));
    // The constructor writes both missing switches as true (on), which dirties the preferences and
    // asks for a save while the progress file stays untouched.
    EXPECT_TRUE(Preferences().Dirty());
    EXPECT_TRUE(set_->SaveRequested());
    EXPECT_FALSE(Progress().Dirty());

    EXPECT_FALSE(data_->SoundDisabled());
    EXPECT_FALSE(data_->MusicDisabled());
    EXPECT_FALSE(data_->IntroWatched());
    EXPECT_EQ(data_->UnlockedChapters(), 1);
    // One open chapter still gives five bonus levels, the lower bound the bonus test shows.
    EXPECT_EQ(data_->AvailableBonusLevels(), 5);
    for (int chapter = 0; chapter < 7; ++chapter) {
        EXPECT_EQ(data_->GetUnlockedLevels(chapter), 0) << chapter;
        EXPECT_EQ(data_->GetChapterStars(chapter), 0) << chapter;
    }
    EXPECT_EQ(data_->GetLevelData(0), std::nullopt);
    EXPECT_FALSE(data_->LastCompletedLevel());
    EXPECT_FALSE(data_->RoseSaved());
    EXPECT_FALSE(data_->LastLevelOpen());
}

TEST_F(UserDataTest, StoredSwitchesAreKeptAndNeedNoSave) {
    Preferences().SetBool("SOUND_ON", false);
    Preferences().SetBool("MUSIC_ON", true);
    UserData& data = Restart();
    // A second store over the same files finds both switches present and changes nothing.
    UserData again(*set_);
    EXPECT_FALSE(Preferences().Dirty());
    EXPECT_FALSE(set_->SaveRequested());
    EXPECT_TRUE(data.SoundDisabled());
    EXPECT_FALSE(data.MusicDisabled());

    // Only one switch missing: it alone is filled in, and the save is asked for.
    Preferences().Remove("MUSIC_ON");
    Preferences().SetDirty(false);
    // Only MUSIC_ON is filled in; SOUND_ON keeps its stored false.
    UserData third(*set_);
    EXPECT_FALSE(Preferences().GetBool("SOUND_ON", true));
    EXPECT_TRUE(Preferences().GetBool("MUSIC_ON", false));
    EXPECT_TRUE(set_->SaveRequested());
}

TEST_F(UserDataTest, ASwitchChangeRequestsOneSaveAndARepeatNone) {
    // Member-function pointers let one loop run the same toggle steps over both switches.
    struct Case {
        const char* Key;
        bool (UserData::*Get)() const;
        void (UserData::*Set)(bool);
    } cases[] = {
        {"SOUND_ON", &UserData::SoundDisabled, &UserData::SetSoundDisabled},
        {"MUSIC_ON", &UserData::MusicDisabled, &UserData::SetMusicDisabled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Key);
        UserData& data = Restart();
        (data.*c.Set)(true);
        EXPECT_TRUE((data.*c.Get)());
        // The keys hold "on" while the methods speak of "disabled", so disabling stores false.
        EXPECT_FALSE(Preferences().GetBool(c.Key, true));
        EXPECT_TRUE(Preferences().Dirty());
        EXPECT_TRUE(set_->SaveRequested());

        set_->SetSaveRequested(false);
        (data.*c.Set)(true);
        EXPECT_FALSE(set_->SaveRequested()) << "the second toggle finds the value unchanged";

        (data.*c.Set)(false);
        EXPECT_TRUE(Preferences().GetBool(c.Key, false));
        EXPECT_TRUE(set_->SaveRequested());
    }
}

TEST_F(UserDataTest, SoundManagerFollowsTheSwitchesAndMusicAlsoTheControl) {
    using Pelmora2D::Sound::SoundManager;
    // Each row gives the two switches, the control flag, then the expected state: sound follows
    // its switch alone, music needs its switch on and the control as well.
    struct Case {
        bool SoundOff;
        bool MusicOff;
        bool HasControl;
        bool SoundEnabled;
        bool MusicEnabled;
    } cases[] = {
        {false, false, true, true, true},  {false, false, false, true, false},
        {true, false, true, false, true},  {false, true, true, true, false},
        {true, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.SoundOff << c.MusicOff << c.HasControl);
        // The sound manager's state is process-wide, so each case starts from defaults and the
        // loop ends by restoring them for later tests.
        SoundManager::ResetToDefaults();
        SoundManager::SetHasControl(c.HasControl);
        data_->SetSoundDisabled(c.SoundOff);
        data_->SetMusicDisabled(c.MusicOff);
        // The switches reach the sound manager only through RefreshSoundManager.
        data_->RefreshSoundManager();
        EXPECT_EQ(SoundManager::SoundEnabled(), c.SoundEnabled);
        EXPECT_EQ(SoundManager::MusicEnabled(), c.MusicEnabled);
    }
    SoundManager::ResetToDefaults();
}

TEST_F(UserDataTest, TheIntroFlagIsStoredWithoutASaveRequest) {
    UserData& data = Restart();
    data.SetIntroWatched(true);
    EXPECT_TRUE(data.IntroWatched());
    EXPECT_TRUE(Preferences().GetBool("PREFS_INTRO_WATCHED", false));
    EXPECT_TRUE(Preferences().Dirty());
    // Unlike the sound switches, the intro flag only marks the preferences dirty and waits for a
    // later save.
    EXPECT_FALSE(set_->SaveRequested());

    Preferences().SetString("PREFS_INTRO_WATCHED", "true");
    EXPECT_FALSE(data.IntroWatched()) << "a value of another kind reads as the default";
}

TEST_F(UserDataTest, UnlockedChaptersAreAtLeastOne) {
    EXPECT_EQ(data_->UnlockedChapters(), 1) << "absent";
    Progress().SetString("UNLOCKED_CHAPTERS", "3");
    EXPECT_EQ(data_->UnlockedChapters(), 1) << "a value of another kind";
    struct Read {
        int Stored;
        int Expected;
    } reads[] = {{0, 1}, {-3, 1}, {1, 1}, {4, 4}};
    for (const Read& r : reads) {
        SCOPED_TRACE(r.Stored);
        Progress().SetInt("UNLOCKED_CHAPTERS", r.Stored);
        EXPECT_EQ(data_->UnlockedChapters(), r.Expected);
    }

    struct Write {
        int Value;
        int Stored;
    } writes[] = {{-5, 1}, {0, 1}, {1, 1}, {2, 2}, {7, 7}};
    for (const Write& w : writes) {
        SCOPED_TRACE(w.Value);
        UserData& data = Restart();
        data.SetUnlockedChapters(w.Value);
        EXPECT_EQ(Progress().GetInt("UNLOCKED_CHAPTERS", -1), w.Stored);
        EXPECT_TRUE(Progress().Dirty());
        EXPECT_FALSE(set_->SaveRequested());
    }
}

TEST_F(UserDataTest, UnlockingAChapterNeverLowersTheCount) {
    struct Case {
        int Stored;  // -1: absent
        int Chapter;
        int Expected;
    } cases[] = {{-1, 0, 1}, {2, 3, 4}, {5, 1, 5}, {3, 2, 3}, {-1, 6, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Stored << " " << c.Chapter);
        // The key is removed each round because data_ is reused without a restart.
        Progress().Remove("UNLOCKED_CHAPTERS");
        if (c.Stored >= 0) {
            Progress().SetInt("UNLOCKED_CHAPTERS", c.Stored);
        }
        data_->UnlockChapter(c.Chapter);
        EXPECT_EQ(Progress().GetInt("UNLOCKED_CHAPTERS", -1), c.Expected);
    }
}

TEST_F(UserDataTest, BonusLevelsOpenFiveAtATimeAndTheLastOpenOneCannotBeSkipped) {
    struct Case {
        int Chapters;
        int Available;
    } cases[] = {{1, 5}, {2, 5}, {3, 10}, {4, 15}, {5, 20}, {7, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Chapters);
        data_->SetUnlockedChapters(c.Chapters);
        EXPECT_EQ(data_->AvailableBonusLevels(), c.Available);
    }

    // Three chapters open bonus slots 0 to 9 of chapter index 6; slot 10 and up are locked by
    // chapter progress.
    data_->SetUnlockedChapters(3);
    struct Position {
        LevelPosition Where;
        bool Locked;
        bool Skip;
    } positions[] = {
        {{8, 6}, false, true}, {{9, 6}, false, false}, {{10, 6}, true, false}, {{19, 6}, true, false},
        {{0, 6}, false, true}, {{19, 2}, false, true}, {{9, 5}, false, true},  {{-1, 0}, false, false},
    };
    for (const Position& p : positions) {
        SCOPED_TRACE(::testing::Message() << "chapter " << p.Where.Chapter << " slot " << p.Where.Level);
        EXPECT_EQ(data_->LockedByChapterProgress(p.Where), p.Locked);
        EXPECT_EQ(data_->SkipAvailable(p.Where), p.Skip);
    }
}

TEST_F(UserDataTest, SkippingOpensTheNextSlotOnly) {
    UserData& data = Restart();
    // The stored value becomes the skipped slot plus one, never lower than before: slot 4 gives 5,
    // slot 1 then leaves 5, slot 5 gives 6.
    data.SkipLevel({4, 2});
    EXPECT_EQ(data.GetUnlockedLevels(2), 5);
    EXPECT_EQ(Progress().GetInt("UNLOCKED_LEVELS_2", -1), 5);
    EXPECT_TRUE(Progress().Dirty());
    EXPECT_FALSE(set_->SaveRequested());

    data.SkipLevel({1, 2});
    EXPECT_EQ(data.GetUnlockedLevels(2), 5) << "an earlier slot never closes later ones";
    data.SkipLevel({5, 2});
    EXPECT_EQ(data.GetUnlockedLevels(2), 6) << "the highest open slot skipped opens the next";
    EXPECT_EQ(data.GetUnlockedLevels(3), 0);

    Progress().SetString("UNLOCKED_LEVELS_3", "9");
    EXPECT_EQ(data.GetUnlockedLevels(3), 0) << "a value of another kind reads as 0";
    // The value comes first and the chapter second.
    data.SetUnlockedLevelsChapter(12, 3);
    EXPECT_EQ(data.GetUnlockedLevels(3), 12);
}

TEST_F(UserDataTest, LevelKeysAreChapterAndSlot) {
    struct Case {
        int Global;
        const char* Key;
    } cases[] = {{47, "2_7"}, {0, "0_0"}, {139, "6_19"}, {100, "5_0"}, {-1, "0_-1"}, {-21, "-1_-1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Global);
        EXPECT_EQ(UserData::LevelKey(c.Global), c.Key);
    }
    // A result is stored as two keys, SCORE_ and STARS_ followed by the level key.
    data_->SetLevelData({3333, 2}, 47);
    EXPECT_EQ(Progress().GetInt("SCORE_2_7", -1), 3333);
    EXPECT_EQ(Progress().GetInt("STARS_2_7", -1), 2);
}

TEST_F(UserDataTest, ALevelHasAResultOnlyWithAScore) {
    Progress().SetInt("STARS_0_3", 3);
    // The score key alone decides whether a result exists; stars without it count for nothing, and
    // missing stars read as 0.
    EXPECT_EQ(data_->GetLevelData(3), std::nullopt);
    Progress().SetInt("SCORE_0_4", 2100);
    EXPECT_EQ(data_->GetLevelData(4), (LevelData{2100, 0}));
    Progress().SetString("SCORE_0_5", "2100");
    EXPECT_EQ(data_->GetLevelData(5), (LevelData{0, 0})) << "a score of another kind reads as 0";

    // Level file 45 is slot 1 of chapter index 0; 169 is the final level.
    data_->SetLevelData({2500, 1}, 1);
    // Global index -1, the final level, is stored under SCORE_0_-1 and STARS_0_-1.
    data_->SetLevelData({4000, 3}, -1);
    EXPECT_EQ(data_->GetLevelDataByFile(45), (LevelData{2500, 1}));
    EXPECT_EQ(data_->GetLevelDataByFile(169), (LevelData{4000, 3}));
    EXPECT_EQ(data_->GetLevelDataByFile(0), std::nullopt);
    // File 2 is refused with an ArgumentOutOfRangeException whose message names the parameter and
    // the value.
    EXPECT_TRUE(Velvane::Testing::ThrowsWithMessage<Pelmora2D::ArgumentOutOfRangeException>(
        [&] { data_->GetLevelDataByFile(2); },
        "Invalid level index. (Parameter 'level')\nActual value was 2."));
}

TEST_F(UserDataTest, TimeBonusFallsFromTwoThousandToNothingAtThreeMinutes) {
    struct Case {
        float Time;
        int Bonus;
    } cases[] = {
        {0.0f, 2000},
        {60.0f, 1333},
        {90.0f, 1000},
        {179.9f, 1},
        {180.0f, 0},
        {200.0f, 0},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {std::numeric_limits<float>::infinity(), 0},
        {-std::numeric_limits<float>::infinity(), std::numeric_limits<int>::max()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Time);
        EXPECT_EQ(UserData::GetTimeBonus(c.Time), c.Bonus);
    }
}

TEST_F(UserDataTest, CompletionKeepsTheBestScoreAndTheMostStarsApart) {
    UserData& data = Restart();
    const LevelPosition position{7, 2};
    std::vector<int> listened;
    // The listener gets the new star total each time a completion raises the stored stars.
    data.SetStarsListener([&listened](int total) { listened.push_back(total); });
    // One star stored in another level makes the first total 1 + 2 = 3.
    data.SetLevelData({1000, 1}, LevelPosition{0, 0}.GlobalPosition());

    // The returned score is 1000 per star plus the time bonus: 2000 + 1333 = 3333.
    EXPECT_EQ(data.CompleteLevel(position, 2, 60.0f), 3333);
    EXPECT_EQ(data.GetLevelData(47), (LevelData{3333, 2}));
    EXPECT_EQ(data.GetUnlockedLevels(2), 8) << "the next slot opens";
    EXPECT_EQ(data.LastCompletedLevel(), position);
    EXPECT_EQ(listened, std::vector<int>{3});
    EXPECT_TRUE(Progress().Dirty());
    EXPECT_FALSE(set_->SaveRequested()) << "the next screen change saves";

    EXPECT_EQ(data.CompleteLevel(position, 3, 200.0f), 3000) << "no time bonus after 180 s";
    // Score and stars are kept as separate bests: 3000 is below 3333, so only the stars rise to 3.
    EXPECT_EQ(data.GetLevelData(47), (LevelData{3333, 3}));
    EXPECT_EQ(listened, (std::vector<int>{3, 4}));

    EXPECT_EQ(data.CompleteLevel(position, 3, 120.0f), 3666);
    EXPECT_EQ(data.GetLevelData(47), (LevelData{3666, 3}));
    EXPECT_EQ(listened.size(), 2u) << "as many stars as before, no call";

    // 2000 + 1888, the bonus at 10 s, gives 3888, which beats 3666 although it has fewer stars.
    EXPECT_EQ(data.CompleteLevel(position, 2, 10.0f), 3888);
    EXPECT_EQ(data.GetLevelData(47), (LevelData{3888, 3}))
        << "a faster run raises the score, keeps the stars";
    EXPECT_EQ(listened.size(), 2u) << "no new stars, no call";

    // 1000 + 888 = 1888 lowers nothing, and the open count stays at 8.
    EXPECT_EQ(data.CompleteLevel(position, 1, 100.0f), 1888);
    EXPECT_EQ(data.GetLevelData(47), (LevelData{3888, 3}));
    EXPECT_EQ(data.GetUnlockedLevels(2), 8);

    // The final level opens nothing and is stored under its own key.
    EXPECT_EQ(data.CompleteLevel({-1, 0}, 3, 180.0f), 3000);
    EXPECT_EQ(Progress().GetInt("SCORE_0_-1", -1), 3000);
    EXPECT_EQ(data.GetUnlockedLevels(0), 0);
}

TEST_F(UserDataTest, StarSumsCoverOnlyRealLevelsBelowOneHundredForty) {
    for (int g : {0, 109, 139, 140, 150}) {
        // Globals 140 and 150 lie past the chapters, and 110 to 119 are slots 10 to 19 of
        // ten-level chapter index 5; none of them count, so the sums take three stars each from 0,
        // 109 and 139 only.
        data_->SetLevelData({1000 + g, 3}, g);
    }
    for (int g = 110; g < 120; ++g) {
        data_->SetLevelData({5, 1}, g);
    }
    EXPECT_EQ(data_->GetStarsEnd(0, 200), 9);
    EXPECT_EQ(data_->GetScoreEnd(0, 200), 1000 + 1109 + 1139);
    EXPECT_EQ(data_->GetStarsEnd(1, 139), 3) << "the end is exclusive";
    EXPECT_EQ(data_->GetChapterStars(5), 3);
    EXPECT_EQ(data_->GetChapterScore(5), 1109);
    EXPECT_EQ(data_->GetChapterStars(6), 3);
    EXPECT_EQ(data_->GetChapterStars(0), 3);
    EXPECT_EQ(data_->GetChapterStars(1), 0);

    data_->SetLevelData({std::numeric_limits<int>::max(), 0}, 1);
    EXPECT_EQ(data_->GetScoreEnd(0, 2), std::numeric_limits<int>::min() + 999)
        << "an absurd stored score wraps the sum instead of overflowing";
}

TEST_F(UserDataTest, ChaptersAreCompleteWithEveryResultAndPerfectWithThreeStarsEach) {
    StoreChapter(5, 3);
    EXPECT_TRUE(data_->GetCompleted(5)) << "chapter index 5 has ten levels";
    EXPECT_TRUE(data_->GetPerfect(5));
    // Global 104 is slot 4 of chapter index 5; two stars there keep the chapter complete but not
    // perfect.
    data_->SetLevelData({2000, 2}, 104);
    EXPECT_TRUE(data_->GetCompleted(5));
    EXPECT_FALSE(data_->GetPerfect(5));
    // Dropping the score key of slot 9 removes that level's result.
    Progress().Remove("SCORE_5_9");
    EXPECT_FALSE(data_->GetCompleted(5));

    StoreChapter(1, 3);
    // Slot 19 counts for chapter index 1, so without it the chapter is incomplete.
    Progress().Remove("SCORE_1_19");
    EXPECT_FALSE(data_->GetCompleted(1)) << "the other chapters have twenty";
    EXPECT_FALSE(data_->GetPerfect(1));
}

TEST_F(UserDataTest, TheRoseNeedsTwoHundredFortyStarsAndTheFinalButtonTheLastLevelOfChapterFive) {
    StoreChapter(0, 3);
    StoreChapter(1, 3);
    StoreChapter(2, 3);
    StoreChapter(3, 3);  // 240 stars
    EXPECT_TRUE(data_->RoseSaved());
    // Two stars on global 0 bring the total to 239, one short.
    data_->SetLevelData({2000, 2}, 0);
    EXPECT_FALSE(data_->RoseSaved());

    EXPECT_FALSE(data_->LastLevelOpen());
    // Any score key, even 0, is a result, and slot 19 of chapter index 4 is what the final button
    // needs.
    Progress().SetInt("SCORE_4_19", 0);
    EXPECT_TRUE(data_->LastLevelOpen());
}

TEST_F(UserDataTest, CompletionsAwardTheStarAndChapterAchievements) {
    // The recorder catches every award for the whole test and restores the previous observer when
    // it goes.
    Testing::AchievementRecorder awards;
    UserData& data = Restart();
    StoreChapter(0, 3);
    StoreChapter(1, 3);
    data.SetLevelData({0, 0}, LevelPosition{19, 1}.GlobalPosition());  // 117 stars
    // Three stars here bring the total back to 120, with no threshold reached and the level's
    // chapter not perfect.
    data.CompleteLevel({3, 2}, 3, 30.0f);
    EXPECT_TRUE(awards.Names().empty());

    data.CompleteLevel({19, 1}, 2, 30.0f);
    EXPECT_TRUE(awards.Names().empty()) << "chapter index 1 complete but not perfect";
    data.CompleteLevel({19, 1}, 3, 30.0f);
    // Chapter index 1 is now perfect, named from 1; chapter index 0 is perfect too but gets no
    // award, as only the completed level's chapter is checked.
    EXPECT_EQ(awards.Names(), std::vector<std::string>{"chapter2_perfect"});

    StoreChapter(2, 3);
    awards.Clear();
    // Zero stars add nothing, yet the completion reports the award for the 180 stars now held;
    // chapter index 3 is not complete, so no chapter award.
    data.CompleteLevel({0, 3}, 0, 30.0f);  // 180 stars
    EXPECT_EQ(awards.Names(), std::vector<std::string>{"blue_lantern"});

    StoreChapter(3, 3);
    StoreChapter(4, 3);
    awards.Clear();
    data.CompleteLevel({9, 5}, 0, 30.0f);  // 300 stars, chapter index 5 not complete
    // At 300 stars both star awards come, lowest first, since each completion reports every
    // threshold reached.
    EXPECT_EQ(awards.Names(), (std::vector<std::string>{"blue_lantern", "sunrise"}));

    awards.Clear();
    // Chapter index 4 was stored perfect, so one star on its slot 19 keeps it perfect and adds
    // chapter5_perfect.
    data.CompleteLevel({19, 4}, 1, 30.0f);
    EXPECT_EQ(awards.Names(), (std::vector<std::string>{"blue_lantern", "sunrise", "chapter5_perfect"}))
        << "the stored three stars stay; every completion reports again";
}

TEST_F(UserDataTest, StatisticsCountUpWithoutASaveRequest) {
    UserData& data = Restart();
    struct Case {
        std::string_view Statistic;
        const char* Key;  // in the game save
    } cases[] = {
        {UserData::StatSpringShot, "STAT_SPRING_SHOT"},
        {UserData::StatFeedMonster, "STAT_FEED_MONSTER"},
        {UserData::StatBlocksDestroyed, "STAT_BLOCKS_DESTROYED"},
        {UserData::StatAccupuncture, "STAT_ACCUPUNCTURE"},
        {UserData::StatOutOfScreen, "STAT_OUT_OF_SCREEN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Key);
        // The mark is cleared each round so the check after it shows the increments set it.
        Progress().SetDirty(false);
        data.IncrementStatistic(c.Statistic);
        EXPECT_EQ(Progress().GetInt(c.Key, -1), 1);
        data.IncrementStatistic(c.Statistic);
        EXPECT_EQ(Progress().GetInt(c.Key, -1), 2);
        EXPECT_TRUE(Progress().Dirty());
        EXPECT_FALSE(Preferences().Dirty());
        EXPECT_FALSE(set_->SaveRequested());
    }
    Progress().SetString("STAT_SPRING_SHOT", "many");
    data.IncrementStatistic(UserData::StatSpringShot);
    EXPECT_EQ(Progress().GetInt("STAT_SPRING_SHOT", -1), 1) << "a value of another kind counts from 0";
    Progress().SetInt("STAT_SPRING_SHOT", std::numeric_limits<int>::max());
    data.IncrementStatistic(UserData::StatSpringShot);
    EXPECT_EQ(Progress().GetInt("STAT_SPRING_SHOT", -1), std::numeric_limits<int>::min());
}

// The store is process-wide, so one test sees its creation.
TEST(UserDataInstanceTest, FirstAccessLoadsBothPreferenceFilesOnceAndFillsInTheSwitches) {
    Velvane::Testing::TempFolder temp;
    fs::path folder = fs::path(temp.Path()) / "Velvane_SaveData";
    Velvane::Testing::WriteAll(folder / "Velvane_preferences.json", R"({"SOUND_ON": false})");
    Velvane::Testing::WriteAll(folder / "Velvane_gamesave.json", R"({"UNLOCKED_CHAPTERS": 4})");
    // The store keeps the files it was made over for the rest of the run, so this set stays in
    // place to the end of the test binary.
    Saving::Preferences::Replace(Testing::PreferencesIn(folder));

    // The first call makes the store and loads both files written above: SOUND_ON comes from the
    // file, and the missing MUSIC_ON is filled in as on.
    UserData& data = UserData::Instance();
    EXPECT_TRUE(data.SoundDisabled());
    EXPECT_FALSE(data.MusicDisabled());
    EXPECT_EQ(data.UnlockedChapters(), 4);
    EXPECT_TRUE(Saving::Preferences::SaveRequested()) << "MUSIC_ON was filled in";

    // Later accesses neither make a new store nor load again.
    Velvane::Testing::WriteAll(folder / "Velvane_gamesave.json", R"({"UNLOCKED_CHAPTERS": 7})");
    EXPECT_EQ(&UserData::Instance(), &data);
    EXPECT_EQ(UserData::Instance().UnlockedChapters(), 4);
    // The store works on the same file objects Preferences hands out.
    EXPECT_EQ(&data.PreferencesFile(), &Saving::Preferences::PreferencesFile());
    EXPECT_EQ(&data.ProgressFile(), &Saving::Preferences::ProgressFile());
}

}  // namespace
}  // namespace Velvane::Gameplay
