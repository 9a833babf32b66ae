#pragma once

#include "content/effects/particles/Particle.h"
#include "engine/util/Vector.h"

namespace Velvane::Content::Effects {

// A particle of a GravityParticleSystem: its velocity (units per second) and its spin (degrees added
// to its rotation at every update, whatever the frame time).
class GravityParticle : public Particle {
public:
    using Particle::Particle;

    Pelmora2D::Vector2 Velocity() const noexcept { return velocity_; }
    void SetVelocity(Pelmora2D::Vector2 value) noexcept { velocity_ = value; }
    float SpinPerUpdate() const noexcept { return spinPerUpdate_; }
    void SetSpinPerUpdate(float value) noexcept { spinPerUpdate_ = value; }

private:
    Pelmora2D::Vector2 velocity_{0, 0};
    float spinPerUpdate_ = 0;
};

}  // namespace Velvane::Content::Effects
