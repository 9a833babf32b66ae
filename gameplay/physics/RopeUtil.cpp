/*
 * Cuts a rope length into the fewest equal parts no longer than the maximum part size, with a
 * floor on the count.
 */
#include "gameplay/physics/RopeUtil.h"

#include <algorithm>
#include <cmath>

#include "engine/util/Numbers.h"

namespace Velvane::Gameplay {

RopeMetrics RopeUtil::GetRopeMetricsByLengthMaxPartSizeMinParts(float length, float maxPartSize,
                                                                std::int32_t minParts) noexcept {
    float parts = length / maxPartSize;
    RopeMetrics metrics;
    // Example: length 10 and maxPartSize 3 give ceil(3.33) = 4 parts of 2.5 m; a minParts of 6
    // gives 6 parts of 1.67 m instead.
    metrics.PartCount =
        std::max(Pelmora2D::Numbers::TruncateToInt(std::ceil(static_cast<double>(parts))), minParts);
    metrics.PartLength = length / static_cast<float>(metrics.PartCount);
    return metrics;
}

}  // namespace Velvane::Gameplay
