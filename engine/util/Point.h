/*
 * An integer position with member-wise equality and a conversion to a float Vector2.
 */
#pragma once

#include <cstdint>

#include "engine/util/Vector.h"

namespace Pelmora2D {

// An integer position.
struct Point {
    std::int32_t X = 0;
    std::int32_t Y = 0;

    // Coordinates beyond 2^24 in magnitude lose precision as floats.
    constexpr Vector2 ToVector2() const noexcept { return {static_cast<float>(X), static_cast<float>(Y)}; }
    friend constexpr bool operator==(Point, Point) noexcept = default;
};

}  // namespace Pelmora2D
