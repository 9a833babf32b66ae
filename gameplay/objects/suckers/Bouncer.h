#pragma once

#include "engine/effects/easing/CosChanger.h"
#include "gameplay/Updatable.h"

namespace Velvane::Gameplay {

// A decaying wobble: a cosine between -1 and 1 whose amplitude falls linearly to nothing after a
// Start. Value is in whatever unit the amplitude is (pixels for the sucker's end and neck).
class Bouncer : public Updatable {
public:
    // amplitude: given by Start; decay: amplitude lost per second; speed: radians per second.
    Bouncer(float amplitude, float decay, float speed);

    void Start();
    void Update(float dt) override;
    float Value() const noexcept { return changer_.Value() * current_; }

    // The next Start's amplitude, the decay and the oscillator's speed (set anew by the necks).
    void Set(float amplitude, float decay, float speed);
    float Amplitude() const noexcept { return amplitude_; }
    float Current() const noexcept { return current_; }
    float Decay() const noexcept { return decay_; }

private:
    Pelmora2D::Effects::Easing::CosChanger changer_;
    float amplitude_;
    float current_ = 0;
    float decay_;
};

}  // namespace Velvane::Gameplay
