/*
 * Gives one inner vine body an idle sway. Construction draws a force range, a swing speed and a
 * fixed direction, and turns the body's gravity off. Each update pushes the body along that
 * direction by the changer's current value and caps its speed.
 */
#include "gameplay/objects/LianaPart.h"

#include <box2d/b2_body.h>

#include "content/effects/RandomDraw.h"
#include "engine/util/VectorUtil.h"

namespace Velvane::Gameplay {

using Content::Effects::NextFloat;
using Pelmora2D::Vector2;
using Pelmora2D::Effects::Easing::CosChanger;

namespace {

constexpr float kTwoPi = 6.2831855f;

// The swing of a body of that mass; the draws in their order.
CosChanger MakeSwing(const BodyHandle& body) {
    // For example, a draw of 0.5 on a body of mass 2 gives a = (0.025 + 0.05) × 2 = 0.15.
    const float a = (NextFloat() * 0.05f + 0.05f) * body.Mass();
    const float speed = NextFloat() * 0.01f + 0.01f;
    return CosChanger(-a, a, speed);
}

}  // namespace

// MakeSwing reads body_, not the moved-from parameter. This works because members are initialised
// in declaration order, body_ before changer_.
LianaPart::LianaPart(BodyHandle body) : body_(std::move(body)), changer_(MakeSwing(body_)), angle_(NextFloat() * kTwoPi) {
    body_.SetGravityScale(0);
}

void LianaPart::Update(float dt) {
    changer_.Update(dt);
    body_.ApplyForce(Pelmora2D::VectorUtil::ToVector(changer_.Value(), angle_), body_.WorldCenter());
    const Vector2 velocity = body_.LinearVelocity();
    const float speed = velocity.Length();
    // Static bodies are skipped. For example, a velocity of (0.6, 0) is scaled by 0.3 / 0.6 down
    // to (0.3, 0).
    if (body_.Type() != b2_staticBody && speed > MaxSpeed) {
        body_.SetLinearVelocity(velocity * (MaxSpeed / speed));
    }
}

}  // namespace Velvane::Gameplay
