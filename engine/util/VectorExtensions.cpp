/*
 * Small free helpers on Vector2: a rectangle's size, the component-wise absolute value and sign,
 * the angle through VectorUtil, and a capped step toward a target.
 */
#include "engine/util/VectorExtensions.h"

#include <cmath>

#include "engine/util/Maths.h"
#include "engine/util/VectorUtil.h"

namespace Pelmora2D::VectorExtensions {

Vector2 Size(const Rectangle& rectangle) noexcept {
    return {static_cast<float>(rectangle.Width), static_cast<float>(rectangle.Height)};
}

Vector2 Abs(Vector2 v) noexcept {
    return {std::fabs(v.X), std::fabs(v.Y)};
}

float Atan2(Vector2 v) noexcept {
    return VectorUtil::Atan2(v);
}

Vector2 Signs(Vector2 v) {
    return {Maths::Sign(v.X), Maths::Sign(v.Y)};
}

Vector2 StepTo(Vector2 from, Vector2 to, float distance) noexcept {
    Vector2 difference = to - from;
    float length = difference.Length();
    // length 0 means from == to; checked so that a negative distance cannot divide by it.
    if (distance >= length || length == 0.0f) {
        return to;
    }
    // Example: from (0, 0) to (10, 0) with distance 4 gives (10, 0) * 0.4 = (4, 0); a negative
    // distance moves away from to.
    return from + difference * (distance / length);
}

}  // namespace Pelmora2D::VectorExtensions
