#include <gtest/gtest.h>

#include "desktop/platform/sdl/SdlVideo.h"
#include "desktop/platform/window/WindowPlacement.h"

namespace Velvane::Desktop::Platform {
namespace {

TEST(WindowPlacementTest, ClampSide) {
    struct Case {
        int requested, display, borders, side;
    };
    const Case cases[] = {
        {0, 1280, 0, 1024},                       // 80 % of the display side
        {-5, 1920, 10, 1536},                     // 80 %, within the limit
        {100, 1280, 0, 320},                      // at least 320
        {5000, 1920, 4, 1916},                    // at most the display less the borders
        {5000, 8000, 0, 4096},                    // and at most 4096
        {800, 1280, 0, 800},   {0, 300, 0, 300},  // a display smaller than 320 still wins
        {500, 10, 20, 1},                         // the limit is at least 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.requested << " on " << c.display << " - " << c.borders);
        EXPECT_EQ(WindowPlacement::ClampSide(c.requested, c.display, c.borders), c.side);
    }
}

TEST(WindowPlacementTest, KeepsOnlyRealWindowedSizes) {
    WindowPlacement placement{800, 600, false, false};
    EXPECT_FALSE(placement.Refresh(0, 800, 600)) << "unchanged";
    EXPECT_FALSE(placement.Refresh(Sdl::WindowFullscreen, 1280, 720));
    EXPECT_FALSE(placement.Refresh(Sdl::WindowMinimized, 800, 600));
    EXPECT_FALSE(placement.Refresh(0, 0, 600));
    EXPECT_EQ(placement.Width, 800);

    EXPECT_TRUE(placement.Refresh(0, 1000, 700));
    EXPECT_EQ(placement.Width, 1000);
    EXPECT_EQ(placement.Height, 700);

    // Maximized: remembered, but its size is not stored.
    EXPECT_TRUE(placement.Refresh(Sdl::WindowMaximized, 1280, 720));
    EXPECT_TRUE(placement.Maximized);
    EXPECT_EQ(placement.Width, 1000);
    EXPECT_FALSE(placement.Refresh(Sdl::WindowMaximized, 1280, 700));
    // Restored.
    EXPECT_TRUE(placement.Refresh(0, 1000, 700));
    EXPECT_FALSE(placement.Maximized);
}

TEST(WindowPlacementTest, AWindowMaximizedAtExactlyItsStoredSizeDoesNotCountAsMaximized) {
    WindowPlacement placement{800, 600, false, false};
    EXPECT_FALSE(placement.Refresh(Sdl::WindowMaximized, 800, 600));
    EXPECT_FALSE(placement.Maximized);
    EXPECT_TRUE(placement.MaximizedSeen);
}

}  // namespace
}  // namespace Velvane::Desktop::Platform
