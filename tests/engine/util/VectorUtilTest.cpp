/*
 * Tests 2D vector helpers: points across a direction, angles, rotation, polar vectors and
 * projection. It also checks random points drawn from the shared Maths generator, the two StepTo
 * versions, which differ only at exactly the remaining distance, the Abs and Signs extensions, and
 * the conversions, equality and hashing of Point and Rectangle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <unordered_set>

#include "engine/util/Exceptions.h"
#include "engine/util/Maths.h"
#include "engine/util/Point.h"
#include "engine/util/Rectangle.h"
#include "engine/util/RectangleFloat.h"
#include "engine/util/VectorExtensions.h"
#include "engine/util/VectorUtil.h"

namespace Pelmora2D {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Each component is checked on its own against the same tolerance.
void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.X, expected.X, tolerance);
    EXPECT_NEAR(actual.Y, expected.Y, tolerance);
}

TEST(VectorUtilTest, OrthoPointsLieAcrossTheDirectionInOrder) {
    // Direction (2,0) becomes (1,0), and half the length, 2, is taken across it: the first point
    // is the turn to the left, (1,1)+(0,2), and the second the turn to the right.
    auto points = VectorUtil::GetOrthoPoints({1, 1}, {2, 0}, 4);
    EXPECT_EQ(points[0], Vector2(1, 3));
    EXPECT_EQ(points[1], Vector2(1, -1));
    auto diagonal = VectorUtil::GetOrthoPoints({0, 0}, {1, 1}, 2);
    // Half the length is 1, so the left point lies one unit from the origin at 45 degrees past the
    // y axis.
    ExpectNear(diagonal[0], {-std::sqrt(0.5f), std::sqrt(0.5f)});
    EXPECT_EQ(diagonal[1], -diagonal[0]);
}

TEST(VectorUtilTest, AnglesRotationAndPolarVectors) {
    // The angle is measured from the positive x axis toward positive y.
    EXPECT_FLOAT_EQ(VectorUtil::Atan2({0, 1}), kPi / 2);
    EXPECT_FLOAT_EQ(VectorUtil::Atan2({-1, 0}), kPi);
    EXPECT_EQ(VectorExtensions::Atan2({1, -1}), VectorUtil::Atan2({1, -1}));
    ExpectNear(VectorUtil::Rotate({1, 0}, kPi / 2), {0, 1});
    ExpectNear(VectorUtil::Rotate({2, 1}, kPi), {-2, -1});
    // The arguments are length, then angle.
    EXPECT_EQ(VectorUtil::ToVector(2, 0), Vector2(2, 0));
    ExpectNear(VectorUtil::ToVector(2, -kPi / 2), {0, -2});
}

TEST(VectorUtilTest, ProjectionOntoATinyVectorIsZero) {
    // A direction this short, as well as the zero vector, yields zero instead of being divided by.
    EXPECT_EQ(VectorUtil::VectorProjection({3, 4}, {0.001f, 0}), Vector2(0, 0));
    EXPECT_EQ(VectorUtil::VectorProjection({3, 4}, {0, 0}), Vector2(0, 0));
    // Onto (2,0) only the x part of (3,4) remains.
    EXPECT_EQ(VectorUtil::VectorProjection({3, 4}, {2, 0}), Vector2(3, 0));
    ExpectNear(VectorUtil::VectorProjection({1, 0}, {1, 1}), {0.5f, 0.5f});
}

TEST(VectorUtilTest, RandomPointDrawsXFirst) {
    Maths::SetRandom(Random(9));
    Random reference(9);
    // The reference copies the generator's sequence: X comes from the first double and Y from the
    // second.
    double first = reference.NextDouble();
    double second = reference.NextDouble();
    Vector2 p = VectorUtil::Random({0, 0}, {1, 1});
    EXPECT_EQ(p.X, static_cast<float>(first));
    EXPECT_EQ(p.Y, static_cast<float>(second));
    // The corners may be given in either order, and the result still lies between them on each
    // axis.
    Vector2 q = VectorUtil::Random({10, -5}, {20, -15});  // corners in any order
    EXPECT_GE(q.X, 10);
    EXPECT_LE(q.X, 20);
    EXPECT_LE(q.Y, -5);
    EXPECT_GE(q.Y, -15);
    // Resets the shared generator to seed 0 for later tests.
    Maths::SetRandom(Random(0));
}

TEST(VectorUtilTest, TheTwoStepTosDifferOnlyAtExactDistance) {
    const Vector2 from(0, 0);
    const Vector2 to(3, 4);
    // Short of the target both move the same way.
    ExpectNear(VectorUtil::StepTo(from, to, 1), {0.6f, 0.8f});
    ExpectNear(VectorExtensions::StepTo(from, to, 1), {0.6f, 0.8f});
    // Beyond it both return the target itself.
    EXPECT_EQ(VectorUtil::StepTo(from, to, 5.5f), to);
    EXPECT_EQ(VectorExtensions::StepTo(from, to, 5.5f), to);
    // Exactly the distance: one lands by trigonometry, the other returns the target.
    ExpectNear(VectorUtil::StepTo(from, to, 5), to, 1e-5f);
    EXPECT_EQ(VectorExtensions::StepTo(from, to, 5), to);
    // Already there.
    EXPECT_EQ(VectorExtensions::StepTo(to, to, 0), to);
    // A point already on the target stays there even with a negative step.
    EXPECT_EQ(VectorExtensions::StepTo(to, to, -1), to);
    EXPECT_EQ(VectorUtil::StepTo(to, to, 1), to);
}

TEST(VectorExtensionsTest, SizeAbsAndSigns) {
    EXPECT_EQ(VectorExtensions::Size(Rectangle{1, 2, 30, 40}), Vector2(30, 40));
    // Abs turns -0 into +0 as well as making values positive.
    Vector2 a = VectorExtensions::Abs({-0.0f, -3});
    EXPECT_FALSE(std::signbit(a.X));
    EXPECT_EQ(a, Vector2(0, 3));
    struct Case {
        Vector2 in, out;
    } cases[] = {{{-2, 0}, {-1, 0}}, {{0.001f, -1e-30f}, {1, -1}}, {{-0.0f, 5}, {0, 1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.X << "," << c.in.Y);
        // Any nonzero value, however small, gives ±1, while -0 counts as zero.
        EXPECT_EQ(VectorExtensions::Signs(c.in), c.out);
    }
    // A NaN component fails instead of producing a sign.
    EXPECT_THROW(VectorExtensions::Signs({1, std::nanf("")}), ArithmeticException);
}

TEST(GeometryTest, PointsAndRectangles) {
    EXPECT_EQ((Point{-3, 7}).ToVector2(), Vector2(-3, 7));
    RectangleFloat r(Rectangle{1, -2, 30, 40});
    EXPECT_EQ(r, RectangleFloat(1, -2, 30, 40));
    // Scaling multiplies all four fields, position as well as size.
    EXPECT_EQ(r * 0.5f, RectangleFloat(0.5f, -1, 15, 20));
    // Equal rectangles hash alike, so the duplicate collapses and two entries remain.
    std::unordered_set<Rectangle> set{{1, 2, 3, 4}, {1, 2, 3, 4}, {4, 3, 2, 1}};
    EXPECT_EQ(set.size(), 2u);
    EXPECT_NE((Rectangle{1, 2, 3, 4}), (Rectangle{1, 2, 3, 5}));
}

}  // namespace
}  // namespace Pelmora2D
