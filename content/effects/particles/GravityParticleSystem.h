#pragma once

#include <limits>
#include <memory>
#include <string>

#include "content/effects/particles/GravityParticle.h"
#include "content/effects/particles/ParticleSystem.h"

namespace Velvane::Content::Effects {

// An emitter whose particles start with a random speed, direction, opacity, spin, scale and
// position, each spread evenly up to its variance either side of its mean (one draw of the shared
// random generator each), then move under a constant acceleration. A particle that leaves the box between
// MinBounds and MaxBounds starts again (it is not hidden). Angles are degrees counter-clockwise
// from +x, spin degrees per update, alpha on the 0..255 scale.
class GravityParticleSystem : public ParticleSystem {
public:
    // The single-frame sprite art of the name.
    explicit GravityParticleSystem(const std::string& artName);
    explicit GravityParticleSystem(std::shared_ptr<Pelmora2D::Visual::MovieClipData> data);
    GravityParticleSystem(std::shared_ptr<Pelmora2D::Visual::SpriteData> data, int count);

    // While fewer than count particles are in the visible list: x, then y, are drawn like the
    // start position, then a random frame; a new particle is placed there.
    void CreateOnStartPosition(int count);
    // While fewer than count particles are in the visible list: two fractions, then a random frame;
    // a new particle is placed at those fractions of the bounding box. The bounds must be finite.
    void CreateBetweenBounds(int count);

    // Gives the particle its start values, drawn in this order: speed, direction, alpha, spin,
    // scale, x, y.
    virtual void InitParticle(Particle& particle);

    Pelmora2D::Vector2 Gravity{0, 0};  // units per second, per second
    float StartSpeed = 0;
    float StartSpeedVariance = 0;
    float StartAngle = 0;
    float StartAngleVariance = 0;
    float StartX = 0;
    float StartXVariance = 0;
    float StartY = 0;
    float StartYVariance = 0;
    float Spin = 0;
    float SpinVariance = 0;
    float StartScale = 1;
    float StartScaleVariance = 0;
    float StartAlpha = 255;
    float StartAlphaVariance = 0;
    Pelmora2D::Vector2 MinBounds{-std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity()};
    Pelmora2D::Vector2 MaxBounds{std::numeric_limits<float>::infinity(),
                                 std::numeric_limits<float>::infinity()};

protected:
    void OnShowParticle(Particle& particle) override;
    // A GravityParticle with the engine's default blend mode, initialised.
    std::shared_ptr<Particle> CreateParticle() override;
    // Gravity into the velocity, the velocity into the position, the spin into the rotation; a
    // particle outside the bounds starts again.
    void UpdateParticleTime(Particle& particle, float dt) override;

    // mean + u x variance, one draw.
    static float Spread(float mean, float variance);
    // The particles of this system are GravityParticles (CreateParticle).
    static GravityParticle& AsGravity(Particle& particle) { return static_cast<GravityParticle&>(particle); }
};

}  // namespace Velvane::Content::Effects
