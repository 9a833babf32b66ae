/*
 * Pins the screen constants; the expected design size is the second reference size divided by the
 * scale, 800/0.75 = 3200/3 by 480/0.75 = 640, and the centre is half of it.
 */
#include <gtest/gtest.h>

#include "content/config/ScreenConstants.h"

namespace Velvane::Content {
namespace {

TEST(ScreenConstantsTest, TheDesignScreenFollowsFromTheReferenceSizes) {
    EXPECT_EQ(ScreenConstants::OsSizes::First, Pelmora2D::Vector2(960, 640));
    EXPECT_EQ(ScreenConstants::OsSizes::Second, Pelmora2D::Vector2(800, 480));
    EXPECT_EQ(ScreenConstants::Scales::Scale, 0.75f);
    EXPECT_EQ(ScreenConstants::ScreenSize, Pelmora2D::Vector2(1066.6666f, 640));
    EXPECT_EQ(ScreenConstants::ScreenSize.X, 3200.0f / 3.0f);
    EXPECT_EQ(ScreenConstants::ScreenCenter, Pelmora2D::Vector2(533.3333f, 320));
}

}  // namespace
}  // namespace Velvane::Content
