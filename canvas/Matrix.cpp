/*
 * Inverts an affine matrix through the determinant of its 2x2 part, and fails rather than return
 * infinite or NaN entries.
 */
#include "canvas/Matrix.h"

#include <cmath>

namespace Velvane::Gfx {

bool Matrix::Invert(Matrix* out) const noexcept {
    // Determinant in double precision: small scales (glyph rasterising) stay invertible.
    double det = static_cast<double>(sx) * sy - static_cast<double>(kx) * ky;
    if (det == 0 || !std::isfinite(det)) {
        return false;
    }
    double inv = 1.0 / det;
    Matrix r;
    r.sx = static_cast<float>(sy * inv);
    r.kx = static_cast<float>(-kx * inv);
    r.ky = static_cast<float>(-ky * inv);
    r.sy = static_cast<float>(sx * inv);
    // The inverse translation is the inverted 2x2 part applied to -t: for Translate(3, 4), det is
    // 1 and tx, ty come out as -3, -4.
    r.tx = static_cast<float>((static_cast<double>(kx) * ty - static_cast<double>(sy) * tx) * inv);
    r.ty = static_cast<float>((static_cast<double>(ky) * tx - static_cast<double>(sx) * ty) * inv);
    // A finite det can still give entries that overflow float once scaled, so each entry is
    // checked.
    if (!std::isfinite(r.sx) || !std::isfinite(r.kx) || !std::isfinite(r.tx) || !std::isfinite(r.ky) ||
        !std::isfinite(r.sy) || !std::isfinite(r.ty)) {
        return false;
    }
    *out = r;
    return true;
}

}  // namespace Velvane::Gfx
