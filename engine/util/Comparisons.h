#pragma once

namespace Pelmora2D::Comparisons {

// Sorts integers from high to low (the comparer returns -1 when a is the larger, 1 when it is the
// smaller, 0 on a tie) (listener priorities of
// the touch dispatch are sorted with it). The name's spelling is the established one.
constexpr int IntReverseComparizon(int a, int b) noexcept {
    return b < a ? -1 : a < b ? 1 : 0;
}

}  // namespace Pelmora2D::Comparisons
