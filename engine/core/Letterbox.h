#pragma once

#include "engine/util/Vector.h"

namespace Pelmora2D {

// Maps the fixed canvas into the window's pixel area with one uniform scale, centred: bars left and
// right or above and below take what the aspect ratios leave over.
struct Letterbox {
    // Every component of each size must be above 0 (checked in argument order), else an
    // ArgumentOutOfRangeException naming "logicalSize", "windowSize" or "pixelSize" with
    // "Sizes must be positive.".
    Letterbox(Vector2 logicalSize, Vector2 windowSize, Vector2 pixelSize);

    Vector2 LogicalSize;  // the canvas, design pixels
    Vector2 WindowSize;   // the window, points
    float Scale = 1;      // canvas pixel to window pixel
    Vector2 Offset;       // of the canvas's top-left corner, window pixels
    Vector2 PixelRatio;   // window pixels per point, per axis
};

}  // namespace Pelmora2D
