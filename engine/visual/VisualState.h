#pragma once

#include "engine/graphics/Color.h"
#include "engine/util/Matrix4x4.h"
#include "engine/util/Vector.h"

namespace Pelmora2D::Visual {

// The world state of one node, recomputed by the transform pass and handed to every Draw: the
// world matrix (node coordinates to the root's design coordinates), world opacity and colour.
class VisualState {
public:
    // The root's initial state, from the signs of the tree's axes (each 1 or -1).
    explicit VisualState(Vector2 axisSigns) : AxisSigns(axisSigns) {}
    // A node's state below parent: copies the parent's axis signs.
    static VisualState BelowParent(const VisualState& parent) { return VisualState(parent.AxisSigns); }

    // Opacity is this node's times the parent's unless ignoreParentOpacity; colour is the channel
    // product with the parent's unless ownColor (which also hands down colorAmount). The world
    // colour's alpha is always 255: opacity travels separately.
    void RefreshValues(const VisualState& parent, float opacity, Graphics::Color color, float colorAmount,
                       bool ignoreParentOpacity, bool ownColor) noexcept;

    float ColorAmount = 0;
    float Opacity = 1;
    // Set when this frame's transform pass produced a new world matrix; the draw pass clears it.
    bool Changed = false;
    Matrix4x4 Matrix;
    Vector2 AxisSigns;
    Graphics::Color Color = Graphics::Color::White();
};

}  // namespace Pelmora2D::Visual
