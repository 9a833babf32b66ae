#pragma once

namespace Pelmora2D::Comparisons {

// Descending order of integers: -1 when b < a, 1 when a < b, 0 when equal (listener priorities of
// the touch dispatch are sorted with it). The name's spelling is the established one.
constexpr int IntReverseComparizon(int a, int b) noexcept {
    return b < a ? -1 : a < b ? 1 : 0;
}

}  // namespace Pelmora2D::Comparisons
