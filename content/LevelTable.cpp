/*
 * Turns the fixed chapter-by-slot table into per-chapter lists once, and answers every lookup by
 * scanning those lists, so a slot is a list position rather than a table column. The final level
 * stands outside the table and is handled separately in each method that deals with it.
 */
#include "content/LevelTable.h"

#include <string>

#include "engine/util/Exceptions.h"

namespace Velvane::Content {

namespace {

// Level file numbers by chapter index and slot; -1 marks a slot without a level.
constexpr int kTable[LevelTable::ChaptersCount][LevelTable::SlotsPerChapter] = {
    {0, 45, 1, 4, 35, 3, 19, 26, 9, 47, 27, 14, 61, 64, 118, 72, 7, 23, 6, 119},
    {33, 13, 121, 16, 90, 82, 86, 32, 124, 28, 77, 57, 83, 31, 94, 67, 46, 84, 75, 78},
    {18, 51, 49, 120, 36, 56, 52, 95, 37, 81, 79, 91, 85, 92, 93, 88, 74, 89, 80, 55},
    {98, 105, 97, 99, 108, 96, 107, 109, 111, 103, 104, 100, 114, 102, 106, 112, 110, 101, 113, 116},
    {149, 147, 153, 148, 152, 157, 141, 132, 133, 139, 151, 146, 128, 150, 154, 123, 156, 168, 155, 134},
    {300, 301, 302, 303, 304, 305, 306, 307, 308, 309, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {188, 171, 170, 172, 190, 196, 191, 176, 186, 174, 194, 178, 195, 182, 189, 197, 198, 183, 179, 199},
};

}  // namespace

const std::array<std::vector<int>, LevelTable::ChaptersCount>& LevelTable::LevelsList() {
    // A function-local static, so the lists are built on the first call from any method and shared
    // afterwards.
    static const std::array<std::vector<int>, ChaptersCount> lists = [] {
        std::array<std::vector<int>, ChaptersCount> result;
        for (int chapter = 0; chapter < ChaptersCount; ++chapter) {
            for (int level : kTable[chapter]) {
                // The -1 entries sit only at the end of chapter index 5's row, so dropping them
                // leaves every slot number unchanged.
                if (level != -1) {
                    result[static_cast<std::size_t>(chapter)].push_back(level);
                }
            }
        }
        return result;
    }();
    return lists;
}

LevelPosition LevelTable::GetLevelPosition(int level) {
    // 169 is answered before the search, as Level -1 with Chapter 0, which gives GlobalPosition
    // -1.
    if (level == FinalLevel) {
        return {-1, 0};
    }
    const auto& lists = LevelsList();
    for (int chapter = 0; chapter < ChaptersCount; ++chapter) {
        const std::vector<int>& list = lists[static_cast<std::size_t>(chapter)];
        for (std::size_t slot = 0; slot < list.size(); ++slot) {
            // The search is linear over all 130 levels and returns the first match; for example 45
            // gives Level 1, Chapter 0, and 300 gives Level 0, Chapter 5.
            if (list[slot] == level) {
                return {static_cast<int>(slot), chapter};
            }
        }
    }
    throw Pelmora2D::ArgumentOutOfRangeException("level", std::to_string(level), "Invalid level index.");
}

int LevelTable::GetLevelIndex(const LevelPosition& position) {
    if (position.Chapter < 0 || position.Chapter >= ChaptersCount) {
        throw Pelmora2D::IndexOutOfRangeException("Index was outside the bounds of the array.");
    }
    const std::vector<int>& list = LevelsList()[static_cast<std::size_t>(position.Chapter)];
    // Level is checked against the filtered list, so chapter index 5 accepts only 0 to 9 and the
    // final level's slot -1 is refused; Level 0 of Chapter 1 gives 33.
    if (position.Level < 0 || static_cast<std::size_t>(position.Level) >= list.size()) {
        throw Pelmora2D::ArgumentOutOfRangeException(
            "index",
            "Index was out of range. Must be non-negative and less than the size of the collection.");
    }
    return list[static_cast<std::size_t>(position.Level)];
}

int LevelTable::LevelsCount() {
    int count = 0;
    for (const std::vector<int>& list : LevelsList()) {
        count += static_cast<int>(list.size());
    }
    return count;
}

std::vector<int> LevelTable::LevelFileNumbers() {
    std::vector<int> numbers;
    for (const std::vector<int>& list : LevelsList()) {
        numbers.insert(numbers.end(), list.begin(), list.end());
    }
    // The final level goes last, after the 130 chapter numbers.
    numbers.push_back(FinalLevel);
    return numbers;
}

}  // namespace Velvane::Content
