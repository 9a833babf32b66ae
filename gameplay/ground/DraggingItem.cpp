/*
 * Bends a run of plasticine parts under a touch. The constructor records the starting touch and
 * body position and holds the dragged item and its SideCount neighbours on each side. Update
 * recomputes when the touch has moved and frees the part once the touch strays too far from it.
 * CalculatePositions must refresh the base points first, because baseAngle_ sets the direction of
 * the top points. It then samples two curves from the fixed end items through the drag centre and
 * gives each placed part the midpoint and angle of one chord.
 */
#include "gameplay/ground/DraggingItem.h"

#include <cmath>

#include "engine/input/Touch.h"
#include "engine/util/VectorUtil.h"
#include "engine/visual/Node.h"
#include "engine/visual/primitives/BezierUtil.h"
#include "gameplay/ground/PlasticineItem.h"
#include "gameplay/ground/PlasticinePartBodyClip.h"
#include "gameplay/ground/PlasticineUtil.h"
#include "gameplay/level/VelvaneLevelBuilder.h"
#include "gameplay/physics/Box2DConfig.h"
#include "gameplay/screen/VelvaneGame.h"

namespace Velvane::Gameplay {

using Pelmora2D::Vector2;
using Pelmora2D::Visual::BezierUtil;

namespace {

// Samples per quadratic piece of the drag curve.
constexpr int kCurveSamples = 3;

}  // namespace

// The end items lie SideCount items away on each side and frame the part of the ground that bends.
DraggingItem::DraggingItem(VelvaneLevelBuilder& builder, PlasticineItem& item, Pelmora2D::Input::Touch& touch)
    : builder_(builder),
      touch_(touch),
      item_(item),
      leftEndItem_(PlasticineUtil::GetItemCountDirection(item, SideCount, -1)),
      rightEndItem_(PlasticineUtil::GetItemCountDirection(item, SideCount, 1)) {
    points_.reserve(CurvePointCount);
    lastTouch_ = TouchInLevel();
    touchStart_ = Box2DConfig::ToMetres(lastTouch_);
    // The drag target is later this position plus the touch's movement since the start.
    itemStartPosition_ = item_.Part().Body().Position();
    SetDragging(true);
}

Vector2 DraggingItem::TouchInLevel() const {
    return builder_.Game().LevelLayer()->GlobalToLocal(touch_.Position, true);
}

void DraggingItem::SetDragging(bool held) {
    item_.Part().SetHeld(held);
    // Walks SideCount links in each direction, so 2 × SideCount + 1 parts change their held state
    // together.
    for (int direction : {-1, 1}) {
        PlasticineItem* side = &item_;
        for (int i = 0; i < SideCount; ++i) {
            side = direction < 0 ? side->Previous : side->Next;
            side->Part().SetHeld(held);
        }
    }
}

bool DraggingItem::Update() {
    bool changed = false;
    const Vector2 touch = TouchInLevel();
    // Positions are recomputed only when the touch moved; only then does the method return true.
    if (!(touch == lastTouch_)) {
        CalculatePositions();
        lastTouch_ = touch;
        changed = true;
    }
    PlasticinePartBodyClip& part = item_.Part();
    const Vector2 offset = Box2DConfig::ToMetres(touch) - part.Body().Position();
    const Vector2 up = part.UpVector();
    // Only the offset along the part's up direction counts, divided by that vector's length so it
    // is a distance in metres.
    if (std::fabs(Vector2::Dot(offset, up)) / up.Length() > StrayDistance) {
        // Ends this drag: nothing of it is touched below.
        part.Free(touch_);
    }
    return changed;
}

void DraggingItem::CalculateBasePoints() {
    // The curve begins at the inner edges of the end items, their right and left sides
    // respectively.
    leftEnd_ = Box2DConfig::ToDesignUnits(leftEndItem_.GetRight());
    rightEnd_ = Box2DConfig::ToDesignUnits(rightEndItem_.GetLeft());
    leftAnchor_ = Box2DConfig::ToDesignUnits(leftEndItem_.GetNextAnchorPosition());
    rightAnchor_ = Box2DConfig::ToDesignUnits(rightEndItem_.GetPreviuosAnchorPosition());
    baseAngle_ = Pelmora2D::VectorUtil::Atan2(rightAnchor_ - leftAnchor_);
}

std::pair<Vector2, Vector2> DraggingItem::GetTopPointsResultWidth(Vector2 centre, float halfWidth) const {
    // The half-width lies along the anchor line, so the top edge of the bulge stays parallel to
    // it.
    const Vector2 along = Pelmora2D::VectorUtil::ToVector(Box2DConfig::ToDesignUnits(halfWidth), baseAngle_);
    return {centre - along, centre + along};
}

Vector2 DraggingItem::GetCurrentDragPosition() const {
    const Vector2 touch = Box2DConfig::ToMetres(TouchInLevel());
    // GetTargetPoint may adjust the raw target before it is converted back to design units.
    return Box2DConfig::ToDesignUnits(item_.GetTargetPoint(itemStartPosition_ + (touch - touchStart_)));
}

void DraggingItem::CalculatePositions() {
    CalculateBasePoints();
    const Vector2 centre = GetCurrentDragPosition();
    const auto [outerLeft, outerRight] = GetTopPointsResultWidth(centre, OuterHalfWidth);
    const auto [innerLeft, innerRight] = GetTopPointsResultWidth(centre, InnerHalfWidth);
    // The midpoints between each anchor and its outer top point act as extra control points,
    // softening each shoulder.
    const Vector2 leftMiddle = (outerLeft + leftAnchor_) / 2;
    const Vector2 rightMiddle = (outerRight + rightAnchor_) / 2;
    // Each side runs end, anchor, middle, outer, inner (mirrored on the right), so the two curves
    // meet across the top between the inner points.
    const std::array<Vector2, 5> left{leftEnd_, leftAnchor_, leftMiddle, outerLeft, innerLeft};
    const std::array<Vector2, 5> right{innerRight, outerRight, rightMiddle, rightAnchor_, rightEnd_};
    points_.clear();
    BezierUtil::AddBezierPoints(points_, left, kCurveSamples);
    BezierUtil::AddBezierPoints(points_, right, kCurveSamples);
    UpdatePositions(points_);
}

void DraggingItem::UpdatePositions(std::span<const Vector2> points) {
    PlasticineItem* first = leftEndItem_.Next;
    PlasticineItem* item = first;
    for (int k = 0; k < PlacedPartCount; ++k) {
        // Part k sits at the midpoint of the chord from point k to point k + 1, turned to that
        // chord's angle.
        const Vector2 a = points[static_cast<std::size_t>(k)];
        const Vector2 b = points[static_cast<std::size_t>(k) + 1];
        item->Part().SetTargetPositionAngle(Box2DConfig::ToMetres((a + b) / 2),
                                            Pelmora2D::VectorUtil::Atan2(b - a));
        item = item->Next;
    }
    item = first;
    // Every item from the first one on is marked dirty, one for each sampled point.
    for (std::size_t k = 0; k < points.size(); ++k) {
        item->Part().SetDirty();
        item = item->Next;
    }
}

}  // namespace Velvane::Gameplay
