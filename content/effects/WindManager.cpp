/*
 * Keeps a rising angle whose cosine is the wind strength, and a phase that advances by speed_ each
 * Update, whatever dt is; GetWind samples a sine wave at a place.
 */
#include "content/effects/WindManager.h"

#include <cmath>

#include "content/effects/RandomDraw.h"
#include "engine/util/Maths.h"

namespace Velvane::Content::Effects {

WindManager::WindManager(float speed) : speed_(speed) {
    strength_ = NextFloat() * 2 - 1;
    angle_ = NextFloat() * 2 - 1;
}

void WindManager::Update(float /*dt*/) {
    angle_ += NextFloat() * 0.01f;
    // The angle only grows, so the strength sweeps slowly between -1 and 1.
    strength_ = static_cast<float>(std::cos(static_cast<double>(angle_)));
    phase_ += speed_;
}

float WindManager::GetWind(float place) const {
    return (static_cast<float>(std::sin(static_cast<double>(place + phase_))) + 1) * 0.5f * strength_;
}

}  // namespace Velvane::Content::Effects
