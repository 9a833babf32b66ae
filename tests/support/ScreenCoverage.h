#pragma once

#include <cstddef>
#include <cstdint>

namespace Velvane::Testing {

// How much of a picture's first rows is near black: the share of their pixels whose colour channels
// are all below 8 of 255. The rows are rowBytes apart and hold pixelBytes bytes a pixel, the three
// colour channels first in any order (RGB, RGBA or BGRA); any further byte (alpha) is ignored.
double NearBlackShare(const std::uint8_t* pixels, int width, int rows, std::size_t rowBytes, int pixelBytes);

// The same for the upper half of a picture of the height.
inline double NearBlackShareOfUpperHalf(const std::uint8_t* pixels, int width, int height, std::size_t rowBytes,
                                        int pixelBytes) {
    return NearBlackShare(pixels, width, height / 2, rowBytes, pixelBytes);
}

}  // namespace Velvane::Testing
