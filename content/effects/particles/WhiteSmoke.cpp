/*
 * Runs smoke puffs as gravity particles that fade in and then out. InitParticle flags a puff with
 * the system as its tag and near-zero opacity. UpdateParticleTime raises that alpha step by step
 * to MaxAlpha, then clears the tag and fades the puff by Fade per second while Growth resizes it.
 * A spent puff is hidden and re-initialised in the same update, so it waits in the pool ready to
 * show.
 */
#include "content/effects/particles/WhiteSmoke.h"

#include <algorithm>

#include "engine/core/Pelmora2DGame.h"
#include "engine/util/Maths.h"
#include "engine/util/Numbers.h"

namespace Velvane::Content::Effects {

using Pelmora2D::Numbers::TruncateToInt;

namespace {

float Opacity(float alpha) {
    return std::clamp(alpha / 255, 0.0f, 1.0f);
}

}  // namespace

WhiteSmoke::WhiteSmoke(const std::string& artName, int count)
    : GravityParticleSystem(Pelmora2D::Pelmora2DGame::LoadSpriteData(artName), count) {}

void WhiteSmoke::Initialize() {
    // The first puffs are made here, with the defaults.
    GravityParticleSystem::Initialize();
    // These are set after the base Initialize, so the first puffs keep the emitter defaults and
    // only later InitParticle calls use these values.
    StartSpeed = 250;
    StartSpeedVariance = 80;
    StartScale = 2;
    StartScaleVariance = 1;
    MaxAlpha = 255;
}

void WhiteSmoke::InitParticle(Particle& particle) {
    GravityParticleSystem::InitParticle(particle);
    // Fading in.
    particle.SetTag(this);
    particle.SetOpacityFloat(1.0f / 255);
}

void WhiteSmoke::UpdateParticleTime(Particle& particle, float dt) {
    // An invisible puff is left untouched, so a re-initialised puff waiting to be pooled keeps its
    // fresh start values.
    if (!particle.Visible()) {
        return;
    }
    GravityParticleSystem::UpdateParticleTime(particle, dt);
    if (particle.Tag() != nullptr) {
        int alpha = TruncateToInt(particle.OpacityFloat() * 255);
        alpha =
            TruncateToInt(Pelmora2D::Maths::StepTo(static_cast<float>(alpha), MaxAlpha, MaxAlpha * 0.25f));
        particle.SetOpacityFloat(Opacity(static_cast<float>(alpha)));
        // The test is made after the round trip through opacity, so the tag clears only once the
        // stored opacity reads back as MaxAlpha or more.
        if (static_cast<float>(TruncateToInt(particle.OpacityFloat() * 255)) >= MaxAlpha) {
            particle.SetTag(nullptr);
        }
    } else {
        // With Fade 100 at dt 0.02 a puff loses 2 alpha steps (2/255 opacity); below half opacity
        // with FastFade it loses 8.
        float fade = dt * Fade / 255;
        if (particle.OpacityFloat() < 0.5f && FastFade) {
            fade *= 4;
        }
        particle.SetOpacityFloat(std::clamp(particle.OpacityFloat() - fade, 0.0f, 1.0f));
    }
    float scale = particle.ScaleX();
    // The same half-opacity test turns growth into shrinking for a puff that is fading fast.
    if (particle.OpacityFloat() < 0.5f && FastFade) {
        scale -= dt * Growth;
    } else {
        scale += dt * Growth;
    }
    particle.SetScale(scale);
    const int alpha = TruncateToInt(particle.OpacityFloat() * 255);
    // With a negative Growth a puff is also spent once it shrinks below scale 2 or its alpha is
    // above 150.
    if (alpha <= 0 || (Growth < 0 && (scale < 2 || alpha > 150))) {
        particle.SetVisible(false);
        // The puff is re-initialised at once, so it is ready and tagged when ShowAllParticles or
        // AddOrGetInvisible shows it again.
        InitParticle(particle);
    }
}

}  // namespace Velvane::Content::Effects
