#pragma once

namespace Velvane::Content::Effects {

// Values of the game's shared tables that the effects need. They stand here until the game's table
// of constants exists below the effects; keep them equal to it.
struct GameConstants {
    // Chapters of the main menu's carousel, one background each.
    static constexpr int ChapterCount = 7;
};

}  // namespace Velvane::Content::Effects
