// The real program on the Vulkan device (Xvfb and Mesa's lavapipe in CI), run as the player runs it:
// a copy of the executable with the sample content in a temporary folder of its own. Every fault
// point of the Vulkan device, at the first start and at the start that replaces a lost device.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/desktop/ChildProcess.h"
#include "tests/desktop/support/KeepLibrariesLoaded.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Desktop {
namespace {

namespace fs = std::filesystem;
using Testing::ChildProcess;
using Testing::ReadWholeFile;
using Testing::RunToEnd;

constexpr auto kRunTimeout = std::chrono::seconds(180);
constexpr std::string_view kFaultPoints[] = {"after-device", "before-surface", "after-surface"};

bool Contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

class ProgramVulkanTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::path(temp.Path()) / "Velvane";
        fs::create_directories(folder);
        fs::copy(fs::path(VELVANE_GAME_FOLDER) / "Assets", folder / "Assets", fs::copy_options::recursive);
        fs::copy(fs::path(VELVANE_GAME_FOLDER) / "Resources", folder / "Resources",
                 fs::copy_options::recursive);
        fs::path executable = VELVANE_PROGRAM;
        program = folder / executable.filename();
        fs::copy_file(executable, program);
        saveFolder = folder / "Velvane_SaveData";
    }

    // SDL's audio on its dummy driver, plain console text, and what LeakSanitizer needs to judge a
    // program built with the sanitizers.
    ChildProcess::Environment Environment() const {
        ChildProcess::Environment environment{{"SDL_AUDIODRIVER", "dummy"}, {"NO_COLOR", "1"}};
        environment.merge(Velvane::Testing::LeakCheckedChildEnvironment(
            (fs::path(temp.Path()) / "lsan-suppressions.txt").string()));
        return environment;
    }

    // Runs the program to its end and keeps the text of the log it wrote (one log per run).
    int Run(const std::vector<std::string>& args) {
        if (fs::exists(saveFolder / "logs")) {
            fs::remove_all(saveFolder / "logs");
        }
        ChildProcess child(program, args, Environment(), temp.Path());
        int code = RunToEnd(child, kRunTimeout);
        err = child.StandardError();
        log.clear();
        if (fs::exists(saveFolder / "logs")) {
            for (const auto& entry : fs::directory_iterator(saveFolder / "logs")) {
                log += ReadWholeFile(entry.path());
            }
        }
        return code;
    }

    std::string Marker() const { return ReadWholeFile(saveFolder / "renderer.txt"); }

    Velvane::Testing::TempFolder temp;
    fs::path folder;
    fs::path program;
    fs::path saveFolder;
    std::string err;
    std::string log;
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

// The X server's picture of the screen, as rows of RGB bytes (xwd and ImageMagick, through the
// shell); nullopt when either fails.
std::optional<std::vector<std::uint8_t>> Screen(const fs::path& folder, int& width, int& height) {
    fs::path ppm = folder / "screen.ppm";
    std::string command = "xwd -root -silent | convert xwd:- -depth 8 ppm:'" + ppm.string() + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0) {
        return std::nullopt;
    }
    std::ifstream in(ppm, std::ios::binary);
    // The header's fields, past the comment lines ImageMagick may add.
    auto field = [&in] {
        std::string token;
        while (in >> token && token[0] == '#') {
            std::string rest;
            std::getline(in, rest);
        }
        return token;
    };
    std::string magic = field();
    width = std::atoi(field().c_str());
    height = std::atoi(field().c_str());
    int maxValue = std::atoi(field().c_str());
    in.get();
    if (magic != "P6" || maxValue != 255 || width <= 0 || height <= 0) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    in.read(reinterpret_cast<char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
    return in ? std::optional(std::move(rgb)) : std::nullopt;
}

TEST_F(ProgramVulkanTest, TheWindowShowsWhatTheDevicePresents) {
    // A window of 800 x 600 centred on the 1280 x 720 screen: the 1280 x 720 canvas shown at 0.625
    // with bars of 75 pixels above and below (as the host's own screenshot test places it).
    fs::create_directories(saveFolder);
    std::ofstream(saveFolder / "Velvane_preferences.json")
        << R"({"PREFS_WINDOW_WIDTH": 800, "PREFS_WINDOW_HEIGHT": 600, "PREFS_WINDOW_FULLSCREEN": false})";
    ChildProcess child(program, {"--renderer", "vulkan", "--quit-after-frames", "100000"}, Environment(),
                       temp.Path());
    // The game's clear colour in the sky and the black bar above the game; the channels would be
    // swapped if the blit into the BGRA swapchain image were a plain copy.
    auto near = [](const std::vector<std::uint8_t>& rgb, int width, int x, int y, std::array<int, 3> want) {
        std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
        for (std::size_t c = 0; c < 3; ++c) {
            if (std::abs(rgb[i + c] - want[c]) > 0) {
                return false;
            }
        }
        return true;
    };
    bool shown = false;
    std::optional<std::vector<std::uint8_t>> rgb;
    int width = 0;
    int height = 0;
    for (int attempt = 0; attempt < 100 && !shown; ++attempt) {
        ASSERT_FALSE(child.Wait(std::chrono::milliseconds(100)))
            << "the program ended early: " << child.StandardError();
        rgb = Screen(temp.Path(), width, height);
        ASSERT_TRUE(rgb) << "xwd or convert failed";
        // Sky at design (60, 300): canvas (232, 360), screen (240 + 145, 135 + 225).
        shown = near(*rgb, width, 385, 360, {20, 24, 60});
    }
    child.Stop();
    ASSERT_TRUE(shown) << "the game's sky never appeared";
    EXPECT_TRUE(near(*rgb, width, 640, 100, {0, 0, 0})) << "the bar above the game";
    std::string written;
    for (const auto& entry : fs::directory_iterator(saveFolder / "logs")) {
        written += ReadWholeFile(entry.path());
    }
    EXPECT_TRUE(Contains(written, "Renderer Vulkan")) << written;
}

}  // namespace
}  // namespace Velvane::Desktop
