/*
 * Implements colour interpolation and scaling by doing each channel's arithmetic in float,
 * truncating it to an int and letting Color's int constructor clamp the result to 0..255.
 */
#include "engine/graphics/Color.h"

#include "engine/util/Numbers.h"

namespace Pelmora2D::Graphics {

namespace {

// Single-precision channel value to an integer: truncation toward zero, NaN gives 0, saturating.
int Channel(float value) noexcept {
    return Numbers::TruncateToInt(value);
}

}  // namespace

Color Color::Lerp(Color from, Color to, float amount) noexcept {
    if (amount < 0.0f) {
        amount = 0.0f;
    } else if (amount > 1.0f) {
        amount = 1.0f;
    }
    // Example: from 200 to 100 at amount 0.25 gives 200 + (-100) * 0.25 = 175.
    auto mix = [amount](std::uint8_t a, std::uint8_t b) {
        float fa = a;
        float fb = b;
        return Channel(fa + (fb - fa) * amount);
    };
    return Color(mix(from.R(), to.R()), mix(from.G(), to.G()), mix(from.B(), to.B()), mix(from.A(), to.A()));
}

Color operator*(Color color, float factor) noexcept {
    // A factor of 1.5 on a channel of 200 gives 300, which the constructor clamps to 255.
    auto scale = [factor](std::uint8_t c) { return Channel(static_cast<float>(c) * factor); };
    return Color(scale(color.R()), scale(color.G()), scale(color.B()), scale(color.A()));
}

}  // namespace Pelmora2D::Graphics
