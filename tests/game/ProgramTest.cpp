// The real program, run as the player runs it: a copy of the executable with the sample content in
// a temporary folder of its own, so its save folder ("Velvane_SaveData" beside it) is the test's.
// Needs a display (Xvfb in CI); audio uses SDL's dummy driver.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/Program.h"
#include "tests/desktop/ChildProcess.h"
#include "tests/desktop/support/ProgramFixture.h"

namespace Velvane::Game {
namespace {

namespace fs = std::filesystem;
using Desktop::Testing::ChildLeakCheck;
using Desktop::Testing::ChildProcess;
using Desktop::Testing::Contains;
using Desktop::Testing::ReadWholeFile;
using Desktop::Testing::Screenshot;
using Desktop::Testing::TakeScreenshot;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

class ProgramTest : public Desktop::Testing::ProgramFixture {
protected:
    ProgramTest() : ProgramFixture(std::chrono::seconds(120), ChildLeakCheck::SuppressionsOnly) {}

    // Every run writes one log file; the fixture's log is its text.
    void ExpectOnlyOneLog() const { EXPECT_EQ(Logs().size(), 1u); }

    // Polls the running program's logs until one holds part; false when the program ended first or
    // two minutes went by.
    bool WaitUntilLogged(ChildProcess& child, std::string_view part) const {
        auto end = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (std::chrono::steady_clock::now() < end) {
            for (const std::string& text : Logs()) {
                if (Contains(text, part)) {
                    return true;
                }
            }
            if (child.Wait(std::chrono::milliseconds(100))) {
                return false;
            }
        }
        return false;
    }

    // The end of a run closed by a signal as by the window: the log's last line is the
    // application's disposal.
    void ExpectLogClosedInOrder() const {
        std::vector<std::string> lines = Lines(log);
        ASSERT_FALSE(lines.empty());
        EXPECT_TRUE(lines.back().ends_with("[Information] Velvane.Application Application disposed")) << log;
        EXPECT_FALSE(Contains(log, "[Critical]")) << log;
    }
};

TEST_F(ProgramTest, RunsItsFramesAndLeavesALogWithItsHeaderAndThePreferences) {
    Install(VELVANE_PROGRAM);
    ASSERT_EQ(Run({"--renderer", "software", "--quit-after-frames", "120"}), 0) << err;

    ExpectOnlyOneLog();
    std::vector<std::string> lines = Lines(log);
    ASSERT_GE(lines.size(), 6u) << log;
    EXPECT_EQ(lines[0], "Velvane");
    EXPECT_EQ(lines[1], "Release build");
    EXPECT_EQ(lines[2], "Version: " + std::string(Program::Version()));
    EXPECT_EQ(lines[3].rfind("OS: ", 0), 0u);
    EXPECT_FALSE(lines[4].empty());
    EXPECT_EQ(lines[5].rfind("Architecture: ", 0), 0u);
    EXPECT_TRUE(Contains(log, "[Information] Velvane.Host Renderer Software, audio on")) << log;
    EXPECT_TRUE(Contains(
        log, "Velvane.Graphics Adapter Software: Skia raster through the SDL software renderer, CPU"));
    EXPECT_TRUE(Contains(log, "[Information] Velvane.Host Quitting after 120 frames, as asked"));
    EXPECT_FALSE(Contains(log, "[Critical]"));

    std::string preferences = ReadWholeFile(saveFolder / "Velvane_preferences.json");
    for (const char* key :
         {"PREFS_WINDOW_WIDTH", "PREFS_WINDOW_HEIGHT", "PREFS_WINDOW_MAXIMIZED", "PREFS_WINDOW_FULLSCREEN"}) {
        EXPECT_TRUE(Contains(preferences, key)) << key << " in " << preferences;
    }
    EXPECT_TRUE(fs::exists(saveFolder / "renderer.txt"));
    EXPECT_EQ(ReadWholeFile(saveFolder / "renderer.txt"), "");
}

TEST_F(ProgramTest, ABadCommandLinePrintsOnlyItsMessageAndStartsNothing) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"--quit-after-frames", "0"}, "--quit-after-frames expects a frame number of 1 or more, not '0'."},
        {{"--renderer"}, "--renderer needs a value."},
        {{"--renderer", "directx"},
         "Unknown --renderer 'directx'. Expected auto, metal, vulkan, angle, gl, opengl or software."},
        {{"--renderer", "nope", "--log-level", "loud"},
         "Unknown --log-level 'loud'. Expected trace, debug, info, warn or error."},
        {{"--fail-renderer", "vulkan"},
         "Could not read the fault 'vulkan'. Expected KIND:POINT or KIND:POINT#N, with KIND metal, vulkan, "
         "angle, gl, "
         "opengl or software and POINT after-device, before-surface, after-surface."},
    };
    Install(VELVANE_PROGRAM);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(Run(c.args), 2);
        EXPECT_EQ(err, c.message + "\n");
        EXPECT_EQ(out, "");
        EXPECT_FALSE(fs::exists(saveFolder)) << "no save folder, so no log file";
    }
}

TEST_F(ProgramTest, NoRendererThatStartsEndsWithTheFailureReportAndExitCode1) {
    Install(VELVANE_PROGRAM);
    EXPECT_EQ(Run({"--renderer", "software", "--fail-renderer", "software:after-device",
                   "--quit-after-frames", "5"}),
              1);
    ExpectOnlyOneLog();
    EXPECT_TRUE(Contains(log, "[Critical] Velvane.Host Unhandled exception, terminating=True")) << log;
    EXPECT_TRUE(
        Contains(log,
                 "AggregateException: No desktop renderer completed its validation frame. Passed over: "
                 "Software (Injected failure at Software:after-device#1.)"))
        << log;
    EXPECT_EQ(ReadWholeFile(saveFolder / "renderer.txt"), "")
        << "the marker is emptied after every rejection";
    EXPECT_FALSE(fs::exists(saveFolder / "Velvane_preferences.json")) << "nothing is saved";
}

TEST_F(ProgramTest, MetalForcedOnThisBuildFailsTheStartThroughItsOnlyCandidate) {
    Install(VELVANE_PROGRAM);
    EXPECT_EQ(Run({"--renderer", "metal", "--quit-after-frames", "5"}), 1);
    ExpectOnlyOneLog();
    EXPECT_TRUE(Contains(log, "[Critical] Velvane.Host Unhandled exception, terminating=True")) << log;
    EXPECT_TRUE(Contains(log,
                         "AggregateException: No desktop renderer completed its validation frame. Passed "
                         "over: Metal (Metal requires macOS.)"))
        << log;
}

TEST_F(ProgramTest, TheBlameMarkerSkipsItsKindOnceAndOnlyOnce) {
    Install(VELVANE_PROGRAM);
    fs::create_directories(saveFolder);
    std::ofstream(saveFolder / "renderer.txt") << "Software";

    // Software is not tried: another kind starts, or (when no other kind starts here) none does and
    // the launch ends with the failure report.
    int code = Run({"--quit-after-frames", "5"});
    ExpectOnlyOneLog();
    EXPECT_TRUE(Contains(
        log, "[Warning] Velvane.Host Skipping Software: the last launch did not survive starting it"))
        << log;
    EXPECT_FALSE(Contains(log, "Renderer Software,")) << log;
    EXPECT_TRUE(code == 0 || code == 1) << code;
    EXPECT_EQ(ReadWholeFile(saveFolder / "renderer.txt"), "");

    // The launch after that may use Software again.
    EXPECT_EQ(Run({"--renderer", "software", "--quit-after-frames", "5"}), 0);
    ExpectOnlyOneLog();
    EXPECT_FALSE(Contains(log, "Skipping"));
}

TEST_F(ProgramTest, AudioThatCannotOpenLeavesTheGameSilentButRunning) {
    Install(VELVANE_PROGRAM);
    EXPECT_EQ(
        Run({"--renderer", "software", "--quit-after-frames", "5"}, {{"SDL_AUDIODRIVER", "no-such-driver"}}),
        0);
    ExpectOnlyOneLog();
    EXPECT_TRUE(Contains(log, "[Warning] Velvane.Audio Audio unavailable: ")) << log;
    EXPECT_TRUE(Contains(log, "Renderer Software, audio off")) << log;
}

TEST_F(ProgramTest, AFailureInTheGamesUpdateIsLoggedAsCriticalRedactedAndNothingIsSaved) {
    fs::path home = fs::path(temp.Path()) / "home" / "velvanetester";
    fs::create_directories(home);
    Install(VELVANE_FAILING_PROGRAM);
    EXPECT_EQ(Run({"--renderer", "software", "--quit-after-frames", "5"}, {{"HOME", home.string()}}), 1);

    ExpectOnlyOneLog();
    EXPECT_TRUE(Contains(log, "[Critical] Velvane.Host Unhandled exception, terminating=True")) << log;
    EXPECT_TRUE(Contains(log, "InvalidOperationException: The game could not read ")) << log;
    EXPECT_TRUE(Contains(log, "[redactedUsername]/progress.dat.")) << log;
    EXPECT_FALSE(Contains(log, "velvanetester")) << log;
    EXPECT_FALSE(fs::exists(saveFolder / "Velvane_preferences.json")) << "the exit hook never ran";
    EXPECT_FALSE(fs::exists(saveFolder / "Velvane_gamesave.json"));
}

// SIGTERM (a desktop session logging out) and SIGINT (Ctrl+C in the terminal) end the game as
// closing its window does: the run returns normally (a failure would log a critical line after the
// disposal), so the exit hook ran, the log is written to the application's disposal and the exit
// code is 0. The same signals sent again while the game shuts down change nothing.
TEST_F(ProgramTest, AQuitSignalEndsTheGameAsClosingItsWindowDoes) {
    Install(VELVANE_PROGRAM);
    for (int signal : {SIGTERM, SIGINT}) {
        const std::string name = signal == SIGTERM ? "SIGTERM" : "SIGINT";
        SCOPED_TRACE(name);
        fs::remove_all(saveFolder);
        int code =
            Run({"--renderer", "software", "--quit-after-frames", "1000000"}, {}, [&](ChildProcess& child) {
                ASSERT_TRUE(WaitUntilLogged(child, "Velvane.Host Renderer Software"))
                    << child.StandardError();
                child.Signal(signal);
                WaitUntilLogged(child, "Velvane.Host Quitting on");
                child.Signal(SIGTERM);
                child.Signal(SIGINT);
            });
        EXPECT_EQ(code, 0) << err;
        ExpectOnlyOneLog();
        ExpectLogClosedInOrder();
        EXPECT_TRUE(Contains(log, "[Information] Velvane.Host Quitting on " + name)) << log;
        EXPECT_TRUE(Contains(ReadWholeFile(saveFolder / "Velvane_preferences.json"), "PREFS_WINDOW_WIDTH"));
    }
}

// A windowed start: 800 x 600 points centred on the 1280 x 720 screen of the test server; the
// canvas is the desktop mode (1280 x 720, exactly 16:9, so no side bars), shown at 0.625 with bars
// of 75 pixels above and below.
class ProgramScreensTest : public ProgramTest {
protected:
    static constexpr int CanvasLeft = 240;
    static constexpr int CanvasTop = 135;
    static constexpr int CanvasWidth = 800;
    static constexpr int CanvasHeight = 450;
    // How long the splash, the fade and a level build may take on a slow (sanitizer) build.
    static constexpr int MaxAttempts = 1800;

    // Only the window's placement on a first start (no progress, the intro never seen).
    void WriteWindowedPreferences(bool introWatched) {
        fs::create_directories(saveFolder);
        std::ofstream(saveFolder / "Velvane_preferences.json")
            << R"({"PREFS_WINDOW_WIDTH": 800, "PREFS_WINDOW_HEIGHT": 600, "PREFS_WINDOW_FULLSCREEN": false)"
            << (introWatched ? R"(, "PREFS_INTRO_WATCHED": true})" : "}");
    }

    std::string AllLogs() const {
        std::string text;
        for (const std::string& one : Logs()) {
            text += one;
        }
        return text;
    }

    // The share of a grid of points over the canvas that are not black.
    static double LitShare(const Screenshot& shot) {
        int lit = 0;
        int all = 0;
        for (int y = CanvasTop + 5; y < CanvasTop + CanvasHeight; y += 10) {
            for (int x = CanvasLeft + 5; x < CanvasLeft + CanvasWidth; x += 10) {
                ++all;
                std::array<int, 3> rgb = shot.At(x, y);
                if (rgb[0] + rgb[1] + rgb[2] > 30) {
                    ++lit;
                }
            }
        }
        return static_cast<double>(lit) / all;
    }

    // Screenshots until the log holds the line and the picture passes the check, while the
    // program runs; then the program is stopped, unless stop is false.
    std::optional<Screenshot> ShotOnceShown(ChildProcess& child, std::string_view logLine,
                                            const std::function<bool(const Screenshot&)>& check,
                                            bool stop = true) {
        std::optional<Screenshot> shot;
        for (int attempt = 0; attempt < MaxAttempts; ++attempt) {
            if (child.Wait(std::chrono::milliseconds(100))) {
                ADD_FAILURE() << "the program ended early: " << child.StandardError();
                return std::nullopt;
            }
            if (!Contains(AllLogs(), logLine)) {
                continue;
            }
            shot = TakeScreenshot(folder);
            if (!shot) {
                ADD_FAILURE() << "xwd or convert failed";
                return std::nullopt;
            }
            if (check(*shot)) {
                if (stop) {
                    child.Stop();
                }
                return shot;
            }
        }
        child.Stop();
        ADD_FAILURE() << "never shown: " << logLine << "\n" << AllLogs();
        return std::nullopt;
    }
};

TEST_F(ProgramScreensTest, AFirstStartRunsThroughTheSplashIntoTheFirstLevel) {
    Install(VELVANE_PROGRAM);
    WriteWindowedPreferences(false);
    ChildProcess child(program, {"--renderer", "software", "--quit-after-frames", "1000000"}, Environment(),
                       temp.Path());
    std::optional<Screenshot> shot =
        ShotOnceShown(child, "Velvane.Screens Loading level 0 (chapter 0, slot 0, new True)",
                      [](const Screenshot& s) { return LitShare(s) > 0.3; });
    ASSERT_TRUE(shot);
    std::string written = AllLogs();
    EXPECT_TRUE(Contains(written, "Velvane.Screens Showing the splash")) << written;
    EXPECT_FALSE(Contains(written, "Showing the main menu")) << written;
    EXPECT_FALSE(Contains(written, "[Critical]")) << written;
    EXPECT_TRUE(shot->Near(640, 100, {0, 0, 0}, 0)) << "the bar above the game";
    // Not the desktop host's small sample game, whose sky fills this point.
    EXPECT_FALSE(shot->Near(CanvasLeft + 145, CanvasTop + 225, {20, 24, 60}, 2));
    // The intro is marked watched when the level is built.
    EXPECT_TRUE(
        Contains(ReadWholeFile(saveFolder / "Velvane_preferences.json"), "\"PREFS_INTRO_WATCHED\": true"));
}

TEST_F(ProgramScreensTest, OnceTheIntroWasWatchedTheSplashLeadsToTheMainMenu) {
    Install(VELVANE_PROGRAM);
    WriteWindowedPreferences(true);
    ChildProcess child(program, {"--renderer", "software", "--quit-after-frames", "1000000"}, Environment(),
                       temp.Path());
    // The menu's backgrounds, carousel and ground once the black cover has gone.
    std::optional<Screenshot> shot = ShotOnceShown(child, "Velvane.Screens Showing the main menu",
                                                   [](const Screenshot& s) { return LitShare(s) > 0.3; });
    ASSERT_TRUE(shot);
    EXPECT_FALSE(Contains(AllLogs(), "Loading level")) << AllLogs();
}

// A click whose press and release reach the game together, as xdotool sends them (and as a touchpad
// tap does), works on the main menu: the sound switch turns sound off and the game saves that at
// once. SIGTERM then ends the game in order, the setting kept.
TEST_F(ProgramScreensTest, AClickOnTheMenusSoundSwitchTurnsSoundOffAndSigtermKeepsIt) {
    // The menu keeps its two switches in the root's lower right corner: music at the right edge
    // less 76 units, sound one switch width to its left. On this canvas the sound switch's centre is
    // at canvas pixel (1130, 690), which is this point of the screen.
    constexpr int SoundSwitchX = CanvasLeft + 706;
    constexpr int SoundSwitchY = CanvasTop + 431;
    Install(VELVANE_PROGRAM);
    WriteWindowedPreferences(true);
    const fs::path preferences = saveFolder / "Velvane_preferences.json";
    int code =
        Run({"--renderer", "software", "--quit-after-frames", "1000000"}, {}, [&](ChildProcess& child) {
            // The menu once its cover has gone and the switch is drawn.
            std::optional<Screenshot> shot = ShotOnceShown(
                child, "Velvane.Screens Showing the main menu",
                [](const Screenshot& s) {
                    return LitShare(s) > 0.3 && !s.Near(SoundSwitchX, SoundSwitchY, {0, 0, 0}, 40);
                },
                false);
            ASSERT_TRUE(shot);
            ASSERT_FALSE(Contains(ReadWholeFile(preferences), "\"SOUND_ON\": false"));
            std::string click = "xdotool mousemove " + std::to_string(SoundSwitchX) + " " +
                                std::to_string(SoundSwitchY) + " click 1";
            ASSERT_EQ(std::system(click.c_str()), 0) << click;
            bool soundOff = false;
            auto end = std::chrono::steady_clock::now() + std::chrono::minutes(2);
            while (!soundOff && std::chrono::steady_clock::now() < end &&
                   !child.Wait(std::chrono::milliseconds(100))) {
                soundOff = Contains(ReadWholeFile(preferences), "\"SOUND_ON\": false");
            }
            EXPECT_TRUE(soundOff) << "the click did not turn sound off";
            // The pointer leaves the window, so that later windows on this screen never find it there.
            EXPECT_EQ(std::system("xdotool mousemove 0 0"), 0);
            child.Signal(SIGTERM);
        });
    EXPECT_EQ(code, 0) << err;
    ExpectLogClosedInOrder();
    EXPECT_TRUE(Contains(log, "[Information] Velvane.Host Quitting on SIGTERM")) << log;
    EXPECT_TRUE(Contains(ReadWholeFile(preferences), "\"SOUND_ON\": false"));
}

// A run that the leak checker spoiled by failing itself is run again from the save folder as it was
// before it, at most three times; a run that reports real leaks is not. The program is a stand-in
// script that counts its runs outside the save folder and writes into it.
TEST_F(ProgramTest, ARunTheLeakCheckerSpoiledIsRunAgainFromTheSavedStateButLeaksAreNot) {
    struct Case {
        const char* name;
        int spoiledRuns;
        const char* message;
        int code;
        int runs;
    };
    const char* selfFailure = "==1==LeakSanitizer has encountered a fatal error.";
    const Case cases[] = {
        {"spoiled once", 1, selfFailure, 0, 2},
        {"spoiled every time", 9, selfFailure, 1, 3},
        {"real leaks", 9, "==1==ERROR: LeakSanitizer: detected memory leaks", 1, 1},
    };
    folder = fs::path(temp.Path()) / "Velvane";
    saveFolder = folder / "Velvane_SaveData";
    program = folder / "stand-in.sh";
    fs::create_directories(folder);
    std::ofstream(program) << "#!/bin/sh\n"
                              "n=$(($(cat \"$1\" 2>/dev/null || echo 0) + 1)); echo $n > \"$1\"\n"
                              "echo run$n >> \"$2/state.txt\"\n"
                              "if [ $n -le $3 ]; then echo \"$4\" >&2; exit 1; fi\n";
    fs::permissions(program, fs::perms::owner_all);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path count = fs::path(temp.Path()) / (std::string(c.name) + ".count");
        fs::remove_all(saveFolder);
        fs::create_directories(saveFolder);
        std::ofstream(saveFolder / "state.txt") << "before\n";
        EXPECT_EQ(Run({count.string(), saveFolder.string(), std::to_string(c.spoiledRuns), c.message}),
                  c.code);
        EXPECT_EQ(ReadWholeFile(count), std::to_string(c.runs) + "\n");
        EXPECT_EQ(ReadWholeFile(saveFolder / "state.txt"), "before\nrun" + std::to_string(c.runs) + "\n");
    }
}

}  // namespace
}  // namespace Velvane::Game
