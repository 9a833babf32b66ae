#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <ranges>

#include "engine/util/Exceptions.h"
#include "engine/util/Maths.h"

namespace Pelmora2D::MathExtensions {

// The element at Maths::Random().Next(size). The sample is drawn before the size is checked, so an
// empty array still advances the shared sequence, then fails with an IndexOutOfRangeException.
template <std::ranges::random_access_range R>
requires std::ranges::sized_range<R> std::ranges::range_reference_t<R> RandomItem(R& items) {
    auto size = static_cast<std::size_t>(std::ranges::size(items));
    constexpr auto kMax = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
    auto index =
        static_cast<std::size_t>(Maths::Random().Next(static_cast<std::int32_t>(size < kMax ? size : kMax)));
    if (index >= size) {
        throw IndexOutOfRangeException("Index was outside the bounds of the array.");
    }
    return std::ranges::begin(items)[static_cast<std::ranges::range_difference_t<R>>(index)];
}

}  // namespace Pelmora2D::MathExtensions
