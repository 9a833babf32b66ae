#pragma once

#include "engine/util/Rectangle.h"
#include "engine/util/Vector.h"

namespace Pelmora2D::VectorExtensions {

// (Width, Height) as floats.
Vector2 Size(const Rectangle& rectangle) noexcept;
// Both sign bits cleared.
Vector2 Abs(Vector2 v) noexcept;
// atan2(v.y, v.x) in double precision, narrowed.
float Atan2(Vector2 v) noexcept;
// (sign x, sign y) as -1, 0 or 1; a NaN component is an ArithmeticException.
Vector2 Signs(Vector2 v);
// to when distance >= |to - from| (unlike VectorUtil::StepTo, equality lands exactly on to);
// otherwise from + (to - from) * (distance / |to - from|).
Vector2 StepTo(Vector2 from, Vector2 to, float distance) noexcept;

}  // namespace Pelmora2D::VectorExtensions
