/*
 * Builds a vine band from the points of its ILianaDrawData. Initialize fixes each piece's sample
 * count once through CreateParts and then builds the band. On each rebuild, GetPairs turns the
 * metre points into view-unit pairs across the band. The base class smooths the pairs, and
 * AddBezierPointsBezier reads the fixed counts as it does so. CreateParts must run before the
 * first RecalculateVertices.
 */
#include "content/effects/LianaSprite.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "content/effects/ILianaDrawData.h"
#include "engine/util/Exceptions.h"
#include "engine/util/Numbers.h"
#include "engine/util/VectorUtil.h"
#include "engine/visual/primitives/BezierUtil.h"

namespace Velvane::Content::Effects {

using Pelmora2D::Vector2;
using Pelmora2D::VectorUtil::GetOrthoPoints;

namespace {

// The ends of a band piece get this many samples.
constexpr int kEndSamples = 2;

// Turns GetOrthoPoints' two points across direction at centre into a pair, first edge then second.
LongNeckSprite::PointPair Across(Vector2 centre, Vector2 direction, float width) {
    const auto points = GetOrthoPoints(centre, direction, width);
    return {points[0], points[1]};
}

}  // namespace

// width_ is kept in metres: a width of 12 view units is stored as 0.4.
LianaSprite::LianaSprite(ILianaDrawData& data, Pelmora2D::Graphics::Color color, float width)
    : data_(data), width_(width * PhysicsScale), color_(color) {}

void LianaSprite::Initialize() {
    LongNeckSprite::Initialize();
    SetColor(color_);
    // Must come before RecalculateVertices, because the smoothing reads partCounts_.
    CreateParts();
    RecalculateVertices();
}

void LianaSprite::CreateParts() {
    const std::span<const Vector2> points = data_.Points();
    partCounts_.push_back(kEndSamples);
    // Gives one entry for each inner point (i + 1). With the two ends this makes one entry per
    // point. Example: pieces of 0.3 and 0.5 m have a mean of 0.4, and 0.4 / 0.26666668 = 1.5,
    // which ceil makes 2. A mean of 0.6 gives 2.25, then 3, then 4.
    for (std::size_t i = 0; i + 2 < points.size(); ++i) {
        const float before = Vector2::Distance(points[i], points[i + 1]);
        const float after = Vector2::Distance(points[i + 1], points[i + 2]);
        int count = Pelmora2D::Numbers::TruncateToInt(
            std::ceil(static_cast<double>((before * 0.5f + after * 0.5f) / segmentLength_)));
        // Odd counts become the next even one (the largest count is left as it is).
        if (count < std::numeric_limits<int>::max()) {
            count += count % 2;
        }
        partCounts_.push_back(count);
    }
    partCounts_.push_back(kEndSamples);
}

void LianaSprite::GetPairs(std::vector<PointPair>& pairs) {
    const std::span<const Vector2> metres = data_.Points();
    const std::size_t n = metres.size();
    if (n < 2) {
        throw Pelmora2D::IndexOutOfRangeException("A vine needs two points; it has " + std::to_string(n) + ".");
    }
    // Divides by PhysicsScale to turn metres into view units. w likewise turns width_ back into
    // view units.
    auto at = [&metres](std::size_t i) { return metres[i] / PhysicsScale; };
    const float w = width_ / PhysicsScale;
    pairs.push_back(Across(at(0), at(1) - at(0), w));
    Vector2 middle;
    // Adds two pairs per point after the first. At the last point, next is clamped to that point,
    // so the chord becomes point minus previous. With the end pairs this gives 2n pairs.
    for (std::size_t i = 1; i < n; ++i) {
        const Vector2 previous = at(i - 1);
        const Vector2 point = at(i);
        middle = (previous + point) / 2;
        pairs.push_back(Across(middle, point - middle, w));
        // At an inner point the band turns with the chord between the point's neighbours.
        const Vector2 next = at(std::min(i + 1, n - 1));
        pairs.push_back(Across(point, next - previous, w));
    }
    const Vector2 last = at(n - 1);
    // Closes the band with a second pair at the last point, facing along the last half piece.
    pairs.push_back(Across(last, last - middle, w));
}

void LianaSprite::AddBezierPointsBezier(const std::vector<Vector2>& points, std::vector<Vector2>& target) {
    // Uses the fixed per-piece counts where the base uses BezierSamples for every curve.
    Pelmora2D::Visual::BezierUtil::AddBezierPoints(target, points, partCounts_);
}

}  // namespace Velvane::Content::Effects
