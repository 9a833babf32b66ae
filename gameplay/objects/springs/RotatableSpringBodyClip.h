#pragma once

#include <memory>

#include "gameplay/objects/springs/RotatableSpringBase.h"

namespace Pelmora2D::Input {
class Touch;
}

namespace Pelmora2D::Visual {
class Sprite;
}

namespace Velvane::Gameplay {

class Trajectory;

// A spring the player aims: a finger on the ring around it turns it in steps of 22.5 degrees (it
// turns smoothly toward the step nearest the finger), a marker orbits on the ring, and while it
// holds something and the ring is held a launch path shows where the shot will go. A tap inside
// fires it as any spring. Its body is kinematic and turns about its origin, which is also its touch
// centre.
class RotatableSpringBodyClip : public RotatableSpringBase {
public:
    // Metres: the ring's middle and half its width (80 and 40 pixels).
    static constexpr float RingRadius = 2.6666667f;
    static constexpr float RingHalfWidth = 1.3333334f;
    // Radians: the steps the spring comes to rest on.
    static constexpr float AngleStep = 0.3926991f;
    static constexpr float MarkerRadiusPixels = 50;
    static constexpr float PreviewDistancePixels = 80;
    static constexpr float RingScale = 1.6f;
    static constexpr float PowerPerWidth = 0.03125f;

    using RotatableSpringBase::RotatableSpringBase;

    void Update(float dt) override;
    float TouchDistance(Pelmora2D::Vector2 point) override;
    Pelmora2D::Vector2 SmokePoint() const override { return {0, 40}; }
    int Priority(Pelmora2D::Vector2 point) override;
    bool TouchBegan(Pelmora2D::Input::Touch& touch) override;
    void TouchEnd(Pelmora2D::Input::Touch& touch) override;
    void Restart() override;
    std::string GetClipName() const override;
    void SetSticked(ILaunchable* clip) override;

    // Whether a touch at the point (metres) would turn the spring: no finger turns it yet and the
    // point lies on the ring band.
    bool IsRotatorTouched(Pelmora2D::Vector2 point) const;
    // The raw angle rounded to the nearest step (the lower one only below half a step).
    static float SnapAngle(float raw);

    float TargetAngle() const noexcept { return targetAngle_; }
    float PointAngle() const noexcept { return pointAngle_; }
    float PointSpeed() const noexcept { return pointSpeed_; }
    float PointBaseSpeed() const noexcept { return pointBaseSpeed_; }
    float Direction() const noexcept { return direction_; }
    float Power() const noexcept { return power_; }
    float IdleOpacity() const noexcept { return idleOpacity_; }
    bool Turning() const noexcept { return rotatingTouch_ != nullptr; }
    const std::shared_ptr<Pelmora2D::Visual::Sprite>& Circle() const noexcept { return circle_; }
    const std::shared_ptr<Pelmora2D::Visual::Sprite>& Point() const noexcept { return point_; }
    const std::shared_ptr<Trajectory>& Preview() const noexcept { return trajectory_; }

protected:
    void Initialize() override;

private:
    float GetTouchAngle() const;
    void UpdateTouchPoint();
    void RunActions();
    static void RunFadeInOut(Pelmora2D::Visual::Node& node, float a, float b);
    void StopActions();

    Pelmora2D::Input::Touch* rotatingTouch_ = nullptr;
    std::shared_ptr<Pelmora2D::Visual::Sprite> circle_;
    std::shared_ptr<Pelmora2D::Visual::Sprite> point_;
    std::shared_ptr<Trajectory> trajectory_;
    float pointAngle_ = 0;
    float pointSpeed_ = 0;
    float pointBaseSpeed_ = 0;
    float direction_ = 1;
    float touchStartBodyAngle_ = 0;
    float touchStartAngle_ = 0;
    float targetAngle_ = 0;
    float touchAngle_ = 0;
    float idleOpacity_ = 0.5f;
    float power_ = 0;
};

}  // namespace Velvane::Gameplay
