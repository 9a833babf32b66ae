/*
 * Samples chains of quadratic Bezier curves into growable point lists. The chain overloads feed
 * consecutive point triples that share end points through the single-curve sampler, then close
 * with the final point.
 */
#include "engine/visual/primitives/BezierUtil.h"

#include "engine/util/Exceptions.h"
#include "engine/visual/primitives/GraphUtil.h"

namespace Pelmora2D::Visual {

void BezierUtil::GetBezierPoints(Vector2 p0, Vector2 p1, Vector2 p2, int n, bool addEnd,
                                 std::vector<Vector2>& output) {
    // The loop stops before t reaches 1, so each curve adds n points and leaves its end to the
    // next curve or to addEnd.
    const float step = 1.0f / static_cast<float>(n);
    float t = 0;
    for (int i = 0; i < n; ++i) {
        output.push_back(GraphUtil::BezierPoint(p0, p1, p2, t));
        t += step;
    }
    if (addEnd) {
        output.push_back(p2);
    }
}

void BezierUtil::AddBezierPoints(std::vector<Vector2>& output, std::span<const Vector2> points, int n) {
    const std::size_t count = points.size();
    // Example: 5 points give curves (0,1,2) and (2,3,4) and then point 4; 4 points give one curve
    // and then point 3.
    for (std::size_t i = 0; i + 2 < count; i += 2) {
        GetBezierPoints(points[i], points[i + 1], points[i + 2], n, false, output);
    }
    if (count > 0) {
        output.push_back(points[count - 1]);
    }
}

void BezierUtil::AddBezierPoints(std::vector<Vector2>& output, std::span<const Vector2> points,
                                 std::span<const int> counts) {
    const std::size_t count = points.size();
    for (std::size_t i = 0, curve = 0; i + 2 < count; i += 2, ++curve) {
        // Curves appended before a missing count stay in output.
        if (curve >= counts.size()) {
            throw IndexOutOfRangeException("Index was outside the bounds of the array.");
        }
        GetBezierPoints(points[i], points[i + 1], points[i + 2], counts[curve], false, output);
    }
    if (count > 0) {
        output.push_back(points[count - 1]);
    }
}

}  // namespace Pelmora2D::Visual
