/*
 * Pairs teleports by colour and carries heroes and balloons from one to its partner. Initialize
 * reads the config, builds the swirl and its dark portal in place of the item clip, and either
 * registers the teleport with the game or links it both ways to the one already registered for its
 * colour. A starting contact shrinks the body, then the scheduled MoveHero puts it on the partner,
 * grows it back and makes the partner run Use. arrivals_ lists the bodies just sent or received,
 * so their touching contacts are ignored until each ends.
 */
#include "gameplay/objects/TeleportBodyClip.h"

#include <box2d/b2_body.h>

#include <algorithm>

#include "content/effects/Portal.h"
#include "content/effects/RandomDraw.h"
#include "content/effects/TeleportPortal.h"
#include "content/level/Hashtable.h"
#include "content/tables/VelvaneConstants.h"
#include "engine/core/Pelmora2DGame.h"
#include "engine/effects/tweening/Tweener.h"
#include "engine/sound/SoundManager.h"
#include "gameplay/ITeleportable.h"
#include "gameplay/hero/HeroBodyClip.h"
#include "gameplay/level/ItemValues.h"
#include "gameplay/level/VelvaneLevelBuilder.h"
#include "gameplay/objects/balloon/BaloonBodyClip.h"
#include "gameplay/physics/Box2DConfig.h"
#include "gameplay/physics/FixtureHandle.h"
#include "gameplay/physics/PhysicsContact.h"
#include "gameplay/screen/VelvaneGame.h"

namespace Velvane::Gameplay {

using Pelmora2D::Action;
using Pelmora2D::Vector2;
using Pelmora2D::Visual::Node;

namespace {

constexpr float kSoundVolume = 0.5f;
constexpr float kMinSwirlSpeed = 20;
constexpr float kSwirlSpeedRange = 15;
constexpr float kSwirlEaseRate = 0.2f;

}  // namespace

// The base class gets no clip. The item clip is kept only for its position and is taken off its
// parent in Initialize, and the swirl shows in its place.
TeleportBodyClip::TeleportBodyClip(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                                   std::shared_ptr<Content::Hashtable> config)
    : BodyClip(builder, std::move(body), nullptr, std::move(config)),
      game_(VelvaneLevelBuilder::Of(builder).Game()),
      itemClip_(std::move(clip)) {}

TeleportBodyClip::~TeleportBodyClip() = default;

void TeleportBodyClip::Initialize() {
    BodyClip::Initialize();
    const Content::Hashtable& config = Config();
    // The speed cap applies only when the key is present and true.
    limitSpeed_ = config.ContainsKey("limitSpeed") && ItemValues::IsTrue(config, "limitSpeed");
    // Required: a missing colour is the bag's key-not-found error; a colour that is not text is "0".
    const Content::Value colour = config.GetObject("color", true);
    // Only a text value counts as a colour; any other value falls back to "0".
    colour_ = colour.Text() != nullptr ? *colour.Text() : "0";

    // The plain art is used only for colour "0" in a game that is not black; every other case gets
    // the blue art.
    const bool plain = colour_ == "0" && !game_.IsBlack();
    const std::string art = plain ? "common/McTeleportPart" : "common/McTeleportPartBlue";
    // Without an item clip, the body's position in metres is converted to the design pixels the
    // portal uses.
    const Vector2 centre = itemClip_ ? itemClip_->Position() : Box2DConfig::ToDesignUnits(Body().Position());
    swirl_ = Node::Create<Content::Effects::Portal>(&game_, centre, art);
    if (game_.ChapterIndex() == Content::Effects::IPlayScreen::LastChapterIndex) {
        swirl_->SetColor(Content::VelvaneConstants::GreenColor);
    }
    if (itemClip_ && itemClip_->Parent() != nullptr) {
        itemClip_->RemoveFromParent();
    }
    game_.LevelLayer()->AddChild(swirl_, SwirlLayer);
    swirl_->SetTargetScale(1);
    // Each swirl draws its own speed, so two swirls do not turn in step.
    swirl_->SetSpeedValue(kMinSwirlSpeed + kSwirlSpeedRange * Content::Effects::NextFloat());
    swirl_->SetEaseRate(kSwirlEaseRate);

    shadow_ = Node::Create<Content::Effects::TeleportPortal>(
        swirl_, Pelmora2D::Pelmora2DGame::LoadSpriteData("common/McTeleportPartBlack"));
    shadow_->AddParticles(Content::Effects::Portal::SatelliteCount);
    // The dark copy lies under its swirl: added after it on the swirl's own layer it would cover
    // the coloured swirl whole, and no colour or look of a portal would show.
    game_.LevelLayer()->AddChild(shadow_, ShadowLayer);

    // Until a second teleport of the same colour links up, pair_ stays null and every contact is
    // ignored.
    auto* first = dynamic_cast<TeleportBodyClip*>(game_.GetTeleport(colour_));
    if (first == nullptr) {
        game_.SetTeleport(colour_, this);
    } else {
        first->pair_ = this;
        pair_ = first;
    }
}

float TeleportBodyClip::ShrinkSeconds(float pixelsPerSecond) noexcept {
    // Above FastSpeed the time is ShrinkPixels divided by the speed, so doubling the speed halves
    // the time. The result never drops below MinShrinkSeconds.
    const float time = pixelsPerSecond > FastSpeed ? ShrinkPixels / pixelsPerSecond : SlowShrinkSeconds;
    return std::max(MinShrinkSeconds, time);
}

void TeleportBodyClip::OnCollisionStartPoint(const BodyHandle& other, PhysicsContact& contact) {
    // A contact where both fixtures are sensors never teleports.
    if (contact.FixtureA().IsSensor() && contact.FixtureB().IsSensor()) {
        return;
    }
    auto* clip = dynamic_cast<BodyClip*>(other.UserData());
    auto* teleportable = dynamic_cast<ITeleportable*>(clip);
    if (teleportable == nullptr || pair_ == nullptr ||
        std::find(arrivals_.begin(), arrivals_.end(), clip) != arrivals_.end()) {
        return;
    }
    auto* balloon = dynamic_cast<BaloonBodyClip*>(clip);
    auto* hero = balloon == nullptr ? dynamic_cast<HeroBodyClip*>(clip) : nullptr;
    // A balloon must have snot enabled and be able to die. Any other body must be a hero that can
    // teleport, so other teleportables are turned away.
    if (balloon != nullptr ? !(balloon->SnotEnabled() && balloon->CanDie())
                           : (hero == nullptr || !hero->CanTeleport())) {
        return;
    }
    // Recording the body here stops further start contacts from the same touch from sending it
    // again while it shrinks.
    arrivals_.push_back(clip);
    if (balloon != nullptr) {
        balloon->Teleport();
    } else {
        hero->Teleport(*this);
    }
    Pelmora2D::Sound::SoundManager::PlaySound("teleport", kSoundVolume);
    // Snot stays off during the transit; MoveHero turns it back on.
    teleportable->SetSnotEnabled(false);
    // The speed is in metres per second and is converted to pixels per second for ShrinkSeconds.
    const float time = ShrinkSeconds(Box2DConfig::ToDesignUnits(other.LinearVelocity().Length()));
    teleportable->SetScaleTime(0, time);
    swirl_->SetTargetScale(ClosedScale);
    Schedule(Action([this, clip] { MoveHero(*clip); }), time);
    // This fires for the departure; the partner fires its own event in Use.
    useEvent_.SendEvent();
}

void TeleportBodyClip::OnCollisionEndPoint(const BodyHandle& other, PhysicsContact& /*contact*/) {
    auto* clip = dynamic_cast<BodyClip*>(other.UserData());
    auto found = std::find(arrivals_.begin(), arrivals_.end(), clip);
    if (clip != nullptr && found != arrivals_.end()) {
        arrivals_.erase(found);
    }
}

void TeleportBodyClip::MoveHero(BodyClip& clip) {
    auto* teleportable = dynamic_cast<ITeleportable*>(&clip);
    if (pair_ == nullptr || teleportable == nullptr) {
        return;
    }
    // The body is listed at the partner before it moves, so its contacts there are ignored until
    // they end.
    pair_->arrivals_.push_back(&clip);
    if (clip.Clip()) {
        clip.Clip()->Tweener().Clean();
        // Clearing the tweens stops the shrink, so ScaleHero's grow starts cleanly from scale 0.
        clip.Clip()->SetScaleVec({0, 0});
    }
    const BodyHandle& body = clip.Body();
    // Only the position changes; the angle and the velocity carry over.
    body.SetTransform(pair_->Body().Position(), body.Angle());
    teleportable->AfterTeleport();
    teleportable->SetSnotEnabled(true);
    swirl_->SetTargetScale(OpenScale);
    Schedule(Action::Bind<&TeleportBodyClip::RestoreScale>(this), RestoreDelay);
    teleportable->ForceClipPosition();
    ScaleHero(clip);
    pair_->Use();
    if (limitSpeed_) {
        const Vector2 velocity = body.LinearVelocity();
        const float speed = velocity.Length();
        // A speed twice MaxExitSpeed is halved and keeps its direction; slower bodies are left as
        // they are.
        const Vector2 capped = speed > MaxExitSpeed ? velocity * (MaxExitSpeed / speed) : velocity;
        // Static bodies never get a velocity, and a body is woken only when its capped velocity is
        // not zero.
        if (body.Type() != b2_staticBody) {
            body.SetLinearVelocity(capped);
            if (capped.X != 0 || capped.Y != 0) {
                body.SetAwake(true);
            }
        }
    }
}

void TeleportBodyClip::ScaleHero(BodyClip& clip) {
    auto* teleportable = dynamic_cast<ITeleportable*>(&clip);
    const float speed = clip.Body().LinearVelocity().Length();
    // This is reached only through MoveHero, which has already checked that the clip is
    // teleportable. A speed of 4 m/s gives at most 0.25 s; a body at rest takes GrowSeconds.
    teleportable->SetScaleTime(1, speed > 0 ? std::min(GrowSeconds, 1 / speed) : GrowSeconds);
}

void TeleportBodyClip::Use() {
    useEvent_.SendEvent();
    swirl_->SetTargetScale(ClosedScale);
    // RestoreScale and SetMaxScale set the swirl's scale in the order of their delays.
    Schedule(Action::Bind<&TeleportBodyClip::RestoreScale>(this), RestoreDelay);
    Schedule(Action::Bind<&TeleportBodyClip::SetMaxScale>(this), MaxScaleDelay);
}

void TeleportBodyClip::SetMaxScale() {
    swirl_->SetTargetScale(OpenScale);
}

void TeleportBodyClip::RestoreScale() {
    // RestoreScale writes the target only when it is not already 1.
    if (swirl_->TargetScale() != 1) {
        swirl_->SetTargetScale(1);
    }
}

}  // namespace Velvane::Gameplay
