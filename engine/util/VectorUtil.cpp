/*
 * Implements the 2D vector helpers. Local wrappers widen float to double for std::cos and
 * std::sin, and Atan2 does the same for std::atan2, each narrowing the result back to float. The
 * other helpers build on these; for example, StepTo goes through Atan2 and ToVector. No function
 * keeps state of its own, and only Random touches shared state, the generator behind
 * Maths::Random().
 */
#include "engine/util/VectorUtil.h"

#include <cmath>

#include "engine/util/Maths.h"
#include "engine/util/Numbers.h"

namespace Pelmora2D::VectorUtil {

namespace {

float Cos(float angle) noexcept {
    return static_cast<float>(std::cos(static_cast<double>(angle)));
}
float Sin(float angle) noexcept {
    return static_cast<float>(std::sin(static_cast<double>(angle)));
}

}  // namespace

std::array<Vector2, 2> GetOrthoPoints(Vector2 centre, Vector2 direction, float width) noexcept {
    // (-y, x) is the direction turned a quarter turn. For example, direction (2, 0) with width 4
    // gives p = (0, 1) * 2 = (0, 2), so the points are centre + (0, 2) and centre - (0, 2).
    Vector2 p = Vector2(-direction.Y, direction.X).Normalized() * (width / 2.0f);
    return {centre + p, centre - p};
}

float Atan2(Vector2 v) noexcept {
    return static_cast<float>(std::atan2(static_cast<double>(v.Y), static_cast<double>(v.X)));
}

Vector2 Random(Vector2 a, Vector2 b) noexcept {
    // Two statements: x draws first.
    float x = a.X + (b.X - a.X) * static_cast<float>(Maths::Random().NextDouble());
    // Each coordinate moves from a toward b by its own draw. With a = (1, 1), b = (3, 5) and draws
    // 0.5 then 0.25, the point is (2, 2).
    float y = a.Y + static_cast<float>(Maths::Random().NextDouble()) * (b.Y - a.Y);
    return {x, y};
}

Vector2 Rotate(Vector2 v, float angle) noexcept {
    float c = Cos(angle);
    float s = Sin(angle);
    return {v.X * c - v.Y * s, v.X * s + v.Y * c};
}

Vector2 StepTo(Vector2 from, Vector2 to, float distance) noexcept {
    Vector2 difference = to - from;
    // An overshoot is clamped to the target. From (0, 0) to (3, 4), distance 10 returns (3, 4).
    // Distance 2 steps along atan2 of the difference instead, giving (1.2, 1.6).
    if (distance > difference.Length()) {
        return to;
    }
    return from + ToVector(distance, Atan2(difference));
}

Vector2 ToVector(float length, float angle) noexcept {
    return {Cos(angle) * length, Sin(angle) * length};
}

Vector2 VectorProjection(Vector2 v, Vector2 onto) noexcept {
    float d = Vector2::Dot(onto, onto);
    // A near-zero onto would mean dividing by almost zero. Normal case: v = (2, 3) onto (1, 0)
    // gives d = 1 and the result (2, 0).
    if (std::fabs(d) < 1e-4f) {
        return Vector2::Zero();
    }
    return onto * (Vector2::Dot(v, onto) / d);
}

std::string ToText(Vector2 v) {
    return "<" + Numbers::FormatFloat(v.X) + ", " + Numbers::FormatFloat(v.Y) + ">";
}

}  // namespace Pelmora2D::VectorUtil
