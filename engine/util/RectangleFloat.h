#pragma once

#include "engine/util/Rectangle.h"

namespace Pelmora2D {

// A float rectangle: top-left corner and size, in the units of whoever holds it.
struct RectangleFloat {
    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;

    constexpr RectangleFloat() = default;
    constexpr RectangleFloat(float x, float y, float width, float height) noexcept
        : X(x), Y(y), Width(width), Height(height) {}
    constexpr explicit RectangleFloat(const Rectangle& r) noexcept
        : X(static_cast<float>(r.X)),
          Y(static_cast<float>(r.Y)),
          Width(static_cast<float>(r.Width)),
          Height(static_cast<float>(r.Height)) {}

    // All four members times the factor (position and size scale alike).
    friend constexpr RectangleFloat operator*(const RectangleFloat& r, float factor) noexcept {
        return {r.X * factor, r.Y * factor, r.Width * factor, r.Height * factor};
    }
    friend constexpr bool operator==(const RectangleFloat&, const RectangleFloat&) noexcept = default;
};

}  // namespace Pelmora2D
