#pragma once

#include <cstdint>

namespace Velvane::Gfx::detail {

// Nearest integer, halfway cases away from zero: what std::llround gives, without the library
// call. Defined for finite |x| < 2^63 (callers check their range first). The conversion truncates
// towards zero and both the truncated value and x minus it are exact in double precision, so the
// fraction's comparison with one half decides exactly as llround does; from 2^52 up every double
// is a whole number and the fraction is zero.
inline std::int64_t RoundHalfAway(double x) noexcept {
    const std::int64_t whole = static_cast<std::int64_t>(x);
    const double fraction = x - static_cast<double>(whole);
    return whole + (fraction >= 0.5) - (fraction <= -0.5);
}

// Smallest whole number not below x, as std::ceil gives it (without the library call, which
// builds for plain x86-64 make), except that results of zero are always +0. Defined for finite
// |x| < 2^52; the truncated value is exact there, and one above it when x had a fraction.
inline double CeilSmall(double x) noexcept {
    const double whole = static_cast<double>(static_cast<std::int64_t>(x));
    return whole + static_cast<double>(whole < x);
}

}  // namespace Velvane::Gfx::detail
