/*
 * Scales a node's own size by its scale vector. The size is found through a dynamic cast that
 * throws for a node without one.
 */
#include "engine/visual/ISizeNode.h"

#include "engine/util/Exceptions.h"
#include "engine/visual/Node.h"

namespace Pelmora2D::Visual::ISizeNodeExtensions {

// Size (10, 20) at scale (2, 0.5) gives (20, 10).
Vector2 ScaledSize(const Node& node, const ISizeNode& sized) { return sized.Size() * node.ScaleVec(); }

const ISizeNode& SizeOf(const Node& node) {
    const auto* sized = dynamic_cast<const ISizeNode*>(&node);
    if (sized == nullptr) {
        throw InvalidCastException("Unable to cast object of type '" + TypeNameOf(node) + "' to type 'ISizeNode'.");
    }
    return *sized;
}

Vector2 ScaledSize(const Node& node) { return ScaledSize(node, SizeOf(node)); }

}  // namespace Pelmora2D::Visual::ISizeNodeExtensions
