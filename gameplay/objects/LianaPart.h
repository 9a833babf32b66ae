#pragma once

#include "engine/effects/easing/CosChanger.h"
#include "gameplay/physics/BodyHandle.h"

namespace Velvane::Gameplay {

// One inner body of a vine, swinging on its own: a force along a fixed random direction whose
// size swings between -a and a (a = 0.05 to 0.1 times the body's mass), with the body floating
// (no gravity) and never faster than MaxSpeed.
class LianaPart {
public:
    // Draws a, the swing's speed (0.01 to 0.02 radians a second; the swing then draws its start)
    // and the direction, in that order.
    explicit LianaPart(BodyHandle body);
    virtual ~LianaPart() = default;

    virtual void Update(float dt);

    const BodyHandle& Body() const noexcept { return body_; }
    const Pelmora2D::Effects::Easing::CosChanger& Changer() const noexcept { return changer_; }
    // Radians.
    float Angle() const noexcept { return angle_; }

    // Metres a second.
    static constexpr float MaxSpeed = 0.3f;

private:
    BodyHandle body_;
    Pelmora2D::Effects::Easing::CosChanger changer_;
    float angle_;
};

}  // namespace Velvane::Gameplay
