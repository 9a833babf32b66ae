#pragma once

#include "content/effects/particles/GravityParticleSystem.h"

namespace Velvane::Content::Effects {

// The lights of the dark look: "common/McGroundPartBlack" rising from the bottom of the design
// screen, the bigger ones faster and more opaque.
class BlueLights : public GravityParticleSystem {
public:
    BlueLights();

    void InitParticle(Particle& particle) override;
};

}  // namespace Velvane::Content::Effects
