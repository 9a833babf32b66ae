#pragma once

#include <memory>

#include "engine/util/Vector.h"
#include "gameplay/IClickable.h"
#include "gameplay/VelvaneBodyClip.h"

namespace Velvane::Gameplay {

class FlyEye;
class FlyWings;

// Gravity-free critter with two wing pairs and a monster eye. Sits at home until a random timer
// (7-11 s, first one from level start), a nearby touch start, or the hero within 50 view units
// wakes it. Airborne it gets an impulse every 7-11 s and is nudged back when within 50 view units
// of a level edge. After 30-45 s aloft, provided it is not under its home, it is steered back, then
// brakes and folds the wings. Tilt opposes horizontal velocity; at speed the eye looks ahead.
//
// The body is in metres, the clip (the body sprite) in level view units. The fly never takes a
// touch; it only reacts to one that begins near it.
class FlyBodyClip : public VelvaneBodyClip, public IClickable {
public:
    // The body is required. A view the item asks for is not used: it leaves the scene.
    FlyBodyClip(LevelBuilderBase& builder, BodyHandle body, NodePtr clip, std::shared_ptr<Content::Hashtable> config);
    ~FlyBodyClip() override;

    // The body clip's update, the eye's node update, settling at home, where the eye looks, the
    // edges while flying, and the hero.
    void Update(float dt) override;
    // The clip tilts -5 degrees per metre a second of sideways speed, at most a degree per update.
    void UpdateRotation() override;

    // IClickable: every touch that begins near the fly is offered to it (priority 0) and refused
    // after it made the fly buzz, blink, watch that finger and take fright.
    int Priority(Pelmora2D::Vector2 /*point*/) override { return 0; }
    float TouchDistance(Pelmora2D::Vector2 point) override { return VelvaneBodyClip::TouchDistance(point); }
    bool AcceptFreeTouches() const override { return false; }
    bool TouchBegan(Pelmora2D::Input::Touch& touch) override;
    void TouchEnd(Pelmora2D::Input::Touch& /*touch*/) override {}
    void TouchMove(Pelmora2D::Input::Touch& /*touch*/) override {}

    // Something at point (metres) frightened the fly: a flying fly is kicked straight away from it,
    // a resting one takes off. The eye keeps to its target for 2 s of play time.
    void Scare(Pelmora2D::Vector2 point);
    void StartFly();
    // A kick and the next one, or the way home once the fly may land.
    void Fly();
    void ScheduleFly();
    // A kick toward home (within 30 degrees) from farther than 200 view units, else upward
    // (15 to 165 degrees).
    void FlyOut(float strength);
    // Shrinks the fly a little over 1.2 s and kicks it along the angle (radians).
    void FlyOutAngle(float strength, float angle);
    void EndFly();
    // The wings spread (flying) or fold.
    void SetFlying(bool flying);
    // The clip to layer -3, behind the objects, and back to 0.
    void ToBackground();
    void ToForeground();
    // Near an edge of the level (50 view units), a kick back inside.
    void CheckOutOfBorder();
    // Within 0.1 m of home: the fly brakes hard and folds its wings.
    void TryStop();

    const std::shared_ptr<FlyEye>& Eye() const noexcept { return eye_; }
    const std::shared_ptr<FlyWings>& Wing1() const noexcept { return wing1_; }
    const std::shared_ptr<FlyWings>& Wing2() const noexcept { return wing2_; }
    const NodePtr& BodySprite() const noexcept { return bodySprite_; }
    bool Flying() const noexcept { return flying_; }
    bool Stopped() const noexcept { return stopped_; }
    // Metres.
    Pelmora2D::Vector2 Home() const noexcept { return home_; }
    // Play times, seconds.
    float LandingTime() const noexcept { return landingTime_; }
    float ScareUntil() const noexcept { return scareUntil_; }
    float NextHeroScareTime() const noexcept { return nextHeroScareTime_; }

    // Where each pair of wings sits on the body (view units; the first pair mirrored to -x).
    static constexpr Pelmora2D::Vector2 WingOffset{8, 2};
    // The hero frightens the fly from nearer than this (50 view units), metres.
    static constexpr float HeroScareDistance = 1.6666666f;
    // The margin of the level's edges, view units.
    static constexpr float BorderMargin = 50;

protected:
    void Initialize() override;

private:
    void Kick(float size, float angle);

    NodePtr bodySprite_;
    std::shared_ptr<FlyEye> eye_;
    std::shared_ptr<FlyWings> wing1_;
    std::shared_ptr<FlyWings> wing2_;
    std::weak_ptr<Pelmora2D::Visual::Node> playScreenLife_;
    float landingTime_ = 0;
    float scareUntil_ = 0;
    float nextHeroScareTime_ = 0;
    bool flying_ = false;
    bool stopped_ = false;
    Pelmora2D::Vector2 home_;
};

}  // namespace Velvane::Gameplay
