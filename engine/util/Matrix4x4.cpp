/*
 * Builds row-vector transforms: each factory starts from the identity given by the member defaults
 * and sets only its own entries, and operator* is the plain row-by-column product. Invert forms
 * the adjugate from 2 x 2 minors of row pairs, with cofactor expansion along the first row giving
 * the determinant. It transposes as it divides, so each row's cofactors fill a column of the
 * result.
 */
#include "engine/util/Matrix4x4.h"

#include <cmath>
#include <limits>

namespace Pelmora2D {

Matrix4x4 Matrix4x4::CreateScale(float x, float y, float z) noexcept {
    Matrix4x4 m;
    m.M11 = x;
    m.M22 = y;
    m.M33 = z;
    return m;
}

// Row vectors carry w = 1 into the fourth row, which is why the offset lives in M41 to M43.
Matrix4x4 Matrix4x4::CreateTranslation(float x, float y, float z) noexcept {
    Matrix4x4 m;
    m.M41 = x;
    m.M42 = y;
    m.M43 = z;
    return m;
}

// With row vectors the point (1, 0) maps to (cos, sin), so pi/2 turns it to (0, 1):
// counter-clockwise when y points up.
Matrix4x4 Matrix4x4::CreateRotationZ(float radians) noexcept {
    float c = std::cos(radians);
    float s = std::sin(radians);
    Matrix4x4 m;
    m.M11 = c;
    m.M12 = s;
    m.M21 = -s;
    m.M22 = c;
    return m;
}

Matrix4x4 Matrix4x4::CreateRotationX(float radians) noexcept {
    float c = std::cos(radians);
    float s = std::sin(radians);
    Matrix4x4 m;
    m.M22 = c;
    m.M23 = s;
    m.M32 = -s;
    m.M33 = c;
    return m;
}

// Entry (i, j) is row i of a times column j of b. Scale (2, 2, 1) times translation (5, 0, 0) maps
// (1, 0) to (7, 0); the reverse order gives (12, 0).
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) noexcept {
    Matrix4x4 r;
    r.M11 = a.M11 * b.M11 + a.M12 * b.M21 + a.M13 * b.M31 + a.M14 * b.M41;
    r.M12 = a.M11 * b.M12 + a.M12 * b.M22 + a.M13 * b.M32 + a.M14 * b.M42;
    r.M13 = a.M11 * b.M13 + a.M12 * b.M23 + a.M13 * b.M33 + a.M14 * b.M43;
    r.M14 = a.M11 * b.M14 + a.M12 * b.M24 + a.M13 * b.M34 + a.M14 * b.M44;
    r.M21 = a.M21 * b.M11 + a.M22 * b.M21 + a.M23 * b.M31 + a.M24 * b.M41;
    r.M22 = a.M21 * b.M12 + a.M22 * b.M22 + a.M23 * b.M32 + a.M24 * b.M42;
    r.M23 = a.M21 * b.M13 + a.M22 * b.M23 + a.M23 * b.M33 + a.M24 * b.M43;
    r.M24 = a.M21 * b.M14 + a.M22 * b.M24 + a.M23 * b.M34 + a.M24 * b.M44;
    r.M31 = a.M31 * b.M11 + a.M32 * b.M21 + a.M33 * b.M31 + a.M34 * b.M41;
    r.M32 = a.M31 * b.M12 + a.M32 * b.M22 + a.M33 * b.M32 + a.M34 * b.M42;
    r.M33 = a.M31 * b.M13 + a.M32 * b.M23 + a.M33 * b.M33 + a.M34 * b.M43;
    r.M34 = a.M31 * b.M14 + a.M32 * b.M24 + a.M33 * b.M34 + a.M34 * b.M44;
    r.M41 = a.M41 * b.M11 + a.M42 * b.M21 + a.M43 * b.M31 + a.M44 * b.M41;
    r.M42 = a.M41 * b.M12 + a.M42 * b.M22 + a.M43 * b.M32 + a.M44 * b.M42;
    r.M43 = a.M41 * b.M13 + a.M42 * b.M23 + a.M43 * b.M33 + a.M44 * b.M43;
    r.M44 = a.M41 * b.M14 + a.M42 * b.M24 + a.M43 * b.M34 + a.M44 * b.M44;
    return r;
}

bool Matrix4x4::Invert(const Matrix4x4& m, Matrix4x4* result) noexcept {
    // Cofactor expansion by 2 x 2 sub-determinants.
    float a = m.M11, b = m.M12, c = m.M13, d = m.M14;
    float e = m.M21, f = m.M22, g = m.M23, h = m.M24;
    float i = m.M31, j = m.M32, k = m.M33, l = m.M34;
    float mm = m.M41, n = m.M42, o = m.M43, p = m.M44;

    // Minors of rows 3 and 4; they give the cofactors of rows 1 and 2.
    float kp_lo = k * p - l * o;
    float jp_ln = j * p - l * n;
    float jo_kn = j * o - k * n;
    float ip_lm = i * p - l * mm;
    float io_km = i * o - k * mm;
    float in_jm = i * n - j * mm;

    float a11 = +(f * kp_lo - g * jp_ln + h * jo_kn);
    float a12 = -(e * kp_lo - g * ip_lm + h * io_km);
    float a13 = +(e * jp_ln - f * ip_lm + h * in_jm);
    float a14 = -(e * jo_kn - f * io_km + g * in_jm);

    float det = a * a11 + b * a12 + c * a13 + d * a14;
    // The test is absolute: CreateScale(0.001, 0.001, 0.001) has determinant 1e-9 and is reported
    // singular too.
    if (std::fabs(det) < std::numeric_limits<float>::epsilon()) {
        float nan = std::numeric_limits<float>::quiet_NaN();
        *result = {nan, nan, nan, nan, nan, nan, nan, nan, nan, nan, nan, nan, nan, nan, nan, nan};
        return false;
    }
    float invDet = 1.0f / det;

    Matrix4x4 r;
    // Row-1 cofactors become column 1 of the inverse, since the adjugate is the transposed
    // cofactor matrix.
    r.M11 = a11 * invDet;
    r.M21 = a12 * invDet;
    r.M31 = a13 * invDet;
    r.M41 = a14 * invDet;

    r.M12 = -(b * kp_lo - c * jp_ln + d * jo_kn) * invDet;
    r.M22 = +(a * kp_lo - c * ip_lm + d * io_km) * invDet;
    r.M32 = -(a * jp_ln - b * ip_lm + d * in_jm) * invDet;
    r.M42 = +(a * jo_kn - b * io_km + c * in_jm) * invDet;

    // Minors of rows 2 and 4 give the cofactors of row 3, hence column 3.
    float gp_ho = g * p - h * o;
    float fp_hn = f * p - h * n;
    float fo_gn = f * o - g * n;
    float ep_hm = e * p - h * mm;
    float eo_gm = e * o - g * mm;
    float en_fm = e * n - f * mm;

    r.M13 = +(b * gp_ho - c * fp_hn + d * fo_gn) * invDet;
    r.M23 = -(a * gp_ho - c * ep_hm + d * eo_gm) * invDet;
    r.M33 = +(a * fp_hn - b * ep_hm + d * en_fm) * invDet;
    r.M43 = -(a * fo_gn - b * eo_gm + c * en_fm) * invDet;

    // Minors of rows 2 and 3 give the cofactors of row 4, hence column 4.
    float gl_hk = g * l - h * k;
    float fl_hj = f * l - h * j;
    float fk_gj = f * k - g * j;
    float el_hi = e * l - h * i;
    float ek_gi = e * k - g * i;
    float ej_fi = e * j - f * i;

    r.M14 = -(b * gl_hk - c * fl_hj + d * fk_gj) * invDet;
    r.M24 = +(a * gl_hk - c * el_hi + d * ek_gi) * invDet;
    r.M34 = -(a * fl_hj - b * el_hi + d * ej_fi) * invDet;
    r.M44 = +(a * fk_gj - b * ek_gi + c * ej_fi) * invDet;

    *result = r;
    return true;
}

}  // namespace Pelmora2D
