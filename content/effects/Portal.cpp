/*
 * Runs a portal's swirl as a particle system. Initialize sets additive blending and then adds five
 * particles. Each particle gets a Satellite that starts one fifth of a turn after the previous
 * one. Each Update eases scaleValue_ toward targetScale_ and hides the swirl while the scale is 0.
 * UpdateParticleTime passes the scale to every particle.
 */
#include "content/effects/Portal.h"

#include <cmath>

#include "content/effects/IPlayScreen.h"
#include "engine/core/Pelmora2DGame.h"
#include "engine/util/Maths.h"

namespace Velvane::Content::Effects {

namespace {

// A fifth of a turn between the satellites' first headings, radians.
constexpr float HeadingStep = 1.2566371f;
constexpr float DefaultSpeed = 40;
// Closer than this the scale counts as arrived and is left alone.
constexpr float ScaleTolerance = 0.0001f;

}  // namespace

Portal::Portal(IPlayScreen* game, Pelmora2D::Vector2 centre, const std::string& artName)
    : ParticleSystem(Pelmora2D::Pelmora2DGame::LoadSpriteData(artName)), game_(game), centre_(centre) {}

void Portal::Initialize() {
    ParticleSystem::Initialize();
    // Before the particles: they take the system's blend mode.
    SetBlendMode(Pelmora2D::Graphics::BlendMode::Additive);
    satellites_.reserve(SatelliteCount);
    for (int i = 0; i < SatelliteCount; ++i) {
        std::shared_ptr<Particle> particle = AddParticle();
        satellites_.push_back(
            Satellite::Create(game_, particle, nullptr, static_cast<float>(i) * HeadingStep, centre_));
    }
    // With no play screen, or outside chapter index 5, the satellites get speed 40. In chapter 5
    // they keep the speed Satellite::Create gave them.
    if (game_ == nullptr || game_->ChapterIndex() != IPlayScreen::ValentineChapterIndex) {
        SetSpeedValue(DefaultSpeed);
    }
}

void Portal::SetTargetScale(float value) {
    if (value == targetScale_) {
        return;
    }
    targetScale_ = value;
    // A new target that differs from the current scale shows the swirl now, so a swirl at 0 can
    // grow again. Update then keeps visibility in step with the scale.
    if (value != scaleValue_) {
        SetVisible(true);
    }
}

void Portal::SetSpeedValue(float value) {
    for (const std::shared_ptr<Satellite>& satellite : satellites_) {
        satellite->SetSpeed(value);
    }
}

void Portal::Update(float dt) {
    ParticleSystem::Update(dt);
    if (std::fabs(scaleValue_ - targetScale_) >= ScaleTolerance) {
        // Moves the scale toward the target by dt * easeRate_ * 30. At dt 1/30 with easeRate_ 0.05
        // that is 0.05 per frame, so going from 1 to 2 takes about 20 frames.
        scaleValue_ = Pelmora2D::Maths::StepTo(scaleValue_, targetScale_, dt * easeRate_ * 30);
    }
    SetVisible(scaleValue_ > 0);
}

void Portal::UpdateParticleTime(Particle& particle, float /*dt*/) {
    particle.SetScale(scaleValue_);
}

}  // namespace Velvane::Content::Effects
