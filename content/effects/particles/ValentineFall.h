#pragma once

#include "content/effects/particles/GravityParticleSystem.h"

namespace Velvane::Content::Effects {

// The fall of chapter index 5 over a level of the given size (view units): half-transparent
// "newFriend/McParticle_7" drifting down and to the left, faster the bigger they are.
class ValentineFall : public GravityParticleSystem {
public:
    explicit ValentineFall(Pelmora2D::Vector2 size);

    void InitParticle(Particle& particle) override;
};

}  // namespace Velvane::Content::Effects
