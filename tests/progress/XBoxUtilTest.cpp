/*
 * Tests achievements on the desktop: awarding reports false, yet an installed observer still sees
 * each name, and nested recorders restore each other in order. Chapter-perfect names use the index
 * plus one.
 */
#include <gtest/gtest.h>

#include "progress/Achievements.h"
#include "progress/XBoxUtil.h"
#include "tests/progress/ProgressTestSupport.h"

namespace Velvane::Gameplay {
namespace {

TEST(XBoxUtilTest, NothingIsEverAwardedOnTheDesktop) {
    EXPECT_FALSE(XBoxUtil::AwardAchievement(Achievements::Spider));
    EXPECT_FALSE(XBoxUtil::AwardAchievement(Achievements::Spider)) << "awarding twice records nothing either";
    EXPECT_FALSE(XBoxUtil::AwardAchievement(""));
}

TEST(XBoxUtilTest, AnObserverSeesEveryAwardAndIsReplacedCleanly) {
    {
        Testing::AchievementRecorder outer;
        XBoxUtil::AwardAchievement(Achievements::Speedy);
        {
            // While inner lives it replaces outer, so rush_hour reaches only inner.
            Testing::AchievementRecorder inner;
            XBoxUtil::AwardAchievement(Achievements::RushHour);
            EXPECT_EQ(inner.Names(), std::vector<std::string>{"rush_hour"});
        }
        XBoxUtil::AwardAchievement(Achievements::LittlePrince);
        EXPECT_EQ(outer.Names(), (std::vector<std::string>{"speedy", "little_prince"}));
    }
    // The previous observer handed back is empty, so none was left installed.
    EXPECT_FALSE(XBoxUtil::SetAwardObserver(nullptr)) << "the game itself runs without an observer";
}

TEST(AchievementsTest, ChapterPerfectNamesCountChaptersFromOne) {
    EXPECT_EQ(Achievements::GetChapterPerfect(0), "chapter1_perfect");
    EXPECT_EQ(Achievements::GetChapterPerfect(6), "chapter7_perfect");
    // Index -2 gives chapter-1_perfect; nothing checks the range.
    EXPECT_EQ(Achievements::GetChapterPerfect(-2), "chapter-1_perfect");
}

}  // namespace
}  // namespace Velvane::Gameplay
