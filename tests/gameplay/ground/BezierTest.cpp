#include "gameplay/ground/Bezier.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/gameplay/ground/GroundTesting.h"

namespace Velvane::Gameplay {
namespace {

using Pelmora2D::Vector2;
using Testing::NumericArcLength;

// More parameters than any piece here is cut into.
constexpr std::size_t kNoBound = 1000;

struct PieceCase {
    std::string name;
    Vector2 start;
    Vector2 control;
    Vector2 end;
};

// Each kind of piece the closed form tells apart: A = B = 0 (a straight piece of evenly spaced
// points), A below the flatness limit but not B (nearly straight), a curve, and a piece that turns
// back on itself (the logarithm's argument reaches 0).
const std::vector<PieceCase> kPieces = {
    {"straight", {0, 0}, {1, 0}, {2, 0}},
    {"nearly_straight", {0, 0}, {1, 0}, {2.004f, 0}},
    {"curve", {0, 0}, {1, 2}, {3, 0}},
    {"corner", {-2, 3}, {2, 3}, {2, -1}},
    {"turns_back", {0, 0}, {1, 0}, {0, 0}},
};

class BezierPieceTest : public ::testing::TestWithParam<PieceCase> {};

TEST_P(BezierPieceTest, ArcLengthsMatchNumericIntegration) {
    const PieceCase& c = GetParam();
    const Bezier piece(c.start, c.control, c.end);
    for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.75f, 0.9f, 1.0f}) {
        SCOPED_TRACE(t);
        const double expected = NumericArcLength(c.start, c.control, c.end, t);
        EXPECT_NEAR(piece.GetSegmentLength(t), expected, 1e-4 + 1e-4 * expected);
    }
}

TEST_P(BezierPieceTest, ParametersLieAtEqualArcLengthsThatCoverThePiece) {
    const PieceCase& c = GetParam();
    Bezier piece(c.start, c.control, c.end);
    const float length = piece.Length();
    ASSERT_GT(length, 0.0f);
    const float step = length / 5;
    const std::vector<float> times = piece.GetTimesSequenceWithStepStartShift(step, step, kNoBound);
    // Arc lengths 0, step, ..., and the end when rounding lets the last one in.
    ASSERT_GE(times.size(), 5u);
    ASSERT_LE(times.size(), 6u);
    for (std::size_t k = 0; k < times.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(NumericArcLength(c.start, c.control, c.end, times[k]), static_cast<double>(k) * step, 2e-4);
    }
}

INSTANTIATE_TEST_SUITE_P(Pieces, BezierPieceTest, ::testing::ValuesIn(kPieces),
                         [](const auto& param) { return param.param.name; });

TEST(BezierTest, AStraightPieceOfEvenlySpacedPointsHasEvenlySpacedParameters) {
    Bezier piece({0, 0}, {1, 0}, {2, 0});
    EXPECT_FLOAT_EQ(piece.Length(), 2.0f);
    EXPECT_FLOAT_EQ(piece.GetSegmentLength(0.3f), 0.6f);
    const std::vector<float> times = piece.GetTimesSequenceWithStepStartShift(0.5f, 0.5f, kNoBound);
    const std::vector<float> expected{0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    ASSERT_EQ(times.size(), expected.size());
    for (std::size_t k = 0; k < times.size(); ++k) {
        EXPECT_FLOAT_EQ(times[k], expected[k]);
    }
}

TEST(BezierTest, TheStartShiftIsTakenModuloTheStepAndAShiftPastTheEndGivesNothing) {
    Bezier piece({0, 0}, {1, 0}, {2, 0});
    const std::vector<float> shifted = piece.GetTimesSequenceWithStepStartShift(0.5f, 1.2f, kNoBound);
    ASSERT_EQ(shifted.size(), 4u);
    EXPECT_NEAR(shifted[0], 0.1f, 1e-6f);
    const std::vector<float> negative = piece.GetTimesSequenceWithStepStartShift(-0.5f, -0.1f, kNoBound);
    ASSERT_EQ(negative.size(), 4u);
    EXPECT_NEAR(negative[0], 0.2f, 1e-6f);
    EXPECT_TRUE(piece.GetTimesSequenceWithStepStartShift(0.5f, 2.5f, kNoBound).empty());
}

// Two equal outline points make pieces that start or stop at their control point, where the speed
// is 0: the solver must not step off the piece there.
TEST(BezierTest, APieceThatStopsAtItsControlPointKeepsItsParametersOnThePiece) {
    for (const Bezier& shape : {Bezier({4.1f, 4}, {4.1f, 4}, {4.1f, 2}), Bezier({2.05f, 4}, {4.1f, 4}, {4.1f, 4})}) {
        Bezier piece = shape;
        const float step = piece.Length() / 4;
        const std::vector<float> times = piece.GetTimesSequenceWithStepStartShift(step, step, kNoBound);
        ASSERT_GE(times.size(), 4u);
        for (std::size_t k = 0; k < times.size(); ++k) {
            EXPECT_GE(times[k], 0.0f);
            EXPECT_LE(times[k], 1.0f);
            EXPECT_NEAR(NumericArcLength(piece.Start(), piece.Control(), piece.End(), times[k]),
                        static_cast<double>(k) * step, 2e-4);
        }
    }
}

// A step below the rounding of the distance summed along the piece leaves the sum where it is: the
// count ends the walk, whatever the step.
TEST(BezierTest, AtMostTheCountOfParametersComeWhateverTheStep) {
    Bezier piece({0, 0}, {1, 0}, {2, 0});
    struct Case {
        float step;
        std::size_t count;
        std::size_t expected;
    };
    const Case cases[] = {
        {0.5f, 3, 3},  // the count cuts a walk that would give 5
        {0.5f, 5, 5},  // the count is the walk's own length
        // Steps of 1e-9 m along 2 m: two thousand million of them, and a float sum that stops
        // growing long before; the count ends the walk.
        {1e-9f, 40, 40},
        {0.0f, 40, 0},  // no step at all: no distance to walk to
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        const std::vector<float> times = piece.GetTimesSequenceWithStepStartShift(c.step, c.step, c.count);
        ASSERT_EQ(times.size(), c.expected);
        for (float t : times) {
            EXPECT_GE(t, 0.0f);
            EXPECT_LE(t, 1.0f);
        }
    }
}

TEST(BezierTest, PointsFollowTheQuadraticCurve) {
    const Bezier piece({0, 0}, {1, 2}, {3, 0});
    const Vector2 middle = piece.GetPointByTime(0.5f);
    EXPECT_FLOAT_EQ(middle.X, 1.25f);
    EXPECT_FLOAT_EQ(middle.Y, 1.0f);
    EXPECT_EQ(piece.GetPointByTime(0), Vector2(0, 0));
    EXPECT_EQ(piece.GetPointByTime(1), Vector2(3, 0));
}

}  // namespace
}  // namespace Velvane::Gameplay
