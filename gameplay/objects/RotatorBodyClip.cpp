/*
 * Drives the finger-turned wheel. A touch on the ring grabs it, each move sets targetAngle_
 * relative to where it was grabbed, and the release snaps the target to a SnapStep multiple.
 * Update turns the kinematic body toward targetAngle_ by setting its angular velocity, and once it
 * is within SettleAngle it stands the body exactly on the target. The marker chases the finger
 * while the wheel is held and circles in the last direction when it is free. The ring and marker
 * pulse in opacity forever, except while held, when StopActions fades them to a steady value.
 */
#include "gameplay/objects/RotatorBodyClip.h"

#include <box2d/b2_body.h>

#include <cmath>
#include <numbers>

#include "content/effects/RandomDraw.h"
#include "engine/effects/TweeningExtensions.h"
#include "engine/effects/tweening/Tween.h"
#include "engine/effects/tweening/Tweener.h"
#include "engine/util/Maths.h"
#include "engine/util/VectorUtil.h"
#include "engine/visual/NodeValues.h"
#include "engine/visual/Sprite.h"
#include "gameplay/screen/VelvaneGame.h"

namespace Velvane::Gameplay {

namespace Tweens = Pelmora2D::Effects::TweeningExtensions;
namespace Maths = Pelmora2D::Maths;
using Pelmora2D::Effects::Tweening::RepeatForever;
using Pelmora2D::Effects::Tweening::Sequence;
using Pelmora2D::Vector2;
using Pelmora2D::Visual::Node;
using Pelmora2D::Visual::NodeValues;
using Pelmora2D::Visual::Sprite;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kRingHigh = 200.0f / 255.0f;
constexpr float kRingLow = 80.0f / 255.0f;
constexpr float kMarkerHigh = 150.0f / 255.0f;
constexpr float kMarkerLow = 30.0f / 255.0f;
constexpr float kSteadyOpacity = 200.0f / 255.0f;
constexpr float kSteadySeconds = 0.5f;

}  // namespace

RotatorBodyClip::RotatorBodyClip(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                                 std::shared_ptr<Content::Hashtable> config)
    : FurBodyClip(builder, std::move(body), std::move(clip), std::move(config), WheelLook()) {}

RotatorBodyClip::~RotatorBodyClip() = default;

void RotatorBodyClip::Initialize() {
    FurBodyClip::Initialize();
    direction_ = 1;
    // A kinematic body moves only by the velocity that Update sets; contacts do not push it.
    Body().SetType(b2_kinematicBody);
    ringClip_ = Node::Create<Sprite>(std::string("chapter5/McRotatorCircle"));
    markerClip_ = Node::Create<Sprite>(std::string("chapter5/McRotatorPoint"));
    Clip()->AddChild(ringClip_, 0);
    Clip()->AddChild(markerClip_, 0);
    // Idle marker speed is 0.02..0.03 radians per update, and the marker starts at that speed.
    markerSpeed_ = idleSpeed_ = Content::Effects::NextFloat() * 0.01f + 0.02f;
    RunFades();
}

void RotatorBodyClip::RunFades() {
    RunFadeIn_Out_(*ringClip_, kRingHigh, kRingLow);
    RunFadeIn_Out_(*markerClip_, kMarkerHigh, kMarkerLow);
}

void RotatorBodyClip::RunFadeIn_Out_(Node& clip, float high, float low) {
    Sequence* pulse = Sequence::New(&clip);
    // The first FadePeriod fades to low and the second fades back to high: a 5 s cycle, looped
    // until StopActions cleans the tweener.
    pulse->Append(FadePeriod).Tween(NodeValues::Opacity(), low).Append(FadePeriod);
    pulse->LastTween().Tween(NodeValues::Opacity(), high);
    clip.Tweener().Start(RepeatForever::New(pulse), std::nullopt);
}

void RotatorBodyClip::StopActions() {
    for (Node* clip : {ringClip_.get(), markerClip_.get()}) {
        // Cleaning first stops the endless pulse, so it cannot overwrite the steady fade that
        // follows.
        clip->Tweener().Clean();
        Tweens::FadeTo(*clip, kSteadySeconds, kSteadyOpacity);
    }
}

Vector2 RotatorBodyClip::TouchPoint() const {
    return Game().TouchToMetres(*touch_);
}

bool RotatorBodyClip::TouchBegan(Pelmora2D::Input::Touch& touch) {
    const Vector2 point = Game().TouchToMetres(touch);
    const Vector2 centre = Body().Position();
    // The distance is divided by the view's X scale, so a wheel drawn at scale 2 takes touches
    // from 0.67 m to 6 m from its centre.
    const float d = Vector2::Distance(centre, point) / Clip()->ScaleVec().X;
    if (d < RingInner || d > RingOuter) {
        return false;
    }
    touch_ = &touch;
    // Keeps the angle between the finger and the wheel at the moment of grabbing, so the wheel
    // does not jump to put its zero angle under the finger.
    grabOffset_ = Pelmora2D::VectorUtil::Atan2(point - centre) - Body().Angle();
    touched_ = true;
    StopActions();
    return true;
}

void RotatorBodyClip::RefreshAngle() {
    const float angle = Body().Angle();
    const float finger = Pelmora2D::VectorUtil::Atan2(TouchPoint() - Body().Position()) - grabOffset_;
    // Brings the finger angle into the 2*pi window that starts half a turn below the body's angle,
    // so the target stays within half a turn of the wheel and does not spin it the long way round
    // across the seam.
    targetAngle_ = Maths::SimplifyAngle(finger, angle - kPi, 2 * kPi);
}

void RotatorBodyClip::TouchMove(Pelmora2D::Input::Touch& touch) {
    if (&touch != touch_) {
        return;
    }
    const float old = targetAngle_;
    RefreshAngle();
    // The sign of this change picks the snap direction on release and the idle marker's direction
    // of travel.
    direction_ = targetAngle_ - old;
}

float RotatorBodyClip::SnapTarget(float target, float direction) noexcept {
    // Example with SnapStep 0.3927: a target of 0.42 is 0.027 from 0.3927, under SnapStep/5 =
    // 0.0785, so it returns 0.3927. A target of 0.55 is too far from 0.3927, so it goes up to
    // 0.7854 when direction > 0, or down to 0.3927 when direction < 0.
    const float nearest = Maths::Round(target, SnapStep);
    if (std::fabs(nearest - target) < SnapStep / 5) {
        return nearest;
    }
    const float below = target - Maths::ModPositive(target, SnapStep);
    return direction < 0 ? below : below + SnapStep;
}

float RotatorBodyClip::RestartTarget(float target) noexcept {
    // Example: 4.0 / 2pi = 0.64, so the target becomes 2pi.
    return Maths::Round(target, 2 * kPi);
}

void RotatorBodyClip::TouchEnd(Pelmora2D::Input::Touch& touch) {
    if (&touch != touch_) {
        return;
    }
    // The free marker starts at the pace it last moved while held, then eases back to idleSpeed_
    // in Update.
    markerSpeed_ = lastStep_;
    touched_ = false;
    targetAngle_ = SnapTarget(targetAngle_, direction_);
    RunFades();
    // TouchPoint dereferences touch_, so RefreshAngle may run only between TouchBegan and this
    // reset.
    touch_ = nullptr;
}

void RotatorBodyClip::Restart() {
    targetAngle_ = RestartTarget(targetAngle_);
}

void RotatorBodyClip::Update(float dt) {
    const BodyHandle& body = Body();
    const float angle = body.Angle();
    if (touched_) {
        const float finger = targetAngle_ + grabOffset_;
        // The marker angle is brought within half a turn of the finger, so StepTo takes the short
        // way round.
        markerAngle_ = Maths::SimplifyAngle(markerAngle_, finger - kPi, 2 * kPi);
        markerSpeed_ = Maths::StepTo(markerSpeed_, HeldMarkerSpeed, HeldMarkerAcceleration);
        const float next = Maths::StepTo(markerAngle_, finger, markerSpeed_);
        // The step actually taken, which is shorter than markerSpeed_ when the marker reaches the
        // finger; the release hands it on to the free marker.
        lastStep_ = std::fabs(next - markerAngle_);
        markerAngle_ = next;
    } else {
        markerSpeed_ = Maths::StepTo(markerSpeed_, idleSpeed_, IdleMarkerAcceleration);
        markerAngle_ += Maths::Sign(direction_) * markerSpeed_;
    }
    // The marker is a child of the clip, so the body's angle is taken off to keep it at
    // markerAngle_ in the world.
    markerClip_->SetPosition(Pelmora2D::VectorUtil::ToVector(MarkerRadius, markerAngle_ - angle));

    const float difference = targetAngle_ - angle;
    if (std::fabs(difference) > SettleAngle) {
        // The speed is proportional to the gap: 0.5 rad off gives 10 rad/s while held and 2.5
        // rad/s when free, so the wheel slows as it closes in.
        body.SetAngularVelocity(difference * (touched_ ? HeldTurnRate : FreeTurnRate));
    } else {
        // Within SettleAngle (about 0.36 degrees) the body is placed exactly on the target, so no
        // small oscillation is left.
        body.SetTransform(body.Position(), targetAngle_);
        if (body.Type() != b2_staticBody) {
            body.SetAngularVelocity(0);
        }
    }
    FurBodyClip::Update(dt);
}

}  // namespace Velvane::Gameplay
