#pragma once

#include <array>
#include <string>

#include "engine/util/Vector.h"

// Vector helpers in design units and radians (positive from +x toward +y). Sines, cosines and
// arc tangents are computed in double precision and narrowed to float.
namespace Pelmora2D::VectorUtil {

// The two points width / 2 either side of centre, across direction: centre + p and centre - p with
// p = (-direction.y, direction.x) normalised. A zero direction gives NaN points.
std::array<Vector2, 2> GetOrthoPoints(Vector2 centre, Vector2 direction, float width) noexcept;
float Atan2(Vector2 v) noexcept;
// A point of the box between the corners a and b, x drawn before y from Maths::Random().
Vector2 Random(Vector2 a, Vector2 b) noexcept;
Vector2 Rotate(Vector2 v, float angle) noexcept;
// to when distance is strictly greater than |to - from|; otherwise distance along the direction
// from from to to (so an exactly equal distance lands on to only up to rounding).
Vector2 StepTo(Vector2 from, Vector2 to, float distance) noexcept;
Vector2 ToVector(float length, float angle) noexcept;
// The text form of a vector in messages: "<x, y>", each number in its shortest round-trip form.
std::string ToText(Vector2 v);
// The projection of v onto onto; (0, 0) when onto . onto is below 1e-4.
Vector2 VectorProjection(Vector2 v, Vector2 onto) noexcept;

}  // namespace Pelmora2D::VectorUtil
