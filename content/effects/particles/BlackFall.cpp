/*
 * Sets up the default look's falling flakes over the screen and speeds each flake up by its scale
 * when it starts.
 */
#include "content/effects/particles/BlackFall.h"

#include "content/config/ScreenConstants.h"
#include "engine/core/Pelmora2DGame.h"

namespace Velvane::Content::Effects {

BlackFall::BlackFall()
    : GravityParticleSystem(Pelmora2D::Pelmora2DGame::LoadMovieClipData("common/McFallParticle")) {}

BlackFall::BlackFall(std::shared_ptr<Pelmora2D::Visual::SpriteData> data)
    : GravityParticleSystem(std::move(data), 0) {}

void BlackFall::Initialize() {
    GravityParticleSystem::Initialize();
    // The parameters are set after the base initialisation, and InitParams is virtual so derived
    // falls can change them.
    InitParams();
}

void BlackFall::InitParams() {
    const Pelmora2D::Vector2 screen = ScreenConstants::ScreenSize;
    StartX = screen.X / 2;
    StartXVariance = screen.X / 2;
    // With y up, flakes start 20 units above the top, spread across the whole width.
    StartY = screen.Y + 20;
    StartYVariance = 0;
    StartSpeed = 5;
    StartSpeedVariance = 0;
    // -70 plus or minus 15 degrees, a downward slant.
    StartAngle = -70;
    StartAngleVariance = 15;
    Spin = 0;
    SpinVariance = 10;
    StartScale = 1;
    StartScaleVariance = 0.6f;
    StartAlpha = 255;
    StartAlphaVariance = 0;
    MinBounds = {-20, -20};
    // 20 units past every edge, so a flake only restarts once it is fully off screen.
    MaxBounds = {screen.X + 20, screen.Y + 20};
}

void BlackFall::InitParticle(Particle& particle) {
    GravityParticleSystem::InitParticle(particle);
    GravityParticle& p = AsGravity(particle);
    // Scale runs from 0.4 to 1.6, so depth runs from 1 to 5.8: a flake of scale 1 falls 3.4 times
    // as fast, 17 units per second.
    const float depth = (p.ScaleX() - (StartScale - StartScaleVariance)) * DepthFactor + 1;
    p.SetVelocity(p.Velocity() * depth);
}

}  // namespace Velvane::Content::Effects
