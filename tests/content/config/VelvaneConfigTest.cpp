/*
 * Checks that the config's static aspect ratio and root size start empty, hold what is set, and
 * place the back button from the root size.
 */
#include <gtest/gtest.h>

#include "content/config/ScreenConstants.h"
#include "content/config/VelvaneConfig.h"

namespace Velvane::Content {
namespace {

TEST(VelvaneConfigTest, StartsEmptyAndHoldsWhatTheApplicationSets) {
    EXPECT_EQ(VelvaneConfig::AspectRatio(), (Content::AspectRatio{"", 0}));
    EXPECT_EQ(VelvaneConfig::RootSize(), Pelmora2D::Vector2(0, 0));

    VelvaneConfig::SetAspectRatio(AspectRatio::Widest());
    VelvaneConfig::SetRootSize(ScreenConstants::ScreenSize);
    EXPECT_EQ(VelvaneConfig::AspectRatio().Name, "16X9");
    // 60 units in from the root size on both axes: 1066.67 − 60 and 640 − 60.
    EXPECT_EQ(VelvaneConfig::BackButtonPosition(), Pelmora2D::Vector2(1006.6666f, 580));

    VelvaneConfig::SetRootSize({800, 600});
    EXPECT_EQ(VelvaneConfig::BackButtonPosition(), Pelmora2D::Vector2(740, 540)) << "computed at every read";

    // Resets the shared static state so later tests find it empty again.
    VelvaneConfig::SetAspectRatio({});
    VelvaneConfig::SetRootSize({});
}

}  // namespace
}  // namespace Velvane::Content
