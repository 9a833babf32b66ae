#pragma once

#include <array>
#include <span>
#include <utility>
#include <vector>

#include "engine/util/Vector.h"

namespace Pelmora2D::Input {
class Touch;
}

namespace Velvane::Gameplay {

class PlasticineItem;
class VelvaneLevelBuilder;

// State of a single touch dragging the ground. The touched part plus six neighbours per side get
// targets along a smooth curve through the finger (clamped by how far the touched part may stray
// from rest); the 7th neighbour per side is fixed and anchors the curve. All 15 parts stay held for
// the duration. Positions are metres unless the name says level pixels (metres x 30, y up).
class DraggingItem {
public:
    // Parts on each side of the touched one that the drag bends; the last one anchors the curve.
    static constexpr int SideCount = 7;
    // Points on the two curves through the finger, and the parts they place.
    static constexpr int CurvePointCount = 14;
    static constexpr int PlacedPartCount = 13;
    // How far along the base the finger's outer and inner curve points lie, metres.
    static constexpr float OuterHalfWidth = 1.2f;
    static constexpr float InnerHalfWidth = 0.3f;
    // A finger farther than this from the touched part along its up direction lets go, metres.
    static constexpr float StrayDistance = 3.3333333f;

    // Holds the fifteen parts.
    DraggingItem(VelvaneLevelBuilder& builder, PlasticineItem& item, Pelmora2D::Input::Touch& touch);
    DraggingItem(const DraggingItem&) = delete;
    DraggingItem& operator=(const DraggingItem&) = delete;

    // Sets or clears the held flag of the touched part and the seven parts on each side.
    void SetDragging(bool held);
    // Follows the finger when it moved (true then: parts got new targets); lets the touch go when
    // it strayed (the drag then ends, and this object may only be read until the caller drops it).
    bool Update();

    // The anchors and ends of the curve from the end parts' current transforms.
    void CalculateBasePoints();
    // The points halfWidth metres either side of centre along the base, level pixels.
    std::pair<Pelmora2D::Vector2, Pelmora2D::Vector2> GetTopPointsResultWidth(Pelmora2D::Vector2 centre,
                                                                              float halfWidth) const;
    // Where the finger takes the touched part, limited by its reach, level pixels.
    Pelmora2D::Vector2 GetCurrentDragPosition() const;
    void CalculatePositions();
    // Gives the 13 parts from the sixth before the touched one their targets on the points, and
    // marks 14 parts from there dirty.
    void UpdatePositions(std::span<const Pelmora2D::Vector2> points);

    PlasticineItem& Item() const noexcept { return item_; }
    PlasticineItem& LeftEndItem() const noexcept { return leftEndItem_; }
    PlasticineItem& RightEndItem() const noexcept { return rightEndItem_; }
    Pelmora2D::Input::Touch& Touch() const noexcept { return touch_; }
    float BaseAngle() const noexcept { return baseAngle_; }
    // Level pixels.
    Pelmora2D::Vector2 LeftAnchor() const noexcept { return leftAnchor_; }
    Pelmora2D::Vector2 RightAnchor() const noexcept { return rightAnchor_; }
    Pelmora2D::Vector2 LeftEnd() const noexcept { return leftEnd_; }
    Pelmora2D::Vector2 RightEnd() const noexcept { return rightEnd_; }
    Pelmora2D::Vector2 LastTouch() const noexcept { return lastTouch_; }
    // Metres.
    Pelmora2D::Vector2 ItemStartPosition() const noexcept { return itemStartPosition_; }
    Pelmora2D::Vector2 TouchStart() const noexcept { return touchStart_; }
    // The curve of the last recalculation, level pixels.
    const std::vector<Pelmora2D::Vector2>& Points() const noexcept { return points_; }

private:
    // The finger in the level layer, level pixels.
    Pelmora2D::Vector2 TouchInLevel() const;

    VelvaneLevelBuilder& builder_;
    Pelmora2D::Input::Touch& touch_;
    PlasticineItem& item_;
    PlasticineItem& leftEndItem_;
    PlasticineItem& rightEndItem_;
    float baseAngle_ = 0;
    Pelmora2D::Vector2 leftAnchor_;
    Pelmora2D::Vector2 rightAnchor_;
    Pelmora2D::Vector2 leftEnd_;
    Pelmora2D::Vector2 rightEnd_;
    Pelmora2D::Vector2 itemStartPosition_;
    Pelmora2D::Vector2 touchStart_;
    Pelmora2D::Vector2 lastTouch_;
    std::vector<Pelmora2D::Vector2> points_;
};

}  // namespace Velvane::Gameplay
