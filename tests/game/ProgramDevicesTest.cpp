// The real program on the OpenGL devices (Xvfb and Mesa's llvmpipe in CI), run as the player runs
// it: a copy of the executable with the sample content in a temporary folder of its own, Mesa's EGL
// and GLES libraries in the folder "angle" beside it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/desktop/support/AngleLibraries.h"
#include "tests/desktop/support/ProgramFixture.h"

namespace Velvane::Game {
namespace {

namespace fs = std::filesystem;
using Desktop::Testing::ChildLeakCheck;
using Desktop::Testing::Contains;

// Each test works on a copy of the real program in the fixture's folder, with Mesa's libraries
// placed beside it by SetUp before any run.
class ProgramDevicesTest : public Desktop::Testing::ProgramFixture {
protected:
    ProgramDevicesTest() : ProgramFixture(std::chrono::seconds(180), ChildLeakCheck::LibrariesKeptLoaded) {}

    void SetUp() override {
        Install(VELVANE_PROGRAM);
        // An assertion in SetUp ends the test before any run when the libraries could not be
        // placed.
        ASSERT_TRUE(Velvane::Testing::PlaceMesaAngleLibraries(folder));
    }
};

TEST_F(ProgramDevicesTest, EachOpenGlRendererStartsRunsItsFramesAndExits0) {
    struct Case {
        const char* renderer;
        const char* kind;
    };
    // The names "opengl" and "gl" both pick the OpenGL kind, so the two cases expect the same
    // adapter and renderer lines.
    const Case cases[] = {{"opengl", "OpenGL"}, {"gl", "OpenGL"}, {"angle", "Angle"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.renderer);
        ASSERT_EQ(Run({"--renderer", c.renderer, "--quit-after-frames", "120"}), 0) << err << log;
        EXPECT_TRUE(
            Contains(log, std::string("[Information] Velvane.Graphics Adapter ") + c.kind + ": llvmpipe"))
            << log;
        EXPECT_TRUE(
            Contains(log, std::string("[Information] Velvane.Host Renderer ") + c.kind + ", audio on"))
            << log;
        EXPECT_TRUE(Contains(log, "[Information] Velvane.Host Quitting after 120 frames, as asked")) << log;
        EXPECT_FALSE(Contains(log, "[Warning]")) << log;
        EXPECT_FALSE(Contains(log, "[Critical]")) << log;
        // After a run that started its renderer and quit cleanly, the blame marker holds nothing.
        EXPECT_EQ(Marker(), "");
    }
}

TEST_F(ProgramDevicesTest, FaultsAndLossesEndWithTheirExitCodes) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string logged;
    };
    // Builds a command line that quits after 10 frames and loses the device at frame 3, count
    // times over; losses("angle", 4) gives four "--lose-device 3" pairs, which the log reports as
    // recovery 4.
    auto losses = [](const char* renderer, int count) {
        std::vector<std::string> args{"--renderer", renderer, "--quit-after-frames", "10"};
        for (int i = 0; i < count; ++i) {
            args.insert(args.end(), {"--lose-device", "3"});
        }
        return args;
    };
    std::vector<std::string> failedReplacement = losses("opengl", 1);
    // The fault at the second surface strikes only when the lost device is replaced, so the single
    // loss cannot recover and the run abandons with exit code 1.
    failedReplacement.insert(failedReplacement.end(), {"--fail-renderer", "opengl:before-surface#2"});
    const Case cases[] = {
        {losses("opengl", 1), 0, "[Information] Velvane.Host Recovered on OpenGL at frame 3 (recovery 1)"},
        {losses("angle", 4), 0, "[Information] Velvane.Host Recovered on Angle at frame 3 (recovery 4)"},
        {losses("angle", 5), 1,
         "[Error] Velvane.Host Abandoning: The graphics device was replaced 4 times without drawing a "
         "frame."},
        {failedReplacement, 1,
         "[Error] Velvane.Host Abandoning: No renderer replaced the lost device (tried OpenGL)."},
        {{"--renderer", "angle", "--fail-renderer", "angle:after-surface", "--quit-after-frames", "10"},
         1,
         "AggregateException: No desktop renderer completed its validation frame. Passed over: Angle "
         "(Injected "
         "failure at Angle:after-surface#1.)"},
        {{"--renderer", "gl", "--fail-renderer", "opengl:after-device", "--quit-after-frames", "10"},
         1,
         "AggregateException: No desktop renderer completed its validation frame. Passed over: OpenGL "
         "(Injected "
         "failure at OpenGL:after-device#1.)"},
    };
    // The arguments joined with spaces name the failing case's whole command line in the trace.
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& arg : c.args) {
            line += arg + " ";
        }
        SCOPED_TRACE(line);
        EXPECT_EQ(Run(c.args), c.exitCode) << err << log;
        EXPECT_TRUE(Contains(log, c.logged)) << log;
        EXPECT_EQ(Marker(), "");
    }
}

// Three launches in turn: one dies while loading the OpenGL driver, the next skips OpenGL and
// clears the marker, and the third tries OpenGL again.
TEST_F(ProgramDevicesTest, ALaunchThatDiesStartingOpenGlBlamesItAndTheNextLaunchSkipsItOnce) {
    // Mesa's OpenGL loads its driver from this folder: one that crashes as it is loaded.
    fs::path drivers = fs::path(temp.Path()) / "dri";
    fs::create_directories(drivers);
    // The library that crashes as it is loaded takes the name of the driver Mesa's software OpenGL
    // loads.
    fs::copy_file(VELVANE_CRASH_ON_LOAD, drivers / "swrast_dri.so");
    // Whatever Vulkan device this build has steps aside, so OpenGL is started.
    const std::vector<std::string> args{"--fail-renderer", "vulkan:after-device", "--quit-after-frames", "5"};

    // The driver folder is set only for this launch, so the later launches load the usual driver.
    int crashed = Run(args, {{"LIBGL_DRIVERS_PATH", drivers.string()}});
    // Exit code 1 comes with the failure report; any other non-zero code means the process died
    // while OpenGL was starting.
    EXPECT_NE(crashed, 0);
    EXPECT_NE(crashed, 1) << "no failure report: the process died";
    EXPECT_EQ(Marker(), "OpenGL") << "the marker still names the kind being started";

    // Nothing fails in this launch; only the marker left by the crash keeps OpenGL from being
    // started.
    ASSERT_EQ(Run(args), 0) << err << log;
    EXPECT_TRUE(
        Contains(log, "[Warning] Velvane.Host Skipping OpenGL: the last launch did not survive starting it"))
        << log;
    EXPECT_FALSE(Contains(log, "Renderer OpenGL")) << log;
    EXPECT_EQ(Marker(), "");

    // The skip lasts one launch only: the marker was emptied, so OpenGL starts here.
    ASSERT_EQ(Run(args), 0) << err << log;
    EXPECT_FALSE(Contains(log, "Skipping")) << log;
    EXPECT_TRUE(Contains(log, "[Information] Velvane.Host Renderer OpenGL, audio on"))
        << "tried again: " << log;
}

}  // namespace
}  // namespace Velvane::Game
