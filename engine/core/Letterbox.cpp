/*
 * Checks the three sizes, then fits the canvas into the window's pixels at the largest uniform
 * scale, centred.
 */
#include "engine/core/Letterbox.h"

#include <algorithm>

#include "engine/util/Exceptions.h"
#include "engine/util/VectorUtil.h"

namespace Pelmora2D {

namespace {

void CheckPositive(Vector2 size, const char* name) {
    // Written so that NaN fails too.
    if (!(size.X > 0) || !(size.Y > 0)) {
        throw ArgumentOutOfRangeException(name, VectorUtil::ToText(size), "Sizes must be positive.");
    }
}

}  // namespace

Letterbox::Letterbox(Vector2 logicalSize, Vector2 windowSize, Vector2 pixelSize) {
    CheckPositive(logicalSize, "logicalSize");
    CheckPositive(windowSize, "windowSize");
    CheckPositive(pixelSize, "pixelSize");
    LogicalSize = logicalSize;
    WindowSize = windowSize;
    PixelRatio = pixelSize / windowSize;
    // Example: a canvas of 800x600 in 1600x1000 pixels gives min(2, 1.667) = 1.667, so the scaled
    // canvas is 1333x1000 and Offset is (133, 0): the bars are at the sides.
    Scale = std::min(pixelSize.X / logicalSize.X, pixelSize.Y / logicalSize.Y);
    Offset = (pixelSize - logicalSize * Scale) / 2;
}

}  // namespace Pelmora2D
