/*
 * Spring variant of the sucker, whose bar reflects and kicks the hero. CreateBodies adds the bar's
 * axis and normal after the base class builds the bar, and collisions on the bar fixture use them.
 * The "auto" flag places a bar on Initialize, and Restart rebuilds it only after a touch.
 */
#include "gameplay/objects/suckers/SpringSuckerBodyClip.h"

#include <box2d/b2_body.h>

#include <cmath>
#include <numbers>

#include "content/level/Hashtable.h"
#include "engine/sound/SoundManager.h"
#include "engine/util/Maths.h"
#include "engine/util/VectorUtil.h"
#include "gameplay/hero/HeroBodyClip.h"
#include "gameplay/level/ItemValues.h"
#include "gameplay/objects/suckers/SuckerNeckSprite.h"
#include "gameplay/physics/PhysicsContact.h"

namespace Velvane::Gameplay {

using Pelmora2D::Vector2;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

Vector2 Project(Vector2 v, Vector2 unit) {
    return unit * Vector2::Dot(v, unit);
}

}  // namespace

void SpringSuckerBodyClip::Initialize() {
    SuckerBodyClip::Initialize();
    AutoCreate();
}

bool SpringSuckerBodyClip::CanAutocreate() const {
    // No bar is auto-placed during a drag or when the flag is absent.
    if (Dragging() || !Config().ContainsKey("auto")) {
        return false;
    }
    return ItemValues::IsTrue(Config(), "auto");
}

void SpringSuckerBodyClip::AutoCreate() {
    autoCreated_ = CanAutocreate();
    if (!autoCreated_) {
        return;
    }
    HideGhost();
    // The end is placed MaxLength to the left of the base, along negative x.
    SetEndPosition(Body().Position() - Vector2{MaxLength(), 0});
    CreateBodies();
}

void SpringSuckerBodyClip::CreateBodies() {
    SuckerBodyClip::CreateBodies();
    barAxis_ = {std::cos(BarAngle()), std::sin(BarAngle())};
    barNormal_ = {-barAxis_.Y, barAxis_.X};
}

void SpringSuckerBodyClip::Restart() {
    if (!Config().ContainsKey("auto") || !ItemValues::IsTrue(Config(), "auto")) {
        SuckerBodyClip::Restart();
        return;
    }
    // An untouched preset bar stays as it is.
    if (touched_) {
        SuckerBodyClip::Restart();
        AutoCreate();
    }
}

void SpringSuckerBodyClip::PlayBounceSound() {
    Pelmora2D::Sound::SoundManager::PlaySound("spring", 0.4f);
}

void SpringSuckerBodyClip::OnCollisionStartPoint(const BodyHandle& other, PhysicsContact& contact) {
    SuckerBodyClip::OnCollisionStartPoint(other, contact);
    if (!HasBar() || !BarFixture() || (contact.FixtureA() != BarFixture() && contact.FixtureB() != BarFixture())) {
        return;
    }
    auto* hero = dynamic_cast<HeroBodyClip*>(other.UserData());
    if (hero == nullptr) {
        return;
    }
    const BodyHandle& body = other;
    // The velocity mirrored about the bar, the part across the bar damped.
    const Vector2 v = body.LinearVelocity();
    // Reflection about a line at angle a maps direction b to 2a − b: bar angle 0 turns a velocity
    // at −π/4 into π/4.
    const float angle = 2 * BarAngle() - Pelmora2D::VectorUtil::Atan2(v);
    const Vector2 mirrored = Pelmora2D::VectorUtil::ToVector(v.Length(), angle);
    // Static bodies keep their velocity; otherwise the part across the bar is scaled by 0.75 and
    // the part along it is kept.
    if (body.Type() != b2_staticBody) {
        body.SetLinearVelocity(Project(mirrored, barNormal_) * normalFactor_ + Project(mirrored, barAxis_));
    }
    // A kick away from the side of the bar the hero is on.
    const float side =
        Pelmora2D::Maths::SimplifyAngle(Pelmora2D::VectorUtil::Atan2(body.Position() - Body().Position()) - BarAngle(),
                                        -kPi, 2 * kPi);
    // The kick grows with the hero's link count: 1 + 0.2 × 3 = 1.6 for three links, pushed along
    // the normal toward the side the hero is on.
    const float strength = bounceBase_ + linkFactor_ * static_cast<float>(hero->LinkCount());
    body.ApplyLinearImpulse(barNormal_ * (side >= 0 ? strength : -strength), body.WorldCenter());
    Neck()->Bounce();
    bounceEvent_.SendEvent();
    PlayBounceSound();
}

}  // namespace Velvane::Gameplay
