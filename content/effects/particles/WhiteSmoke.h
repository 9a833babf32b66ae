#pragma once

#include <string>

#include "content/effects/particles/GravityParticleSystem.h"

namespace Velvane::Content::Effects {

// Puffs of the named sprite art that fade in quickly, then fade out (four times faster below half
// opacity with FastFade) while they grow (or shrink, with a negative Growth). A spent puff is
// hidden and made ready again at once, for the owner to show (ShowAllParticles, AddOrGetInvisible).
class WhiteSmoke : public GravityParticleSystem {
public:
    // count puffs are made before the smoke's own parameters are set: they start from the
    // emitter's defaults. The owner sets Fade, Growth and the gravity afterwards.
    WhiteSmoke(const std::string& artName, int count);

    // The start position; the variances stay.
    Pelmora2D::Vector2 SmokePosition() const noexcept { return {StartX, StartY}; }
    void SetSmokePosition(Pelmora2D::Vector2 value) noexcept {
        StartX = value.X;
        StartY = value.Y;
    }

    void InitParticle(Particle& particle) override;

    float Fade = 0;        // alpha steps per second
    float Growth = 0;      // scale per second
    float MaxAlpha = 255;  // the alpha a puff fades in to
    bool FastFade = true;

protected:
    void Initialize() override;
    void UpdateParticleTime(Particle& particle, float dt) override;
};

}  // namespace Velvane::Content::Effects
