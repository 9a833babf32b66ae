#pragma once

#include "engine/util/Matrix4x4.h"
#include "engine/util/Vector.h"

namespace Pelmora2D::Visual {

// Screen matrices by screen size: each maps design coordinates (origin top-left, y down) of a
// screen of that size onto the renderer's clip square -1..1 with y up. Computed once per size and
// kept for the whole run; game thread only (the draw pass).
class MatrixCache {
public:
    MatrixCache() = delete;

    // The cached matrix for the size; the reference stays valid for the whole run.
    static const Matrix4x4& GetScreenMatrix(Vector2 screenSize);

    // Translation(-w/2, -h/2) x RotationX(pi) x Scale(2/w, 2/h, 0): x' = 2x/w - 1, y' = 1 - 2y/h,
    // z' = 0. The rotation's single-precision sine leaves a negligible term in y and z.
    static Matrix4x4 CreateScreenMatrix(float width, float height) noexcept;
};

}  // namespace Pelmora2D::Visual
