#include <gtest/gtest.h>

#include "desktop/platform/window/CanvasSize.h"

namespace Velvane::Desktop::Platform {
namespace {

TEST(CanvasSizeTest, FullScreenWindowsGiveTheirPixelsOthersTheDesktopModeInPixels) {
    struct Case {
        int pixelWidth, pixelHeight, desktopWidth, desktopHeight;
        float density;
        Pelmora2D::Point canvas;
    };
    const Case cases[] = {
        {1920, 1080, 2560, 1440, 1.5f, {1920, 1080}},  // a full-screen start
        {0, 0, 2560, 1440, 1.5f, {3840, 2160}},        // a windowed start
        {0, 0, 1280, 720, 1.0f, {1280, 720}},
        {1280, 0, 1024, 768, 1.0f, {1024, 768}},       // one side missing: not a full-screen size
        {0, 0, 5, 3, 0.5f, {2, 2}},                    // 2.5 and 1.5 round to even
        {0, 0, 2000000000, 1, 2.0f, {2147483647, 2}},  // saturates
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.desktopWidth << "x" << c.desktopHeight << "@" << c.density);
        EXPECT_EQ(CanvasSize::Choose(c.pixelWidth, c.pixelHeight, c.desktopWidth, c.desktopHeight, c.density),
                  c.canvas);
    }
}

}  // namespace
}  // namespace Velvane::Desktop::Platform
