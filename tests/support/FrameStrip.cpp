#include "tests/support/FrameStrip.h"

#include <algorithm>
#include <cstring>

namespace Velvane::Testing {

Gfx::Bitmap Crop(const Gfx::PixmapView& canvas, int left, int top, int width, int height) {
    Gfx::Bitmap picture(width, height);
    const Gfx::PixmapView out = picture.View();
    for (int y = 0; y < height; ++y) {
        const int row = top + y;
        if (row < 0 || row >= canvas.height) {
            continue;
        }
        for (int x = 0; x < width; ++x) {
            const int column = left + x;
            if (column >= 0 && column < canvas.width) {
                out.Row(y)[x] = canvas.Row(row)[column];
            }
        }
    }
    return picture;
}

Gfx::Bitmap SideBySide(const std::vector<Gfx::Bitmap>& pictures) {
    int width = 0;
    int height = 0;
    for (const Gfx::Bitmap& picture : pictures) {
        width += picture.Width();
        height = std::max(height, picture.Height());
    }
    Gfx::Bitmap strip(width, height);
    const Gfx::PixmapView out = strip.View();
    int left = 0;
    for (const Gfx::Bitmap& picture : pictures) {
        for (int y = 0; y < picture.Height(); ++y) {
            std::memcpy(out.Row(y) + left, picture.Pixels() + static_cast<std::size_t>(y) * picture.RowBytes(),
                        picture.RowBytes());
        }
        left += picture.Width();
    }
    return strip;
}

::testing::AssertionResult SamePicture(const Gfx::Bitmap& expected, const Gfx::Bitmap& actual) {
    if (expected.Width() != actual.Width() || expected.Height() != actual.Height()) {
        return ::testing::AssertionFailure() << "size " << actual.Width() << "x" << actual.Height()
                                             << ", expected " << expected.Width() << "x" << expected.Height();
    }
    int differing = 0;
    for (int y = 0; y < actual.Height(); ++y) {
        for (int x = 0; x < actual.Width(); ++x) {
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
