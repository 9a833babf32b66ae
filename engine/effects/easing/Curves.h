#pragma once

namespace Pelmora2D::Effects::Easing {

struct Cubic {
    static float EaseInFunction(float t) noexcept;
    static float EaseOutFunction(float t) noexcept;
    static float EaseInOutFunction(float t) noexcept;
};

// Elastic curves with amplitude a and period p. t = 0 and t = 1 give 0 and 1 exactly; the angle is
// computed in single precision, the power, sine and products in double, the result rounded to
// float.
struct Elastic {
    static float EaseInFunction(float t, float amplitude, float period) noexcept;
    static float EaseOutFunction(float t, float amplitude, float period) noexcept;
    // Ready-made curves with amplitude 0.1 (which acts as 1) and period 0.4.
    static float EaseIn(float t) noexcept;
    static float EaseOut(float t) noexcept;
};

}  // namespace Pelmora2D::Effects::Easing
