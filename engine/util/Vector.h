/*
 * Defines 2D and 3D float vectors as plain values with component-wise operators and equality.
 * Vector2 also has length, dot product, distance and linear interpolation helpers, and a
 * std::hash. Multiplying or dividing two Vector2 values works per component; no dot or cross
 * product is formed by an operator.
 */
#pragma once

#include <cmath>
#include <cstddef>
#include <functional>

// Single-precision vectors of the engine: positions, scales and sizes in design units, physics
// vectors in metres. Arithmetic is plain float arithmetic, component by component.
namespace Pelmora2D {

struct Vector2 {
    float X = 0;
    float Y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : X(x), Y(y) {}
    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }

    float LengthSquared() const noexcept { return X * X + Y * Y; }
    // The components are squared first, so a component beyond about 1.8e19 overflows the length to
    // infinity.
    float Length() const noexcept { return std::sqrt(LengthSquared()); }
    // The unit vector of the same direction; a zero vector gives NaN components.
    Vector2 Normalized() const noexcept {
        float length = Length();
        // Example: (3, 4) has length 5 and normalizes to (0.6, 0.8).
        return {X / length, Y / length};
    }

    static float Dot(Vector2 a, Vector2 b) noexcept { return a.X * b.X + a.Y * b.Y; }
    static float Distance(Vector2 a, Vector2 b) noexcept {
        float dx = a.X - b.X;
        float dy = a.Y - b.Y;
        // Equals (a - b).Length(): from (0, 0) to (3, 4) it is 5.
        return std::sqrt(dx * dx + dy * dy);
    }
    // t is not clamped: t = 0.5 between (0, 0) and (4, 2) gives (2, 1), and t outside 0..1
    // extrapolates.
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) noexcept { return {a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t}; }

    constexpr Vector2 operator-() const noexcept { return {-X, -Y}; }
    constexpr Vector2& operator+=(Vector2 o) noexcept { X += o.X; Y += o.Y; return *this; }
    constexpr Vector2& operator-=(Vector2 o) noexcept { X -= o.X; Y -= o.Y; return *this; }
    constexpr Vector2& operator*=(float f) noexcept { X *= f; Y *= f; return *this; }
    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) noexcept { return {a.X + b.X, a.Y + b.Y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) noexcept { return {a.X - b.X, a.Y - b.Y}; }
    friend constexpr Vector2 operator*(Vector2 a, Vector2 b) noexcept { return {a.X * b.X, a.Y * b.Y}; }
    // A zero divisor component follows IEEE rules and gives infinity or NaN.
    friend constexpr Vector2 operator/(Vector2 a, Vector2 b) noexcept { return {a.X / b.X, a.Y / b.Y}; }
    friend constexpr Vector2 operator*(Vector2 a, float f) noexcept { return {a.X * f, a.Y * f}; }
    friend constexpr Vector2 operator*(float f, Vector2 a) noexcept { return {a.X * f, a.Y * f}; }
    friend constexpr Vector2 operator/(Vector2 a, float f) noexcept { return {a.X / f, a.Y / f}; }
    // IEEE comparison: a vector with a NaN component is unequal to itself, and 0 and -0 compare
    // equal.
    friend constexpr bool operator==(Vector2 a, Vector2 b) noexcept { return a.X == b.X && a.Y == b.Y; }
};

// A three-component float vector with only addition, subtraction, scaling and equality.
struct Vector3 {
    float X = 0;
    float Y = 0;
    float Z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z) : X(x), Y(y), Z(z) {}

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) noexcept { return {a.X + b.X, a.Y + b.Y, a.Z + b.Z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) noexcept { return {a.X - b.X, a.Y - b.Y, a.Z - b.Z}; }
    friend constexpr Vector3 operator*(Vector3 a, float f) noexcept { return {a.X * f, a.Y * f, a.Z * f}; }
    friend constexpr bool operator==(Vector3 a, Vector3 b) noexcept {
        return a.X == b.X && a.Y == b.Y && a.Z == b.Z;
    }
};

}  // namespace Pelmora2D

template <>
struct std::hash<Pelmora2D::Vector2> {
    std::size_t operator()(Pelmora2D::Vector2 v) const noexcept {
        // X's hash times 31 plus Y's hash, wrapping in size_t, so (a, b) and (b, a) generally hash
        // differently.
        return std::hash<float>()(v.X) * 31u + std::hash<float>()(v.Y);
    }
};
