#pragma once

// A 2D affine transform in the canvas's convention: a point (x, y) maps to
//   x' = sx * x + kx * y + tx
//   y' = ky * x + sy * y + ty
// Concat(a, b) is the transform that applies b first, then a (a canvas's Concat(m) turns its
// current matrix M into Concat(M, m), so m acts on the drawing's own coordinates).
namespace Velvane::Gfx {

struct Point {
    float x = 0;
    float y = 0;
};

struct Matrix {
    float sx = 1, kx = 0, tx = 0;
    float ky = 0, sy = 1, ty = 0;

    static Matrix Translate(float dx, float dy) noexcept { return {1, 0, dx, 0, 1, dy}; }
    static Matrix Scale(float x, float y) noexcept { return {x, 0, 0, 0, y, 0}; }
    static Matrix Affine(float sx, float kx, float tx, float ky, float sy, float ty) noexcept {
        return {sx, kx, tx, ky, sy, ty};
    }

    static Matrix Concat(const Matrix& a, const Matrix& b) noexcept {
        return {a.sx * b.sx + a.kx * b.ky,      a.sx * b.kx + a.kx * b.sy,      a.sx * b.tx + a.kx * b.ty + a.tx,
                a.ky * b.sx + a.sy * b.ky,      a.ky * b.kx + a.sy * b.sy,      a.ky * b.tx + a.sy * b.ty + a.ty};
    }

    Point Map(float x, float y) const noexcept { return {sx * x + kx * y + tx, ky * x + sy * y + ty}; }

    bool IsIdentity() const noexcept { return sx == 1 && kx == 0 && tx == 0 && ky == 0 && sy == 1 && ty == 0; }
    bool IsTranslate() const noexcept { return sx == 1 && kx == 0 && ky == 0 && sy == 1; }

    // False (and *out untouched) when the matrix is singular or not finite.
    bool Invert(Matrix* out) const noexcept;

    friend bool operator==(const Matrix&, const Matrix&) = default;
};

}  // namespace Velvane::Gfx
