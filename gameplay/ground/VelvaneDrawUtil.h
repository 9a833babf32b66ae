#pragma once

#include <span>
#include <vector>

#include "engine/util/Vector.h"

namespace Velvane::Gameplay {

// Curve helpers of the game's own drawings.
class VelvaneDrawUtil {
public:
    VelvaneDrawUtil() = delete;

    // Smooths a closed polygon: a quadratic curve from the middle of each edge to the middle of the
    // next, with the corner between them as control, n samples each (end points not repeated),
    // starting at the middle of the first edge. Appends n x points.size() points to output.
    static void CreateBezierSurfaceSurfaceSegments(std::span<const Pelmora2D::Vector2> points,
                                                   std::vector<Pelmora2D::Vector2>& output, int n);
};

}  // namespace Velvane::Gameplay
