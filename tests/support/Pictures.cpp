/*
 * Builds test pictures from drawn canvases: Crop copies a rectangle pixel by pixel, skipping
 * whatever falls outside the canvas, and SideBySide lays several bitmaps left to right into one
 * strip for a single stored image.
 */
#include "tests/support/Pictures.h"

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
            // Columns and rows outside the canvas are skipped and keep the new bitmap's pixels;
            // e.g. left -2 with width 5 copies canvas columns 0 to 2 into x 2 to 4.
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
        // Width is the sum and height the tallest; e.g. pictures 10x4 and 6x8 make a 16x8 strip,
        // with rows 4 to 7 under the first picture left untouched.
        height = std::max(height, picture.Height());
    }
    Gfx::Bitmap strip(width, height);
    const Gfx::PixmapView out = strip.View();
    int left = 0;
    for (const Gfx::Bitmap& picture : pictures) {
        for (int y = 0; y < picture.Height(); ++y) {
            // Each source row is copied whole, RowBytes at a time, into the strip's row starting
            // at pixel column left.
            std::memcpy(out.Row(y) + left, picture.Pixels() + static_cast<std::size_t>(y) * picture.RowBytes(),
                        picture.RowBytes());
        }
        left += picture.Width();
    }
    return strip;
}

}  // namespace Velvane::Testing
