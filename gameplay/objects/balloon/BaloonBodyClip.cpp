/*
 * Runs a furry balloon on a string that the player can attach to the hero so it lifts the hero.
 * Initialize builds the physics and the view parts, registers the balloon with the game and starts
 * Respawn. Respawn drives a chain of scheduled steps: BeginRespawn opens the swirl, ShowBody
 * enables the body and grows the view, FinishRespawn makes the body dynamic, and HidePortal closes
 * the swirl. Each update moves an eaten body, pushes apart a balloon resting on the hero, pulses a
 * burst, steers the eye and the dragged string, and applies lift while linked. Bursting, being
 * eaten or falling out calls RequestRestart; Restart fades the view and schedules Respawn, which
 * clears every flag.
 */
#include "gameplay/objects/balloon/BaloonBodyClip.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <cmath>

#include "content/effects/Portal.h"
#include "content/effects/RandomDraw.h"
#include "content/effects/particles/Explosion.h"
#include "content/level/Hashtable.h"
#include "content/tables/Sounds.h"
#include "engine/effects/TweeningExtensions.h"
#include "engine/effects/tweening/Tweener.h"
#include "engine/input/Touch.h"
#include "engine/sound/SoundManager.h"
#include "engine/util/Exceptions.h"
#include "engine/util/Maths.h"
#include "engine/util/VectorUtil.h"
#include "engine/visual/Sprite.h"
#include "gameplay/hero/HeroBodyClip.h"
#include "gameplay/hero/HeroEye.h"
#include "gameplay/level/ItemValues.h"
#include "gameplay/level/VelvaneLevelBuilder.h"
#include "gameplay/objects/FurCircle.h"
#include "gameplay/objects/balloon/BaloonTail.h"
#include "gameplay/objects/balloon/BaloonTailSprite.h"
#include "gameplay/physics/Box2DConfig.h"
#include "gameplay/physics/FarseerUtil.h"
#include "gameplay/physics/PhysicsWorld.h"
#include "gameplay/screen/VelvaneGame.h"

namespace Velvane::Gameplay {

namespace Tweens = Pelmora2D::Effects::TweeningExtensions;
namespace Maths = Pelmora2D::Maths;
namespace VectorUtil = Pelmora2D::VectorUtil;
using Content::Effects::Portal;
using Pelmora2D::Action;
using Pelmora2D::Vector2;
using Pelmora2D::Sound::SoundManager;
using Pelmora2D::Visual::Node;
using Pelmora2D::Visual::Sprite;

namespace {

constexpr float kLegsScale = 1.05f;
constexpr float kLinkedEyeAmount = 0.3f;
constexpr float kEyeLookDistance = 4.3333335f;
constexpr float kEyeLookSpeed = 3;
constexpr float kInflatedEyeGrowth = 0.35f;
constexpr float kFurFadeFactor = 1.25f;
constexpr float kLinkedDamping = 1;
constexpr float kFreeAngularDamping = 0.1f;
constexpr float kSeparationStrength = 40;
constexpr float kPortalEaseRate = 0.1f;
constexpr float kRestartFadeSeconds = 0.2f;
constexpr float kGrabVolume = 0.5f;
constexpr float kBurstVolume = 0.7f;
constexpr int kSmokeParticles = 14;
constexpr int kSmokeLayer = 10;
constexpr float kSmokeVariance = 5;
constexpr float kBurstRestartDelay = 1;

}  // namespace

// ---- the string's end ----

BaloonBodyClip::TailTouchClip::TailTouchClip(BaloonBodyClip& balloon)
    : BodyClip(balloon.Builder(), balloon.Tail().End(), nullptr, nullptr), balloon_(balloon) {}

// ---- construction ----

FurLook BaloonBodyClip::BalloonLook() {
    // The fur starts at the rest radius; Initialize adds a second, outer fur that shows only while
    // the radius is above rest.
    FurLook look;
    look.StrandCount = 20;
    look.BaseArt = "newFriend/McRotatorBase";
    look.BaseWidth = 30;
    look.FurArt = "newFriend/McBaloonGrassAll";
    look.FurArtIsClip = true;
    look.FurRadius = RestFurRadius;
    return look;
}

BaloonBodyClip::BaloonBodyClip(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                               std::shared_ptr<Content::Hashtable> config)
    : FurBodyClip(builder, std::move(body), std::move(clip), std::move(config), BalloonLook()) {}

// The listener is removed only while the hero it was added to is still the game's current hero.
BaloonBodyClip::~BaloonBodyClip() {
    if (listenedHero_ != nullptr && Game().Hero() == listenedHero_) {
        listenedHero_->TeleportEvent().RemoveListener(Action::Bind<&BaloonBodyClip::OnHeroTeleport>(this));
    }
}

void BaloonBodyClip::Initialize() {
    // The base Initialize runs first so Body() and Clip() are ready. The start position and the
    // view's scale are captured before Respawn sets the scale to 0; ShowBody grows the view back
    // to viewScale_.
    FurBodyClip::Initialize();
    VelvaneGame& game = Game();
    const BodyHandle& body = Body();
    startPosition_ = body.Position();
    viewScale_ = Clip()->ScaleVec().X;

    // In Box2D, fixtures that share a negative group index never collide with each other; the
    // sensor and the holding fixture get the same Group.
    FarseerUtil::SetGroupIndex(body, Group);
    body.SetSleepingAllowed(false);
    body.SetAwake(true);
    // A zero-density sensor circle adds no mass. Respawn relies on zero density to mark it as a
    // sensor again.
    b2CircleShape outer;
    outer.m_radius = OuterRadius;
    b2FixtureDef sensor;
    sensor.shape = &outer;
    sensor.density = 0;
    sensor.isSensor = true;
    sensor.filter.groupIndex = Group;
    body.CreateFixture(sensor);
    // The centre and inertia are kept from the body's shapes; only the mass is replaced by Mass,
    // and RestoreMass writes this record back.
    massData_ = body.MassData();
    massData_.mass = Mass;
    // The balloon's own mass goes with the inertia its shapes give about the body's origin: shapes
    // centred far from that origin for that mass leave none about the centre of mass.
    if (massData_.I > 0 && !body.IsFixedRotation() &&
        !FarseerUtil::CentredInertiaHolds(Mass, massData_.center.x, massData_.center.y, massData_.I)) {
        throw Pelmora2D::InvalidDataException(
            "The " + ItemValues::ItemName(Config(), startPosition_) +
            " makes a balloon whose shapes lie too far from its body's origin "
            "for the balloon's mass.");
    }
    RestoreMass();

    Config().Set("hasDust", true);

    // The tail must exist before TailTouchClip is built, because its constructor reads
    // Tail().End().
    tail_ = std::make_unique<BaloonTail>(LevelBuilder().World(), body);
    tailTouch_ = BodyClip::Create<TailTouchClip>(*this);
    tailSprite_ = Node::Create<BaloonTailSprite>(*tail_);

    outerFur_ = CreateFur();
    // Both furs ignore the parent's opacity; Update sets their opacity from the clip's opacity
    // itself.
    Fur()->SetIgnoreParentOpacity(true);
    outerFur_->SetIgnoreParentOpacity(true);
    outerFur_->SetVisible(false);

    legs_ = Node::Create<Sprite>(std::string("newFriend/McBaloonLegs"));
    legs_->SetScale(kLegsScale);
    Clip()->AddChild(legs_, 0);
    Clip()->AddChild(tailSprite_, 0);

    eye_ = Node::Create<HeroEye>(&game);
    eye_->SetScale(EyeScale);
    Clip()->AddChild(eye_, 0);

    // The respawn swirl sits at the start position in design units, starts closed and eases toward
    // its target scale at kPortalEaseRate.
    portal_ = Node::Create<Portal>(&game, Box2DConfig::ToDesignUnits(startPosition_),
                                   std::string("newFriendSpawn/McFinishPart"));
    portal_->SetTargetScale(0);
    portal_->SetScaleValue(0);
    portal_->SetEaseRate(kPortalEaseRate);
    game.LevelLayer()->AddChild(portal_, PortalLayer);

    game.SetBalloon(this);
    game.AddPositionProvider({this, 2});
    // Starts the appearance sequence; the view is hidden at scale 0 until ShowBody.
    Respawn();
}

// ---- body helpers ----

void BaloonBodyClip::SetBodyType(b2BodyType type) {
    Body().SetType(type);
    RestoreMass();
}

void BaloonBodyClip::RestoreMass() {
    // Box2D recomputes the mass from the fixtures whenever the type changes or a fixture goes; the
    // balloon keeps its own.
    Body().SetMassData(massData_);
}

void BaloonBodyClip::RaiseDestroy() {
    // A copy: a tentacle's action may take itself out of the list.
    const std::vector<Action> actions = destroyActions_;
    // Every destroy action runs before destroyEvent_ is sent.
    for (const Action& action : actions) {
        action();
    }
    destroyEvent_.SendEvent();
}

void BaloonBodyClip::AddDestroyAction(Action action) {
    destroyActions_.push_back(std::move(action));
}

void BaloonBodyClip::RemoveDestroyAction(const Action& action) {
    // Only the first equal action is removed; AddDestroyAction accepts duplicates.
    auto found = std::find(destroyActions_.begin(), destroyActions_.end(), action);
    if (found != destroyActions_.end()) {
        destroyActions_.erase(found);
    }
}

float BaloonBodyClip::LiftAcceleration(int links, float y, float top, bool nearEdge) noexcept {
    // Example: with 0 links, not near the edge and 1 m under the top, margin = 2.333 and a = 28 -
    // (1 - 1/2.333) * 44 ≈ 2.86, so the floor of 7.333 is returned. With 2 m or more to spare, the
    // result is 28 + 2 per link. Near the edge, the margin doubles to 4.667 m.
    const float margin = (nearEdge ? 2.0f : 1.0f) * TopMargin;
    float a = BaseLift + LiftPerLink * static_cast<float>(links);
    if (top - y < margin) {
        a -= (1 - (top - y) / margin) * TopLiftLoss;
    }
    return std::max(MinLift, a);
}

Vector2 BaloonBodyClip::PositionVec() const {
    return linked_ ? Body().Position() : tail_->End().Position();
}

float BaloonBodyClip::TouchDistance(Vector2 point) {
    return Vector2::Distance(point, PositionVec());
}

bool BaloonBodyClip::CanDie() const {
    // A balloon fading out for a restart is on its way back to its start: a burst or a meal would
    // cancel the respawn it waits for (and a second restart finds it restarting still), and a
    // portal's pass would end after the respawn, at the portal's pair.
    return Body().IsEnabled() && !eaten_ && !exploded_ && !restartRequested_ && !restarting_;
}

// ---- respawn ----

void BaloonBodyClip::Respawn() {
    VelvaneGame& game = Game();
    // The layer is reset only while the clip is a child of the level layer.
    if (Clip()->Parent() == game.LevelLayer().get()) {
        game.LevelLayer()->ChangeChildLayer(*Clip(), ViewLayer);
    }
    restarting_ = false;
    // Cancels any pending respawn step, a pending body disable, running tweens such as the restart
    // fade, a drag and a hero link before the flags are cleared.
    StopRespawnActions();
    UnSchedule(Action::Bind<&BaloonBodyClip::DisableExplosionBody>(this));
    Clip()->Tweener().Clean();
    EndTailDrag();
    ReleaseHero();

    eaten_ = false;
    exploded_ = false;
    restartRequested_ = false;
    levelCompleted_ = false;
    snotEnabled_ = true;
    relinkDelay_ = 0;

    eye_->SetRandomAnimationsEnabled(true);
    eye_->SetFollowVelocity(true);

    Clip()->SetVisible(true);
    Clip()->SetOpacityFloat(1);
    Clip()->SetScale(0);
    tail_->SetVisible(true);

    const BodyHandle& body = Body();
    // The body waits as a static body at its start, so nothing moves it until FinishRespawn makes
    // it dynamic.
    body.SetTransform(startPosition_, 0);
    body.SetLinearVelocity({0, 0});
    body.SetAngularVelocity(0);
    SetBodyType(b2_staticBody);
    // Two passes: every fixture becomes solid, undoing the eaten state's all-sensor setting, then
    // the zero-density fixtures (the outer circle) become sensors again.
    for (const FixtureHandle& fixture : body.Fixtures()) {
        fixture.SetSensor(false);
    }
    for (const FixtureHandle& fixture : body.Fixtures()) {
        if (fixture.Density() == 0) {
            fixture.SetSensor(true);
        }
    }
    tail_->SetPositions(startPosition_);

    portal_->SetScaleValue(0);
    portal_->SetTargetScale(0);
    // Timing from here: the swirl opens at 0.2 s, the body shows at 0.4 s, it turns dynamic at 1.1
    // s after the 0.7 s growth, and the swirl closes at 1.3 s.
    Schedule(Action::Bind<&BaloonBodyClip::BeginRespawn>(this), BeginRespawnDelay);
}

void BaloonBodyClip::StopRespawnActions() {
    // Respawn itself is included, because Restart schedules it.
    UnSchedule(Action::Bind<&BaloonBodyClip::Respawn>(this));
    UnSchedule(Action::Bind<&BaloonBodyClip::BeginRespawn>(this));
    UnSchedule(Action::Bind<&BaloonBodyClip::ShowBody>(this));
    UnSchedule(Action::Bind<&BaloonBodyClip::FinishRespawn>(this));
    UnSchedule(Action::Bind<&BaloonBodyClip::HidePortal>(this));
}

void BaloonBodyClip::BeginRespawn() {
    portal_->SetTargetScale(1);
    Schedule(Action::Bind<&BaloonBodyClip::ShowBody>(this), ShowBodyDelay);
}

void BaloonBodyClip::ShowBody() {
    // Undoes the disable done by a burst or by being eaten.
    Body().SetEnabled(true);
    Tweens::ScaleTo(*Clip(), GrowSeconds, viewScale_);
    Schedule(Action::Bind<&BaloonBodyClip::FinishRespawn>(this), GrowSeconds);
}

void BaloonBodyClip::FinishRespawn() {
    // SetBodyType also writes back the balloon's own mass.
    SetBodyType(b2_dynamicBody);
    RefreshDamping();
    Schedule(Action::Bind<&BaloonBodyClip::HidePortal>(this), HidePortalDelay);
}

void BaloonBodyClip::HidePortal() {
    portal_->SetTargetScale(0);
}

void BaloonBodyClip::RefreshDamping() {
    // Damping is left alone while linked, so a RefreshDamping scheduled by ReleaseHero does
    // nothing if the hero is linked again within 0.2 s.
    if (!linked_) {
        Body().SetLinearDamping(0);
        Body().SetAngularDamping(kFreeAngularDamping);
    }
}

// ---- the frame ----

void BaloonBodyClip::Update(float dt) {
    const BodyHandle& body = Body();
    if (eaten_) {
        // The disabled body is carried toward eatTarget_ by eatSpeed_ on each update; the step is
        // not scaled by dt.
        body.SetTransform(VectorUtil::StepTo(body.Position(), eatTarget_, eatSpeed_), body.Angle());
    }
    UpdateHeroSeparation(dt);
    FurBodyClip::Update(dt);
    // The burst pulse stops once a restart has begun.
    if (exploded_ && !restarting_) {
        UpdateExplosion();
    }
    if (!linked_) {
        body.SetAngularDamping(kFreeAngularDamping);
        // The relink delay counts down to 0, never below.
        relinkDelay_ = std::max(0.0f, relinkDelay_ - dt);
    }
    VelvaneGame& game = Game();
    tail_->Update(dt, game.PlayTime());
    // The tail sprite and the eye are counter-rotated so they stay upright while the body spins.
    const float upright = -Clip()->Rotation();
    tailSprite_->SetRotation(upright);
    eye_->SetRotation(upright);

    HeroBodyClip* hero = game.Hero();
    if (linked_ && hero != nullptr) {
        const Vector2 d = hero->Body().Position() - body.Position();
        // Example: the hero 2.17 m away gives a look amount of 2.17 / 4.333 = 0.5. With no link, a
        // speed of 3 m/s or more gives the full amount.
        eye_->SetLook(VectorUtil::Atan2(d), std::clamp(d.Length() / kEyeLookDistance, 0.0f, 1.0f));
    } else if (eye_->FollowVelocity()) {
        const Vector2 v = body.LinearVelocity();
        eye_->SetLook(VectorUtil::Atan2(v), std::clamp(v.Length() / kEyeLookSpeed, 0.0f, 1.0f));
    }
    // The eye is left out of its parent's update pass; its owner steps it, or it never looks
    // anywhere nor blinks.
    eye_->UpdateNode(dt);

    if (draggingTouch_ != nullptr) {
        Vector2 point = game.TouchToMetres(*draggingTouch_);
        const Vector2 balloon = body.Position();
        // Example: a touch 10 m from the balloon is pulled back to 5 m along the same direction.
        if (Vector2::Distance(point, balloon) > MaxDragDistance) {
            point = balloon + (point - balloon).Normalized() * MaxDragDistance;
        }
        if (hero != nullptr) {
            const Vector2 heroPosition = hero->Body().Position();
            // Reaching within 1 m of the hero, while the balloon is within 5.667 m of it, links
            // them and snaps the drag target onto the hero.
            if (Vector2::Distance(point, heroPosition) < LinkRadius &&
                Vector2::Distance(balloon, heroPosition) < LinkReach) {
                LinkToHero();
                point = heroPosition;
            }
        }
        tail_->SetDragTarget(point);
    }
    if (linked_ && !exploded_) {
        UpdateLift();
    }
    if (!exploded_) {
        UpdateFur();
    }
    const float radius = Fur()->Radius();
    // Example: clip opacity 0.6 gives k = 1 - 0.4 * 1.25 = 0.5; at a fur radius of 19.5 the outer
    // fur gets 0.5 * 6.5 / 13 = 0.25. At opacity 0.2 or lower, k is 0 and both furs vanish.
    const float k = std::max(0.0f, 1 - (1 - Clip()->OpacityFloat()) * kFurFadeFactor);
    Fur()->SetOpacityFloat(std::min(1.0f, k));
    outerFur_->SetOpacityFloat(std::clamp(k * (radius - RestFurRadius) / RestFurRadius, 0.0f, 1.0f));

    if (body.Position().Y < FallOutHeight) {
        // Once a restart is requested, calls on later frames return at once.
        RequestRestart(0);
    }
}

void BaloonBodyClip::UpdateFur() {
    // The radius steps 0.5 px per update, so growing from 13 to 26 takes 26 updates. At 26 the eye
    // scale is 0.35 + 0.7 = 1.05, and the base width runs from 30 to 56.
    const float radius =
        Maths::StepTo(Fur()->Radius(), linked_ ? InflatedFurRadius : RestFurRadius, FurGrowthStep);
    Fur()->SetRadius(radius);
    outerFur_->SetRadius(radius);
    outerFur_->SetVisible(radius > RestFurRadius);
    const float eyeScale = (radius - RestFurRadius) / RestFurRadius * kInflatedEyeGrowth + EyeScale;
    eye_->SetScale(eyeScale);
    SetBaseWidth(2 * radius + 4);
}

void BaloonBodyClip::UpdateLift() {
    const BodyHandle& body = Body();
    const Vector2 size = LevelBuilder().LevelSizeMeters();
    const Vector2 p = body.Position();
    Vector2 v = body.LinearVelocity();
    const bool nearEdge = p.X > size.X - RightEdgeMargin;
    const float margin = (nearEdge ? 2.0f : 1.0f) * TopMargin;
    // The fall speed is capped at 4.2 m/s. Under the top margin, a fall faster than 1 m/s slows by
    // 1 m/s per update: -3 becomes -2, then -1.
    v.Y = std::max(-MaxFallSpeed, v.Y);
    if (size.Y - p.Y < margin && v.Y < -TopFallSpeed) {
        v.Y = std::fabs(v.Y + TopFallSpeed) <= 1 ? -TopFallSpeed : v.Y + 1;
    }
    // Velocity is written only to a body that is not static, so a waiting respawn is not moved.
    if (body.Type() != b2_staticBody) {
        body.SetLinearVelocity(v);
        if (v.X != 0 || v.Y != 0) {
            body.SetAwake(true);
        }
    }
    HeroBodyClip* hero = Game().Hero();
    // Tentacle links on the balloon and on the hero both add lift.
    const int links = linkCount_ + (hero != nullptr ? hero->LinkCount() : 0);
    lift_ = Maths::StepTo(lift_, LiftAcceleration(links, p.Y, size.Y, nearEdge), LiftStep);
    // The force is lift times the balloon's own mass, so the balloon alone would accelerate by
    // lift_. The joint passes that pull on to the hero.
    body.ApplyForce({0, lift_ * body.Mass()}, p);
}

void BaloonBodyClip::UpdateHeroSeparation(float dt) {
    HeroBodyClip* hero = Game().Hero();
    if (linked_ || exploded_ || hero == nullptr) {
        overlapTime_ = 0;
        return;
    }
    const Vector2 d = hero->Body().Position() - Body().Position();
    const float c = d.Length();
    // Only a hero closer than 1 m counts as overlapping; moving farther away resets the timer.
    if (c >= 1) {
        overlapTime_ = 0;
        return;
    }
    overlapTime_ += dt;
    if (overlapTime_ >= OverlapSeconds) {
        // Because c < 1, the push on the balloon points away from the hero along x. Example: d =
        // (0.5, 0) gives 0.5 * -0.5 * 40 = -10 on the balloon and +10 on the hero. The timer
        // restarts after each push.
        const Vector2 push(d.X * (c - 1) * kSeparationStrength, 0);
        Body().ApplyForce(push, Body().Position());
        hero->Body().ApplyForce(-push, hero->Body().Position());
        overlapTime_ = 0;
    }
}

// ---- touches ----

int BaloonBodyClip::Priority(Vector2 /*point*/) {
    // While linked, touches near the balloon are ranked above those for a free balloon.
    return linked_ ? 2 : 0;
}

bool BaloonBodyClip::TouchBegan(Pelmora2D::Input::Touch& touch) {
    if (exploded_ || eaten_ || restartRequested_) {
        return false;
    }
    const Vector2 point = Game().TouchToMetres(touch);
    // While linked, every touch returns false, so none is captured; a tap within 1 m of the body
    // only releases the hero.
    if (linked_) {
        if (Vector2::Distance(point, Body().Position()) < ReleaseTapRadius) {
            tail_->SpringTail(Game().PlayTime());
            ReleaseHero();
        }
        return false;
    }
    // A grab is refused for 0.5 s after a release, and anywhere beyond 1.333 m from the string's
    // end.
    if (relinkDelay_ > 0) {
        return false;
    }
    if (Vector2::Distance(point, tail_->End().Position()) >= GrabRadius) {
        return false;
    }
    SoundManager::PlaySound("leapOn1", kGrabVolume);
    draggingTouch_ = &touch;
    tail_->SetDragTarget(point);
    // The tail springs only when a drag starts, not when a second touch takes over an ongoing
    // drag.
    if (!tail_->Dragging()) {
        tail_->SetDragging(true);
        tail_->SpringTail(Game().PlayTime());
    }
    return true;
}

void BaloonBodyClip::TouchMove(Pelmora2D::Input::Touch& /*touch*/) {}

void BaloonBodyClip::TouchEnd(Pelmora2D::Input::Touch& touch) {
    if (&touch == draggingTouch_) {
        EndTailDrag();
    }
}

void BaloonBodyClip::EndTailDrag() {
    if (tail_->Dragging()) {
        tail_->SetDragging(false);
        tail_->SpringTail(Game().PlayTime());
    }
    // The touch is cleared even when no drag was active.
    draggingTouch_ = nullptr;
}

// ---- the hero ----

void BaloonBodyClip::LinkToHero() {
    HeroBodyClip* hero = Game().Hero();
    // Linking is refused while already linked, with no hero, with tentacles disabled, or while the
    // balloon cannot die.
    if (linked_ || hero == nullptr || !snotEnabled_ || !CanDie()) {
        return;
    }
    SoundManager::PlayRandomSound(Content::Sounds::LeapOnSounds(), kGrabVolume);
    linked_ = true;
    snotEnabled_ = false;
    tail_->SetLinked(true);

    const BodyHandle& end = tail_->End();
    const Vector2 heroPosition = hero->Body().Position();
    // The string's end is placed on the hero before the joint is built, so the joint's anchor is
    // the hero's origin in both bodies.
    end.SetTransform(heroPosition, end.Angle());
    RevoluteJointSetup pin;
    pin.BodyA = end;
    pin.BodyB = hero->Body();
    pin.LocalAnchorA = end.GetLocalPoint(heroPosition);
    pin.LocalAnchorB = Vector2(0, 0);
    pin.CollideConnected = false;
    heroJoint_ = LevelBuilder().World().CreateRevoluteJoint(pin);
    EndTailDrag();

    eye_->SetFollowVelocity(false);
    eye_->SetLookAmount(kLinkedEyeAmount);
    Body().SetLinearDamping(kLinkedDamping);
    Body().SetAngularDamping(kLinkedDamping);
    lift_ = 0;
    // The solid holding fixture comes 0.2 s later; if the link is gone by then, CreateBaloon does
    // nothing.
    Schedule(Action::Bind<&BaloonBodyClip::CreateBaloon>(this), CreateBaloonDelay);
    RaiseDestroy();
    listenedHero_ = hero;
    // The balloon releases the hero whenever the hero teleports.
    hero->TeleportEvent().AddListener(Action::Bind<&BaloonBodyClip::OnHeroTeleport>(this));
    heroLinkEvent_.SendEvent();
}

void BaloonBodyClip::CreateBaloon() {
    if (!linked_ || holdingFixture_) {
        return;
    }
    b2CircleShape shape;
    // A zero-density fixture does not make Box2D recompute the mass, so the balloon keeps Mass
    // while holding.
    shape.m_radius = OuterRadius;
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 0;
    def.filter.groupIndex = Group;
    holdingFixture_ = Body().CreateFixture(def);
}

void BaloonBodyClip::ReleaseHero() {
    if (!linked_) {
        return;
    }
    SoundManager::PlayRandomSound(Content::Sounds::LeapOffSounds(), kGrabVolume);
    linked_ = false;
    if (listenedHero_ != nullptr && Game().Hero() == listenedHero_) {
        listenedHero_->TeleportEvent().RemoveListener(Action::Bind<&BaloonBodyClip::OnHeroTeleport>(this));
    }
    listenedHero_ = nullptr;
    if (tail_->Dragging()) {
        tail_->SetDragging(false);
        tail_->SpringTail(Game().PlayTime());
    }
    tail_->SetLinked(false);
    if (heroJoint_) {
        heroJoint_.Destroy();
    }
    heroJoint_ = {};
    if (holdingFixture_) {
        holdingFixture_.Destroy();
        // Destroying a fixture makes Box2D recompute the mass, so the balloon's own mass is
        // written back.
        RestoreMass();
    }
    holdingFixture_ = {};
    snotEnabled_ = true;
    eye_->SetFollowVelocity(true);
    draggingTouch_ = nullptr;
    // Starts the 0.5 s window in which TouchBegan refuses a grab.
    relinkDelay_ = RelinkSeconds;
    Schedule(Action::Bind<&BaloonBodyClip::RefreshDamping>(this), CreateBaloonDelay);
}

void BaloonBodyClip::OnHeroTeleport() {
    ReleaseHero();
    tail_->SpringTail(Game().PlayTime());
}

void BaloonBodyClip::MarkLevelCompleted() {
    // Set before the release, and RequestRestart returns early once it is set.
    levelCompleted_ = true;
    EndTailDrag();
    ReleaseHero();
    RaiseDestroy();
}

// ---- failing ----

void BaloonBodyClip::RequestRestart(float delay) {
    // The level fails at most once per life; only Respawn clears restartRequested_.
    if (levelCompleted_ || restartRequested_) {
        return;
    }
    restartRequested_ = true;
    Game().Fail(delay);
}

void BaloonBodyClip::Explode() {
    if (!CanDie()) {
        return;
    }
    EndTailDrag();
    ReleaseHero();
    StopRespawnActions();
    exploded_ = true;
    explosionFrames_ = 0;
    pulseSteps_ = 0;
    pulseDirection_ = 1;
    RaiseDestroy();
    tail_->SetVisible(false);
    // The disable runs on a later schedule pass and is skipped if a restart has begun by then.
    Schedule(Action::Bind<&BaloonBodyClip::DisableExplosionBody>(this), 0);
    Clip()->Tweener().Clean();
    eye_->SetRandomAnimationsEnabled(false);
    SoundManager::PlayRandomSound(Content::Sounds::SpikesDeathSounds(), kBurstVolume);
}

void BaloonBodyClip::DisableExplosionBody() {
    if (exploded_ && !restarting_) {
        Body().SetEnabled(false);
    }
}

void BaloonBodyClip::UpdateExplosion() {
    // For 40 updates the view pulses: three steps grow it by 0.02 to 0.04, then three shrink it by
    // 0.016 to 0.02. On the 40th, the counter moves to 41 so DoExplode runs only once.
    if (explosionFrames_ < ExplosionFrames) {
        const float r = Content::Effects::NextFloat();
        const float step = pulseDirection_ > 0 ? r * 0.02f + 0.02f : -(r * 0.004f + 0.016f);
        Clip()->SetScale(Clip()->ScaleVec().X + step);
        if (++pulseSteps_ > 2) {
            pulseSteps_ = 0;
            pulseDirection_ = -pulseDirection_;
        }
        ++explosionFrames_;
    } else if (explosionFrames_ == ExplosionFrames) {
        explosionFrames_ = ExplosionFrames + 1;
        DoExplode();
    }
}

void BaloonBodyClip::DoExplode() {
    auto smoke = Node::Create<Content::Effects::Explosion>(std::string("common/McWhiteSmoke"));
    smoke->SetPosition(Clip()->Position());
    smoke->StartX = 0;
    smoke->StartXVariance = kSmokeVariance;
    smoke->StartY = 0;
    smoke->StartYVariance = kSmokeVariance;
    // Fourteen particles start within 5 units of the clip's position; the hidden balloon fails the
    // level 1 s later.
    smoke->CreateOnStartPosition(kSmokeParticles);
    Game().LevelLayer()->AddChild(smoke, kSmokeLayer);
    smoke_ = smoke;
    Clip()->SetVisible(false);
    RequestRestart(kBurstRestartDelay);
}

void BaloonBodyClip::EatSpeedPauseScaleTime(Vector2 target, float speed, float pause, float scale,
                                            float time) {
    EndTailDrag();
    ReleaseHero();
    RaiseDestroy();
    StopRespawnActions();
    eatTarget_ = target;
    eatSpeed_ = speed;
    eaten_ = true;
    // The static, disabled, all-sensor body is moved only by Update until Respawn restores it.
    SetBodyType(b2_staticBody);
    Body().SetEnabled(false);
    FarseerUtil::SetSensor(Body(), true);
    Tweens::ScaleTo(*Clip(), time, scale);
    RequestRestart(pause);
}

void BaloonBodyClip::Restart() {
    // A second Restart during the fade does nothing; Respawn clears restarting_.
    if (restarting_) {
        return;
    }
    restarting_ = true;
    UnSchedule(Action::Bind<&BaloonBodyClip::DisableExplosionBody>(this));
    StopRespawnActions();
    EndTailDrag();
    ReleaseHero();
    RaiseDestroy();
    // The 0.2 s fade runs alongside the 0.2 s wait, so Respawn begins as the view reaches full
    // transparency.
    Tweens::FadeTo(*Clip(), kRestartFadeSeconds, 0.0f);
    Schedule(Action::Bind<&BaloonBodyClip::Respawn>(this), RespawnDelay);
}

// ---- portals ----

void BaloonBodyClip::Teleport() {
    // Entering a portal drops the drag and the hero, and tells tentacles to let go.
    EndTailDrag();
    ReleaseHero();
    RaiseDestroy();
}

void BaloonBodyClip::AfterTeleport() {
    // The string is laid out again at the body's new position, which the tail would not follow
    // otherwise.
    tail_->SetPositions(Body().Position());
    tail_->SpringTail(Game().PlayTime());
}

void BaloonBodyClip::ForceClipPosition() {
    UpdatePosition();
}

void BaloonBodyClip::SetScaleTime(float scale, float time) {
    Tweens::ScaleTo(*Clip(), time, scale);
}

}  // namespace Velvane::Gameplay
