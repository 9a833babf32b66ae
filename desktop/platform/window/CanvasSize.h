#pragma once

#include "engine/util/Point.h"

namespace Velvane::Desktop::Platform {

// The size of the game's canvas, chosen once at start-up and fixed for the run: the window's pixel
// size when it starts full screen (both sides positive), else the desktop mode in pixels (its size
// times its pixel density, rounded halves to even, saturating). Later window sizes only change the
// letterbox.
class CanvasSize {
public:
    CanvasSize() = delete;
    static Pelmora2D::Point Choose(int windowPixelWidth, int windowPixelHeight, int desktopWidth,
                                   int desktopHeight, float pixelDensity) noexcept;
};

}  // namespace Velvane::Desktop::Platform
