#pragma once

#include <cstring>
#include <type_traits>

namespace Velvane::Gfx::detail {

// Equality of the stored bytes: floats compare bit for bit (0 and -0 differ, a NaN equals
// itself), which is what "draws the same pixels" needs. For types without padding.
template <class T>
bool SameBytes(const T& a, const T& b) noexcept {
    static_assert(std::is_trivially_copyable_v<T>);
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace Velvane::Gfx::detail
