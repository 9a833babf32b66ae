#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace Velvane::Saving {

// Milliseconds of a clock that never goes back (time since boot), for retry times.
using MonotonicClock = std::function<std::int64_t()>;

inline std::int64_t SteadyMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace Velvane::Saving
