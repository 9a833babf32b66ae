#pragma once

namespace Velvane::Content::Effects {

// The single-precision pi the effects convert angles with, and the conversions between radians
// and degrees (several effects keep their tuning values in degrees).
inline constexpr float Pi = 3.1415927f;

constexpr float ToDegrees(float radians) noexcept {
    return radians * 180.0f / Pi;
}

constexpr float ToRadians(float degrees) noexcept {
    return degrees * Pi / 180.0f;
}

}  // namespace Velvane::Content::Effects
