#pragma once

#include "engine/util/Vector.h"

namespace Pelmora2D {

// Fits the fixed canvas into the window's pixels at the largest uniform scale and centres it;
// when the aspect ratios differ, bars fill the rest at the sides or at top and bottom.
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
