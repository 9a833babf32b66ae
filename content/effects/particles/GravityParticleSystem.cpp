/*
 * Moves gravity particles. Each particle gets a random start drawn around the system's means, is
 * integrated under Gravity at each update, and starts again when it leaves the bounds.
 * CreateParticle and OnShowParticle both send new or reshown particles through InitParticle, which
 * derived systems extend after calling this one. The two Create methods then place particles
 * explicitly.
 */
#include "content/effects/particles/GravityParticleSystem.h"

#include <algorithm>

#include "content/effects/RandomDraw.h"
#include "engine/core/Pelmora2DGame.h"
#include "engine/util/Maths.h"
#include "engine/util/Numbers.h"
#include "engine/util/VectorUtil.h"

namespace Velvane::Content::Effects {

using Pelmora2D::Vector2;
namespace Maths = Pelmora2D::Maths;

namespace {

constexpr float Pi = 3.1415927f;

}  // namespace

GravityParticleSystem::GravityParticleSystem(const std::string& artName)
    : ParticleSystem(Pelmora2D::Pelmora2DGame::LoadSpriteData(artName)) {}

GravityParticleSystem::GravityParticleSystem(std::shared_ptr<Pelmora2D::Visual::MovieClipData> data)
    : ParticleSystem(std::move(data)) {}

GravityParticleSystem::GravityParticleSystem(std::shared_ptr<Pelmora2D::Visual::SpriteData> data, int count)
    : ParticleSystem(std::move(data), count) {}

float GravityParticleSystem::Spread(float mean, float variance) {
    // Uniform in [mean - variance, mean + variance); a variance of 0 gives the mean.
    const float u = 2 * NextFloat() - 1;
    return mean + u * variance;
}

void GravityParticleSystem::CreateOnStartPosition(int count) {
    // Adds particles until the visible count reaches count, so particles already visible count
    // toward it; a negative count adds none.
    while (VisibleParticles().size() < static_cast<std::size_t>(std::max(count, 0))) {
        const float x = Spread(StartX, StartXVariance);
        const float y = Spread(StartY, StartYVariance);
        // Placed after AddParticle, so this position wins over any start position drawn when the
        // particle was made or shown.
        AddParticle()->SetPosition({x, y});
    }
}

void GravityParticleSystem::CreateBetweenBounds(int count) {
    while (VisibleParticles().size() < static_cast<std::size_t>(std::max(count, 0))) {
        const float rx = NextFloat();
        const float ry = NextFloat();
        // Uniform over the bounds rectangle, which fills the area at once instead of from the
        // start line.
        AddParticle()->SetPosition(
            {MinBounds.X + (MaxBounds.X - MinBounds.X) * rx, MinBounds.Y + (MaxBounds.Y - MinBounds.Y) * ry});
    }
}

void GravityParticleSystem::InitParticle(Particle& particle) {
    GravityParticle& p = AsGravity(particle);
    const float speed = Spread(StartSpeed, StartSpeedVariance);
    // Angles are kept in degrees in the parameters and turned into radians here.
    const float angle = Spread(StartAngle, StartAngleVariance) * Pi / 180;
    p.SetVelocity(Pelmora2D::VectorUtil::ToVector(speed, angle));
    const float alpha = Spread(StartAlpha, StartAlphaVariance);
    // Alpha is truncated to a whole step before scaling: 220.7 becomes 220, an opacity of about
    // 0.86.
    p.SetOpacityFloat(
        std::clamp(static_cast<float>(Pelmora2D::Numbers::TruncateToInt(alpha)) / 255, 0.0f, 1.0f));
    // Draw order is speed, angle, alpha, spin, scale, x, y.
    p.SetSpinPerUpdate(Spread(Spin, SpinVariance));
    p.SetScale(Spread(StartScale, StartScaleVariance));
    const float x = Spread(StartX, StartXVariance);
    const float y = Spread(StartY, StartYVariance);
    p.SetPosition({x, y});
}

// A reshown particle gets a full new start, just as a new one does.
void GravityParticleSystem::OnShowParticle(Particle& particle) {
    InitParticle(particle);
}

std::shared_ptr<Particle> GravityParticleSystem::CreateParticle() {
    // Always a GravityParticle, which the AsGravity casts rely on.
    std::shared_ptr<GravityParticle> particle = MakeParticle<GravityParticle>();
    InitParticle(*particle);
    return particle;
}

void GravityParticleSystem::UpdateParticleTime(Particle& particle, float dt) {
    GravityParticle& p = AsGravity(particle);
    // Velocity is updated first, then position with the new velocity: from velocity (0, 0) with
    // gravity (0, -100), dt 0.1 gives velocity (0, -10) and moves the particle 1 unit down.
    const Vector2 velocity = p.Velocity() + Gravity * dt;
    p.SetVelocity(velocity);
    const Vector2 position = p.Position() + velocity * dt;
    p.SetPosition(position);
    // Spin is added per update and is not scaled by dt.
    p.SetRotation((p.Rotation() * 180 / Pi + p.SpinPerUpdate()) * Pi / 180);
    if (position.X > MaxBounds.X || position.Y > MaxBounds.Y || position.X < MinBounds.X ||
        position.Y < MinBounds.Y) {
        // Out of bounds, the particle restarts from the start spread with a fresh speed, alpha and
        // scale through the virtual InitParticle, so derived adjustments apply again.
        InitParticle(p);
    }
}

}  // namespace Velvane::Content::Effects
