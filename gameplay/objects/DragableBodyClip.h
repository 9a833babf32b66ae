#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/util/EventSender.h"
#include "engine/util/RectangleFloat.h"
#include "engine/util/Vector.h"
#include "gameplay/IClickable.h"
#include "gameplay/IRestartable.h"
#include "gameplay/ISnotHolder.h"
#include "gameplay/VelvaneBodyClip.h"

namespace Pelmora2D::Input {
class Touch;
}

namespace Pelmora2D::Visual {
class Sprite;
}

namespace Velvane::Gameplay {

// The track block: a kinematic block the player drags with a finger along a straight track through
// its start (3.4 x the item's "scaleX" metres each way, along the item's rotation). It glides to the
// finger at most 60 m/s, stays inside the level (0.6666667 m in from each edge, measured at its
// off-centre circle), glows while dragged and carries the root of a tentacle rooted on it. A soft
// restart sends it back to its start at 26.666666 m/s.
//
// Metres, seconds; the bounds art's fade steps 5 of 255 per update.
class DragableBodyClip : public VelvaneBodyClip, public IClickable, public IRestartable, public ISnotHolder {
public:
    // Below the block's centre, turned with the block.
    static constexpr float SnotOffsetDesignUnits = -60.0f;
    static constexpr float TrackPerScale = 3.4f;
    static constexpr float TouchRadius = 2.3333333f;
    static constexpr float BoundsInset = 0.6666667f;
    static constexpr float MinMove = 0.033333335f;
    static constexpr float MaxSpeed = 60;
    static constexpr float SlowSpeed = 26.666666f;
    static constexpr float IdleAlpha = 150;
    static constexpr float DragAlpha = 255;
    static constexpr float AlphaStep = 5;
    static constexpr int ViewLayer = 2;

    DragableBodyClip(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                     std::shared_ptr<Content::Hashtable> config);
    ~DragableBodyClip() override;

    // Where a tentacle rooted on the block has its root (metres): the world point of
    // (0, -60 design units) turned by the block's initial angle, in the block's own coordinates.
    Pelmora2D::Vector2 SnotPosition() const;

    void Update(float dt) override;
    void FirstUpdate(float dt) override;

    int Priority(Pelmora2D::Vector2 /*point*/) override { return 1; }
    float TouchDistance(Pelmora2D::Vector2 point) override { return VelvaneBodyClip::TouchDistance(point); }
    bool AcceptFreeTouches() const override { return true; }
    bool TouchBegan(Pelmora2D::Input::Touch& touch) override;
    void TouchMove(Pelmora2D::Input::Touch& /*touch*/) override {}
    void TouchEnd(Pelmora2D::Input::Touch& touch) override;
    void Restart() override;

    // Whether the point (metres) lies closer than 2.3333333 m to the touch centre.
    bool ProcessTouch(Pelmora2D::Vector2 point) const;
    // The point the block is touched around: its body position.
    virtual Pelmora2D::Vector2 TouchCentre() const;
    void SetAlpha(float alpha);

    Pelmora2D::Events::EventSender<>& DragStartEvent() noexcept { return dragStartEvent_; }
    bool Dragging() const noexcept { return dragging_; }
    bool SlowMode() const noexcept { return slowMode_; }
    float Alpha() const noexcept { return alpha_; }
    float TrackMinimum() const noexcept { return trackMinimum_; }
    float TrackMaximum() const noexcept { return trackMaximum_; }
    Pelmora2D::Vector2 TrackDirection() const noexcept { return trackDirection_; }
    Pelmora2D::Vector2 StartPosition() const noexcept { return startPosition_; }
    Pelmora2D::Vector2 Target() const noexcept { return target_; }
    void SetTarget(Pelmora2D::Vector2 target) noexcept { target_ = target; }
    const Pelmora2D::RectangleFloat& Bounds() const noexcept { return bounds_; }
    Pelmora2D::Vector2 OffsetCircleCentre() const noexcept { return offsetCentre_; }
    const std::shared_ptr<Pelmora2D::Visual::Sprite>& BoundsClip() const noexcept { return boundsClip_; }
    float ScaleX() const noexcept { return scaleX_; }

protected:
    void Initialize() override;
    // The chapter's view of the block; none keeps the item's own view.
    virtual std::optional<std::string> ReplaceClipName() const;
    virtual void CreateBoundsClip(float scaleX);
    virtual void RefreshObjectsAlpha();
    // The wanted offset from the start (metres) brought onto the track.
    virtual Pelmora2D::Vector2 ConstrainOffset(Pelmora2D::Vector2 offset) const;
    void SetBoundsClip(std::shared_ptr<Pelmora2D::Visual::Sprite> clip) { boundsClip_ = std::move(clip); }

private:
    void UpdateTouchPosition();
    void MoveToTarget(float dt);

    Pelmora2D::Events::EventSender<> dragStartEvent_;
    Pelmora2D::Input::Touch* touch_ = nullptr;
    bool dragging_ = false;
    bool slowMode_ = false;
    float alpha_ = 0;
    float scaleX_ = 1;
    float trackMinimum_ = 0;
    float trackMaximum_ = 0;
    Pelmora2D::Vector2 trackDirection_{1, 0};
    Pelmora2D::Vector2 touchStart_;
    Pelmora2D::Vector2 grabOffset_;
    Pelmora2D::Vector2 startPosition_;
    Pelmora2D::Vector2 target_;
    Pelmora2D::RectangleFloat bounds_;
    Pelmora2D::Vector2 offsetCentre_;
    std::shared_ptr<Pelmora2D::Visual::Sprite> boundsClip_;
};

}  // namespace Velvane::Gameplay
