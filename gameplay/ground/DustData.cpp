/*
 * Spawns one dust puff and runs it until it has faded. The constructor takes a hidden particle
 * from the play screen's dust system, places it below the contact and draws its fade step, scale,
 * opacity and velocity. Each Update then moves the particle and lowers its opacity until less than
 * one 8-bit level is left. At that point the particle is hidden and Done turns true.
 */
#include "gameplay/ground/DustData.h"

#include <algorithm>
#include <cmath>

#include "content/effects/RandomDraw.h"
#include "content/effects/particles/ParticleSystem.h"
#include "engine/util/Exceptions.h"
#include "gameplay/physics/Box2DConfig.h"
#include "gameplay/screen/VelvaneGame.h"

namespace Velvane::Gameplay {

using Content::Effects::NextFloat;
using Pelmora2D::Vector2;

namespace {

// The puff starts this far below the contact, level pixels.
constexpr float kDrop = 10;
// At most this opacity speeds the drift.
constexpr float kDriftOpacity = 0.3f;
// Multiplies the drift in Update, together with the capped opacity.
constexpr float kDriftFactor = 3;

// Throws instead of handing back a null system, so a puff can't be made on a screen without dust.
Content::Effects::ParticleSystem& DustSystem(const VelvaneGame& game) {
    if (!game.Dust()) {
        throw Pelmora2D::InvalidOperationException("The play screen has no dust.");
    }
    return *game.Dust();
}

}  // namespace

DustData::DustData(VelvaneGame& game, Vector2 velocity, Vector2 position, float speed, float strength) {
    // A draw of 0.5 gives a step of 0.9/255, so the puff loses about one 8-bit opacity level per
    // update.
    fadeStep_ = (NextFloat() * 0.6f + 0.6f) / 255.0f;
    particle_ = DustSystem(game).AddOrGetInvisible();
    particle_->SetVisible(true);
    particle_->SetPosition({position.X, position.Y - kDrop});
    particle_->SetScale(NextFloat() + 0.5f);
    // The opacity is drawn between 0.1 and 0.2 times strength. Strength 2 gives 0.2 to 0.4, and
    // the clamp keeps any strength within 0..1.
    const float low = 0.1f * strength;
    const float high = 0.2f * strength;
    particle_->SetOpacityFloat(std::clamp(NextFloat() * (high - low) + low, 0.0f, 1.0f));
    // The body's velocity is turned into level pixels and only a share of its x is kept; a draw of
    // 0.5 keeps 30%.
    velocity_ = Box2DConfig::ToDesignUnits(velocity);
    velocity_.X *= NextFloat() * 0.2f + 0.2f;
    // The rise ignores the body's vertical velocity and comes from speed alone. Speed 2 with a
    // draw of 0.5 gives (7.5 + 5) * 2 = 25, below the cap.
    velocity_.Y = std::min(MaxRise, (NextFloat() * 15 + 5) * speed);
}

void DustData::Update(float dt) {
    const float opacity = particle_->OpacityFloat();
    // The drift scales with the opacity as an 8-bit level, capped at 0.3. So a fresh puff moves at
    // 0.9 times velocity per second, and slows as it fades below 0.3.
    const float shown = std::floor(opacity * 255) / 255;
    particle_->SetPosition(particle_->Position() + velocity_ * dt * kDriftFactor * std::min(kDriftOpacity, shown));
    particle_->SetOpacityFloat(opacity - (fastFade_ ? FastFadeFactor * fadeStep_ : fadeStep_));
    // Compares whole 8-bit levels, so a small leftover fraction counts as fully transparent.
    if (std::floor(255 * particle_->OpacityFloat()) <= 0) {
        particle_->SetVisible(false);
        done_ = true;
    }
}

}  // namespace Velvane::Gameplay
