/*
 * Builds 4x5 matrix colour filters by copying the 20 row-major coefficients into the filter's own
 * array.
 */
#include "canvas/ColorFilter.h"

#include <algorithm>

namespace Velvane::Gfx {

ColorFilter::ColorFilter(std::span<const float, 20> rowMajor) {
    std::copy(rowMajor.begin(), rowMajor.end(), values_.begin());
}

std::shared_ptr<const ColorFilter> ColorFilter::MakeMatrix(std::span<const float, 20> rowMajor) {
    return std::shared_ptr<const ColorFilter>(new ColorFilter(rowMajor));
}

}  // namespace Velvane::Gfx
