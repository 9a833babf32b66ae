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

// The application object's choice: the first entry whose value exceeds the canvas ratio / 1.02,
// else the last. The table's order is what makes it work.
const AspectRatio& Choose(float width, float height) {
    float ratio = width / height;
    for (const AspectRatio& aspect : AspectRatio::Aspects()) {
        if (static_cast<double>(aspect.Value) > static_cast<double>(ratio) / 1.02) {
            return aspect;
        }
    }
    return AspectRatio::Aspects().back();
}

TEST(AspectRatioTest, CanvasShapesChooseTheirEntry) {
    EXPECT_EQ(Choose(1024, 768).Name, "4X3");
    EXPECT_EQ(Choose(1280, 800).Name, "");
    EXPECT_EQ(Choose(1280, 720).Name, "16X9");
    EXPECT_EQ(Choose(2560, 1080).Name, "16X9");
}

}  // namespace
}  // namespace Velvane::Content
