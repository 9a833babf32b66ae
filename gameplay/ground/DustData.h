#pragma once

#include <memory>

#include "engine/util/Vector.h"

namespace Velvane::Content::Effects {
class Particle;
}

namespace Velvane::Gameplay {

class VelvaneGame;

// A single dust puff kicked up at the contact point when a marked body slides on or lands on a
// ground part. Backed by a particle from the play screen's dust system; drifts with a fraction of
// the body's velocity while fading. Positions in level pixels (metres x 30, y up), velocities in
// level pixels per second.
class DustData {
public:
    // velocity and speed are the body's (m/s), position the contact's (level pixels); strength 2
    // makes a denser puff (white levels). Draws, in order: the fade step, the scale, the opacity,
    // the horizontal share and the rise.
    DustData(VelvaneGame& game, Pelmora2D::Vector2 velocity, Pelmora2D::Vector2 position, float speed,
             float strength);

    // Drifts and fades by one step (ten while fast); once the particle is fully transparent it goes
    // back to its system and the puff is done.
    void Update(float dt);

    bool FastFade() const noexcept { return fastFade_; }
    void SetFastFade(bool value) noexcept { fastFade_ = value; }
    bool Done() const noexcept { return done_; }
    // Opacity lost per update.
    float FadeStep() const noexcept { return fadeStep_; }
    Pelmora2D::Vector2 Velocity() const noexcept { return velocity_; }
    const std::shared_ptr<Content::Effects::Particle>& Particle() const noexcept { return particle_; }

    // The highest rise of a puff, level pixels per second.
    static constexpr float MaxRise = 40;
    static constexpr float FastFadeFactor = 10;

private:
    std::shared_ptr<Content::Effects::Particle> particle_;
    float fadeStep_;
    bool fastFade_ = false;
    bool done_ = false;
    Pelmora2D::Vector2 velocity_;
};

}  // namespace Velvane::Gameplay
