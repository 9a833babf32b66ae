/*
 * Checks that RoundHalfAway matches std::llround and CeilSmall matches std::ceil, first on
 * hand-picked edge values and then on many pseudo-random values. The edge values include exact
 * halves, the double just below 0.5, values near 2^52 and 2^53 where doubles stop holding
 * fractions, and tiny magnitudes. The fixed seeds make any failure reproduce.
 */
#include "canvas/detail/Round.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

namespace Velvane::Gfx::detail {
namespace {

TEST(RoundHalfAwayTest, MatchesLibraryRoundingOnEdgeValues) {
    const double cases[] = {0.0,
                            -0.0,
                            0.5,
                            -0.5,
                            1.5,
                            -1.5,
                            2.5,
                            -2.5,
                            0.49999999999999994,
                            -0.49999999999999994,
                            std::nextafter(0.5, 1.0),
                            std::nextafter(-0.5, -1.0),
                            4503599627370495.5,   // 2^52 - 0.5
                            -4503599627370495.5,
                            4503599627370497.0,   // 2^52 + 1
                            9007199254740993.0,   // rounds to 2^53 + 2 as a double
                            -4611686018427387904.0,  // -2^62
                            1e-300,
                            -1e-300};
    for (double x : cases) {
        SCOPED_TRACE(x);
        // llround rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3, while
        // 0.49999999999999994 must give 0 even though adding 0.5 to it rounds to exactly 1.0.
        EXPECT_EQ(RoundHalfAway(x), std::llround(x));
    }
}

TEST(RoundHalfAwayTest, MatchesLibraryRoundingOnFixedPointScales) {
    // The callers round coordinates times 2^24; halves and near-halves at that scale.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> coordinate(-70000000.0, 70000000.0);
    for (int i = 0; i < 100000; ++i) {
        // Scaling by 2^24 keeps magnitudes below about 1.2e15, under 2^52, so fractional parts
        // still exist.
        const double x = coordinate(random) * 16777216.0;
        const double half = std::floor(coordinate(random)) + 0.5;
        // Each exact half is tested with its neighbours one ulp toward and away from zero, where
        // the rounding direction flips.
        for (double v : {x, half, std::nextafter(half, 0.0), std::nextafter(half, 1e300)}) {
            // ASSERT stops at the first mismatch instead of reporting thousands.
            ASSERT_EQ(RoundHalfAway(v), std::llround(v)) << v;
        }
    }
}

TEST(CeilSmallTest, MatchesLibraryCeiling) {
    const double cases[] = {0.0,  -0.0, 0.5, -0.5, 1.0, -1.0, 1.5, -1.5, 1e-300, -1e-300, std::nextafter(1.0, 2.0),
                            std::nextafter(-1.0, -2.0), 4503599627370495.5, -4503599627370495.5, 2147483647.5};
    for (double x : cases) {
        SCOPED_TRACE(x);
        EXPECT_EQ(CeilSmall(x), std::ceil(x));  // +0 and -0 compare equal
    }
    std::mt19937_64 random(3);
    std::uniform_real_distribution<double> coordinate(-70000000.0, 70000000.0);
    for (int i = 0; i < 100000; ++i) {
        const double x = coordinate(random);
        const double whole = std::floor(x);
        // ceil changes value exactly at whole numbers, so each whole number is tested along with
        // the doubles one ulp to either side of it.
        for (double v : {x, whole, std::nextafter(whole, 0.0), std::nextafter(whole, 1e300)}) {
            ASSERT_EQ(CeilSmall(v), std::ceil(v)) << v;
        }
    }
}

}  // namespace
}  // namespace Velvane::Gfx::detail
