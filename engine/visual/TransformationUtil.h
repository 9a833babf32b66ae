#pragma once

#include "engine/visual/Node.h"

namespace Pelmora2D::Visual {

struct TransformationUtil {
    // Whether the transform pass visits a node (and so its subtree): only visible ones. A hidden
    // subtree keeps the world states of its last visit.
    static bool ShouldRefreshNode(const Node& node) noexcept { return node.Visible(); }
};

}  // namespace Pelmora2D::Visual
