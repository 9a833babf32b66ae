// A level of each chapter look, shown by the real program's level loading through each presentation
// back-end (Xvfb, Mesa's llvmpipe and lavapipe in CI) and screenshot. One program run per back-end
// shows the levels in turn (tests/game/LevelShotsMain.cpp), holding each still until its screenshot
// is taken. The pictures land as "<back-end>-chapter<N>.png" in "level-shots" under the folder the
// test runs in (the test binary's build folder under CTest).
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "canvas/Bitmap.h"
#include "canvas/codec/Png.h"
#include "tests/desktop/support/AngleLibraries.h"
#include "tests/desktop/support/ProgramFixture.h"
#include "tests/support/ScreenCoverage.h"

namespace Velvane::Game {
namespace {

namespace fs = std::filesystem;
using Desktop::Testing::ChildLeakCheck;
using Desktop::Testing::ChildProcess;
using Desktop::Testing::Screenshot;
using Desktop::Testing::TakeScreenshot;

// A level of each chapter, in chapter order: none of them shows a special object, so each picture
// is mostly the chapter's own backgrounds, its ground, the exit and the hero.
constexpr std::array<int, 7> kLevels{9, 82, 56, 96, 141, 300, 188};
constexpr char kLevelList[] = "9,82,56,96,141,300,188";
// Frames each level plays once the black cover has gone: the hero has landed and the moving
// backgrounds have moved.
constexpr char kSettleFrames[] = "45";
constexpr std::array<const char*, 4> kBackEnds{"software", "opengl", "angle", "vulkan"};

// The host's log line when its window loses the focus.
constexpr char kFocusLost[] = "Velvane.Host Window focus False";
// How long one level may take to come up on a slow (sanitizer) build.
constexpr auto kLevelTimeout = std::chrono::seconds(60);

// Differences between two pictures of the same size: the mean over every channel of every pixel,
// and the share of pixels where some channel differs by more than a small amount.
struct Difference {
    double mean = 0;
    double share = 0;
};

constexpr int kNoticeable = 16;

Difference Compare(const Screenshot& a, const Screenshot& b) {
    std::uint64_t sum = 0;
    std::size_t differing = 0;
    const std::size_t pixels = a.rgb.size() / 3;
    for (std::size_t i = 0; i < pixels; ++i) {
        bool noticeable = false;
        for (std::size_t c = 0; c < 3; ++c) {
            int d = std::abs(static_cast<int>(a.rgb[i * 3 + c]) - static_cast<int>(b.rgb[i * 3 + c]));
            sum += static_cast<std::uint64_t>(d);
            noticeable = noticeable || d > kNoticeable;
        }
        differing += noticeable ? 1 : 0;
    }
    return {static_cast<double>(sum) / static_cast<double>(a.rgb.size()),
            static_cast<double>(differing) / static_cast<double>(pixels)};
}

// The share of a grid of points that are not black, and how many different colours the grid holds.
struct Coverage {
    double lit = 0;
    std::size_t colours = 0;
};

Coverage Measure(const Screenshot& shot) {
    std::map<std::array<int, 3>, int> seen;
    int lit = 0;
    int all = 0;
    for (int y = 4; y < shot.height; y += 8) {
        for (int x = 4; x < shot.width; x += 8) {
            std::array<int, 3> rgb = shot.At(x, y);
            ++all;
            lit += rgb[0] + rgb[1] + rgb[2] > 30 ? 1 : 0;
            ++seen[rgb];
        }
    }
    return {static_cast<double>(lit) / all, seen.size()};
}

bool WritePng(const Screenshot& shot, const fs::path& path) {
    Gfx::Bitmap bitmap(shot.width, shot.height);
    std::uint8_t* pixels = bitmap.Pixels();
    for (std::size_t i = 0; i < shot.rgb.size() / 3; ++i) {
        pixels[i * 4] = shot.rgb[i * 3];
        pixels[i * 4 + 1] = shot.rgb[i * 3 + 1];
        pixels[i * 4 + 2] = shot.rgb[i * 3 + 2];
        pixels[i * 4 + 3] = 255;
    }
    std::vector<std::uint8_t> bytes;
    if (!Gfx::EncodePng(bitmap.View(), &bytes)) {
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// Starts of one back-end's run when its window never comes up.
constexpr int kAttempts = 3;

class LevelShotsTest : public Desktop::Testing::ProgramFixture {
protected:
    LevelShotsTest() : ProgramFixture(std::chrono::seconds(60), ChildLeakCheck::LibrariesKeptLoaded) {}

    void SetUp() override {
        Install(VELVANE_LEVEL_SHOTS_PROGRAM);
        ASSERT_TRUE(Velvane::Testing::PlaceMesaAngleLibraries(folder));
    }

    // One run of the program on the back-end: a screenshot of each level, in order. Fails the test
    // and returns fewer when a level never comes up. On an attempt but the last whose first level
    // never comes up it returns nullopt without failing: now and then, on a busy machine, the host's
    // window is left unmapped under Xvfb (no window manager) and the host, never focused, runs no
    // game frame at all.
    std::optional<std::vector<Screenshot>> ShootLevels(const std::string& backEnd, bool lastAttempt) {
        // Every run starts as a first start (full screen, no progress).
        fs::remove_all(saveFolder);
        if (backEnd == "software") {
            windows_.clear();
        }
        fs::path handshake = fs::path(temp.Path()) / ("handshake-" + backEnd);
        fs::remove_all(handshake);
        fs::create_directories(handshake);
        // The debug level logs the window's focus changes.
        ChildProcess child(program,
                           {"--renderer", backEnd, "--quit-after-frames", "1000000", "--log-level", "debug"},
                           Environment({{"VELVANE_SHOTS_LEVELS", kLevelList},
                                        {"VELVANE_SHOTS_FRAMES", kSettleFrames},
                                        {"VELVANE_SHOTS_FOLDER", handshake.string()}}),
                           temp.Path());
        std::vector<Screenshot> shots;
        for (std::size_t k = 0; k < kLevels.size(); ++k) {
            std::string index = std::to_string(k);
            const bool mayStartAgain = k == 0 && !lastAttempt;
            std::optional<Screenshot> shot = ShotWhenShown(child, handshake / ("shown-" + index), [&] {
                return mayStartAgain && Desktop::Testing::Contains(AllLogs(), kFocusLost);
            });
            if (!shot && mayStartAgain && !fs::exists(handshake / "shown-0")) {
                child.Stop();
                std::printf("%s: the first level never came up; starting again\n", backEnd.c_str());
                return std::nullopt;
            }
            if (!shot) {
                ADD_FAILURE() << backEnd << ": level " << kLevels[k]
                              << (fs::exists(handshake / ("shown-" + index))
                                      ? " never showed a still picture\n"
                                      : " never came up\n")
                              << child.StandardError() << AllLogs();
                child.Stop();
                return shots;
            }
            shots.push_back(std::move(*shot));
            if (backEnd == "software") {
                std::string title;
                std::getline(std::ifstream(handshake / ("shown-" + index)), title);
                std::optional<Screenshot> window = TakeScreenshot(temp.Path(), title);
                EXPECT_TRUE(window) << "no picture of the window \"" << title << "\"";
                windows_.push_back(window ? std::move(*window) : shots.back());
            }
            std::ofstream(handshake / ("taken-" + index));
        }
        std::optional<int> code = child.Wait(kLevelTimeout);
        // Every picture is taken: a leak check that failed by itself does not spoil them (other
        // runs check the program's leaks).
        if (code == 1 && Desktop::Testing::LeakCheckerFailedItself(child.StandardError())) {
            std::printf("%s: the leak checker failed by itself at the end\n", backEnd.c_str());
        } else {
            EXPECT_EQ(code, std::optional<int>(0)) << backEnd << ": " << child.StandardError();
        }
        if (!code) {
            child.Stop();
        }
        std::string written = AllLogs();
        EXPECT_TRUE(Desktop::Testing::Contains(written, "Velvane.Host Renderer ")) << written;
        EXPECT_FALSE(Desktop::Testing::Contains(written, "[Critical]")) << written;
        return shots;
    }

    // The software back-end's pictures of the program's window alone (its title is in the handshake
    // file), for measuring what the window shows without the black screen round it.
    std::vector<Screenshot> windows_;

    std::string AllLogs() const {
        std::string text;
        for (const std::string& one : Logs()) {
            text += one;
        }
        return text;
    }

    // Waits for the file (unless giveUp says so first), then screenshots until two pictures in a row agree
    // (the level is held still, so only a frame still on its way to the screen can make them differ).
    std::optional<Screenshot> ShotWhenShown(ChildProcess& child, const fs::path& shown,
                                            const std::function<bool()>& giveUp) {
        const auto deadline = std::chrono::steady_clock::now() + kLevelTimeout;
        while (!fs::exists(shown)) {
            if (child.Wait(std::chrono::milliseconds(50)) || std::chrono::steady_clock::now() > deadline ||
                giveUp()) {
                return std::nullopt;
            }
        }
        std::optional<Screenshot> last = TakeScreenshot(temp.Path());
        for (int attempt = 0; attempt < 20 && last; ++attempt) {
            // Apart by several of the program's held frames, so two pictures agree only once
            // what it presents has settled on the screen.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            std::optional<Screenshot> next = TakeScreenshot(temp.Path());
            if (next && next->rgb == last->rgb) {
                return next;
            }
            last = std::move(next);
        }
        return std::nullopt;
    }
};

TEST_F(LevelShotsTest, EachBackEndShowsEveryChapterLookAsTheSoftwareBackEndDoes) {
    const fs::path output = fs::current_path() / "level-shots";
    fs::create_directories(output);

    std::map<std::string, std::vector<Screenshot>> shots;
    for (const char* backEnd : kBackEnds) {
        SCOPED_TRACE(backEnd);
        std::optional<std::vector<Screenshot>> run;
        for (int attempt = 1; !run; ++attempt) {
            run = ShootLevels(backEnd, attempt == kAttempts);
        }
        shots[backEnd] = std::move(*run);
        const std::vector<Screenshot>& taken = shots[backEnd];
        for (std::size_t k = 0; k < taken.size(); ++k) {
            fs::path file = output / (std::string(backEnd) + "-chapter" + std::to_string(k + 1) + ".png");
            EXPECT_TRUE(WritePng(taken[k], file)) << file;
        }
        ASSERT_EQ(taken.size(), kLevels.size());
    }

    // Each picture shows a level: mostly lit, and many colours (not one flat fill).
    for (const auto& [backEnd, taken] : shots) {
        for (std::size_t k = 0; k < taken.size(); ++k) {
            SCOPED_TRACE(backEnd + " chapter " + std::to_string(k + 1));
            Coverage content = Measure(taken[k]);
            EXPECT_GT(content.lit, 0.2);
            EXPECT_GT(content.colours, 100u);
        }
    }

    // The chapter's backgrounds cover the window: its upper half, above the ground, shows sky and
    // hills, hardly any black.
    const std::vector<Screenshot>& reference = shots["software"];
    EXPECT_EQ(windows_.size(), kLevels.size());
    for (std::size_t k = 0; k < windows_.size(); ++k) {
        const Screenshot& shot = windows_[k];
        EXPECT_TRUE(WritePng(shot, output / ("software-window-chapter" + std::to_string(k + 1) + ".png")));
        const double dark = Velvane::Testing::NearBlackShareOfUpperHalf(
            shot.rgb.data(), shot.width, shot.height, static_cast<std::size_t>(shot.width) * 3, 3);
        std::printf("chapter %zu: %.1f%% of the upper half is near black\n", k + 1, dark * 100);
        EXPECT_LE(dark, 0.15) << "chapter " << k + 1;
    }

    // Each chapter has a look of its own.
    for (std::size_t i = 0; i < reference.size(); ++i) {
        for (std::size_t j = i + 1; j < reference.size(); ++j) {
            SCOPED_TRACE("chapters " + std::to_string(i + 1) + " and " + std::to_string(j + 1));
            Difference d = Compare(reference[i], reference[j]);
            EXPECT_GT(d.mean, 8.0);
            EXPECT_GT(d.share, 0.1);
        }
    }

    // Every back-end presents the canvas the software back-end presents: the same CPU-drawn picture,
    // shown pixel for pixel on a screen of the canvas's size, and here they agree exactly. The
    // tolerance leaves room for a driver that rounds differently while copying it to the screen.
    for (const auto& [backEnd, taken] : shots) {
        for (std::size_t k = 0; k < taken.size(); ++k) {
            SCOPED_TRACE(backEnd + " chapter " + std::to_string(k + 1));
            ASSERT_EQ(taken[k].width, reference[k].width);
            ASSERT_EQ(taken[k].height, reference[k].height);
            Difference d = Compare(taken[k], reference[k]);
            EXPECT_LT(d.mean, 0.5);
            EXPECT_LT(d.share, 0.002);
        }
    }
}

}  // namespace
}  // namespace Velvane::Game
