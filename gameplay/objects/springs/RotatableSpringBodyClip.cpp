/*
 * Turns a kinematic spring with a finger dragged around a ring. TouchBegan claims a ring touch and
 * records the starting angles. Each Update turns the angle the finger has swept into a snapped
 * target and sets an angular velocity that eases the body toward it, then moves the launch preview
 * and the orbiting marker. TouchEnd stops the turning and fades ring and marker back to their idle
 * opacity, while taps inside the ring go to the base spring.
 */
#include "gameplay/objects/springs/RotatableSpringBodyClip.h"

#include <box2d/b2_body.h>

#include <cmath>
#include <numbers>
#include <string>

#include "content/effects/IPlayScreen.h"
#include "content/effects/RandomDraw.h"
#include "content/level/Hashtable.h"
#include "content/tables/VelvaneConstants.h"
#include "engine/effects/TweeningExtensions.h"
#include "engine/effects/tweening/Tween.h"
#include "engine/effects/tweening/Tweener.h"
#include "engine/util/Maths.h"
#include "engine/util/VectorUtil.h"
#include "engine/visual/NodeValues.h"
#include "engine/visual/Sprite.h"
#include "gameplay/level/ItemValues.h"
#include "gameplay/level/VelvaneLevelBuilder.h"
#include "gameplay/objects/tentacles/Trajectory.h"
#include "gameplay/physics/Box2DConfig.h"
#include "gameplay/physics/FixtureHandle.h"
#include "gameplay/screen/VelvaneGame.h"

namespace Velvane::Gameplay {

namespace Tweens = Pelmora2D::Effects::TweeningExtensions;
using Content::Effects::IPlayScreen;
using Pelmora2D::Vector2;
using Pelmora2D::Effects::Tweening::RepeatForever;
using Pelmora2D::Effects::Tweening::Sequence;
using Pelmora2D::Visual::Node;
using Pelmora2D::Visual::NodeValues;
using Pelmora2D::Visual::Sprite;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kAtRest = 0.0001f;
// Seconds.
constexpr float kPulseSeconds = 2.5f;
constexpr float kMarkerFadeSeconds = 0.3f;
constexpr float kRingFadeSeconds = 0.5f;
// Radians per update.
constexpr float kMarkerChaseAcceleration = 0.01f;
constexpr float kMarkerIdleAcceleration = 0.002f;
constexpr float kMarkerSpeedMin = 0.02f;
constexpr float kMarkerSpeedSpan = 0.01f;

}  // namespace

void RotatableSpringBodyClip::Initialize() {
    direction_ = 1;
    idleOpacity_ = 0.5f;
    RotatableSpringBase::Initialize();
    VelvaneGame& game = Game();
    // Kinematic, so the body turns only through the angular velocity Update sets; hits and gravity
    // do not move it.
    Body().SetType(b2_kinematicBody);
    SetTouchOffset({0, 0});

    circle_ = Node::Create<Sprite>(std::string("chapter5/McRotatorCircle"));
    point_ = Node::Create<Sprite>(std::string("chapter5/McRotatorPoint"));
    circle_->SetScale(RingScale);
    // In the last chapter the ring and marker are green and rest more visible, at 0.9 instead of
    // 0.5.
    if (game.ChapterIndex() == IPlayScreen::LastChapterIndex) {
        circle_->SetColor(Content::VelvaneConstants::GreenColor);
        point_->SetColor(Content::VelvaneConstants::GreenColor);
        idleOpacity_ = 0.9f;
    }
    const NodePtr& view = Clip();
    game.LevelLayer()->AddChild(circle_, view->Layer());
    circle_->AddChild(point_, 0);
    point_->SetIgnoreParentOpacity(true);
    circle_->SetPosition(view->Position());
    point_->SetPosition({MarkerRadiusPixels, 0});

    // Idle orbit speed per update, drawn at random between 0.02/1.5 ≈ 0.0133 and 0.03/1.5 = 0.02
    // radians.
    pointBaseSpeed_ = (kMarkerSpeedMin + Content::Effects::NextFloat() * kMarkerSpeedSpan) / 1.5f;
    pointSpeed_ = pointBaseSpeed_;

    power_ = Config().GetFloat("Width");
    trajectory_ = Node::Create<Trajectory>(static_cast<const IPlayScreen&>(game));
    // The preview's power scales with the configured width, so a width of 32 gives power 1.
    trajectory_->SetPower(power_ * PowerPerWidth);
    game.LevelLayer()->AddChild(trajectory_, circle_->Layer());

    // Only the first fixture tagged with id "touch" becomes a sensor, so it reports contacts
    // without pushing anything.
    for (const FixtureHandle& fixture : Body().Fixtures()) {
        const Content::Hashtable* bag = fixture.UserData().Config();
        if (bag != nullptr && bag->ContainsKey("id") &&
            ItemValues::FindText(*bag, "id") == std::string("touch")) {
            Body().SetAwake(true);
            fixture.SetSensor(true);
            break;
        }
    }
    StopActions();
}

std::string RotatableSpringBodyClip::GetClipName() const {
    return Game().ChapterIndex() == IPlayScreen::LastChapterIndex ? "McRotatableSpring_6"
                                                                  : "McRotatableSpring";
}

bool RotatableSpringBodyClip::IsRotatorTouched(Vector2 point) const {
    if (rotatingTouch_ != nullptr) {
        return false;
    }
    // A point counts when its distance from the centre lies in RingRadius ± RingHalfWidth, that is
    // between about 1.33 and 4 metres.
    return std::abs(Vector2::Distance(Body().Position(), point) - RingRadius) < RingHalfWidth;
}

int RotatableSpringBodyClip::Priority(Vector2 point) {
    const float d = Vector2::Distance(Body().Position(), point);
    // Outside the inner circle only the ring can be hit (0, else -100). Inside it, a spring that
    // holds something wins touches nearer than TouchRadius with 2, and an empty one yields -10.
    if (d >= RingHalfWidth) {
        return IsRotatorTouched(point) ? 0 : -100;
    }
    if (Sticked() == nullptr) {
        return -10;
    }
    return d < Tuning::TouchRadius ? 2 : -10;
}

float RotatableSpringBodyClip::TouchDistance(Vector2 point) {
    const float d = Vector2::Distance(Body().Position(), point);
    // Takes the distance to the centre or to the ring's middle line, whichever is less: at 2
    // metres it is min(2, 0.67) = 0.67.
    return std::min(d, std::abs(d - RingRadius));
}

bool RotatableSpringBodyClip::TouchBegan(Pelmora2D::Input::Touch& touch) {
    // A tap the base spring handles takes precedence over turning.
    if (RotatableSpringBase::TouchBegan(touch)) {
        return true;
    }
    if (IsRotatorTouched(Game().TouchToMetres(touch))) {
        RunActions();
        rotatingTouch_ = &touch;
        // Turning is relative: the body keeps its angle at touch start and adds only the angle the
        // finger sweeps afterwards.
        touchStartBodyAngle_ = Body().Angle();
        touchStartAngle_ = GetTouchAngle();
    }
    return true;
}

void RotatableSpringBodyClip::TouchEnd(Pelmora2D::Input::Touch& touch) {
    if (&touch != rotatingTouch_) {
        return;
    }
    trajectory_->SetShown(false);
    rotatingTouch_ = nullptr;
    StopActions();
}

void RotatableSpringBodyClip::Restart() {
    RotatableSpringBase::Restart();
    // The target goes back to angle 0, wrapped into the turn that starts half a turn below the
    // current angle, so the body turns back the short way.
    targetAngle_ = Pelmora2D::Maths::SimplifyAngle(0, Body().Angle() - kPi, 2 * kPi);
}

void RotatableSpringBodyClip::SetSticked(ILaunchable* clip) {
    RotatableSpringBase::SetSticked(clip);
    if (clip == nullptr) {
        trajectory_->SetShown(true);
        trajectory_->SetShown(false);
    }
}

float RotatableSpringBodyClip::GetTouchAngle() const {
    return Pelmora2D::VectorUtil::Atan2(Game().TouchToMetres(*rotatingTouch_) - Body().Position());
}

float RotatableSpringBodyClip::SnapAngle(float raw) {
    // Rounds to the nearest step, with halves going up. For 0.5: floor(0.5/0.3927) = 1 step with
    // 0.107 left, which is under half a step (0.196), so the result is 0.3927.
    const float steps = std::floor(raw / AngleStep);
    const float remainder = raw - steps * AngleStep;
    return (remainder < AngleStep / 2 ? steps : steps + 1) * AngleStep;
}

void RotatableSpringBodyClip::Update(float dt) {
    const BodyHandle& body = Body();
    if (rotatingTouch_ != nullptr) {
        const float angle = GetTouchAngle();
        // The marker's idle orbit keeps the sign of the finger's last movement; a finger that has
        // not moved leaves it unchanged.
        if (angle != touchAngle_) {
            direction_ = Pelmora2D::Maths::Sign(angle - touchAngle_);
        }
        touchAngle_ = angle;
        const float raw = touchStartBodyAngle_ + touchAngle_ - touchStartAngle_;
        // The snapped target is wrapped near the current angle so the gap below stays within about
        // half a turn.
        targetAngle_ = Pelmora2D::Maths::SimplifyAngle(SnapAngle(raw), body.Angle() - kPi, 2 * kPi);
        trajectory_->SetShown(Sticked() != nullptr);
    } else {
        trajectory_->SetShown(false);
    }

    // The velocity closes a fifth of a gap over π/4 per step and a tenth of a smaller one. A
    // one-step gap of 0.3927 at dt = 1/60 gives 0.3927·60/10 ≈ 2.36 rad/s, so the turn slows as it
    // nears the target.
    const float gap = targetAngle_ - body.Angle();
    if (std::abs(gap) < kAtRest) {
        if (body.Type() != b2_staticBody) {
            body.SetAngularVelocity(0);
        }
        body.SetTransform(body.Position(), targetAngle_);
        RefreshSmokeAngle();
    } else if (dt > 0) {
        // A step without time keeps the turning speed it had.
        body.SetAngularVelocity(gap / dt / (std::abs(gap) > kPi / 4 ? 5.0f : 10.0f));
    }

    // The preview points along the shot direction, body angle plus a quarter turn, and sits 80
    // pixels out from the centre that way.
    const float previewAngle = body.Angle() + kPi / 2;
    trajectory_->SetAngle(previewAngle);
    trajectory_->SetPosition(Box2DConfig::ToDesignUnits(body.Position()) +
                             Pelmora2D::VectorUtil::ToVector(PreviewDistancePixels, previewAngle));

    UpdateTouchPoint();
    if (rotatingTouch_ != nullptr) {
        RefreshSmokeAngle();
    }
    RotatableSpringBase::Update(dt);
}

void RotatableSpringBodyClip::UpdateTouchPoint() {
    using Pelmora2D::Maths::StepTo;
    if (rotatingTouch_ != nullptr) {
        // The finger's angle is wrapped near the marker's so the marker chases the short way
        // round.
        const float a = Pelmora2D::Maths::SimplifyAngle(touchAngle_, pointAngle_ - kPi, 2 * kPi);
        // The marker's speed eases by 0.01 per update toward a tenth of the remaining gap, so it
        // slows as it closes in.
        const float wanted = std::abs(a - pointAngle_) / 10;
        pointSpeed_ = StepTo(pointSpeed_, wanted, kMarkerChaseAcceleration);
        pointAngle_ = StepTo(pointAngle_, a, pointSpeed_);
    } else {
        // Without a finger the speed eases back to its base and the marker orbits in the last
        // turning direction.
        pointSpeed_ = StepTo(pointSpeed_, pointBaseSpeed_, kMarkerIdleAcceleration);
        pointAngle_ += Pelmora2D::Maths::Sign(direction_) * pointSpeed_;
    }
    point_->SetPosition(Pelmora2D::VectorUtil::ToVector(MarkerRadiusPixels, pointAngle_));
    point_->SetRotation(pointAngle_);
}

void RotatableSpringBodyClip::RunActions() {
    // While turning, the ring pulses between full and 0.7 opacity and the marker fades in to full.
    RunFadeInOut(*circle_, 1.0f, 0.7f);
    point_->Tweener().Clean();
    Tweens::FadeTo(*point_, kMarkerFadeSeconds, 1.0f);
}

void RotatableSpringBodyClip::RunFadeInOut(Node& node, float a, float b) {
    node.Tweener().Clean();
    Sequence* pulse = Sequence::New(&node);
    pulse->Append(kPulseSeconds).Tween(NodeValues::Opacity(), b).Append(kPulseSeconds);
    pulse->LastTween().Tween(NodeValues::Opacity(), a);
    // The pulse alternates opacity between b and a in kPulseSeconds steps and repeats until the
    // tweener is cleaned.
    node.Tweener().Start(RepeatForever::New(pulse), std::nullopt);
}

void RotatableSpringBodyClip::StopActions() {
    circle_->Tweener().Clean();
    Tweens::FadeTo(*circle_, kRingFadeSeconds, idleOpacity_);
    point_->Tweener().Clean();
    Tweens::FadeTo(*point_, kMarkerFadeSeconds, idleOpacity_);
}

}  // namespace Velvane::Gameplay
