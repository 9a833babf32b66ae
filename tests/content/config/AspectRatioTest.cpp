/*
 * Pins the aspect ratio table: three entries from narrow to wide, with the unnamed middle one the
 * default and 16X9 the widest, all compared by exact float equality.
 */
#include <gtest/gtest.h>

#include "content/config/AspectRatio.h"

namespace Velvane::Content {
namespace {

TEST(AspectRatioTest, TheTableRunsFromNarrowToWideWithPinnedValues) {
    const auto& aspects = AspectRatio::Aspects();
    EXPECT_EQ(aspects[0], (AspectRatio{"4X3", 1.4222222f}));
    EXPECT_EQ(aspects[1], (AspectRatio{"", 1.6666666f}));
    EXPECT_EQ(aspects[2], (AspectRatio{"16X9", 1.7777778f}));
    EXPECT_NE(aspects[0].Value, 4.0f / 3.0f) << "the narrowest entry is 64/45, not 4/3";
    EXPECT_EQ(AspectRatio::Default(), aspects[1]);
    EXPECT_EQ(AspectRatio::Widest(), aspects[2]);
}

}  // namespace
}  // namespace Velvane::Content
