#pragma once

#include <span>
#include <vector>

#include "engine/util/Vector.h"

namespace Pelmora2D::Visual {

// Sampling of chains of quadratic Bezier curves into point lists. Samples are at t = 0, 1/n, 2/n,
// ..., t accumulated in single precision.
class BezierUtil {
public:
    BezierUtil() = delete;

    // Appends the n samples of the curve; with addEnd, p2 too.
    static void GetBezierPoints(Vector2 p0, Vector2 p1, Vector2 p2, int n, bool addEnd, std::vector<Vector2>& output);
    // For i = 0, 2, 4, ... while i < count - 2, the n samples of the curve (p_i, p_i+1, p_i+2)
    // (curve ends not repeated), then the last point.
    static void AddBezierPoints(std::vector<Vector2>& output, std::span<const Vector2> points, int n);
    // The same with a sample count per curve (curve k uses counts[k]).
    static void AddBezierPoints(std::vector<Vector2>& output, std::span<const Vector2> points,
                                std::span<const int> counts);
};

}  // namespace Pelmora2D::Visual
