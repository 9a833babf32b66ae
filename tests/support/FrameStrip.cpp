/*
 * Compares two bitmaps exactly: sizes first, then every pixel is visited and counted so the
 * failure message says how many of the total differ instead of stopping at the first mismatch.
 */
#include "tests/support/FrameStrip.h"

namespace Velvane::Testing {

::testing::AssertionResult SamePicture(const Gfx::Bitmap& expected, const Gfx::Bitmap& actual) {
    if (expected.Width() != actual.Width() || expected.Height() != actual.Height()) {
        // Different sizes fail before the pixel loop, which indexes both bitmaps by the actual
        // size.
        return ::testing::AssertionFailure() << "size " << actual.Width() << "x" << actual.Height()
                                             << ", expected " << expected.Width() << "x" << expected.Height();
    }
    int differing = 0;
    for (int y = 0; y < actual.Height(); ++y) {
        for (int x = 0; x < actual.Width(); ++x) {
            // Whole pixel values are compared with no tolerance, so a difference of one in any
            // channel counts.
            differing += expected.PixelAt(x, y) != actual.PixelAt(x, y) ? 1 : 0;
        }
    }
    if (differing > 0) {
        return ::testing::AssertionFailure() << differing << " of " << actual.Width() * actual.Height()
                                             << " pixels differ";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace Velvane::Testing
