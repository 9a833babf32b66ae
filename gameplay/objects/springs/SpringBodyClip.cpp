/*
 * Runs a spring that catches a hero or a free balloon touching its sticky mouth, pulls it toward a
 * throat point, locks it kinematic once it is close and resting on base fixtures, and fires it on
 * a tap. Initialize must run first: it makes sure the view is a MovieClip and sets up the scaled
 * throat, touch and suck values, the sensors and the smoke. Capture runs from collision callbacks,
 * while the pull, the funnel and the lock run in Update. SetSticked is the one place where the
 * held object, its holder link and its let-go listener change together, and shots, teleports,
 * releases and destroyed bodies all go through it.
 */
#include "gameplay/objects/springs/SpringBodyClip.h"

#include <box2d/b2_body.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/catalog/ClipCatalog.h"
#include "content/effects/IPlayScreen.h"
#include "content/effects/RandomDraw.h"
#include "content/effects/particles/GravityParticle.h"
#include "content/effects/particles/WhiteSmoke.h"
#include "content/level/Hashtable.h"
#include "content/tables/VelvaneConstants.h"
#include "engine/sound/SoundManager.h"
#include "engine/util/Exceptions.h"
#include "engine/util/VectorUtil.h"
#include "engine/visual/MovieClip.h"
#include "engine/visual/Sprite.h"
#include "gameplay/hero/HeroBodyClip.h"
#include "gameplay/objects/balloon/BaloonBodyClip.h"
#include "gameplay/hero/HeroEye.h"
#include "gameplay/level/VelvaneLevelBuilder.h"
#include "gameplay/physics/Box2DConfig.h"
#include "gameplay/physics/FarseerUtil.h"
#include "gameplay/physics/FixtureHandle.h"
#include "gameplay/physics/PhysicsContact.h"
#include "gameplay/screen/VelvaneGame.h"
#include "progress/UserData.h"

namespace Velvane::Gameplay {

using Content::Effects::IPlayScreen;
using Pelmora2D::Vector2;
using Pelmora2D::Sound::SoundManager;
using Pelmora2D::Visual::Node;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kFrameEpsilon = 0.0001f;

bool IsRestFrame(float frame) {
    return frame == SpringTuning::RestFrame;
}

}  // namespace

// The breathing speed is drawn once per spring, so neighbouring springs breathe out of step.
SpringBodyClip::SpringBodyClip(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                               std::shared_ptr<Content::Hashtable> config)
    : VelvaneBodyClip(builder, std::move(body), std::move(clip), std::move(config)),
      breathing_(Tuning::BreathFrom, Tuning::BreathTo,
                 Tuning::BreathSpeedMin + Content::Effects::NextFloat() * Tuning::BreathSpeedSpan) {}

SpringBodyClip::~SpringBodyClip() {
    // Listeners are taken off before the spring goes, so neither the held clip's event nor the
    // view's stage event calls into a destroyed spring.
    StopListening();
    if (const NodePtr& view = Clip()) {
        view->AddedToStageEvent().RemoveListener(refreshPointsHandler_);
    }
}

void SpringBodyClip::Initialize() {
    VelvaneBodyClip::Initialize();
    VelvaneGame& game = Game();
    Node& layer = *game.LevelLayer();

    // The look's own spring in place of the item's view; a black chapter keeps the level's.
    if (ShowsOwnLook(game)) {
        NodePtr view = Content::ClipCatalog::Create(GetClipName());
        if (const NodePtr& itemClip = Clip()) {
            SetClip(LevelBuilderBase::ReplaceClipWithNode(*itemClip, view));
        } else {
            view->SetPosition(Box2DConfig::ToDesignUnits(Body().Position()));
            layer.AddChild(view, Tuning::ViewLayer);
            SetClip(view);
        }
    }
    // From here on the clip must exist and be a MovieClip; either failure throws.
    const NodePtr& view = Clip();
    if (!view) {
        throw Pelmora2D::InvalidCastException("Unable to cast object of type 'null' to type 'MovieClip'.");
    }
    // Only a view already in the level layer is moved to the spring's layer.
    if (view->Parent() == &layer && view->Layer() != Tuning::ViewLayer) {
        layer.ChangeChildLayer(*view, Tuning::ViewLayer);
    }
    // Bullet mode gives the spring continuous collision checks, so a fast hero is not skipped
    // through it.
    Body().SetBullet(true);
    Config().Set("noShadow", "true");

    movieClip_ = std::dynamic_pointer_cast<Pelmora2D::Visual::MovieClip>(view);
    if (!movieClip_) {
        throw Pelmora2D::InvalidCastException("Unable to cast object of type '" + std::string(typeid(*view).name()) +
                                              "' to type 'MovieClip'.");
    }
    auto& player = movieClip_->Player();
    // The animation plays once on demand and rests on RestFrame, the lowest frame it normally
    // returns to.
    player.SetRepeat(false);
    player.SetStoped(true);
    player.SetMinFrame(Tuning::RestFrame);

    if (game.ChapterIndex() != IPlayScreen::LastChapterIndex) {
        CreateShadow();
    }

    const float s = LevelBuilder().Config().Scale;
    scale_ = view->ScaleX();
    // Throat, suck range and touch point all scale with both the view's scale and the level's
    // scale.
    suckOffset_ = Tuning::ThroatPoint * (scale_ * s);
    suckRange_ = Tuning::SuckRangePixels * scale_ * s;
    touchOffset_ = Pelmora2D::VectorUtil::Rotate(Tuning::TouchPoint * (scale_ * s), InitialBodyAngle());

    breathing_.SetFrom(Tuning::BreathFrom);
    breathing_.SetTo(Tuning::BreathTo);

    for (const FixtureHandle& fixture : Body().Fixtures()) {
        fixture.SetFriction(1);
        // Sticky fixtures become sensors, so they report what enters the mouth without blocking
        // it.
        if (CheckFixtureKey(fixture, StickyKey)) {
            Body().SetAwake(true);
            fixture.SetSensor(true);
        }
    }
    // Starting one delay in the past lets the spring catch at once: at play time 0, 0 -
    // (-RecaptureDelay) is not below RecaptureDelay.
    lastShotTime_ = -Tuning::RecaptureDelay;

    smoke_ = Node::Create<Content::Effects::WhiteSmoke>(
        std::string(game.IsBlack() ? "common/McWhiteSmokeBlack" : "common/McWhiteSmoke"), 0);
    if (game.ChapterIndex() == IPlayScreen::LastChapterIndex) {
        smoke_->SetColor(Content::VelvaneConstants::GreenColor);
    }
    smoke_->FastFade = false;
    RefreshSmokeAngle();
    layer.AddChild(smoke_, Tuning::SmokeLayer);
    CreateSmoke();
    // The first idle puff comes after a random time between SmokeDelayMin and SmokeDelayMin +
    // SmokeDelaySpan.
    smokeTimer_ = Tuning::SmokeDelayMin + Content::Effects::NextFloat() * Tuning::SmokeDelaySpan;

    refreshPointsHandler_ = Pelmora2D::Action::Bind<&SpringBodyClip::RefreshPoints>(this);
    // The smoke position is recomputed whenever the view is added to the stage.
    view->AddedToStageEvent().AddListener(refreshPointsHandler_);
    teleportHandler_ = Pelmora2D::Action::Bind<&SpringBodyClip::OnTeleport>(this);
    RefreshPoints();
    SetThinSmokeRange();
}

bool SpringBodyClip::ShowsOwnLook(const VelvaneGame& game) {
    return !game.IsBlack();
}

std::string SpringBodyClip::GetClipName() const {
    const VelvaneGame& game = Game();
    if (game.ChapterIndex() == IPlayScreen::ValentineChapterIndex) {
        return "McSpringView_7";
    }
    return game.Choose<std::string>("McSpringView_5", std::nullopt, "McSpringViewWhite", std::nullopt,
                                    "McSpringView_6");
}

void SpringBodyClip::CreateShadow() {
    const VelvaneGame& game = Game();
    const char* art = "common/McSpringShadow_5";
    if (game.ChapterIndex() == IPlayScreen::ValentineChapterIndex) {
        art = "newFriend/McSpringShadow_7";
    } else if (game.IsBlack()) {
        art = "common/McSpringShadow";
    } else if (game.IsWhite()) {
        art = "chapter4/McSpringShadowWhite";
    }
    const NodePtr& view = Clip();
    shadow_ = Node::Create<Pelmora2D::Visual::Sprite>(std::string(art));
    LevelBuilder().AddChildBefore(shadow_, *view);
    shadow_->SetPosition(view->Position());
    shadow_->SetRotation(view->Rotation());
    shadow_->SetScaleVec(view->ScaleVec());
}

// ---- smoke ----

void SpringBodyClip::RefreshSmokeAngle() {
    // Converts the view's rotation to degrees and adds 90, the same quarter turn the shot
    // direction adds, so the smoke leaves along the shot.
    smoke_->StartAngle = Clip()->Rotation() * 180 / kPi + 90;
    smoke_->StartAngleVariance = 20;
}

void SpringBodyClip::SetSmokeRange(float x) {
    smoke_->StartXVariance = x;
    smoke_->StartYVariance = x;
}

void SpringBodyClip::SetThinSmokeRange() {
    // Thin smoke is used for idle breathing; the wide settings below are used when the spring
    // spits.
    SetSmokeRange(0);
    smoke_->MaxAlpha = 75;
    smoke_->Fade = 33.333332f;
    smoke_->Growth = 1.1666666f;
}

void SpringBodyClip::SetWhideSmokeRange() {
    SetSmokeRange(20);
    smoke_->MaxAlpha = 120;
    smoke_->Fade = 200;
    smoke_->Growth = 7;
}

void SpringBodyClip::RefreshPoints() {
    // The view lies in the level layer: its frame's point, scaled and turned, from its position.
    const NodePtr& view = Clip();
    const Vector2 local = SmokePoint() * view->ScaleVec();
    smoke_->SetSmokePosition(view->Position() + Pelmora2D::VectorUtil::Rotate(local, view->Rotation()));
}

void SpringBodyClip::CreateSmoke() {
    // Hidden puffs are made up front at the view's position, for later effects to show.
    for (int i = 0; i < Tuning::SmokePuffs; ++i) {
        auto puff = smoke_->AddParticle();
        puff->SetPosition(Clip()->Position());
        puff->SetVisible(false);
    }
}

void SpringBodyClip::ReverseSmoke() {
    constexpr float kMaxSpeed = 300;
    smoke_->Growth = -10.5f;
    for (const auto& particle : smoke_->VisibleParticles()) {
        auto& puff = static_cast<Content::Effects::GravityParticle&>(*particle);
        // Puffs rush back six times faster the other way, capped at 300: a velocity of (0, -60)
        // becomes (0, 360), length 360, and is cut to (0, 300). Negative growth shrinks them, so
        // the smoke looks drawn in.
        Vector2 velocity = puff.Velocity() * -6.0f;
        if (velocity.Length() > kMaxSpeed) {
            velocity = velocity.Normalized() * kMaxSpeed;
        }
        puff.SetVelocity(velocity);
    }
}

void SpringBodyClip::Spit() {
    SetWhideSmokeRange();
    smoke_->ShowAllParticles();
    auto& player = movieClip_->Player();
    // Opens the frame range to the whole clip and starts the rewinding playback. When the frame
    // reaches 0, Update returns it to RestFrame and stops it.
    player.SetRewind(true);
    player.SetMinFrame(0);
    player.SetMaxFrame(static_cast<float>(movieClip_->TotalFrames()));
    player.SetStoped(false);
}

void SpringBodyClip::FixAnimation() {
    auto& player = movieClip_->Player();
    // Already at rest, there is nothing to undo; otherwise playback rewinds no lower than
    // RestFrame.
    if (IsRestFrame(player.CurrentFrame())) {
        return;
    }
    player.SetMinFrame(Tuning::RestFrame);
    player.SetRewind(true);
    player.SetStoped(false);
}

// ---- touches ----

Vector2 SpringBodyClip::TouchCentre() const {
    // The touch point turns and moves with the body.
    return Body().GetWorldPoint(touchOffset_);
}

Vector2 SpringBodyClip::WorldSuckPoint() const {
    // The throat point in world metres, turned by the body's current angle.
    return Body().Position() + Pelmora2D::VectorUtil::Rotate(suckOffset_, BodyAngle());
}

int SpringBodyClip::Priority(Vector2 point) {
    // Only a spring that holds something claims nearby touches ahead of other objects.
    if (sticked_ != nullptr && Vector2::Distance(point, TouchCentre()) < Tuning::TouchRadius) {
        return 2;
    }
    return -10;
}

bool SpringBodyClip::TouchBegan(Pelmora2D::Input::Touch& touch) {
    const Vector2 point = Game().TouchToMetres(touch);
    // Touches outside TouchRadius pass on to other objects.
    if (Vector2::Distance(point, TouchCentre()) >= Tuning::TouchRadius) {
        return false;
    }
    // Still being sucked in: not yet ready to fire.
    if (sticked_ != nullptr && stickedBody_.Type() == b2_dynamicBody) {
        return false;
    }
    // Anything else in the mouth is blown out before the held object is fired.
    LaunchTouching();
    if (sticked_ != nullptr) {
        Launch();
    } else {
        const auto& player = movieClip_->Player();
        // An empty spring puffs only from rest, so repeated taps do not restart the animation
        // mid-play.
        if (player.Stoped() && IsRestFrame(player.CurrentFrame())) {
            SoundManager::PlaySound("perdelkaOutEmpty1", Tuning::ShotVolume);
            Spit();
        }
    }
    return true;
}

void SpringBodyClip::Restart() {
    // Resetting the shot time lets the spring catch again straight after a restart.
    lastShotTime_ = -Tuning::RecaptureDelay;
}

// ---- launching ----

bool SpringBodyClip::CanLaunch(IContactHandler* clip) {
    if (dynamic_cast<ILaunchable*>(clip) == nullptr) {
        return false;
    }
    if (dynamic_cast<HeroBodyClip*>(clip) != nullptr) {
        return true;
    }
    // A balloon that carries no hero, takes tentacles and can still die.
    auto* balloon = dynamic_cast<BaloonBodyClip*>(clip);
    return balloon != nullptr && !balloon->Linked() && balloon->SnotEnabled() && balloon->CanDie();
}

void SpringBodyClip::LaunchTouching() {
    const BodyHandle& body = Body();
    body.ForEachContact([&](PhysicsContact& contact) {
        const FixtureHandle a = contact.FixtureA();
        const FixtureHandle b = contact.FixtureB();
        // Only touching contacts that include a sticky fixture count; contacts between two sensors
        // are ignored.
        if ((a.IsSensor() && b.IsSensor()) || (!CheckFixtureKey(a, StickyKey) && !CheckFixtureKey(b, StickyKey)) ||
            !contact.IsTouching()) {
            return;
        }
        IContactHandler* other = contact.OtherBody(body).UserData();
        auto* launchable = dynamic_cast<ILaunchable*>(other);
        // The held object is left out here, because Launch fires it.
        if (launchable != nullptr && launchable != sticked_ && CanLaunch(other)) {
            ApplyImpulseTo(*launchable);
        }
    });
}

void SpringBodyClip::Launch() {
    ILaunchable* held = sticked_;
    if (auto* hero = dynamic_cast<HeroBodyClip*>(held)) {
        hero->Eye()->SetFollowVelocity(true);
        hero->SetFree(true);
    } else if (auto* balloon = dynamic_cast<BaloonBodyClip*>(held)) {
        balloon->SetLaunchable(true);
    }
    // The body must be dynamic before the impulse, since Box2D ignores impulses on kinematic
    // bodies; the type change also restores the body's stored mass.
    SetStickedType(b2_dynamicBody);
    ApplyImpulseTo(*held);
    // The shot time starts the recapture delay, so the object still in the mouth is not caught
    // again as it leaves.
    lastShotTime_ = PlayTime();
    SetSticked(nullptr);
    SoundManager::PlaySound("perdelkaOut0", Tuning::ShotVolume);
    Spit();
    Game().Progress().IncrementStatistic(ShotStatistic);
}

void SpringBodyClip::ApplyImpulseTo(ILaunchable& launchable) {
    const BodyHandle body = launchable.Body();
    float factor = 1;
    // Falloff applies only to dynamic bodies. Past the reach, strength drops linearly to zero over
    // ShotFalloff, so half of ShotFalloff beyond the reach gives a factor of 0.5.
    if (body.Type() == b2_dynamicBody) {
        const float distance = Vector2::Distance(WorldSuckPoint(), body.Position());
        const float reach =
            dynamic_cast<HeroBodyClip*>(&launchable) != nullptr ? Tuning::HeroShotReach : Tuning::BalloonShotReach;
        if (distance - reach > 0) {
            factor = std::max(0.0f, (Tuning::ShotFalloff - (distance - reach)) / Tuning::ShotFalloff);
        }
    }
    ApplyImpulseTo(Tuning::ShotSpeed * factor, body);
}

void SpringBodyClip::ApplyImpulseTo(float strength, const BodyHandle& body) {
    if (body.Type() == b2_staticBody) {
        return;
    }
    // Clearing the velocity first makes every shot the same whatever the body was doing. Because
    // the impulse is proportional to mass, the speed change is strength·scale for any mass, along
    // the view's rotation plus a quarter turn.
    body.SetLinearVelocity({0, 0});
    const float angle = Clip()->Rotation() + kPi / 2;
    const Vector2 impulse = Pelmora2D::VectorUtil::ToVector(strength * body.Mass() * scale_, angle);
    body.ApplyLinearImpulse(impulse, body.WorldCenter());
}

// ---- capture ----

void SpringBodyClip::OnCollisionPoint(const BodyHandle& other, PhysicsContact& contact) {
    // Both collision callbacks share one capture check.
    ProcessCollisionPoint(other, contact);
}

void SpringBodyClip::OnCollisionStartPoint(const BodyHandle& other, PhysicsContact& contact) {
    ProcessCollisionPoint(other, contact);
}

void SpringBodyClip::ProcessCollisionPoint(const BodyHandle& other, PhysicsContact& contact) {
    // One held object at a time, and no capture during the recapture delay after a shot.
    if (sticked_ != nullptr || PlayTime() - lastShotTime_ < Tuning::RecaptureDelay) {
        return;
    }
    const FixtureHandle a = contact.FixtureA();
    const FixtureHandle b = contact.FixtureB();
    if (!contact.IsTouching() || (a.IsSensor() && b.IsSensor())) {
        return;
    }
    IContactHandler* clip = other.UserData();
    auto* launchable = dynamic_cast<ILaunchable*>(clip);
    if (launchable == nullptr || !CanLaunch(clip)) {
        return;
    }
    // A capture needs a sticky fixture in this contact, or the body must already touch
    // LockBaseContacts base fixtures.
    if (!CheckFixtureKey(a, StickyKey) && !CheckFixtureKey(b, StickyKey) &&
        !CheckBodyContactsKeyCount(other, BaseKey, Tuning::LockBaseContacts)) {
        return;
    }
    // Only the held body is recorded here; the world changes wait for Update.
    ReverseSmoke();
    SetSticked(launchable);
    if (auto* hero = dynamic_cast<HeroBodyClip*>(clip)) {
        // Launch reverses these flags when it fires.
        hero->SetFree(false);
    } else if (auto* balloon = dynamic_cast<BaloonBodyClip*>(clip)) {
        balloon->SetLaunchable(false);
    }
    SoundManager::PlaySound("perdelkaOut0", Tuning::ShotVolume);
}

void SpringBodyClip::OnCollisionEndPoint(const BodyHandle& other, PhysicsContact& /*contact*/) {
    // Box2D also ends contacts from inside a type change: locking the held body (kinematic against
    // a static spring) ends its contacts while they still touch, so the body stays held.
    if (sticked_ != nullptr && other == stickedBody_ && !FarseerUtil::IsTouching(Body(), other)) {
        FixAnimation();
        SetSticked(nullptr);
    }
}

Pelmora2D::Events::EventSender<>* SpringBodyClip::LetGoEventOf(IContactHandler* clip) {
    // Gives the event that ends a hold without a shot: a hero's teleport or a balloon's
    // destruction. Other clips have none.
    if (auto* hero = dynamic_cast<HeroBodyClip*>(clip)) {
        return &hero->TeleportEvent();
    }
    if (auto* balloon = dynamic_cast<BaloonBodyClip*>(clip)) {
        return &balloon->DestroyEvent();
    }
    return nullptr;
}

void SpringBodyClip::StopListening() {
    // A source that has already gone is only forgotten.
    if (auto source = teleportSource_.lock()) {
        if (auto* event = LetGoEventOf(source.get())) {
            event->RemoveListener(teleportHandler_);
        }
    }
    teleportSource_.reset();
}

void SpringBodyClip::SetSticked(ILaunchable* clip) {
    // The previous listener is removed first, so the spring listens to at most one object.
    StopListening();
    sticked_ = clip;
    stickedBody_ = clip != nullptr ? clip->Body() : BodyHandle();
    stickedLink_ = stickedBody_ ? stickedBody_.AddHolder(*this) : HolderLink();
    // A new hold forgets the stored mass; CheckFixed stores it again when it locks the body.
    stickedMass_.reset();
    auto* handler = dynamic_cast<IContactHandler*>(clip);
    if (auto* event = LetGoEventOf(handler)) {
        // The listener can only be taken off again through the owner's lifetime: without an
        // owner to watch, the spring does not listen at all, so the clip never calls back a spring
        // that has gone.
        for (const auto& owned : LevelBuilder().Clips()) {
            if (owned.get() == handler) {
                teleportSource_ = owned;
                event->AddListener(teleportHandler_);
                break;
            }
        }
    }
}

void SpringBodyClip::SetStickedType(b2BodyType type) {
    stickedBody_.SetType(type);
    // Box2D gives a body the mass of its fixtures again whenever its type changes; the held body
    // leaves with the mass it came with (the balloon's is its own, and its lift is that times its
    // acceleration).
    if (type == b2_dynamicBody && stickedMass_) {
        stickedBody_.SetMassData(*stickedMass_);
    }
}

void SpringBodyClip::BodyDestroyed(const BodyHandle& /*body*/) {
    // The held body went with its object: nothing is held any more.
    stickedLink_.Reset();
    SetSticked(nullptr);
}

void SpringBodyClip::OnTeleport() {
    // A locked body is made dynamic again, with its stored mass, before it is released.
    if (stickedBody_ && stickedBody_.Type() == b2_kinematicBody) {
        SetStickedType(b2_dynamicBody);
    }
    Spit();
    SetSticked(nullptr);
}

bool SpringBodyClip::Loaded() const noexcept {
    // Loaded means held and locked; an object still being pulled in does not count.
    return sticked_ != nullptr && stickedBody_.Type() == b2_kinematicBody;
}

// ---- the hold ----

void SpringBodyClip::Update(float dt) {
    VelvaneBodyClip::Update(dt);
    if (sticked_ != nullptr) {
        const b2BodyType type = stickedBody_.Type();
        // A hold continues while the body is locked, or while it is dynamic and still touches a
        // sticky fixture. In any other case the object is released and the animation rewinds.
        if (type == b2_kinematicBody || (type == b2_dynamicBody && CheckStickedBodyContacts(StickyKey))) {
            UpdateSticked();
            UpdateSuckingClip();
        } else {
            FixAnimation();
            SetSticked(nullptr);
        }
    }
    auto& player = movieClip_->Player();
    // Breathing runs only when the spring is empty and the animation is stopped at rest.
    if (sticked_ == nullptr && player.Stoped() && IsRestFrame(player.CurrentFrame())) {
        UpdateBreath(dt);
    }
    // Frame 0 ends a spit: the clip returns to RestFrame and stops.
    if (std::abs(player.CurrentFrame()) < kFrameEpsilon) {
        player.SetCurrentFrame(Tuning::RestFrame);
        player.SetStoped(true);
    }
    smokeTimer_ -= dt;
}

void SpringBodyClip::UpdateBreath(float dt) {
    const float value = breathing_.Update(dt);
    const NodePtr& view = Clip();
    // Squash and stretch keep the two scales summing to 2·scale: a breath value of 1.05 gives
    // 0.95·scale wide and 1.05·scale tall.
    view->SetScaleVec({(2 - value) * scale_, value * scale_});
    if (smokeTimer_ >= 0) {
        return;
    }
    smokeTimer_ = Tuning::SmokeDelayMin + Content::Effects::NextFloat() * Tuning::SmokeDelaySpan;
    // Each breath adds at most IdlePuffsPerBreath puffs and never lets visible puffs exceed
    // SmokePuffs; each moves at a sixth of its usual speed.
    for (int i = 0; i < Tuning::IdlePuffsPerBreath &&
                    smoke_->VisibleParticles().size() < static_cast<std::size_t>(Tuning::SmokePuffs);
         ++i) {
        SetThinSmokeRange();
        auto puff = smoke_->AddOrGetInvisible();
        auto& gravity = static_cast<Content::Effects::GravityParticle&>(*puff);
        gravity.SetVelocity(gravity.Velocity() * (1.0f / 6.0f));
    }
}

void SpringBodyClip::UpdateSticked() {
    const BodyHandle& held = stickedBody_;
    if (held.Type() != b2_dynamicBody) {
        return;
    }
    const float mass = held.Mass();
    const Vector2 suckPoint = WorldSuckPoint();
    const Vector2 toThroat = suckPoint - held.Position();
    const float distance = toThroat.Length();
    // Exactly on the throat point the pull has no direction: none is applied.
    if (distance > 0) {
        // The pull, (suckRange_ - distance)·SuckForcePerMetre capped at MaxSuckForce, grows as the
        // body nears the throat. It is scaled by mass so every body accelerates alike.
        const float pull = std::min(Tuning::MaxSuckForce, (suckRange_ - distance) * Tuning::SuckForcePerMetre);
        held.ApplyForce(toThroat / distance * (mass * pull), held.WorldCenter());
    }
    const Vector2 axis = Pelmora2D::VectorUtil::Rotate({1, 0}, BodyAngle());
    const float along = Vector2::Dot(toThroat, axis);
    const float speed = Vector2::Dot(held.LinearVelocity(), axis);
    // Along the spring's x axis, an extra force pushes toward the throat when the body moves away
    // along that axis, or when it barely moves while still far off.
    if (speed * along < 0 || (std::abs(speed) < Tuning::AxisSlowSpeed && std::abs(along) > Tuning::AxisFarDistance)) {
        held.ApplyForce(axis * (along * mass * Tuning::AxisForce), held.WorldCenter());
    }
    // The held position in the spring's frame, used by the funnel and by the swallow animation.
    stickedLocalPosition_ = Pelmora2D::VectorUtil::Rotate(held.Position() - Body().Position(), -BodyAngle());
    FixClosePosition(stickedLocalPosition_);
    CheckFixed(along);
}

std::optional<float> SpringBodyClip::FunnelTarget(Vector2 local) {
    const float depth = local.Y - Tuning::FunnelDepth;
    float target = 0;
    // Where local y exceeds FunnelDepth, x is limited to ±depth/2: with depth 2 and x = 1.5, 2·1.5
    // = 3 > 2, so x steps toward 1 by at most FunnelStep. Below that depth x steps toward 0, and
    // inside the funnel x is left alone.
    if (depth > 0 && 2 * std::abs(local.X) > depth) {
        target = (local.X < 0 ? -1.0f : 1.0f) * depth / 2;
    } else if (depth >= 0) {
        return std::nullopt;
    }
    if (local.X == target) {
        return std::nullopt;
    }
    return Pelmora2D::Maths::StepTo(local.X, target, Tuning::FunnelStep);
}

void SpringBodyClip::FixClosePosition(Vector2 local) {
    if (const std::optional<float> x = FunnelTarget(local)) {
        ApplyRelativePosition({*x, local.Y});
    }
}

void SpringBodyClip::ApplyRelativePosition(Vector2 local) {
    // Box2D's transform change moves the body without solving contacts and refreshes its pairs.
    const Vector2 position = Body().Position() + Pelmora2D::VectorUtil::Rotate(local, BodyAngle());
    stickedBody_.SetTransform(position, stickedBody_.Angle());
}

void SpringBodyClip::CheckFixed(float along) {
    // Locks only when the body is within LockDistance along the axis and touches enough base
    // fixtures.
    if (std::abs(along) >= Tuning::LockDistance ||
        !CheckBodyContactsKeyCount(stickedBody_, BaseKey, Tuning::LockBaseContacts)) {
        return;
    }
    const BodyHandle held = stickedBody_;
    // The mass is saved before the type change, which resets it; SetStickedType restores it on
    // release.
    stickedMass_ = held.MassData();
    SetStickedType(b2_kinematicBody);
    // Kinematic bodies keep their velocity, so it is cleared to make the body hold still.
    held.SetLinearVelocity({0, 0});
    held.SetAngularVelocity(0);
}

void SpringBodyClip::UpdateSuckingClip() {
    float depth = 0;
    if (stickedBody_.Type() == b2_dynamicBody) {
        // Depth is 0 when the body is locked; otherwise it is local y over the suck range, at most
        // 1.
        depth = std::min(1.0f, stickedLocalPosition_.Y / suckRange_);
    }
    auto& player = movieClip_->Player();
    // The frame falls from RestFrame + SwallowFrames - 1 at depth 0 toward RestFrame at depth 1.
    // Depth 0.5 gives RestFrame + SwallowFrames/2 - 1, and the result never goes below RestFrame.
    player.SetCurrentFrame(Tuning::RestFrame + std::max(0.0f, (1 - depth) * Tuning::SwallowFrames - 1));
    // Once locked, the clip stays stopped on its last swallow frame.
    if (std::abs(depth) < kFrameEpsilon) {
        player.SetStoped(true);
    }
}

// ---- fixtures and contacts ----

bool SpringBodyClip::CheckFixtureKey(const FixtureHandle& fixture, const char* key) {
    // A fixture without a config bag has no keys.
    const Content::Hashtable* bag = fixture.UserData().Config();
    return bag != nullptr && bag->ContainsKey(key);
}

bool SpringBodyClip::CheckBodyContactsKeyCount(const BodyHandle& body, const char* key, int count) {
    int found = 0;
    body.ForEachContact([&](PhysicsContact& contact) {
        // Counting stops at count, so the result is true once count touching contacts carry the
        // key on either fixture; a count of 0 is always true.
        if (found < count && contact.IsTouching() &&
            (CheckFixtureKey(contact.FixtureA(), key) || CheckFixtureKey(contact.FixtureB(), key))) {
            ++found;
        }
    });
    return found >= count;
}

bool SpringBodyClip::CheckStickedBodyContacts(const char* key) const {
    return CheckBodyContactsKeyCount(stickedBody_, key, 1);
}

float SpringBodyClip::PlayTime() const {
    return Game().PlayTime();
}

}  // namespace Velvane::Gameplay
