/*
 * A BlackFall over the chapter-five particle art, with depth factor 5, spin 0±10 and scale
 * 0.9±0.6, whose particles get more opaque the smaller they start.
 */
#include "content/effects/particles/LastParticles.h"

#include <algorithm>

#include "engine/core/Pelmora2DGame.h"

namespace Velvane::Content::Effects {

LastParticles::LastParticles()
    : BlackFall(Pelmora2D::Pelmora2DGame::LoadSpriteData("chapter5/Mc5ChapterParticle")) {
    DepthFactor = 5;
}

void LastParticles::InitParams() {
    BlackFall::InitParams();
    Spin = 0;
    SpinVariance = 10;
    StartScale = 0.9f;
    StartScaleVariance = 0.6f;
}

void LastParticles::InitParticle(Particle& particle) {
    BlackFall::InitParticle(particle);
    const float largest = StartScale + StartScaleVariance;
    // Largest is 1.5, so a particle of scale 0.3 gets (1.5-0.3)/1.5 = 0.8 opacity, and one of 1.5
    // gets 0, which is clamped up to 0.05.
    const float opacity = (largest - particle.ScaleX()) / largest;
    particle.SetOpacityFloat(std::min(std::max(opacity, 0.05f), 1.0f));
}

}  // namespace Velvane::Content::Effects
