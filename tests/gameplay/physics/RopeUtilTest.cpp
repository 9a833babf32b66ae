/*
 * Checks that a rope is cut into the fewest equal parts no longer than the maximum and never fewer
 * than the minimum, e.g. 3.3 / 1.6 rounds up to 3 parts of 1.1.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "gameplay/physics/RopeUtil.h"

namespace Velvane::Gameplay {
namespace {

// Three inputs, then the part count and part length they must give.
struct RopeCase {
    float Length;
    float MaxPartSize;
    std::int32_t MinParts;
    std::int32_t PartCount;
    float PartLength;
};

TEST(RopeUtilTest, CutsARopeIntoTheFewestPartsNoLongerThanTheMaximum) {
    const RopeCase cases[] = {
        {1.0f, 0.3f, 3, 4, 0.25f},
        {0.5f, 1.6f, 3, 3, 0.16666667f},
        {3.2f, 1.6f, 1, 2, 1.6f},
        {3.3f, 1.6f, 1, 3, 1.1f},
        // A quotient past 32 bits saturates.
        {1.0e30f, 1.0f, 1, std::numeric_limits<std::int32_t>::max(), 1.0e30f / 2147483647.0f},
    };
    for (const RopeCase& c : cases) {
        SCOPED_TRACE(c.Length);
        RopeMetrics metrics =
            RopeUtil::GetRopeMetricsByLengthMaxPartSizeMinParts(c.Length, c.MaxPartSize, c.MinParts);
        EXPECT_EQ(metrics.PartCount, c.PartCount);
        // Exact float equality, so each expected length is the float quotient, e.g. 1.0 / 4 =
        // 0.25.
        EXPECT_EQ(metrics.PartLength, c.PartLength);
    }
}

}  // namespace
}  // namespace Velvane::Gameplay
