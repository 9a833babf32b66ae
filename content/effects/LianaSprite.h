#pragma once

#include <vector>

#include "content/effects/LongNeckSprite.h"
#include "engine/graphics/Color.h"

namespace Velvane::Content::Effects {

class ILianaDrawData;

// A vine drawn as a smooth band through the points of its data. Each piece between two points is a
// quadratic curve through the piece's midpoint; the band is turned at an inner point by the chord
// between its neighbours. How many samples each piece gets is fixed once, from the piece lengths
// (about one every SegmentLength, an even number), so moving the points later changes the shape but
// never the vertex counts. The owner calls RecalculateVertices after it moved the points.
//
// The data's points are in physics units, the band in view units (points / PhysicsScale). The band
// takes its colour from NeckColor (opaque black unless set); the colour given at construction is the
// node's colour, which the band's drawing does not use.
class LianaSprite : public LongNeckSprite {
public:
    // Metres per view unit of the points.
    static constexpr float PhysicsScale = 0.033333335f;
    // About one smoothing sample per this much vine (8 view units), metres.
    static constexpr float DefaultSegmentLength = 0.26666668f;

    // data: not owned; it must outlive the sprite and give at least two points, neighbours apart.
    // width: the band's width, view units.
    LianaSprite(ILianaDrawData& data, Pelmora2D::Graphics::Color color, float width);

    // The samples of each piece: 2 for the first, then for each inner point the pieces on either
    // side's mean length over SegmentLength, rounded up to an even number, then 2 (one entry a
    // point). Made once, by the construction.
    void CreateParts();

    // Two pairs across the band for each point after the first (its piece's midpoint, then the
    // point), with one pair more at each end: 2n pairs for n points. Fewer than two points is an
    // IndexOutOfRangeException.
    void GetPairs(std::vector<PointPair>& pairs) override;
    // Each piece smoothed with its own sample count, then the line's last point.
    void AddBezierPointsBezier(const std::vector<Pelmora2D::Vector2>& points,
                               std::vector<Pelmora2D::Vector2>& target) override;

    ILianaDrawData& Data() const noexcept { return data_; }
    // The band's width, metres.
    float Width() const noexcept { return width_; }
    float SegmentLength() const noexcept { return segmentLength_; }
    const std::vector<int>& PartCounts() const noexcept { return partCounts_; }

protected:
    // Counts the pieces' samples and builds the band.
    void Initialize() override;

private:
    std::vector<int> partCounts_;
    float segmentLength_ = DefaultSegmentLength;
    ILianaDrawData& data_;
    float width_;
    Pelmora2D::Graphics::Color color_;
};

}  // namespace Velvane::Content::Effects
