#pragma once

#include <cstdint>

#include "engine/util/Numbers.h"

namespace Pelmora2D::Graphics {

// Signed per-channel difference of two colours (each -255..255 when made by ColorExtensions::Sub,
// any value after scaling); used to step through colour gradients.
struct ColorDiff {
    std::int32_t R = 0;
    std::int32_t G = 0;
    std::int32_t B = 0;
    std::int32_t A = 0;

    friend constexpr bool operator==(const ColorDiff&, const ColorDiff&) = default;
};

// Each channel times the factor in single precision, truncated toward zero (saturating, NaN 0);
// not clamped to a channel's range.
inline ColorDiff operator*(ColorDiff diff, float factor) noexcept {
    auto scale = [factor](std::int32_t v) { return Numbers::TruncateToInt(static_cast<float>(v) * factor); };
    return {scale(diff.R), scale(diff.G), scale(diff.B), scale(diff.A)};
}

}  // namespace Pelmora2D::Graphics
