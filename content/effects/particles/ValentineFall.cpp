/*
 * Sets up a drift over a level of the given size. Particles start on the line y = size.Y across
 * the width, head at 70±15 degrees reversed by the negative speed, and restart outside the box
 * from (0, -20) to (size.X + 20, size.Y).
 */
#include "content/effects/particles/ValentineFall.h"

namespace Velvane::Content::Effects {

ValentineFall::ValentineFall(Pelmora2D::Vector2 size) : GravityParticleSystem("newFriend/McParticle_7") {
    StartX = size.X / 2;
    // x spans 0 to size.X.
    StartXVariance = size.X / 2;
    StartY = size.Y;
    StartYVariance = 0;
    // A negative speed turns the drawn direction round: down and to the left.
    StartSpeed = -1;
    StartSpeedVariance = 0;
    StartAngle = 70;
    StartAngleVariance = 15;
    Spin = 0;
    SpinVariance = 5.729578f;
    StartScale = 0.5f;
    StartScaleVariance = 0.2f;
    StartAlpha = 127.5f;
    StartAlphaVariance = 51;
    MinBounds = {0, -20};
    MaxBounds = {size.X + 20, size.Y};
}

void ValentineFall::InitParticle(Particle& particle) {
    GravityParticleSystem::InitParticle(particle);
    GravityParticle& p = AsGravity(particle);
    // The speed-1 velocity is scaled by 20 times the scale: a particle of scale 0.5 moves at 10,
    // and one of 0.7 at 14.
    p.SetVelocity(p.Velocity() * (p.ScaleX() * 20));
}

}  // namespace Velvane::Content::Effects
