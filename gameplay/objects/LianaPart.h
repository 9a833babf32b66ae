#pragma once

#include "engine/effects/easing/CosChanger.h"
#include "gameplay/physics/BodyHandle.h"

namespace Velvane::Gameplay {

// Idle sway for one interior vine body: gravity off, a force on a random axis chosen once, its
// magnitude oscillating in [-a, a] with a = mass * 0.05..0.1; speed clamped to MaxSpeed.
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
