#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/LevelTable.h"
#include "engine/util/Exceptions.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Content {
namespace {

TEST(LevelTableTest, EverySlotRoundTripsThroughItsLevelFileNumber) {
    int slots = 0;
    for (int chapter = 0; chapter < LevelTable::ChaptersCount; ++chapter) {
        const std::vector<int>& list = LevelTable::LevelsList()[static_cast<std::size_t>(chapter)];
        ASSERT_EQ(list.size(), chapter == 5 ? 10u : 20u) << chapter;
        for (int slot = 0; slot < static_cast<int>(list.size()); ++slot) {
            SCOPED_TRACE(::testing::Message() << "chapter " << chapter << " slot " << slot);
            LevelPosition position{slot, chapter};
            int number = LevelTable::GetLevelIndex(position);
            EXPECT_EQ(LevelTable::GetLevelPosition(number), position);
            ++slots;
        }
    }
    EXPECT_EQ(slots, 130);
    EXPECT_EQ(LevelTable::LevelsCount(), 130);
}

TEST(LevelTableTest, TheFinalLevelStandsOutsideEveryChapter) {
    EXPECT_EQ(LevelTable::GetLevelPosition(169), (LevelPosition{-1, 0}));
    EXPECT_EQ(LevelTable::GetLevelPosition(169).GlobalPosition(), -1);
    for (const std::vector<int>& list : LevelTable::LevelsList()) {
        EXPECT_EQ(std::count(list.begin(), list.end(), 169), 0);
    }
    EXPECT_THROW(LevelTable::GetLevelIndex({-1, 0}), Pelmora2D::ArgumentOutOfRangeException);
}

TEST(LevelTableTest, KnownPositions) {
    struct Case {
        int Number;
        LevelPosition Position;
    };
    const Case cases[] = {
        {0, {0, 0}},   {45, {1, 0}},   {119, {19, 0}}, {33, {0, 1}},  {55, {19, 2}}, {98, {0, 3}},
        {149, {0, 4}}, {134, {19, 4}}, {300, {0, 5}},  {309, {9, 5}}, {188, {0, 6}}, {199, {19, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Number);
        EXPECT_EQ(LevelTable::GetLevelPosition(c.Number), c.Position);
        EXPECT_EQ(LevelTable::GetLevelIndex(c.Position), c.Number);
    }
    EXPECT_EQ((LevelPosition{7, 2}.GlobalPosition()), 47);
}

TEST(LevelTableTest, NumbersOutsideTheTableAndPositionsOutsideTheListsFail) {
    for (int number : {2, -1, 12, 310, 200, 1000}) {
        SCOPED_TRACE(number);
        try {
            LevelTable::GetLevelPosition(number);
            ADD_FAILURE() << "found";
        } catch (const Pelmora2D::ArgumentOutOfRangeException& failure) {
            EXPECT_EQ(failure.ParamName(), "level");
            EXPECT_EQ(failure.ActualValue(), std::to_string(number));
            EXPECT_EQ(std::string(failure.what()),
                      "Invalid level index. (Parameter 'level')\nActual value was " + std::to_string(number) + ".");
        }
    }
    EXPECT_THROW(LevelTable::GetLevelIndex({10, 5}), Pelmora2D::ArgumentOutOfRangeException) << "ten levels";
    EXPECT_THROW(LevelTable::GetLevelIndex({20, 0}), Pelmora2D::ArgumentOutOfRangeException);
    EXPECT_THROW(LevelTable::GetLevelIndex({0, 7}), Pelmora2D::IndexOutOfRangeException);
    EXPECT_THROW(LevelTable::GetLevelIndex({0, -1}), Pelmora2D::IndexOutOfRangeException);
}

TEST(LevelTableTest, TheGameHasOneHundredThirtyOneDistinctLevelFiles) {
    std::vector<int> numbers = LevelTable::LevelFileNumbers();
    EXPECT_EQ(numbers.size(), 131u);
    EXPECT_EQ(std::set<int>(numbers.begin(), numbers.end()).size(), 131u);
    EXPECT_EQ(numbers.front(), 0);
    EXPECT_EQ(numbers.back(), LevelTable::FinalLevel);
}

}  // namespace
}  // namespace Velvane::Content
