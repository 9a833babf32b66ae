#pragma once

#include "engine/util/Vector.h"

// A 4 x 4 single-precision matrix for row vectors: points multiply it from the left, so the
// product A * B transforms by A and then by B. World = local * parent's world. M41, M42 and
// M43 hold the translation.
namespace Pelmora2D {

struct Matrix4x4 {
    float M11 = 1, M12 = 0, M13 = 0, M14 = 0;
    float M21 = 0, M22 = 1, M23 = 0, M24 = 0;
    float M31 = 0, M32 = 0, M33 = 1, M34 = 0;
    float M41 = 0, M42 = 0, M43 = 0, M44 = 1;

    static constexpr Matrix4x4 Identity() { return {}; }
    static Matrix4x4 CreateScale(float x, float y, float z) noexcept;
    static Matrix4x4 CreateTranslation(float x, float y, float z) noexcept;
    // Rotation about z by radians: rows (cos, sin), (-sin, cos).
    static Matrix4x4 CreateRotationZ(float radians) noexcept;
    // Rotation about x by radians: rows (1, 0, 0), (0, cos, sin), (0, -sin, cos).
    static Matrix4x4 CreateRotationX(float radians) noexcept;

    // False, with every element of *result NaN, when the matrix is singular.
    static bool Invert(const Matrix4x4& m, Matrix4x4* result) noexcept;

    // Maps a point (z = 0, w = 1) through the matrix, using M11, M12, M21, M22, M41 and M42.
    Vector2 Transform(Vector2 p) const noexcept { return {p.X * M11 + p.Y * M21 + M41, p.X * M12 + p.Y * M22 + M42}; }

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) noexcept;
    friend bool operator==(const Matrix4x4&, const Matrix4x4&) = default;
};

}  // namespace Pelmora2D
