/*
 * Sets up rising lights over the screen whose opacity and speed grow with each particle's drawn
 * scale.
 */
#include "content/effects/particles/BlueLights.h"

#include <algorithm>

#include "content/config/ScreenConstants.h"
#include "engine/util/Numbers.h"

namespace Velvane::Content::Effects {

BlueLights::BlueLights() : GravityParticleSystem("common/McGroundPartBlack") {
    const Pelmora2D::Vector2 screen = ScreenConstants::ScreenSize;
    StartX = screen.X / 2;
    StartXVariance = screen.X / 2;
    // With y up, lights start on the bottom edge and move at 90 plus or minus 15 degrees.
    StartY = 0;
    StartYVariance = 0;
    StartSpeed = 0.5f;
    StartSpeedVariance = 0;
    StartAngle = 90;
    StartAngleVariance = 15;
    Spin = 0;
    SpinVariance = 0;
    StartScale = 1.3f;
    // Scale in [0.3, 2.3).
    StartScaleVariance = 1;
    StartAlpha = 255;
    StartAlphaVariance = 0;
    MinBounds = {0, 0};
    MaxBounds = screen;
}

void BlueLights::InitParticle(Particle& particle) {
    GravityParticleSystem::InitParticle(particle);
    GravityParticle& p = AsGravity(particle);
    const float scale = p.ScaleX();
    // Trace: scale 1.3 gives alpha 66 (opacity about 0.26) and a speed of 0.5 x 26 = 13 units per
    // second; scale 0.3 gives alpha 46.
    const int alpha = Pelmora2D::Numbers::TruncateToInt(scale * 20 + 40);
    p.SetOpacityFloat(std::clamp(static_cast<float>(alpha) / 255, 0.0f, 1.0f));
    p.SetVelocity(p.Velocity() * (scale * 20));
}

}  // namespace Velvane::Content::Effects
