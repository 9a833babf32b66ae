// The real program on the Vulkan device (Xvfb and Mesa's lavapipe in CI), run as the player runs
// it: a copy of the executable with the sample content in a temporary folder of its own. Every
// fault point of the Vulkan device, at the first start and at the start that replaces a lost
// device.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/desktop/support/ProgramFixture.h"

namespace Velvane::Game {
namespace {

namespace fs = std::filesystem;
using Desktop::Testing::ChildLeakCheck;
using Desktop::Testing::ChildProcess;
using Desktop::Testing::Contains;
using Desktop::Testing::Screenshot;
using Desktop::Testing::TakeScreenshot;

constexpr std::string_view kFaultPoints[] = {"after-device", "before-surface", "after-surface"};

class ProgramVulkanTest : public Desktop::Testing::ProgramFixture {
protected:
    ProgramVulkanTest() : ProgramFixture(std::chrono::seconds(180), ChildLeakCheck::LibrariesKeptLoaded) {}

    void SetUp() override { Install(VELVANE_PROGRAM); }
};

TEST_F(ProgramVulkanTest, StartsOnLavapipeRunsItsFramesAndExits0) {
    ASSERT_EQ(Run({"--renderer", "vulkan", "--quit-after-frames", "120"}), 0) << err << log;
    EXPECT_TRUE(Contains(log, "[Information] Velvane.Graphics Adapter Vulkan: llvmpipe")) << log;
    EXPECT_TRUE(Contains(log, " (software), API 1.")) << log;
    EXPECT_TRUE(Contains(log, "[Information] Velvane.Host Renderer Vulkan, audio on")) << log;
    EXPECT_TRUE(Contains(log, "[Information] Velvane.Host Quitting after 120 frames, as asked")) << log;
    EXPECT_FALSE(Contains(log, "[Warning]")) << log;
    EXPECT_FALSE(Contains(log, "[Critical]")) << log;
    EXPECT_EQ(Marker(), "");

    ASSERT_EQ(Run({"--quit-after-frames", "5"}), 0) << err << log;
    EXPECT_TRUE(Contains(log, "[Information] Velvane.Host Renderer Vulkan, audio on"))
        << "first in the Linux order: " << log;
    EXPECT_FALSE(Contains(log, "Rejected")) << log;
}

// A fault at the first Vulkan start passes the candidate over at start-up; one at the second start
// (the device that replaces a lost Vulkan device) passes it over in the recovery. Either way the
// next kind of the order takes over and the run ends normally.
TEST_F(ProgramVulkanTest, EveryFaultPointPassesVulkanOverAndTheNextKindRuns) {
    for (std::string_view point : kFaultPoints) {
        std::string first = "vulkan:" + std::string(point);
        SCOPED_TRACE(first);
        ASSERT_EQ(Run({"--fail-renderer", first, "--quit-after-frames", "10"}), 0) << err << log;
        EXPECT_TRUE(Contains(log, "[Warning] Velvane.Host Rejected Vulkan: Injected failure at Vulkan:" +
                                      std::string(point) + "#1."))
            << log;
        EXPECT_TRUE(Contains(log, "[Information] Velvane.Host Renderer OpenGL")) << log;
        EXPECT_EQ(Marker(), "");

        std::string second = first + "#2";
        SCOPED_TRACE(second);
        ASSERT_EQ(Run({"--fail-renderer", second, "--lose-device", "3", "--quit-after-frames", "10"}), 0)
            << err << log;
        EXPECT_TRUE(Contains(log, "[Information] Velvane.Host Renderer Vulkan")) << log;
        EXPECT_TRUE(Contains(log, "[Warning] Velvane.Host Graphics device lost: Loss injected at frame 3."))
            << log;
        EXPECT_TRUE(Contains(log, "[Warning] Velvane.Host Rejected Vulkan: Injected failure at Vulkan:" +
                                      std::string(point) + "#2."))
            << log;
        EXPECT_TRUE(Contains(log, "[Information] Velvane.Host Recovered on OpenGL at frame 3 (recovery 1)"))
            << log;
        EXPECT_EQ(Marker(), "");
    }
}

TEST_F(ProgramVulkanTest, ForcedVulkanRecoversOnVulkanAndEndsWithExitCode1WhenItCannot) {
    ASSERT_EQ(Run({"--renderer", "vulkan", "--lose-device", "3", "--quit-after-frames", "10"}), 0)
        << err << log;
    EXPECT_TRUE(Contains(log, "[Information] Velvane.Host Recovered on Vulkan at frame 3 (recovery 1)"))
        << log;

    EXPECT_EQ(
        Run({"--renderer", "vulkan", "--fail-renderer", "vulkan:after-surface", "--quit-after-frames", "10"}),
        1);
    EXPECT_TRUE(
        Contains(log,
                 "AggregateException: No desktop renderer completed its validation frame. Passed over: "
                 "Vulkan (Injected failure at Vulkan:after-surface#1.)"))
        << log;
    EXPECT_EQ(Marker(), "");

    EXPECT_EQ(Run({"--renderer", "vulkan", "--fail-renderer", "vulkan:after-device#2", "--lose-device", "3",
                   "--quit-after-frames", "10"}),
              1);
    EXPECT_TRUE(Contains(
        log, "[Error] Velvane.Host Abandoning: No renderer replaced the lost device (tried Vulkan)."))
        << log;
}

TEST_F(ProgramVulkanTest, TheWindowShowsWhatTheDevicePresents) {
    // A window of 800 x 600 centred on the 1280 x 720 screen: the 1280 x 720 canvas shown at 0.625
    // with bars of 75 pixels above and below (as the host's own screenshot test places it). The
    // intro was watched, so the splash leads to the main menu.
    fs::create_directories(saveFolder);
    std::ofstream(saveFolder / "Velvane_preferences.json")
        << R"({"PREFS_WINDOW_WIDTH": 800, "PREFS_WINDOW_HEIGHT": 600, "PREFS_WINDOW_FULLSCREEN": false, )"
        << R"("PREFS_INTRO_WATCHED": true})";
    ChildProcess child(program, {"--renderer", "vulkan", "--quit-after-frames", "1000000"}, Environment(),
                       temp.Path());
    // The first chapter's menu background in the canvas's top-left corner (its sky, a light blue
    // whose red and blue differ, as the software renderer draws it there) and the black bar above
    // the game;
    // the channels would be swapped if the blit into the BGRA swapchain image were a plain copy.
    // The splash comes first and takes some seconds (more on a slow build).
    bool shown = false;
    std::optional<Screenshot> shot;
    for (int attempt = 0; attempt < 600 && !shown; ++attempt) {
        ASSERT_FALSE(child.Wait(std::chrono::milliseconds(100)))
            << "the program ended early: " << child.StandardError();
        shot = TakeScreenshot(temp.Path());
        ASSERT_TRUE(shot) << "xwd or convert failed";
        // Canvas (40, 40): screen (240 + 25, 135 + 25).
        shown = shot->Near(265, 160, {142, 196, 223}, 4);
    }
    child.Stop();
    ASSERT_TRUE(shown) << "the menu never appeared; (265, 160) shows " << shot->At(265, 160)[0] << ", "
                       << shot->At(265, 160)[1] << ", " << shot->At(265, 160)[2];
    EXPECT_TRUE(shot->Near(640, 100, {0, 0, 0}, 0)) << "the bar above the game";
    std::string written;
    for (const std::string& text : Logs()) {
        written += text;
    }
    EXPECT_TRUE(Contains(written, "Renderer Vulkan")) << written;
}

}  // namespace
}  // namespace Velvane::Game
