#pragma once

#include <optional>

namespace Pelmora2D::Effects::Easing {

// A value that swings between two ends along a cosine: phase 0 gives from, phase pi gives to.
// Decorative effects update it every frame.
class CosChanger {
public:
    // Without a start phase, the phase is drawn uniformly from [0, pi) with the shared generator.
    CosChanger(float from, float to, float speed, std::optional<float> startPhase = std::nullopt);

    // Advances the phase by dt * speed (radians) and returns the new value.
    float Update(float dt);
    static float GetValue(float from, float to, float angle) noexcept;
    // True near the start of each period: |phase mod 2 pi| < speed.
    bool IsMax() const noexcept;

    float Value() const noexcept { return value_; }
    // The ends and the phase may be changed between updates; the value follows at the next update.
    float From() const noexcept { return from_; }
    void SetFrom(float value) noexcept { from_ = value; }
    float To() const noexcept { return to_; }
    void SetTo(float value) noexcept { to_ = value; }
    void SetPhase(float radians) noexcept { phase_ = radians; }
    float Phase() const noexcept { return phase_; }

private:
    float phase_;
    float speed_;
    float from_;
    float to_;
    float value_ = 0;
};

}  // namespace Pelmora2D::Effects::Easing
