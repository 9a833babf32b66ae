/*
 * Sets up a burst whose particles fly outward from the system's origin, grow, fade and hide
 * themselves once spent.
 */
#include "content/effects/particles/Explosion.h"

#include <algorithm>

#include "engine/util/Numbers.h"
#include "engine/util/VectorUtil.h"

namespace Velvane::Content::Effects {

using Pelmora2D::Numbers::TruncateToInt;

Explosion::Explosion(const std::string& artName) : GravityParticleSystem(artName) {
    StartSpeed = 140;
    StartSpeedVariance = 20;
    // Every direction.
    StartAngle = 0;
    // Plus or minus 3600 degrees spreads the angle over twenty turns.
    StartAngleVariance = 3600;
    StartScale = 2;
    StartScaleVariance = 1;
    StartAlpha = 220;
    StartAlphaVariance = 35;
}

void Explosion::InitParticle(Particle& particle) {
    GravityParticleSystem::InitParticle(particle);
    GravityParticle& p = AsGravity(particle);
    const Pelmora2D::Vector2 position = p.Position();
    if (position.X != 0 || position.Y != 0) {
        // Keeps the drawn speed but points it along the particle's start position from the origin;
        // a particle at the origin keeps its drawn direction.
        p.SetVelocity(
            Pelmora2D::VectorUtil::ToVector(p.Velocity().Length(), Pelmora2D::VectorUtil::Atan2(position)));
    }
}

void Explosion::UpdateParticleTime(Particle& particle, float dt) {
    // Hidden particles are left alone: neither moved nor faded.
    if (!particle.Visible()) {
        return;
    }
    GravityParticleSystem::UpdateParticleTime(particle, dt);
    // The alpha steps truncate: at dt 1/30, 10 steps are lost per update, and below dt 1/300 none
    // are.
    const int alpha = TruncateToInt(particle.OpacityFloat() * 255) - TruncateToInt(dt * Fade);
    particle.SetOpacityFloat(std::clamp(static_cast<float>(alpha) / 255, 0.0f, 1.0f));
    const float scale = particle.ScaleX() + dt * Growth;
    particle.SetScale(scale);
    // Hidden once alpha reaches 0, or when a negative Growth shrinks the scale below 0.
    if (TruncateToInt(particle.OpacityFloat() * 255) <= 0 || scale < 0) {
        particle.SetVisible(false);
    }
}

}  // namespace Velvane::Content::Effects
