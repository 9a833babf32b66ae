#pragma once

#include <array>
#include <vector>

#include "content/LevelPosition.h"

namespace Velvane::Content {

// Maps level file numbers ("level" + number + "iPhone") to chapter slots: 7 chapters, 20 slots each
// except chapter index 5 (10 slots). The final level, 169, belongs to no chapter. The menus, the
// play screen, the progress store and the content generator all map level file numbers through it.
class LevelTable {
public:
    static constexpr int ChaptersCount = 7;
    static constexpr int SlotsPerChapter = 20;
    static constexpr int FinalLevel = 169;

    // The level file numbers of each chapter in slot order (20 each, 10 for chapter index 5), made
    // on first use.
    static const std::array<std::vector<int>, ChaptersCount>& LevelsList();

    // The position of a level file number: 169 gives slot -1 of chapter index 0; any other number is
    // searched chapter by chapter. A number in no chapter is an ArgumentOutOfRangeException for the
    // parameter "level" with the message "Invalid level index.".
    static LevelPosition GetLevelPosition(int level);

    // The level file number at a position. A chapter index outside 0 to 6 is an
    // IndexOutOfRangeException, a slot outside its chapter's list an ArgumentOutOfRangeException for
    // the parameter "index" (the final level's slot -1 among them).
    static int GetLevelIndex(const LevelPosition& position);

    // The number of levels in the chapters (130); the final level is not counted.
    static int LevelsCount();

    // Every level file number of the game: the chapters' in chapter and slot order, then the final
    // level (131 numbers).
    static std::vector<int> LevelFileNumbers();
};

}  // namespace Velvane::Content
