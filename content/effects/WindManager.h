#pragma once

#include "engine/util/IUpdatable.h"

namespace Velvane::Content::Effects {

// The level's wind: a wave along the level whose phase advances and whose strength drifts a little
// every update (per frame, whatever the frame time). Grass and flies read it at their own place.
class WindManager : public Pelmora2D::IUpdatable {
public:
    // speed: the phase advance per update (0.02 in white levels, else 0.03). Draws the strength,
    // then the drift angle, each uniform in [-1, 1), from the shared random generator.
    explicit WindManager(float speed);

    // Drifts the angle by up to 0.01 (one draw), takes the strength from it, advances the phase.
    void Update(float dt) override;
    // The wind at a place: (sin(place + phase) + 1) / 2 x strength, between 0 and the strength.
    float GetWind(float place) const;

    float Strength() const noexcept { return strength_; }
    float Angle() const noexcept { return angle_; }
    float Phase() const noexcept { return phase_; }
    float Speed() const noexcept { return speed_; }

private:
    float strength_;
    float angle_;
    float phase_ = 0;
    float speed_;
};

}  // namespace Velvane::Content::Effects
