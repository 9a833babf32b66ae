#pragma once

#include "gameplay/BodyClip.h"

namespace Velvane::Gameplay {

// A plain body clip whose view breathes: its scale swings slowly by a random amount at a random
// pace, starting at a random phase, and its first rotation is a random whole degree (the body's
// angle takes over at the first update). The level exits build on it.
class RotatableBodyClip : public BodyClip {
public:
    RotatableBodyClip(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                      std::shared_ptr<Content::Hashtable> config);

    // The body-clip update, then the next step of the pulse (per update, not per second).
    void Update(float dt) override;

    float PulseAmplitude() const noexcept { return amplitude_; }
    // Radians per update.
    float PulseSpeed() const noexcept { return speed_; }
    float PulsePhase() const noexcept { return phase_; }

private:
    float amplitude_ = 0;
    float speed_ = 0;
    float phase_ = 0;
};

}  // namespace Velvane::Gameplay
