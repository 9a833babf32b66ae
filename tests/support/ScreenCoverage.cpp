/*
 * Measures what share of a picture's first rows is near black, counting pixels whose first three
 * bytes are all below kNearBlack.
 */
#include "tests/support/ScreenCoverage.h"

namespace Velvane::Testing {

namespace {

constexpr std::uint8_t kNearBlack = 8;

}  // namespace

double NearBlackShare(const std::uint8_t* pixels, int width, int rows, std::size_t rowBytes, int pixelBytes) {
    // With no pixels the result is 0 instead of a division by zero.
    if (width <= 0 || rows <= 0) {
        return 0;
    }
    std::size_t dark = 0;
    for (int y = 0; y < rows; ++y) {
        const std::uint8_t* row = pixels + static_cast<std::size_t>(y) * rowBytes;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* pixel = row + static_cast<std::size_t>(x) * static_cast<std::size_t>(pixelBytes);
            dark += pixel[0] < kNearBlack && pixel[1] < kNearBlack && pixel[2] < kNearBlack ? 1 : 0;
        }
    }
    // For example, a 4 by 2 area with 2 dark pixels gives 2 / 8 = 0.25.
    return static_cast<double>(dark) / (static_cast<double>(width) * rows);
}

}  // namespace Velvane::Testing
