/*
 * Smooths a closed polygon into a chain of quadratic curves that meet at the middles of its edges.
 */
#include "gameplay/ground/VelvaneDrawUtil.h"

#include "engine/visual/primitives/BezierUtil.h"

namespace Velvane::Gameplay {

using Pelmora2D::Vector2;

void VelvaneDrawUtil::CreateBezierSurfaceSurfaceSegments(std::span<const Vector2> points,
                                                         std::vector<Vector2>& output, int n) {
    const std::size_t count = points.size();
    if (count < 2) {
        return;
    }
    Vector2 from = (points[0] + points[1]) / 2;
    for (std::size_t k = 0; k < count; ++k) {
        // On the last pass, corner is points[0] and to is the middle of points[0] and points[1],
        // which is the starting from, so the chain closes. Fewer than two points append nothing.
        const Vector2 corner = points[(k + 1) % count];
        const Vector2 to = (points[(k + 2) % count] + corner) / 2;
        Pelmora2D::Visual::BezierUtil::GetBezierPoints(from, corner, to, n, false, output);
        from = to;
    }
}

}  // namespace Velvane::Gameplay
