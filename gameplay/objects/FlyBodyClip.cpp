/*
 * Runs the fly as a small state machine on the play screen's scheduler. StartFly marks the fly as
 * flying and calls Fly. Fly kicks the fly and reschedules itself until landing time has passed and
 * the body's y is no longer below home's y; then EndFly kicks it toward home and schedules the
 * next StartFly. Update brakes the fly once it is back within reach of home, aims the eye, pushes
 * it away from edges and lets a nearby hero scare it. Kicks are impulses scaled by mass, so each
 * kick's size is a velocity change in metres a second.
 */
#include "gameplay/objects/FlyBodyClip.h"

#include <box2d/b2_body.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/effects/Degrees.h"
#include "content/effects/RandomDraw.h"
#include "engine/effects/TweeningExtensions.h"
#include "engine/sound/SoundManager.h"
#include "engine/util/Exceptions.h"
#include "engine/util/Maths.h"
#include "engine/util/VectorUtil.h"
#include "engine/visual/Sprite.h"
#include "gameplay/hero/HeroBodyClip.h"
#include "gameplay/level/VelvaneLevelBuilder.h"
#include "gameplay/objects/FlyEye.h"
#include "gameplay/objects/FlyWings.h"
#include "gameplay/screen/TouchPositionProvider.h"
#include "gameplay/screen/VelvaneGame.h"

namespace Velvane::Gameplay {

namespace Tweens = Pelmora2D::Effects::TweeningExtensions;
using Content::Effects::NextFloat;
using Pelmora2D::Action;
using Pelmora2D::Vector2;
using Pelmora2D::VectorUtil::Atan2;
using Pelmora2D::VectorUtil::ToVector;

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kEyeScale = 0.65f;
// The fly is pushed home from this far (200 view units), metres; there the push is 6 m/s.
constexpr float kFarFromHome = 6.6666665f;
constexpr float kHomeSpeedAtFar = 6;
constexpr float kHomeReach = 0.1f;
// Low damping lets kicks carry the fly a long way, while the braking damping set by TryStop halts
// it at home.
constexpr float kFlyingDamping = 0.7f;
constexpr float kBrakingDamping = 10;
constexpr float kLayerSwitchDelay = 0.3f;
constexpr float kScaleSeconds = 1.2f;
// The eye looks where a fly faster than this goes (metres a second).
constexpr float kFastSpeed = 1;
// Seconds of play time that a scare keeps the eye on its target; also the least gap between two
// hero scares.
constexpr float kScareMemory = 2;
constexpr int kBackgroundLayer = -3;
constexpr int kForegroundLayer = 0;
// Radians the resting wings are turned.
constexpr float kRestingWingTurn = 0.5235988f;

}  // namespace

FlyBodyClip::FlyBodyClip(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                         std::shared_ptr<Content::Hashtable> config)
    : VelvaneBodyClip(builder, std::move(body), std::move(clip), std::move(config)) {}

FlyBodyClip::~FlyBodyClip() {
    // Its kicks and layer switches wait on the play screen's scheduler, which outlives a level
    // built again on the same screen.
    if (playScreenLife_.lock()) {
        for (Action action : {Action::Bind<&FlyBodyClip::StartFly>(this), Action::Bind<&FlyBodyClip::Fly>(this),
                              Action::Bind<&FlyBodyClip::ToBackground>(this),
                              Action::Bind<&FlyBodyClip::ToForeground>(this)}) {
            UnSchedule(action);
        }
    }
}

void FlyBodyClip::Initialize() {
    VelvaneBodyClip::Initialize();
    // The body is checked only after the base initialization, and everything below reads or
    // changes it.
    if (!Body()) {
        throw Pelmora2D::ArgumentNullException("body");
    }
    playScreenLife_ = Game().weak_from_this();
    // The item's own view is not shown: the fly draws itself.
    if (const NodePtr& unused = Clip(); unused && unused->Parent() != nullptr) {
        unused->RemoveFromParent();
    }
    bodySprite_ = Pelmora2D::Visual::Node::Create<Pelmora2D::Visual::Sprite>(std::string("chapter5/McFlyBody"));
    SetClip(bodySprite_);
    Game().LevelLayer()->AddChild(bodySprite_, kForegroundLayer);

    eye_ = Pelmora2D::Visual::Node::Create<FlyEye>(&Game(), true, Body().Position());
    eye_->SetScaleVec({kEyeScale, kEyeScale});
    bodySprite_->AddChild(eye_, 0);

    scareUntil_ = 0;
    Schedule(Action::Bind<&FlyBodyClip::StartFly>(this), NextFloat() * 4 + 7);
    // Home is the body's starting position, in metres.
    home_ = Body().Position();

    wing1_ = Pelmora2D::Visual::Node::Create<FlyWings>();
    wing2_ = Pelmora2D::Visual::Node::Create<FlyWings>();
    wing1_->SetPosition({-WingOffset.X, WingOffset.Y});
    wing2_->SetPosition(WingOffset);
    wing2_->SetScaleX(-1);
    bodySprite_->AddChild(wing1_, 0);
    bodySprite_->AddChild(wing2_, 0);
    // A zero gravity scale keeps the fly hovering, so only kicks and damping move it.
    Body().SetGravityScale(0);
}

bool FlyBodyClip::TouchBegan(Pelmora2D::Input::Touch& touch) {
    Pelmora2D::Sound::SoundManager::PlaySound("fly", NextFloat() * 0.19999999f + 0.15f);
    eye_->PlayAnimation(MonsterEye::MonsterAnimations()[0], false);
    eye_->SetPositionProvider(Game().GetTouchProvider(touch));
    Scare(Game().TouchToMetres(touch));
    return false;
}

void FlyBodyClip::Scare(Vector2 point) {
    scareUntil_ = Game().PlayTime() + kScareMemory;
    if (flying_) {
        FlyOutAngle(1, Atan2(Body().Position() - point));
    } else {
        StartFly();
    }
}

void FlyBodyClip::StartFly() {
    // Only a take-off from rest plays the sound, lowers damping, sets the landing time and sends
    // the clip behind the objects. A call while already flying just kicks again through Fly.
    const bool was = flying_;
    flying_ = true;
    SetFlying(true);
    stopped_ = false;
    if (!was) {
        Pelmora2D::Sound::SoundManager::PlaySound("fly", 0.3f);
        Body().SetLinearDamping(kFlyingDamping);
        // Landing becomes possible 30 to 45 s of play time later.
        landingTime_ = Game().PlayTime() + NextFloat() * 15 + 30;
        Schedule(Action::Bind<&FlyBodyClip::ToBackground>(this), kLayerSwitchDelay);
    }
    Fly();
}

void FlyBodyClip::Fly() {
    // This stops any Fly still pending after EndFly has cleared flying_.
    if (!flying_) {
        return;
    }
    if (Game().PlayTime() < landingTime_ || Body().Position().Y < home_.Y) {
        FlyOut(1);
        ScheduleFly();
    } else {
        EndFly();
    }
}

void FlyBodyClip::ScheduleFly() {
    Schedule(Action::Bind<&FlyBodyClip::Fly>(this), NextFloat() * 4 + 7);
}

void FlyBodyClip::FlyOut(float strength) {
    const Vector2 position = Body().Position();
    float angle;
    if (Vector2::Distance(position, home_) > kFarFromHome) {
        angle = Atan2(home_ - position) + NextFloat() * 1.0471976f - 0.5235988f;
    } else {
        angle = NextFloat() * 2.617994f + 0.2617994f;
    }
    FlyOutAngle(strength, angle);
}

void FlyBodyClip::FlyOutAngle(float strength, float angle) {
    Tweens::ScaleTo(*Clip(), kScaleSeconds, NextFloat() * 0.34999996f + 0.6f);
    // Each kick is 3 to 6 m/s, multiplied by strength.
    Kick((NextFloat() * 3 + 3) * strength, angle);
}

void FlyBodyClip::Kick(float size, float angle) {
    // The impulse is size * mass, applied at the centre of mass, so the velocity change is size
    // metres a second whatever the body's mass.
    Body().ApplyLinearImpulse(ToVector(size * Body().Mass(), angle), Body().WorldCenter());
}

void FlyBodyClip::EndFly() {
    const Vector2 position = Body().Position();
    const float angle = Atan2(home_ - position);
    // The kick grows with distance, at 0.9 m/s per metre: 6 m/s from 6.6666665 m, or 3 m/s from
    // 3.33 m.
    const float speed = Vector2::Distance(position, home_) * kHomeSpeedAtFar / kFarFromHome;
    // Zeroing the velocity first means the kick alone sets the heading. A static body is left as
    // it is.
    if (Body().Type() != b2_staticBody) {
        Body().SetLinearVelocity({0, 0});
    }
    Kick(speed, angle);
    flying_ = false;
    Tweens::ScaleTo(*Clip(), kScaleSeconds, 1);
    // The next take-off comes 10 to 20 s later, and the clip returns to the front after 0.3 s.
    Schedule(Action::Bind<&FlyBodyClip::StartFly>(this), NextFloat() * 10 + 10);
    Schedule(Action::Bind<&FlyBodyClip::ToForeground>(this), kLayerSwitchDelay);
}

void FlyBodyClip::TryStop() {
    // TryStop is checked every update between EndFly and stopping. Once the fly is within 0.1 m of
    // home, stopped_ ends the checks.
    if (Vector2::Distance(home_, Body().Position()) <= kHomeReach) {
        Body().SetLinearDamping(kBrakingDamping);
        SetFlying(false);
        stopped_ = true;
    }
}

void FlyBodyClip::SetFlying(bool flying) {
    const float turn = flying ? 0.0f : kRestingWingTurn;
    Tweens::RotateTo(*wing1_, 0.5f, turn);
    Tweens::RotateTo(*wing2_, 0.5f, -turn);
    wing1_->SetFlying(flying);
    wing2_->SetFlying(flying);
}

void FlyBodyClip::ToBackground() {
    // The clip is left alone if it is already on that layer or has no parent.
    if (Clip()->Layer() != kBackgroundLayer && Clip()->Parent() != nullptr) {
        Clip()->Parent()->ChangeChildLayer(*Clip(), kBackgroundLayer);
    }
}

void FlyBodyClip::ToForeground() {
    if (Clip()->Layer() != kForegroundLayer && Clip()->Parent() != nullptr) {
        Clip()->Parent()->ChangeChildLayer(*Clip(), kForegroundLayer);
    }
}

void FlyBodyClip::CheckOutOfBorder() {
    const float x = Clip()->X();
    const float y = Clip()->Y();
    const Vector2 size = LevelBuilder().LevelSize();
    float angle;
    // Only the first matching edge is handled. Near low x the kick angle is 0 to 45 degrees, near
    // high x 135 to 180, past the high y margin -135 to -45, and near low y 45 to 135.
    if (x < BorderMargin) {
        angle = NextFloat() * kPi / 4;
    } else if (x > size.X - BorderMargin) {
        angle = NextFloat() * kPi / 4 + 3 * kPi / 4;
    } else if (y > size.Y - BorderMargin) {
        angle = NextFloat() * kPi / 2 - 3 * kPi / 4;
    } else if (y < BorderMargin) {
        angle = NextFloat() * kPi / 2 + kPi / 4;
    } else {
        return;
    }
    Kick(NextFloat() * 3 + 3, angle);
}

void FlyBodyClip::Update(float dt) {
    VelvaneBodyClip::Update(dt);
    eye_->UpdateNode(dt);
    // Settling is tried only after EndFly has cleared flying_, and only until the fly has stopped.
    if (!flying_ && !stopped_) {
        TryStop();
    }
    const Vector2 velocity = Body().LinearVelocity();
    const float speed = velocity.Length();
    const float playTime = Game().PlayTime();
    // During a scare's 2 s the eye keeps watching what scared it. Otherwise a fly moving faster
    // than 1 m/s looks along its flight, with a weight of half its speed capped at 1: 0.75 at 1.5
    // m/s, and full from 2 m/s.
    if (flying_ && playTime >= scareUntil_ && speed > kFastSpeed) {
        // Not toward the target for the next look: along the flight.
        eye_->SetFollowTarget(false);
        eye_->SetLook(Atan2(velocity), std::min(1.0f, speed * 0.5f));
    } else {
        eye_->SetFollowTarget(true);
    }
    if (flying_) {
        CheckOutOfBorder();
    }
    const BodyClip* hero = Game().Hero();
    if (hero != nullptr && hero->Body() &&
        Vector2::Distance(hero->Body().Position(), Body().Position()) < HeroScareDistance &&
        playTime > nextHeroScareTime_) {
        nextHeroScareTime_ = playTime + kScareMemory;
        Scare(hero->Body().Position());
    }
}

void FlyBodyClip::UpdateRotation() {
    // For example, at 2 m/s to the right the wanted tilt is -10 degrees. Starting from 0, the clip
    // turns -1 degree per update and reaches -10 after ten updates.
    float wanted = -5 * Body().LinearVelocity().X;
    const float current = Content::Effects::ToDegrees(Clip()->Rotation());
    if (std::fabs(wanted - current) > 1) {
        wanted = current + Pelmora2D::Maths::Sign(wanted - current);
    }
    const float rotation = Content::Effects::ToRadians(wanted);
    // The transform is marked changed only when the rotation actually changes.
    if (Clip()->Rotation() != rotation) {
        Clip()->SetRotation(rotation);
        Clip()->SetTransformChanged(true);
    }
}

}  // namespace Velvane::Gameplay
