/*
 * Pins the two-way mapping between a chapter slot and a level file number. It covers the chapter
 * lists, the number held by each slot, the round trip through GetLevelIndex and GetLevelPosition,
 * and the exceptions raised for numbers and positions the table does not hold. The final level,
 * number 169, has a number but no slot. It maps to a marker position that cannot be turned back
 * into a number, and LevelFileNumbers counts it next to the 130 chapter slots.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/LevelTable.h"
#include "engine/util/Exceptions.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Content {
namespace {

TEST(LevelTableTest, EverySlotRoundTripsThroughItsLevelFileNumber) {
    int slots = 0;
    for (int chapter = 0; chapter < LevelTable::ChaptersCount; ++chapter) {
        const std::vector<int>& list = LevelTable::LevelsList()[static_cast<std::size_t>(chapter)];
        // Chapter 5 holds ten levels and the other six chapters hold twenty each, so the lists
        // total 6 × 20 + 10 = 130 slots, the figure checked at the end.
        ASSERT_EQ(list.size(), chapter == 5 ? 10u : 20u) << chapter;
        for (int slot = 0; slot < static_cast<int>(list.size()); ++slot) {
            SCOPED_TRACE(::testing::Message() << "chapter " << chapter << " slot " << slot);
            LevelPosition position{slot, chapter};
            int number = LevelTable::GetLevelIndex(position);
            // Every slot must come back from its number, which also shows that no number is listed
            // twice: a repeated number could map back to only one of its slots.
            EXPECT_EQ(LevelTable::GetLevelPosition(number), position);
            ++slots;
        }
    }
    EXPECT_EQ(slots, 130);
    EXPECT_EQ(LevelTable::LevelsCount(), 130);
}

TEST(LevelTableTest, TheFinalLevelStandsOutsideEveryChapter) {
    // Position {-1, 0} marks the level outside the chapters; its global position of -1 fits
    // chapter × 20 + slot as 0 × 20 − 1.
    EXPECT_EQ(LevelTable::GetLevelPosition(169), (LevelPosition{-1, 0}));
    EXPECT_EQ(LevelTable::GetLevelPosition(169).GlobalPosition(), -1);
    for (const std::vector<int>& list : LevelTable::LevelsList()) {
        EXPECT_EQ(std::count(list.begin(), list.end(), 169), 0);
    }
    // The mapping is one-way for this level: the marker position has no slot to look up, so
    // GetLevelIndex refuses it.
    EXPECT_THROW(LevelTable::GetLevelIndex({-1, 0}), Pelmora2D::ArgumentOutOfRangeException);
}

// Every level file number of every chapter, slot 0 first; the ten-level chapter ends at slot 9.
TEST(LevelTableTest, EverySlotHoldsItsLevelFileNumber) {
    // Chapter 5's numbers run 300 to 309 in order, while the other rows follow no numeric order,
    // so each slot is spelled out.
    const std::vector<int> rows[] = {
        {0, 45, 1, 4, 35, 3, 19, 26, 9, 47, 27, 14, 61, 64, 118, 72, 7, 23, 6, 119},
        {33, 13, 121, 16, 90, 82, 86, 32, 124, 28, 77, 57, 83, 31, 94, 67, 46, 84, 75, 78},
        {18, 51, 49, 120, 36, 56, 52, 95, 37, 81, 79, 91, 85, 92, 93, 88, 74, 89, 80, 55},
        {98, 105, 97, 99, 108, 96, 107, 109, 111, 103, 104, 100, 114, 102, 106, 112, 110, 101, 113, 116},
        {149, 147, 153, 148, 152, 157, 141, 132, 133, 139, 151, 146, 128, 150, 154, 123, 156, 168, 155, 134},
        {300, 301, 302, 303, 304, 305, 306, 307, 308, 309},
        {188, 171, 170, 172, 190, 196, 191, 176, 186, 174, 194, 178, 195, 182, 189, 197, 198, 183, 179, 199},
    };
    for (int chapter = 0; chapter < 7; ++chapter) {
        SCOPED_TRACE(::testing::Message() << "chapter " << chapter);
        const std::vector<int>& row = rows[chapter];
        // Comparing the whole row first catches a wrong list length or order before the per-slot
        // checks.
        EXPECT_EQ(LevelTable::LevelsList()[static_cast<std::size_t>(chapter)], row);
        for (int slot = 0; slot < static_cast<int>(row.size()); ++slot) {
            SCOPED_TRACE(::testing::Message() << "slot " << slot);
            EXPECT_EQ(LevelTable::GetLevelIndex({slot, chapter}), row[static_cast<std::size_t>(slot)]);
            EXPECT_EQ(LevelTable::GetLevelPosition(row[static_cast<std::size_t>(slot)]),
                      (LevelPosition{slot, chapter}));
        }
    }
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
    // Slot 7 of chapter 2 gives 2 × 20 + 7 = 47.
    EXPECT_EQ((LevelPosition{7, 2}.GlobalPosition()), 47);
}

TEST(LevelTableTest, NumbersOutsideTheTableAndPositionsOutsideTheListsFail) {
    // None of these is in a chapter list or equals 169: 2 and 12 fall in gaps of the low numbers,
    // 310 lies just past chapter 5's 309, 200 and 1000 are above every number, and -1 is negative.
    for (int number : {2, -1, 12, 310, 200, 1000}) {
        SCOPED_TRACE(number);
        try {
            LevelTable::GetLevelPosition(number);
            ADD_FAILURE() << "found";
        } catch (const Pelmora2D::ArgumentOutOfRangeException& failure) {
            // A failed number lookup names the parameter 'level' and carries the number as text,
            // and what() joins both on two lines.
            EXPECT_EQ(failure.ParamName(), "level");
            EXPECT_EQ(failure.ActualValue(), std::to_string(number));
            EXPECT_EQ(
                std::string(failure.what()),
                "Invalid level index. (Parameter 'level')\nActual value was " + std::to_string(number) + ".");
        }
    }
    // A slot past the chapter's own list length fails with ArgumentOutOfRangeException: slot 10 in
    // the ten-level chapter, slot 20 in a twenty-level one.
    EXPECT_THROW(LevelTable::GetLevelIndex({10, 5}), Pelmora2D::ArgumentOutOfRangeException) << "ten levels";
    EXPECT_THROW(LevelTable::GetLevelIndex({20, 0}), Pelmora2D::ArgumentOutOfRangeException);
    // A chapter outside 0 to 6 fails with IndexOutOfRangeException instead, so a caller catching
    // only one of the two types will not see the other.
    EXPECT_THROW(LevelTable::GetLevelIndex({0, 7}), Pelmora2D::IndexOutOfRangeException);
    EXPECT_THROW(LevelTable::GetLevelIndex({0, -1}), Pelmora2D::IndexOutOfRangeException);
}

TEST(LevelTableTest, TheGameHasOneHundredThirtyOneDistinctLevelFiles) {
    std::vector<int> numbers = LevelTable::LevelFileNumbers();
    // 131 is the 130 chapter slots plus the final level 169; the set check proves all numbers are
    // distinct.
    EXPECT_EQ(numbers.size(), 131u);
    EXPECT_EQ(std::set<int>(numbers.begin(), numbers.end()).size(), 131u);
    EXPECT_EQ(numbers.front(), 0);
    EXPECT_EQ(numbers.back(), 169);
}

}  // namespace
}  // namespace Velvane::Content
