#pragma once

#include <memory>

#include "gameplay/IClickable.h"
#include "gameplay/IRestartable.h"
#include "gameplay/ISnotHolder.h"
#include "gameplay/objects/FurBodyClip.h"

namespace Pelmora2D::Input {
class Touch;
}

namespace Velvane::Gameplay {

// Finger-driven furry wheel on a kinematic body. Grab zone: RingInner..RingOuter metres from the
// centre, divided by the view scale. Held: turns at HeldTurnRate toward the finger. Released: moves
// on to the next SnapStep multiple in its last direction (or back, if within SnapStep/5) at
// FreeTurnRate; attached/resting objects are carried. An orbiting marker follows the finger while
// held; when idle the ring and marker pulse.
//
// Radians, metres, seconds; the marker's speeds are radians per update.
class RotatorBodyClip : public FurBodyClip, public IClickable, public IRestartable, public ISnotHolder {
public:
    static constexpr float FadePeriod = 2.5f;
    static constexpr float RingOuter = 3.0f;
    static constexpr float RingInner = 0.33333334f;
    static constexpr float SnapStep = 0.3926991f;  // pi / 8
    static constexpr float MarkerRadius = 48;      // pixels
    static constexpr float HeldMarkerSpeed = 0.2f;
    static constexpr float HeldMarkerAcceleration = 0.01f;
    static constexpr float IdleMarkerAcceleration = 0.003f;
    // Closer than this the wheel stands exactly on its target.
    static constexpr float SettleAngle = 0.0062831854f;
    static constexpr float HeldTurnRate = 20;
    static constexpr float FreeTurnRate = 5;

    RotatorBodyClip(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                    std::shared_ptr<Content::Hashtable> config);
    ~RotatorBodyClip() override;

    // Where a released wheel goes from target, having last moved in direction.
    static float SnapTarget(float target, float direction) noexcept;
    // The nearest whole turn (a half turn goes up).
    static float RestartTarget(float target) noexcept;

    void Update(float dt) override;

    int Priority(Pelmora2D::Vector2 /*point*/) override { return -1; }
    float TouchDistance(Pelmora2D::Vector2 point) override { return FurBodyClip::TouchDistance(point); }
    bool AcceptFreeTouches() const override { return false; }
    bool TouchBegan(Pelmora2D::Input::Touch& touch) override;
    void TouchMove(Pelmora2D::Input::Touch& touch) override;
    void TouchEnd(Pelmora2D::Input::Touch& touch) override;
    void Restart() override;

    float TargetAngle() const noexcept { return targetAngle_; }
    void SetTargetAngle(float angle) noexcept { targetAngle_ = angle; }
    float Direction() const noexcept { return direction_; }
    float GrabOffset() const noexcept { return grabOffset_; }
    float MarkerAngle() const noexcept { return markerAngle_; }
    float MarkerSpeed() const noexcept { return markerSpeed_; }
    float IdleSpeed() const noexcept { return idleSpeed_; }
    bool Touched() const noexcept { return touched_; }
    const NodePtr& RingClip() const noexcept { return ringClip_; }
    const NodePtr& MarkerClip() const noexcept { return markerClip_; }

protected:
    void Initialize() override;

private:
    void RefreshAngle();
    void StopActions();
    void RunFadeIn_Out_(Pelmora2D::Visual::Node& clip, float high, float low);
    void RunFades();
    Pelmora2D::Vector2 TouchPoint() const;

    Pelmora2D::Input::Touch* touch_ = nullptr;
    float targetAngle_ = 0;
    float grabOffset_ = 0;
    float direction_ = 1;
    float markerAngle_ = 0;
    float markerSpeed_ = 0;
    float idleSpeed_ = 0;
    float lastStep_ = 0;
    bool touched_ = false;
    NodePtr ringClip_;
    NodePtr markerClip_;
};

}  // namespace Velvane::Gameplay
