#pragma once

namespace Velvane::Gameplay {

// The best result stored for one level.
struct LevelData {
    int Score = 0;
    // 0 to 3.
    int Stars = 0;

    friend bool operator==(const LevelData&, const LevelData&) = default;
};

}  // namespace Velvane::Gameplay
