#pragma once

#include "gameplay/objects/DragableBodyClip.h"

namespace Velvane::Gameplay {

// The round block: a draggable block that moves freely within a circle of 100 x "scaleX" pixels
// round its start, shown with a round frame. It is touched, and watched, around its body position
// plus (42, 42) pixels; a tentacle rooted on it has its root at its body position.
class RoundDragBodyClip : public DragableBodyClip {
public:
    static constexpr Pelmora2D::Vector2 TouchOffsetDesignUnits{42, 42};
    static constexpr float FrameDiameterPerScale = 200;  // pixels
    static constexpr int FrameLayer = -1;

    using DragableBodyClip::DragableBodyClip;

    static Pelmora2D::Vector2 TouchOffset() noexcept;
    // The body position plus the touch offset.
    Pelmora2D::Vector2 PositionVec() const override;
    Pelmora2D::Vector2 TouchCentre() const override { return PositionVec(); }
    // Metres.
    float Radius() const noexcept { return radius_; }

protected:
    std::optional<std::string> ReplaceClipName() const override;
    void CreateBoundsClip(float scaleX) override;
    Pelmora2D::Vector2 ConstrainOffset(Pelmora2D::Vector2 offset) const override;

private:
    float radius_ = 0;
};

}  // namespace Velvane::Gameplay
