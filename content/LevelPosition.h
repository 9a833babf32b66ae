#pragma once

namespace Velvane::Content {

// A level's place in the game: its chapter index (0 to 6) and its slot in that chapter (from 0;
// -1 for the final level, which belongs to no chapter and is counted with chapter index 0).
struct LevelPosition {
    int Level = 0;
    int Chapter = 0;

    // The level's number in the progress store: chapter index x 20 + slot (-1 for the final level).
    int GlobalPosition() const noexcept { return Chapter * 20 + Level; }

    friend bool operator==(const LevelPosition&, const LevelPosition&) = default;
};

}  // namespace Velvane::Content
