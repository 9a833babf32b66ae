/*
 * Picks the fixed canvas size. The window's pixel size is used when the caller passes two positive
 * sides; otherwise the desktop mode is scaled by its pixel density.
 */
#include "desktop/platform/window/CanvasSize.h"

#include "engine/util/Numbers.h"

namespace Velvane::Desktop::Platform {

Pelmora2D::Point CanvasSize::Choose(int windowPixelWidth, int windowPixelHeight, int desktopWidth,
                                    int desktopHeight, float pixelDensity) noexcept {
    if (windowPixelWidth > 0 && windowPixelHeight > 0) {
        return {windowPixelWidth, windowPixelHeight};
    }
    // Single precision, as the mode's density is.
    float width = static_cast<float>(desktopWidth) * pixelDensity;
    float height = static_cast<float>(desktopHeight) * pixelDensity;
    // Example: a 1366 by 768 mode at density 1.25 gives 1707.5 by 960, which rounds to 1708 by
    // 960.
    return {Pelmora2D::Numbers::RoundHalfEvenToInt(width), Pelmora2D::Numbers::RoundHalfEvenToInt(height)};
}

}  // namespace Velvane::Desktop::Platform
