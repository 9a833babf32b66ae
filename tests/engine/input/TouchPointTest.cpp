/*
 * Checks that touch points are equal only when id and position both match, and checks their exact
 * text form.
 */
#include "engine/input/TouchPoint.h"

#include <gtest/gtest.h>

namespace Pelmora2D::Input {
namespace {

TEST(TouchPointTest, ValueEqualityAndTextForm) {
    TouchPoint point{3, {10, 20.5f}};
    EXPECT_EQ(point, (TouchPoint{3, {10, 20.5f}}));
    EXPECT_NE(point, (TouchPoint{4, {10, 20.5f}}));
    EXPECT_NE(point, (TouchPoint{3, {10, 20}}));
    EXPECT_EQ(point.ToString(), "TouchPoint { Id = 3, Position = <10, 20.5> }");
    // Negative and very large values fix the number format, such as the uppercase exponent.
    EXPECT_EQ((TouchPoint{-1, {-0.1f, 1e20f}}).ToString(),
              "TouchPoint { Id = -1, Position = <-0.1, 1E+20> }");
}

}  // namespace
}  // namespace Pelmora2D::Input
