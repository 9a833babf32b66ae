#pragma once

#include "engine/util/Vector.h"

namespace Pelmora2D::Visual {

class Node;

// A node with a size of its own, in node units before its scale (anchored sprites, labels,
// timeline clips).
class ISizeNode {
public:
    virtual ~ISizeNode() = default;
    virtual Vector2 Size() const = 0;
};

namespace ISizeNodeExtensions {

// The size times the node's scale vector, component by component.
Vector2 ScaledSize(const Node& node, const ISizeNode& sized);

// The node as a sized node; a node without a size is a cast failure.
const ISizeNode& SizeOf(const Node& node);

// The scaled size of a node that is itself sized.
Vector2 ScaledSize(const Node& node);

}  // namespace ISizeNodeExtensions

}  // namespace Pelmora2D::Visual
