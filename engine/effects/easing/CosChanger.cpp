/*
 * Holds a phase that grows by dt times speed and blends from and to along a cosine.
 */
#include "engine/effects/easing/CosChanger.h"

#include <cmath>
#include <numbers>

#include "engine/util/Maths.h"

namespace Pelmora2D::Effects::Easing {

CosChanger::CosChanger(float from, float to, float speed, std::optional<float> startPhase)
    : phase_(startPhase ? *startPhase
                        : static_cast<float>(Maths::Random().NextDouble()) * std::numbers::pi_v<float>),
      speed_(speed),
      from_(from),
      to_(to) {
    // Fills the value before the first frame.
    Update(0);
}

float CosChanger::Update(float dt) {
    phase_ += dt * speed_;
    value_ = GetValue(from_, to_, phase_);
    return value_;
}

float CosChanger::GetValue(float from, float to, float angle) noexcept {
    // k falls from 1 at phase 0 to 0 at pi; angle pi/2 gives k = 0.5, the midpoint.
    float k = (std::cos(angle) + 1) * 0.5f;
    return from * k + to * (1 - k);
}

bool CosChanger::IsMax() const noexcept {
    // fabs covers negative phases, since fmod keeps the sign; speed 2 means true within 2 radians
    // of each multiple of 2 pi.
    return std::fabs(std::fmod(static_cast<double>(phase_), 2 * std::numbers::pi)) < speed_;
}

}  // namespace Pelmora2D::Effects::Easing
