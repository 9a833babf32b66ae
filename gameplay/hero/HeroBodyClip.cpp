/*
 * Runs the player's hero. A container node carries the shadow, the body view, the light hotspot,
 * the eye and either a tail or a list of ribbons, and it follows a physics body. Initialize must
 * run first, since every other method uses container_, view_ and eye_. Each appearance goes
 * Respawn, then ShowClip after ShowClipDelay, then StartPlay after PopInSeconds. Until StartPlay
 * the body is static and hidden, so it neither falls nor drags its view. Each Update then syncs
 * the view, caps the speed, and drives the eye, shadow, breathing, sleep and level bounds from the
 * body's contacts and velocity.
 */
#include "gameplay/hero/HeroBodyClip.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/catalog/ClipCatalog.h"
#include "content/effects/HeroTail.h"
#include "content/effects/Portal.h"
#include "content/effects/RandomDraw.h"
#include "content/level/Hashtable.h"
#include "content/tables/Sounds.h"
#include "content/tables/VelvaneConstants.h"
#include "engine/effects/TweeningExtensions.h"
#include "engine/effects/tweening/Tweener.h"
#include "engine/sound/SoundManager.h"
#include "engine/util/Maths.h"
#include "engine/util/Numbers.h"
#include "engine/util/VectorUtil.h"
#include "engine/visual/AnchorNode.h"
#include "engine/visual/Sprite.h"
#include "engine/visual/animation/IAnimatedNode.h"
#include "gameplay/exit/EndLevelBodyClip.h"
#include "gameplay/ground/PlasticinePartBodyClip.h"
#include "gameplay/hero/HeroExplosion.h"
#include "gameplay/hero/HeroEye.h"
#include "gameplay/level/VelvaneLevelBuilder.h"
#include "gameplay/objects/strips/BlackTail.h"
#include "gameplay/physics/Box2DConfig.h"
#include "gameplay/physics/FarseerUtil.h"
#include "gameplay/physics/PhysicsContact.h"
#include "gameplay/screen/VelvaneGame.h"
#include "progress/XBoxUtil.h"

namespace Velvane::Gameplay {

namespace Tweens = Pelmora2D::Effects::TweeningExtensions;
using Content::Effects::EyeAnimation;
using Content::Effects::HeroTail;
using Content::Effects::IPlayScreen;
using Content::Effects::Portal;
using Pelmora2D::Action;
using Pelmora2D::Vector2;
using Pelmora2D::Graphics::Color;
using Pelmora2D::Sound::SoundManager;
using Pelmora2D::Visual::Node;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// A negative Box2D group index: fixtures sharing it never collide with each other.
constexpr std::int16_t kHeroGroup = -2;
constexpr float kHeroDensity = 0.1f;
// Angular damping used once more than kFlightSeconds have passed since the hero last stood on
// ground; it is zero otherwise.
constexpr float kFlightDamping = 0.5f;
constexpr float kFlightSeconds = 0.3f;
// A knock counts as a landing only within this many seconds of the last frame on ground.
constexpr float kNearGroundSeconds = 0.1f;
constexpr float kLandingSoundGap = 0.5f;
constexpr float kLandingMaxSpeed = 5;
constexpr float kStartPortalEaseRate = 0.1f;
constexpr float kBreathSoundSeconds = 1.5f;
constexpr float kBonusGlowSeconds = 0.5f;
constexpr float kEyeTargetAmount = 0.7f;
// Breathing, sleep and bound checks run only while the container's vertical scale is within this
// band of 1. Pop-in and scale tweens push the scale outside the band.
constexpr float kSleepingEyeScaleBand = 0.04f;

// Every fixture of the body is a sensor; read from the engine's body so the frame allocates nothing.
bool AllSensors(const BodyHandle& body) {
    // With no engine body this falls back on FarseerUtil. A body with no fixtures counts as all
    // sensors, because the loop never runs.
    const b2Body* engineBody = body.Box2D();
    if (engineBody == nullptr) {
        return FarseerUtil::IsSensor(body);
    }
    for (const b2Fixture* fixture = engineBody->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
        if (!fixture->IsSensor()) {
            return false;
        }
    }
    return true;
}

}  // namespace

HeroBodyClip::HeroBodyClip(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                           std::shared_ptr<Content::Hashtable> config)
    : VelvaneBodyClip(builder, std::move(body), std::move(clip), std::move(config)) {}

HeroBodyClip::~HeroBodyClip() {
    // Clips that go after the hero ask the play screen for its hero (a balloon holding it does).
    Game().ForgetHero(*this);
    // The ribbons live in the level layer, which may outlive the hero; nothing would update them.
    for (const std::shared_ptr<BlackTail>& ribbon : blackTails_) {
        ribbon->RemoveFromParent();
    }
}

void HeroBodyClip::Initialize() {
    VelvaneBodyClip::Initialize();
    VelvaneGame& game = Game();
    const BodyHandle& body = Body();
    // A Box2D bullet gets continuous collision against other dynamic bodies, so the fast hero does
    // not pass through them.
    body.SetBullet(true);

    // The body sprite: the look's own hero in place of the item's clip, or the item's clip.
    NodePtr itemClip = Clip();
    // The last chapter wins over the black look, and the black look over the white one. With no
    // look, the item's own clip is kept.
    const char* look = nullptr;
    if (game.ChapterIndex() == IPlayScreen::LastChapterIndex) {
        look = "McHeroView_6";
    } else if (game.IsBlack()) {
        look = "McHeroBlackView";
    } else if (game.IsWhite()) {
        look = "McHeroWhiteView";
    }
    if (look != nullptr && itemClip) {
        view_ = LevelBuilderBase::ReplaceClipWithNode(*itemClip, Content::ClipCatalog::Create(look));
    } else if (look != nullptr) {
        view_ = Content::ClipCatalog::Create(look);
    } else {
        view_ = itemClip ? itemClip : Node::Create();
    }
    // The start is in design units: the item clip's position if there is one, otherwise the body's
    // position converted.
    const Vector2 start = itemClip ? itemClip->Position() : Box2DConfig::ToDesignUnits(body.Position());
    // The view sits at the container's origin, so only the container carries the position.
    view_->SetPosition({0, 0});

    container_ = Node::Create();
    container_->SetPosition(start);
    SetClip(container_);
    shadow_ = Content::ClipCatalog::Create(game.IsWhite() ? "McHeroShadowWhite" : "McHeroShadow");
    container_->AddChild(shadow_, 0);
    game.LevelLayer()->AddChild(container_, ContainerLayer);
    // The view may still hang under the item clip's old parent; it must be detached before the
    // container can take it.
    if (view_->Parent() != nullptr) {
        view_->RemoveFromParent();
    }
    container_->AddChild(view_, 0);

    // Both of these are in metres, taken from the body and the level, and CheckOutOfBorder and
    // Respawn compare against them.
    levelBounds_ = LevelBuilder().LevelSizeMeters();
    startPosition_ = body.Position();
    // Kept awake so that contacts and velocity are refreshed every step, even when the hero lies
    // still.
    body.SetSleepingAllowed(false);
    body.SetAwake(true);
    FarseerUtil::SetGroupIndex(body, kHeroGroup);
    snotEnabled_ = true;
    InitializeBody();
    free_ = true;

    // On the first level entered afresh the opening scene brings the hero in.
    if (game.LevelFileIndex() != 0 || !game.IsNewLevel()) {
        InitializeBody();
        // FirstRespawnDelay applies to the plain hero; any other hero waits 3 s.
        Schedule(Action::Bind<&HeroBodyClip::FirstRespawn>(this), IsPlainHero() ? FirstRespawnDelay : 3.0f);
        if (game.Exit() != nullptr) {
            Schedule(Action::Bind<&HeroBodyClip::ShowExitPortal>(this), PortalShowDelay);
        }
        startPortal_ = Node::Create<Portal>(&game, Vector2{0, 0}, std::string("common/McFinishPart"));
        startPortal_->SetPosition(start);
        LevelBuilder().AddChildBefore(startPortal_, *container_);
        // The portal starts from scale 0, so Respawn's target of 1 grows it from nothing at the
        // slow ease rate.
        if (std::abs(startPortal_->ScaleValue()) >= 1e-4f) {
            startPortal_->SetTargetScale(0);
            startPortal_->SetScaleValue(0);
        }
        startPortal_->SetEaseRate(kStartPortalEaseRate);
    }
    Config().Set("hasDust", true);

    hotspot_ = Node::Create<Pelmora2D::Visual::Sprite>(std::string("common/McHotspotwhite"));
    container_->AddChild(hotspot_, 0);
    eye_ = Node::Create<HeroEye>(&game);
    // Read before any breathing. TryBreathe divides it by the container's scale so the eye keeps
    // its size while the body swells.
    eyeBaseScale_ = eye_->ScaleX();
    container_->AddChild(eye_, 0);
    // ribbons_ must be set before NewBlackTail, which does nothing without it.
    if (!game.IsBlack() && game.ChapterIndex() != IPlayScreen::LastChapterIndex) {
        tail_ = Node::Create<HeroTail>(game.IsWhite() ? Content::VelvaneConstants::WhiteTailColor
                                                      : Color::Black());
        container_->AddChild(tail_, -1);
    } else {
        ribbons_ = true;
        // A few spares: one tail is left at each portal and respawn until it has shrunk away.
        blackTails_.reserve(4);
        NewBlackTail();
    }

    breathAmplitude_ = 0;
    sleeping_ = false;
    sleepCountdown_ = SleepSeconds;
    eyesShut_ = false;
    // Paired with ForgetHero in the destructor.
    game.RegisterHero(*this);
    onGround_ = false;
    targetScale_ = {1, 1};
    breathPhase_ = 0;
}

void HeroBodyClip::InitializeBody() {
    // A static body ignores forces. Together with the hidden container, this keeps the hero out of
    // play until ShowClip and StartPlay.
    Body().SetType(b2_staticBody);
    container_->SetVisible(false);
    FarseerUtil::SetDensity(Body(), kHeroDensity);
}

// ---- appearing ----

void HeroBodyClip::FirstRespawn() {
    // A restart that began before the scheduled call has already respawned the hero, so the call
    // is skipped.
    if (!restarting_) {
        Respawn();
    }
}

void HeroBodyClip::ShowExitPortal() {
    if (EndLevelBodyClip* exit = Game().Exit()) {
        exit->ShowPortal();
    }
}

void HeroBodyClip::Respawn() {
    view_->SetOpacityFloat(1);
    view_->SetColor(Color::White());
    // The current ribbon is pinned where the body still is, before MoveBody sends it to the start.
    // The fresh ribbon is added last.
    PinNewestTail(Body().Position());
    Node& layer = *Game().LevelLayer();
    // Puts the container back on its own layer if something moved it.
    if (container_->Layer() != ContainerLayer) {
        layer.ChangeChildLayer(*container_, ContainerLayer);
    }
    eye_->SetRandomAnimationsEnabled(true);
    eye_->SetVisible(true);
    // Clears every eye listener left from knocks or sleep, so none fires into the new life.
    RestEye();
    if (tail_) {
        tail_->Tweener().Clean();
        tail_->SetScale(1);
        tail_->SetVisible(true);
        tail_->SetOpacityFloat(1);
    }
    // The body collides again after having been a sensor.
    FarseerUtil::SetSensor(Body(), false);
    sleeping_ = false;
    eyesShut_ = false;
    // A new life rests as the first one did: a hero that slept before the restart and lands still
    // falls asleep seven seconds after it plays again, not at once, and breathes from a still start.
    sleepCountdown_ = SleepSeconds;
    breathAmplitude_ = 0;
    breathPhase_ = 0;
    targetScale_ = {1, 1};
    movingToTarget_ = false;
    exploded_ = false;
    finishHandled_ = false;
    finishing_ = false;
    ended_ = false;
    endedAtRestart_ = false;
    InitializeBody();
    restarting_ = false;
    container_->SetOpacityFloat(1);
    // FollowBody bypasses the static-body check in UpdatePosition, so the container jumps to the
    // start while the body is still static.
    MoveBody(startPosition_);
    FollowBody();
    if (startPortal_) {
        startPortal_->SetTargetScale(1);
    }
    Schedule(Action::Bind<&HeroBodyClip::ShowClip>(this), ShowClipDelay);
    SoundManager::PlaySound("begin5", 0.5f);
    NewBlackTail();
}

void HeroBodyClip::ShowClip() {
    // Drops any tween still running on the container before the pop-in from scale 0 to 1.
    container_->Tweener().Clean();
    container_->SetOpacityFloat(1);
    container_->SetVisible(true);
    container_->SetScale(0);
    Tweens::ScaleTo(*container_, PopInSeconds, 1);
    Schedule(Action::Bind<&HeroBodyClip::StartPlay>(this), PopInSeconds);
}

void HeroBodyClip::StartPlay() {
    // Only now can gravity and contacts move the hero. The portal begins shrinking another
    // PopInSeconds later.
    Body().SetType(b2_dynamicBody);
    Schedule(Action::Bind<&HeroBodyClip::RemovePortal>(this), PopInSeconds);
}

void HeroBodyClip::RemovePortal() {
    if (startPortal_) {
        startPortal_->SetTargetScale(0);
    }
}

// ---- the frame ----

Vector2 HeroBodyClip::PositionVec() const {
    return Body().Position();
}

void HeroBodyClip::UpdatePosition() {
    // While the body is static or has exploded, the container stays where it was last put.
    if (!exploded_ && Body().Type() != b2_staticBody) {
        VelvaneBodyClip::UpdatePosition();
    }
}

void HeroBodyClip::FollowBody() {
    VelvaneBodyClip::UpdatePosition();
}

void HeroBodyClip::UpdateRotation() {
    const float angle = Body().Angle();
    // Only the view turns. The shadow, eye, hotspot and tail are siblings in the container and
    // stay upright.
    if (view_->Rotation() != angle) {
        view_->SetRotation(angle);
    }
}

void HeroBodyClip::MoveBody(Vector2 position) {
    // Keeps the current angle.
    Body().SetTransform(position, Body().Angle());
}

void HeroBodyClip::Update(float dt) {
    VelvaneBodyClip::Update(dt);
    VelvaneGame& game = Game();
    const BodyHandle& body = Body();
    const float playTime = game.PlayTime();

    if (!movingToTarget_) {
        // Opacity is the truncated light power times 150, over 255; a power of 1 gives 150/255,
        // about 0.59. The hotspot turns toward the light point.
        hotspot_->SetOpacityFloat(
            static_cast<float>(Pelmora2D::Numbers::TruncateToInt(game.LightPower() * 150.0f)) / 255.0f);
        const float light = Pelmora2D::VectorUtil::Atan2(game.LightPoint() - body.Position());
        if (hotspot_->Rotation() != light) {
            hotspot_->SetRotation(light);
        }
    }
    UpdateBlackTails(dt);
    if (movingToTarget_) {
        MoveToFinishTarget();
    }

    // Time on ground parts grows while they are touched and resets to 0 on any frame without
    // contact. This makes the speedy check need an unbroken stretch.
    touchingGroundParts_ = FarseerUtil::IsTouching<PlasticinePartBodyClip>(body);
    onGround_ = OnGround();
    if (onGround_) {
        lastGroundTime_ = playTime;
    }
    body.SetAngularDamping(playTime - lastGroundTime_ > kFlightSeconds ? kFlightDamping : 0);
    groundPartTouchTime_ = touchingGroundParts_ ? groundPartTouchTime_ + dt : 0;
    // TryConfuse compares against previousVelocity_ from the last frame, so it must run before
    // that field is overwritten below.
    TryConfuse();
    UpdateShadow(dt);

    Vector2 velocity = body.LinearVelocity();
    const float theta = Pelmora2D::VectorUtil::Atan2(velocity);
    float speed = velocity.Length();
    // Each of these is reported at most once per hero and only while free_.
    if (!speedyReported_ && groundPartTouchTime_ > SpeedyGroundSeconds && speed >= SpeedyMinSpeed && free_) {
        speedyReported_ = true;
        XBoxUtil::AwardAchievement("speedy");
    }
    if (!mightyBirdReported_ && !onGround_ && linkCount_ == 0 && speed >= MightyBirdMinSpeed && free_) {
        mightyBirdReported_ = true;
        XBoxUtil::AwardAchievement("mighty_bird");
    }
    const float cap = linkCount_ > 0 ? LinkedSpeedCap : FreeSpeedCap;
    // The velocity is rescaled to the cap along the same direction theta. A static body's velocity
    // is left alone, but the capped speed still goes to the tail.
    if (speed > cap) {
        speed = cap;
        if (body.Type() != b2_staticBody) {
            body.SetLinearVelocity(Pelmora2D::VectorUtil::ToVector(cap, theta));
            velocity = body.LinearVelocity();
        }
    }

    if (eye_->FollowVelocity()) {
        const float angle = Pelmora2D::VectorUtil::Atan2(velocity);
        // Speed over 3, clamped to [0, 1]: a speed of 1.5 gives 0.5, and NaN gives 0.
        float amount = velocity.Length() / 3.0f;
        amount = std::isnan(amount) || amount < 0 ? 0.0f : std::min(1.0f, amount);
        LookAt(angle, amount);
    }
    eye_->UpdateNode(dt);

    if (!finishHandled_ && tail_) {
        tail_->SetOnGround(onGround_);
        // Pointing opposite the motion.
        tail_->SetAngle(theta - kPi);
        tail_->SetSpeed(speed);
        tail_->SetPace(sleeping_ ? 0.2f : 1.0f);
    }
    previousVelocity_ = velocity;
    speed_ = speed;
    TryWakeUp();

    const b2Body* engineBody = body.Box2D();
    const bool jointed = engineBody != nullptr && engineBody->GetJointList() != nullptr;
    // Also skipped while any joint holds the body.
    if (body.Type() == b2_dynamicBody && std::abs(container_->ScaleY() - 1) < kSleepingEyeScaleBand &&
        !jointed) {
        TryBreathe(dt);
        TrySleep();
        CheckOutOffLevel();
        CheckOutOfBorder();
    }
}

void HeroBodyClip::UpdateBlackTails(float dt) {
    if (blackTails_.empty()) {
        return;
    }
    // Their parent's pass skips them: the hero runs each one's tweens and update here.
    for (std::size_t i = 0; i < blackTails_.size(); ++i) {
        // Index 0 is the newest tail and is never removed. Older tails are detached once they have
        // shrunk to one point or none, then erased below.
        BlackTail& tail = *blackTails_[i];
        tail.UpdateNode(dt);
        if (i > 0 && tail.Points().size() <= 1 && tail.Parent() != nullptr) {
            tail.RemoveFromParent();
        }
    }
    // The erase starts at begin() + 1, so the newest tail stays even if it has no parent.
    blackTails_.erase(std::remove_if(blackTails_.begin() + 1, blackTails_.end(),
                                     [](const std::shared_ptr<BlackTail>& tail) { return tail->Parent() == nullptr; }),
                      blackTails_.end());
}

void HeroBodyClip::NewBlackTail() {
    if (!ribbons_) {
        return;
    }
    auto tail = Node::Create<BlackTail>(*this);
    Game().LevelLayer()->AddChild(tail, RibbonLayer);
    // Inserted at the front, so front() is always the tail that PinNewestTail pins next.
    blackTails_.insert(blackTails_.begin(), std::move(tail));
}

void HeroBodyClip::PinNewestTail(Vector2 end) {
    if (blackTails_.empty()) {
        return;
    }
    BlackTail& newest = *blackTails_.front();
    // An empty handle stops the tail following the body; its end stays fixed where the hero was.
    newest.SetBody(BodyHandle());
    newest.SetFixedEnd(end);
    if (newest.Layer() != PinnedRibbonLayer && newest.Parent() != nullptr) {
        newest.Parent()->ChangeChildLayer(newest, PinnedRibbonLayer);
    }
}

bool HeroBodyClip::OnGround() const {
    const BodyHandle& body = Body();
    bool ground = false;
    body.ForEachContact([&](PhysicsContact& contact) {
        if (ground || !contact.IsTouching()) {
            return;
        }
        const BodyHandle other = contact.OtherBody(body);
        // Ground is any touching body that is not dynamic and has at least one non-sensor fixture.
        // Another dynamic body never counts.
        ground = other.Type() != b2_dynamicBody && !AllSensors(other);
    });
    return ground;
}

// ---- knocks ----

void HeroBodyClip::TryConfuse() {
    const Vector2 velocity = Body().LinearVelocity();
    // The change is the size of the velocity jump since the last frame. Below ImpactThreshold, or
    // while moving to the finish target, nothing happens.
    const float change = (velocity - previousVelocity_).Length();
    const float playTime = Game().PlayTime();
    const bool nearGround = playTime - lastGroundTime_ < kNearGroundSeconds;
    if (change < ImpactThreshold || movingToTarget_) {
        return;
    }
    auto mayLand = [&] { return nearGround && playTime - lastLandingSoundTime_ > kLandingSoundGap && free_; };
    auto land = [&] {
        // The volume is min(1, change x 0.25 / 3) / 10. A change of 6 gives 0.05, and the loudest
        // is 0.1.
        SoundManager::PlaySound("landing1", std::min(1.0f, change * 0.25f / 3.0f) / 10.0f);
        lastLandingSoundTime_ = playTime;
    };
    bool landed = false;
    // A landing needs recent ground, a gap since the last landing sound, a drop in vertical speed
    // and a resulting speed under 5. The landed flag limits it to one sound per call.
    if (mayLand() && std::abs(previousVelocity_.Y) > std::abs(velocity.Y) &&
        velocity.Length() < kLandingMaxSpeed) {
        land();
        landed = true;
    }
    if (std::abs(velocity.X - previousVelocity_.X) >= ImpactThreshold && velocity.X <= 1) {
        if (!landed && mayLand()) {
            land();
        }
        eye_->PlayAnimation({std::nullopt, "McEyeBallHit", true, true}, false);
        // One listener is added per knock. RestEye removes every copy, and OnHitEnd removes one.
        eye_->AnimationEndEvent().AddListener(Action::Bind<&HeroBodyClip::OnHitEnd>(this));
    }
}

void HeroBodyClip::OnHitEnd() {
    eye_->AnimationEndEvent().RemoveListener(Action::Bind<&HeroBodyClip::OnHitEnd>(this));
    PlayEye("McEyeBlink", false, false, false);
}

void HeroBodyClip::PlayEye(const std::string& animation, bool lockX, bool lockY, bool force) {
    eye_->PlayAnimation({animation, std::nullopt, lockX, lockY}, force);
}

void HeroBodyClip::RestEye() {
    Pelmora2D::Events::EventSender<>& ended = eye_->AnimationEndEvent();
    const Action waiting[] = {Action::Bind<&HeroBodyClip::OnHitEnd>(this), Action::Bind<&HeroBodyClip::OnEyeClose>(this),
                              Action::Bind<&HeroBodyClip::OnEyeCloseFinish>(this)};
    for (const Action& listener : waiting) {
        // Every copy: each knock during one animation adds one more.
        std::size_t before = 0;
        do {
            before = ended.ListenerCount();
            ended.RemoveListener(listener);
        } while (ended.ListenerCount() < before);
    }
    // Leaves the eye on its default view with no animation running.
    eye_->StopAnimation();
    eye_->SetDefaultView();
}

// ---- the shadow ----

void HeroBodyClip::UpdateShadow(float dt) {
    const BodyHandle& body = Body();
    // The averaged offsets are in design units after dividing by the level scale. Contacts count
    // only when their first manifold point lies more than ShadowContactDepth below the centre, on
    // a non-dynamic clip without "noShadow".
    const Vector2 centre = body.Position();
    const float scale = LevelBuilder().Config().Scale;
    int count = 0;
    float sum = 0;
    body.ForEachContact([&](PhysicsContact& contact) {
        if (!contact.IsTouching() || contact.IsSensor()) {
            return;
        }
        const BodyHandle other = contact.OtherBody(body);
        auto* clip = dynamic_cast<BodyClip*>(other.UserData());
        if (clip == nullptr) {
            return;
        }
        const ContactManifold manifold = contact.WorldManifold();
        if (manifold.PointCount == 0) {
            return;
        }
        const Vector2 point = manifold.Points[0];
        if (point.Y - centre.Y < -ShadowContactDepth && other.Type() != b2_dynamicBody &&
            !clip->Config().ContainsKey("noShadow")) {
            sum += (point.X - centre.X) / scale;
            ++count;
        }
    });
    if (count > 0) {
        const float offset = sum / static_cast<float>(count);
        // Steps toward the mean offset by min(1, |offset| / 10); an offset of 5 moves 0.5. With no
        // qualifying contact the shadow keeps its place and only fades.
        shadow_->SetPosition(Pelmora2D::VectorUtil::StepTo(shadow_->Position(), {offset, 0},
                                                           std::min(1.0f, std::abs(offset / 10.0f))));
    }
    UpdateShadowOpacityTime(count > 0, dt);
}

void HeroBodyClip::UpdateShadowOpacityTime(bool visible, float dt) {
    // Opacity is stepped in 0–255 units, 600 per second: about 10 per frame at 60 frames a second.
    // The target is the view's opacity, or 0 when hidden, and the result is scaled by light power.
    const float step = dt * 20.0f * 30.0f;
    const auto current = static_cast<float>(static_cast<int>(255.0f * shadow_->OpacityFloat()));
    const auto target = visible ? static_cast<float>(static_cast<int>(255.0f * view_->OpacityFloat())) : 0.0f;
    const float value = Pelmora2D::Maths::StepTo(current, target, step);
    shadow_->SetOpacityFloat(
        static_cast<float>(Pelmora2D::Numbers::TruncateToInt(value * Game().LightPower())) / 255.0f);
    shadow_->SetVisible(static_cast<int>(255.0f * shadow_->OpacityFloat()) > 0);
}

// ---- breath and sleep ----

void HeroBodyClip::TryBreathe(float dt) {
    // Motion, a finish move or a static body resets the sleep countdown and the target scale.
    const bool active = speed_ >= RestSpeed || movingToTarget_ || Body().Type() == b2_staticBody;
    if (active) {
        eye_->SetRandomAnimationsEnabled(true);
        targetScale_ = {1, 1};
        sleepCountdown_ = SleepSeconds;
    } else {
        sleepCountdown_ -= dt;
        eye_->SetRandomAnimationsEnabled(false);
        // Breathing starts only after OnEyeClose, once the slow close has ended.
        if (sleeping_ && eyesShut_) {
            breathPhase_ = Pelmora2D::Maths::SimplifyAngle(breathPhase_ + BreathStep);
            const float c = std::cos(breathPhase_);
            breathAmplitude_ = BreathScaleX * c;
            targetScale_ = {1 + BreathScaleX * c, 1 + BreathScaleY * c};
            int frame = -1;
            if (auto* clip = dynamic_cast<Pelmora2D::Visual::IAnimatedNode*>(eye_->EyeClip().get())) {
                // cos maps to a frame from 0 to TotalFrames; with 24 frames, c = 0 gives 12. The
                // clip moves at most one frame per call toward it. frame stays -1, and no breath
                // sounds play, when the eye clip is not animated.
                frame = static_cast<int>((c + 1) * static_cast<float>(clip->TotalFrames()) * 0.5f);
                const int current = static_cast<int>(clip->CurrentFrame());
                const int next =
                    std::abs(frame - current) <= 1 ? frame : current + (frame > current ? 1 : -1);
                clip->GotoAndStop(static_cast<float>(next));
            }
            breathSoundTimer_ += dt;
            // A breath in plays at frame 12 in the phase's second half, at least
            // kBreathSoundSeconds apart, with a 40% chance. Only after one does frame 23 in the
            // first half play a sleeping sound.
            if (frame == 12 && breathPhase_ > kPi && breathSoundTimer_ >= kBreathSoundSeconds) {
                breathSoundTimer_ = 0;
                breathInPlayed_ = Content::Effects::NextFloat() > 0.6f;
                if (breathInPlayed_) {
                    SoundManager::PlaySound("breathIn4", 0.27f);
                }
            } else if (frame == 23 && breathPhase_ < kPi && breathInPlayed_) {
                breathInPlayed_ = false;
                SoundManager::PlayRandomSound(Content::Sounds::SleepingSounds(), 0.5f);
            }
        }
    }
    // Both axes ease toward targetScale_ by ScaleEaseStep per call.
    const Vector2 scale{Pelmora2D::Maths::StepTo(container_->ScaleX(), targetScale_.X, ScaleEaseStep),
                        Pelmora2D::Maths::StepTo(container_->ScaleY(), targetScale_.Y, ScaleEaseStep)};
    container_->SetScaleVec(scale);
    const float eyeScale = eyeBaseScale_ / scale.X;
    if (eye_->ScaleX() != eyeScale || eye_->ScaleY() != eyeScale) {
        eye_->SetScale(eyeScale);
    }
    float height = 0;
    if (auto* sized = dynamic_cast<Pelmora2D::Visual::AnchorNode*>(view_.get())) {
        height = sized->TextureSize().Y;
    }
    const Vector2 placed = container_->Position();
    // Offsets the container by height x (1 - scale.Y) / 2 plus 2. A height of 40 at scale 0.95
    // gives 3. Without an AnchorNode view, the height is 0 and only the 2 remains.
    container_->SetPosition({placed.X, placed.Y - height * (1 - scale.Y) / 2 - 2});
}

void HeroBodyClip::TrySleep() {
    // Sleep begins once the countdown of SleepSeconds of rest has run out. The eye plays a forced
    // slow close with Y locked, and its end calls OnEyeClose.
    if (!sleeping_ && sleepCountdown_ < 0) {
        PlayEye("McEyeCloseSlow", false, true, true);
        sleeping_ = true;
        eye_->AnimationEndEvent().AddListener(Action::Bind<&HeroBodyClip::OnEyeClose>(this));
    }
}

void HeroBodyClip::OnEyeClose() {
    // The hero may have woken before the close animation ended.
    if (sleeping_) {
        eyesShut_ = true;
        PlayEye("McEyeSleep", false, true, true);
    }
}

void HeroBodyClip::TryWakeUp() {
    // Waking needs a speed strictly above RestSpeed, while TryBreathe already counts RestSpeed
    // itself as motion.
    if (sleeping_ && speed_ > RestSpeed) {
        eyesShut_ = false;
        sleeping_ = false;
        eye_->AnimationEndEvent().RemoveListener(Action::Bind<&HeroBodyClip::OnEyeClose>(this));
        PlayEye("McEyeOpen", false, true, true);
    }
}

// ---- bounds ----

void HeroBodyClip::CheckOutOfBorder() {
    const Vector2 position = Body().Position();
    Vector2 kept = position;
    // X is clamped at both sides of the level, but Y only at levelBounds_.Y - BorderMargin. There
    // is no lower limit on Y here.
    if (position.X < BorderMargin) {
        kept.X = BorderMargin;
    }
    if (position.X > levelBounds_.X - BorderMargin) {
        kept.X = levelBounds_.X - BorderMargin;
    }
    if (position.Y > levelBounds_.Y - BorderMargin) {
        kept.Y = levelBounds_.Y - BorderMargin;
    }
    if (kept != position) {
        MoveBody(kept);
    }
}

// ---- services ----

void HeroBodyClip::SetScaleTime(float scale, float time) {
    // Evens the two axes first, so the tween starts from a uniform scale.
    container_->SetScaleY(container_->ScaleX());
    Tweens::ScaleTo(*container_, time, scale);
}

void HeroBodyClip::SetEyeTargetAngle(float angle) {
    LookAt(angle, kEyeTargetAmount);
}

void HeroBodyClip::LookAt(float angle, float amount) {
    // The eye is marked dirty only when the angle or the amount actually changes.
    if (eye_->LookAngle() != angle) {
        eye_->SetLookAngle(angle);
        eye_->SetLookDirty(true);
    }
    if (eye_->LookAmount() != amount) {
        eye_->SetLookAmount(amount);
        eye_->SetLookDirty(true);
    }
}

void HeroBodyClip::SetPosition(Vector2 pixels) {
    // Pixels go to the container; the body gets the same point in metres.
    container_->SetPosition(pixels);
    MoveBody(Box2DConfig::ToMetres(pixels));
}

Vector2 HeroBodyClip::BonusTarget() {
    return container_->Position();
}

void HeroBodyClip::ApplyBonus() {
    eye_->SetGlowTime(kBonusGlowSeconds);
}

void HeroBodyClip::SetLinkCount(int count) {
    // The same count again is ignored, so "spider" is awarded only on a change that reaches
    // SpiderLinks or more.
    if (count == linkCount_) {
        return;
    }
    linkCount_ = count;
    if (count >= SpiderLinks) {
        XBoxUtil::AwardAchievement("spider");
    }
}

void HeroBodyClip::AddDestroyAction(Action action) {
    destroyActions_.push_back(std::move(action));
}

void HeroBodyClip::RemoveDestroyAction(const Action& action) {
    // Only the first equal action is removed.
    auto found = std::find(destroyActions_.begin(), destroyActions_.end(), action);
    if (found != destroyActions_.end()) {
        destroyActions_.erase(found);
    }
}

}  // namespace Velvane::Gameplay
