#pragma once

#include "engine/util/RectangleFloat.h"
#include "engine/util/Vector.h"
#include "engine/visual/AnchorNode.h"

namespace Pelmora2D::Input::detail {

// Half-open: the left and top edges belong to the rectangle, the right and bottom ones do not, so
// two nodes side by side never share a point.
inline bool Contains(const RectangleFloat& r, Vector2 p) noexcept {
    return r.X <= p.X && p.X < r.X + r.Width && r.Y <= p.Y && p.Y < r.Y + r.Height;
}

// A point of the root's coordinates in the node's own bounds; false off stage. World transforms are
// brought up to date first, since input runs before the frame's transform pass.
inline bool Hits(Visual::AnchorNode& node, Vector2 point) {
    if (node.Root() == nullptr) {
        return false;
    }
    return Contains(node.CalculateBounds(), node.GlobalToLocal(point, true));
}

}  // namespace Pelmora2D::Input::detail
