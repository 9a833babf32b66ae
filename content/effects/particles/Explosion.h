#pragma once

#include <string>

#include "content/effects/particles/GravityParticleSystem.h"

namespace Velvane::Content::Effects {

// A one-shot burst of the named sprite art in every direction: its particles grow and fade until
// they are gone. The owner may change any parameter, then adds the burst (CreateOnStartPosition).
class Explosion : public GravityParticleSystem {
public:
    explicit Explosion(const std::string& artName);

    // Particles started off the centre fly straight outward.
    void InitParticle(Particle& particle) override;

    float Growth = 6;  // scale per second
    float Fade = 300;  // alpha steps per second

protected:
    void UpdateParticleTime(Particle& particle, float dt) override;
};

}  // namespace Velvane::Content::Effects
