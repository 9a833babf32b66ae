/*
 * Damped wobble: Start resets the amplitude and phase, Update shrinks the amplitude linearly and
 * advances the cosine, and Value multiplies the two.
 */
#include "gameplay/objects/suckers/Bouncer.h"

#include <cmath>
#include <numbers>

#include "engine/util/Maths.h"

namespace Velvane::Gameplay {

namespace {

constexpr float kAtRest = 0.0001f;

}  // namespace

Bouncer::Bouncer(float amplitude, float decay, float speed)
    : changer_(-1, 1, speed),
      amplitude_(amplitude),
      decay_(decay) {}

void Bouncer::Set(float amplitude, float decay, float speed) {
    amplitude_ = amplitude;
    decay_ = decay;
    // The phase carries over, so the wobble continues without a jump.
    changer_ = Pelmora2D::Effects::Easing::CosChanger(-1, 1, speed, changer_.Phase());
}

void Bouncer::Start() {
    current_ = amplitude_;
    // Half way between the ends: the wobble starts from the middle.
    changer_.SetPhase(std::numbers::pi_v<float> / 2);
    changer_.Update(0);
}

void Bouncer::Update(float dt) {
    if (std::abs(current_) < kAtRest) {
        return;
    }
    // Amplitude 10 with decay 20 reaches zero in 0.5 s; once it is below 0.0001, updates stop
    // advancing anything.
    current_ = Pelmora2D::Maths::StepTo(current_, 0, dt * decay_);
    changer_.Update(dt);
}

}  // namespace Velvane::Gameplay
