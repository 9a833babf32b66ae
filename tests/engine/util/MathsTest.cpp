/*
 * Tests the Maths helpers and the extensions built on them. One process-wide Random generator,
 * replaced through Maths::SetRandom, feeds every random draw, so the fixture seeds it before each
 * test and reseeds it afterwards. The other tests pin the pure functions: the time-based seed,
 * StepTo, ModPositive, Round, SimplifyAngle, EaseInOut and the reversed integer comparison used
 * for sorting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/util/Comparisons.h"
#include "engine/util/Exceptions.h"
#include "engine/util/MathExtensions.h"
#include "engine/util/Maths.h"

namespace Pelmora2D {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Puts the shared generator on a fixed seed and back on a fresh one afterwards, so no test leaves
// another a half-used sequence.
class SharedRandomTest : public ::testing::Test {
protected:
    // Reseeding before and after makes every test in this fixture start from the seed-0 sequence,
    // whatever ran before it.
    void SetUp() override { Maths::SetRandom(Random(0)); }
    void TearDown() override { Maths::SetRandom(Random(0)); }
};

TEST_F(SharedRandomTest, ReplacingTheGeneratorRestartsTheSequenceForEveryone) {
    Maths::SetRandom(Random(42));
    // These are the first two raw values for seed 42, the same as in the Random tests, so
    // Maths::Random() is the replaced generator and not a copy of it.
    EXPECT_EQ(Maths::Random().Next(), 1434747710);
    EXPECT_EQ(Maths::Random().Next(), 302596119);
    Maths::SetRandom(Random(42));
    EXPECT_EQ(Maths::Random().Next(), 1434747710);
}

TEST_F(SharedRandomTest, RandomItemDrawsAnIndexFromTheSharedGenerator) {
    std::vector<int> items(100);
    for (int i = 0; i < 100; ++i) {
        items[static_cast<std::size_t>(i)] = i * 10;
    }
    // Seed 0 gives Next(100) = 72, 81, 76.
    EXPECT_EQ(MathExtensions::RandomItem(items), 720);
    // The second draw continues the same shared sequence: index 81.
    EXPECT_EQ(MathExtensions::RandomItem(items), 810);
    const std::array<int, 1> one{5};
    // Next(1) can only give 0, so a one-element array always yields its only item.
    EXPECT_EQ(MathExtensions::RandomItem(one), 5);
    // RandomItem returns a reference, so the assignment writes into the vector, and exactly one
    // element changes.
    MathExtensions::RandomItem(items) = -1;  // a reference into the array
    EXPECT_EQ(std::count(items.begin(), items.end(), -1), 1);
}

TEST_F(SharedRandomTest, RandomItemOfAnEmptyArrayFailsAfterDrawing) {
    std::vector<int> empty;
    // The index is drawn first and the empty array is only rejected after that.
    EXPECT_THROW(MathExtensions::RandomItem(empty), IndexOutOfRangeException);
    Random reference(0);
    // Skipping one value in the reference proves that the failed call took exactly one draw from
    // the shared generator.
    reference.Next();
    EXPECT_EQ(Maths::Random().Next(), reference.Next());
}

TEST(MathsTest, SeedFromTimeTakesTheLowBitsOfLocalTicks) {
    LocalTime epoch{std::chrono::system_clock::time_point{}, std::chrono::seconds(0)};
    EXPECT_EQ(epoch.Ticks(), 621355968000000000);
    // The seed is the low 32 bits of the tick count read as a signed value, which is negative
    // here.
    EXPECT_EQ(Maths::SeedFromTime(epoch), -139100160);
    LocalTime eastOfUtc{std::chrono::system_clock::time_point{}, std::chrono::hours(1)};
    // A one-hour offset adds 36000000000 ticks before the bits are cut, so the seed changes with
    // the local offset.
    EXPECT_EQ(Maths::SeedFromTime(eastOfUtc), 1501161472);
}

TEST(MathsTest, StepToReachesTheTargetWhenTheStepCoversIt) {
    struct Case {
        float value, target, step, expected;
    } cases[] = {
        {0, 10, 3, 3}, {9, 10, 3, 10}, {10, 0, 3, 7}, {5, 5, 0, 5}, {-1, -4, 3, -4}, {0, 0.5f, 0.25f, 0.25f},
    };
    // A step that would pass the target stops on it (9 to 10 by 3), steps work downwards too (10
    // to 7), and a zero step on an equal value stays put.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " -> " << c.target << " by " << c.step);
        EXPECT_EQ(Maths::StepTo(c.value, c.target, c.step), c.expected);
    }
    // A NaN value fails with ArithmeticException, as Sign does on NaN.
    EXPECT_THROW(Maths::StepTo(std::nanf(""), 1, 1), ArithmeticException);
    EXPECT_THROW(Maths::Sign(std::nanf("")), ArithmeticException);
}

TEST(MathsTest, ModPositiveRoundAndSimplifyAngle) {
    // The result always falls in [0, m): -1 becomes 359, and an exact multiple such as -720
    // becomes 0.
    EXPECT_EQ(Maths::ModPositive(-1, 360), 359);
    EXPECT_EQ(Maths::ModPositive(725, 360), 5);
    EXPECT_EQ(Maths::ModPositive(-720, 360), 0);
    EXPECT_EQ(Maths::ModPositive(-0.5f, 2), 1.5f);

    struct Case {
        float value, step, expected;
    } rounds[] = {{7, 5, 5}, {7.5f, 5, 10}, {-3, 5, -5}, {-2.5f, 5, 0}, {10, 5, 10}, {0.26f, 0.5f, 0.5f}};
    // Rounding is to the nearest multiple of step, and halves go upward: 7.5/5 = 1.5 gives 10, and
    // -2.5/5 = -0.5 gives 0, not -5.
    for (const auto& c : rounds) {
        SCOPED_TRACE(testing::Message() << c.value << " by " << c.step);
        EXPECT_EQ(Maths::Round(c.value, c.step), c.expected);
    }

    EXPECT_FLOAT_EQ(Maths::SimplifyAngle(-kPi / 2, 0, 2 * kPi), 3 * kPi / 2);
    // The range starts at the second argument and is as wide as the third, here [-180, 180), so
    // 370 loses one turn and becomes 10.
    EXPECT_EQ(Maths::SimplifyAngle(370, -180, 360), 10);
    // The angle alone goes into [0, 2 pi).
    EXPECT_FLOAT_EQ(Maths::SimplifyAngle(-kPi / 2), 3 * kPi / 2);
    EXPECT_FLOAT_EQ(Maths::SimplifyAngle(5 * kPi), kPi);
    EXPECT_EQ(Maths::SimplifyAngle(0.0f), 0.0f);
    EXPECT_EQ(Maths::SimplifyAngle(-190, -180, 360), 170);
    EXPECT_EQ(Maths::SimplifyAngle(-180, -180, 360), -180);  // the start is inside, the end is not
    // 180 equals the excluded end of [-180, 180) and wraps to the start.
    EXPECT_EQ(Maths::SimplifyAngle(180, -180, 360), -180);
    // The range here is [-pi/2, 3pi/2), so 100 rad must land inside it after many whole turns are
    // removed.
    float wrapped = Maths::SimplifyAngle(100.0f, -kPi / 2, 2 * kPi);
    EXPECT_GE(wrapped, -kPi / 2);
    EXPECT_LT(wrapped, 3 * kPi / 2);
}

TEST(MathsTest, EaseInOutHitsItsEndsExactly) {
    for (float change : {1.0f, 7.0f, -3.5f, 1000.0f}) {
        SCOPED_TRACE(change);
        // The first argument is progress from 0 to 1 and the second is the total change; both ends
        // must be exact and the midpoint must be half the change.
        EXPECT_EQ(Maths::EaseInOut(0, change), 0.0f);
        EXPECT_EQ(Maths::EaseInOut(1, change), change);
        EXPECT_FLOAT_EQ(Maths::EaseInOut(0.5f, change), change / 2);
    }
    EXPECT_LT(Maths::EaseInOut(0.25f, 1), 0.25f);  // slow start
}

TEST(ComparisonsTest, IntReverseComparizonSortsDescending) {
    // A larger first value sorts first, so (2, 1) gives -1.
    EXPECT_EQ(Comparisons::IntReverseComparizon(2, 1), -1);
    EXPECT_EQ(Comparisons::IntReverseComparizon(1, 2), 1);
    // The extreme pair must still report 1, which the sign of a wrapped 32-bit difference would
    // not.
    EXPECT_EQ(Comparisons::IntReverseComparizon(-2147483647 - 1, 2147483647), 1);
    EXPECT_EQ(Comparisons::IntReverseComparizon(4, 4), 0);
    std::vector<int> values{1, 3, 2};
    std::sort(values.begin(), values.end(),
              [](int a, int b) { return Comparisons::IntReverseComparizon(a, b) < 0; });
    EXPECT_EQ(values, (std::vector<int>{3, 2, 1}));
}

}  // namespace
}  // namespace Pelmora2D
