#pragma once

#include <cstdint>

#include "gameplay/physics/RopeMetrics.h"

namespace Velvane::Gameplay {

class RopeUtil {
public:
    RopeUtil() = delete;

    // The fewest equal parts no longer than maxPartSize, but at least minParts; a count that does
    // not fit 32 bits saturates.
    static RopeMetrics GetRopeMetricsByLengthMaxPartSizeMinParts(float length, float maxPartSize,
                                                                 std::int32_t minParts) noexcept;
};

}  // namespace Velvane::Gameplay
