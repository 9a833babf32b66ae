/*
 * Configures a gravity emitter for falling crumbs. Each crumb leaves at 40±20 units per second
 * straight down (270 degrees), with scale 1±0.3 and alpha 200±50. The crumb art is picked from the
 * chapter, and each crumb shrinks by 0.5 scale per second until it is hidden at zero or below.
 */
#include "content/effects/particles/GroundFall.h"

#include <string_view>

#include "content/effects/IPlayScreen.h"

namespace Velvane::Content::Effects {

GroundFall::GroundFall(const IPlayScreen& game) : GravityParticleSystem(ArtName(game)) {
    StartSpeed = 40;
    StartSpeedVariance = 20;
    StartAngle = 270;
    StartAngleVariance = 0;
    StartScale = 1;
    StartScaleVariance = 0.3f;
    StartAlpha = 200;
    StartAlphaVariance = 50;
}

std::string GroundFall::ArtName(const IPlayScreen& game) {
    // The Valentine chapter is tested before Choose is asked, so it never reaches the per-look
    // choice.
    if (game.ChapterIndex() == IPlayScreen::ValentineChapterIndex) {
        return "newFriend/McGroundPart_7";
    }
    return std::string(game.Choose<std::string_view>("common/McGroundPart", "common/McGroundPartBlack",
                                                     "chapter4/McGroundPartWhite", std::nullopt,
                                                     "chapter6/McGroundPart_6"));
}

void GroundFall::UpdateParticleTime(Particle& particle, float dt) {
    GravityParticleSystem::UpdateParticleTime(particle, dt);
    // The base update runs first, so the crumb moves before it shrinks. At dt 0.016 a crumb of
    // scale 1 loses 0.008 per update and reaches 0 after 2 s.
    const float scale = particle.ScaleX() - 0.5f * dt;
    particle.SetScale(scale);
    if (scale <= 0) {
        // Only the flag changes here; ParticleSystem::Update moves the hidden crumb to the pool
        // after its walk.
        particle.SetVisible(false);
    }
}

}  // namespace Velvane::Content::Effects
