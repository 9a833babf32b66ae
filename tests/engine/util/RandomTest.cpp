/*
 * Pins Random's output bit for bit against tables of known sequences. Each seed is checked for raw
 * Next values, Next(100) values, the first NextDouble and the value after 1000 discarded draws.
 * Further tests check that equal seeds repeat, that a copy carries the state on, and that the
 * bounds hold for Next and NextDouble. Only a negative maximum throws, and then nothing is drawn.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "engine/util/Exceptions.h"
#include "engine/util/Random.h"

namespace Pelmora2D {
namespace {

// Sequences worked out separately from the generator's published steps, with 32-bit wrap-around
// where seeding takes differences with a negative table entry (large seeds).
struct SeedCase {
    std::int32_t seed;
    std::array<std::int32_t, 5> samples;
    // The first five Next(100) results from a fresh generator, not continued from samples.
    std::array<std::int32_t, 5> below100;
    double firstDouble;
    // The 1001st raw value, after 1000 calls to Next are discarded.
    std::int32_t sample1001;
};

// The most negative seed shares most early values with seed 0 but differs in the third sample and
// the 1001st, so it is not simply read as seed 0.
constexpr SeedCase kSeeds[] = {
    {0,
     {1559595546, 1755192844, 1649316166, 1198642031, 442452829},
     {72, 81, 76, 55, 20},
     0.7262432699679598,
     39485280},
    {1,
     {534011718, 237820880, 1002897798, 1657007234, 1412011072},
     {24, 11, 46, 77, 65},
     0.24866858415709278,
     1623059226},
    {42,
     {1434747710, 302596119, 269548474, 1122627734, 361709742},
     {66, 14, 12, 52, 16},
     0.6681064659115423,
     2125081602},
    {-7,
     {822959691, 1871007331, 1419354884, 112231158, 786909589},
     {38, 87, 66, 5, 36},
     0.38322046929189024,
     387084667},
    {-2147483647 - 1,
     {1559595546, 1755192844, 1649316172, 1198642031, 442452829},
     {72, 81, 76, 55, 20},
     0.7262432699679598,
     25075516},
};

TEST(RandomTest, SequencesOfFixedSeedsAreBitExact) {
    for (const auto& c : kSeeds) {
        SCOPED_TRACE(c.seed);
        // Each kind of draw starts from its own fresh generator so the expected sequences do not
        // interleave.
        Random raw(c.seed);
        for (std::int32_t expected : c.samples) {
            EXPECT_EQ(raw.Next(), expected);
        }
        Random bounded(c.seed);
        for (std::int32_t expected : c.below100) {
            EXPECT_EQ(bounded.Next(100), expected);
        }
        Random doubles(c.seed);
        EXPECT_EQ(doubles.NextDouble(), c.firstDouble);
        Random far(c.seed);
        for (int i = 0; i < 1000; ++i) {
            far.Next();
        }
        EXPECT_EQ(far.Next(), c.sample1001);
    }
}

TEST(RandomTest, SameSeedRepeatsAndACopyContinuesTheSequence) {
    Random a(12345);
    Random b(12345);
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(a.Next(), b.Next());
    }
    // The copy takes over a's current state, so from here both give the same values.
    Random copy = a;
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(a.NextDouble(), copy.NextDouble());
    }
}

TEST(RandomTest, BoundsOfNext) {
    Random r(7);
    for (int i = 0; i < 1000; ++i) {
        // Next(1) and Next(0) can only give 0, and Next(max) stays below max even at the largest
        // int32 value.
        ASSERT_EQ(r.Next(1), 0);
        ASSERT_EQ(r.Next(0), 0);
        std::int32_t v = r.Next(2147483647);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 2147483647);
        double d = r.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
    }
}

TEST(RandomTest, NextZeroDrawsButANegativeMaximumFailsWithoutDrawing) {
    Random r(3);
    Random reference(3);
    EXPECT_EQ(r.Next(0), 0);
    // Next(0) still takes a value from the sequence, so the reference makes one draw as well.
    reference.Next();
    EXPECT_THROW(r.Next(-1), ArgumentOutOfRangeException);
    EXPECT_THROW(r.Next(-2147483647 - 1), ArgumentOutOfRangeException);
    // The two rejected calls took nothing, so r and the reference are still in step.
    EXPECT_EQ(r.Next(), reference.Next());
}

}  // namespace
}  // namespace Pelmora2D
