#pragma once

#include <functional>

#include "engine/util/Vector.h"
#include "engine/visual/Node.h"

namespace Velvane::Screens {

// What the main menu needs of a chapter's level grid, whatever node draws it.
struct LevelGrid {
    // The grid itself; the menu adds it at layer 0 and removes it when the carousel returns.
    Pelmora2D::Visual::NodePtr View;
    // The grid's uniform scale once its zoom-in is over (the menu multiplies it by the screen's
    // height factor); a click counts only at exactly that scale.
    std::function<float()> RestScale;
    std::function<void(float)> SetRestScale;
    // Moves the grid, with whatever lags behind it.
    std::function<void(Pelmora2D::Vector2)> SetPosition;
};

// Builds the grid for a chapter index at position (design units). select receives the level
// file number when an unlocked level is clicked.
LevelGrid MakeLevelGrid(int chapter, Pelmora2D::Vector2 position, std::function<void(int)> select);

}  // namespace Velvane::Screens
