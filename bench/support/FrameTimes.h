#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Velvane::Bench {

// The value below which the fraction (0 to 1) of the frame times lies, the nearest one measured;
// 0 for none.
inline double Percentile(std::vector<double> times, double fraction) {
    if (times.empty()) {
        return 0.0;
    }
    std::sort(times.begin(), times.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(times.size() - 1) + 0.5);
    return times[std::min(index, times.size() - 1)];
}

}  // namespace Velvane::Bench
