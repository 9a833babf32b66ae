// The runner on the OpenGL devices (Xvfb and Mesa in CI): each OpenGL kind shows the frame it was
// given, injected start-up faults pass a candidate over, and lost devices are replaced between
// frames until devices keep being lost without a frame drawn. The ANGLE libraries are Mesa's,
// placed in the folder "angle" beside this test binary.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "canvas/Bitmap.h"
#include "canvas/Surface.h"
#include "desktop/platform/SdlApplication.h"
#include "desktop/platform/graphics/DrawCheck.h"
#include "desktop/platform/graphics/FaultPlan.h"
#include "desktop/platform/sdl/SdlCore.h"
#include "desktop/platform/sdl/SdlVideo.h"
#include "desktop/platform/window/SdlGameHost.h"
#include "desktop/sample/SampleGame.h"
#include "engine/core/ApplicationController.h"
#include "engine/diagnostics/Log.h"
#include "engine/rendering/skia/SkiaRenderer.h"
#include "engine/util/Exceptions.h"
#include "saving/SystemFolders.h"
#include "tests/desktop/platform/RunnerFixture.h"
#include "tests/desktop/support/AngleLibraries.h"
#include "tests/support/RecordingLogger.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Desktop::Platform {
namespace {

using Graphics::GraphicsBackendKind;
using Velvane::Testing::ThrowsWithMessage;

// The sample game with a script run after each update.
class ProbeGame : public Sample::SampleGame {
public:
    // The sample game's update runs before the script, so the script sees the frame count and
    // state that update left. The loss test relies on this to write its marker at a chosen frame.
    void Update(float dt) override {
        SampleGame::Update(dt);
        if (afterUpdate) {
            afterUpdate();
        }
    }
    // The flag is set before the sample game's own hook runs. Tests use it to tell a normal
    // shut-down, which includes one after the graphics are abandoned, from a run left by an
    // exception.
    void OnExiting() override {
        exited = true;
        SampleGame::OnExiting();
    }

    // Empty unless a test sets it; Update checks it before each call.
    std::function<void()> afterUpdate;
    bool exited = false;
};

class SdlApplicationDevicesTest : public Testing::RunnerFixture {
protected:
    // Runs once before the suite's tests, so every test can force "angle". A failed placement is
    // reported as a fatal failure of the suite's set-up.
    static void SetUpTestSuite() {
        ASSERT_TRUE(Velvane::Testing::PlaceMesaAngleLibraries(
            Saving::SystemFolders::FromOperatingSystem().ProgramFolder));
    }

    // The static_cast is sound only because every application built in this file is
    // SdlApplication<ProbeGame>.
    static ProbeGame& GameOf(SdlApplicationBase& app) { return static_cast<ProbeGame&>(app.Game()); }

    // Counts over everything recorded since the last ResetLogs, so loops reset first to count per
    // case. For example, four "--lose-device 3" arguments are expected to give a count of four for
    // "DeviceLost".
    int CountOf(std::string_view eventName) const {
        int count = 0;
        for (const auto& entry : logs->Entries()) {
            count += entry.EventName == eventName ? 1 : 0;
        }
        return count;
    }
    // Whatever Vulkan device this build has fails its first two starts, so the OpenGL device is the
    // automatic choice and comes back first after a loss.
    static std::vector<std::string> WithoutVulkan(std::vector<std::string> args) {
        // The two faults make Vulkan's first and second starts fail: the automatic choice, and the
        // replacement after a loss. The arguments are inserted at the front, so the caller's own
        // options still follow them.
        args.insert(args.begin(),
                    {"--fail-renderer", "vulkan:after-device", "--fail-renderer", "vulkan:after-device#2"});
        return args;
    }
};

// The device's frame read back against the same frame drawn by our canvas alone.
::testing::AssertionResult ShowsTheGamesFrame(SdlApplicationBase& app) {
    // The device's frame is read back before the raster is drawn. The raster has the device's
    // size, so the two can be compared pixel for pixel.
    Graphics::SdlGraphicsDevice& device = app.Selection()->Device();
    std::unique_ptr<Gfx::Bitmap> shown = device.ReadPixels();
    std::unique_ptr<Gfx::Surface> raster = Gfx::Surface::MakeRaster(device.Width(), device.Height());
    // The game draws through the runner's renderer; it is pointed at the raster for this one frame.
    auto& renderer =
        dynamic_cast<Pelmora2D::Rendering::Skia::SkiaRenderer&>(app.Game().Controller()->Renderer());
    // The game is drawn in its current state, with no update in between, and with the host's
    // letterbox and client size. The raster should therefore match what the device was given for
    // the last frame.
    SdlApplicationBase::DrawGameFrame(app.Game(), renderer, *raster->GetCanvas(), app.Host()->Letterbox(),
                                      app.Host()->ClientSize());
    // The renderer is detached because the raster it pointed at is destroyed when this function
    // returns.
    renderer.SetTarget(static_cast<Gfx::Canvas*>(nullptr), 0, 0);
    Gfx::Bitmap expected(device.Width(), device.Height());
    raster->ReadPixels(expected.View(), 0, 0);
    // The comparison is exact: a single differing pixel fails, with no tolerance.
    int differing = 0;
    for (int y = 0; y < expected.Height(); ++y) {
        for (int x = 0; x < expected.Width(); ++x) {
            differing += shown->PixelAt(x, y) != expected.PixelAt(x, y) ? 1 : 0;
        }
    }
    // Counts pixels unlike the top-left one. This keeps two blank frames from passing as a match;
    // 10000 pixels is, for example, a 100 x 100 area.
    int drawn = 0;
    for (int y = 0; y < expected.Height(); ++y) {
        for (int x = 0; x < expected.Width(); ++x) {
            drawn += expected.PixelAt(x, y) != expected.PixelAt(0, 0) ? 1 : 0;
        }
    }
    // Checked before the difference, so an empty expected frame fails with its own message.
    if (drawn < 10000) {
        return ::testing::AssertionFailure() << "the game drew almost nothing (" << drawn << " pixels)";
    }
    if (differing > 0) {
        return ::testing::AssertionFailure() << differing << " pixels differ";
    }
    return ::testing::AssertionSuccess();
}

TEST_F(SdlApplicationDevicesTest, EachOpenGlRendererStartsValidatesAndShowsTheFrameItWasGiven) {
    struct Case {
        const char* renderer;
        GraphicsBackendKind kind;
    };
    // "opengl" and "gl" are two names for the same kind, so both expect OpenGL.
    const Case cases[] = {
        {"opengl", GraphicsBackendKind::OpenGL},
        {"gl", GraphicsBackendKind::OpenGL},
        {"angle", GraphicsBackendKind::Angle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.renderer);
        ResetLogs();
        SdlApplication<ProbeGame> app(audio, Options({"--renderer", c.renderer, "--quit-after-frames", "5"}),
                                      saveFolder);
        app.Run();
        EXPECT_EQ(app.FramesDrawn(), 5);
        EXPECT_FALSE(app.GraphicsAbandoned());
        ASSERT_EQ(app.Selection()->Kind(), c.kind);
        // An empty list means no candidate was passed over before the forced one started.
        EXPECT_TRUE(app.Selection()->Rejected().empty());
        EXPECT_TRUE(Logged("Renderer", "Renderer " + Graphics::ToString(c.kind) + ", audio off"));
        EXPECT_EQ(Sdl::GetWindowTitle(app.Selection()->Device().Window()),
                  "Velvane v1.0.0 | " + Graphics::ToString(c.kind));
        EXPECT_EQ(Marker(), "");
        EXPECT_TRUE(ShowsTheGamesFrame(app));
        app.Dispose();
    }
}

TEST_F(SdlApplicationDevicesTest, AFaultAtEveryStartPointPassesTheOpenGlCandidateOver) {
    // Each fault point is checked on its own run. The OpenGL start fails at that point and Vulkan
    // fails by WithoutVulkan, so the software device is expected. "#1" in the message names the
    // first OpenGL start.
    for (std::string_view point : Graphics::FaultPoints::All) {
        SCOPED_TRACE(point);
        ResetLogs();
        SdlApplication<ProbeGame> app(
            audio,
            Options(WithoutVulkan(
                {"--fail-renderer", "opengl:" + std::string(point), "--quit-after-frames", "2"})),
            saveFolder);
        app.Run();
        EXPECT_EQ(app.Selection()->Kind(), GraphicsBackendKind::Software);
        EXPECT_TRUE(Logged("RejectedRenderer",
                           "Rejected OpenGL: Injected failure at OpenGL:" + std::string(point) + "#1."));
        EXPECT_EQ(app.FramesDrawn(), 2);
        EXPECT_EQ(Marker(), "") << "absolved after the rejection, emptied after the choice";
        app.Dispose();
    }
}

TEST_F(SdlApplicationDevicesTest, AForcedKindThatFailsAtAnyStartPointLeavesNothingToStart) {
    const std::string prefix = "No desktop renderer completed its validation frame. Passed over: ";
    // A forced kind has no fallback, so one failed start ends Run with an AggregateException
    // before the game's exit hook runs.
    for (const char* kind : {"angle", "gl"}) {
        for (std::string_view point : Graphics::FaultPoints::All) {
            std::string spec = std::string(kind) + ":" + std::string(point);
            SCOPED_TRACE(spec);
            SdlApplication<ProbeGame> app(audio, Options({"--renderer", kind, "--fail-renderer", spec}),
                                          saveFolder);
            // The option names are mapped to the names the messages use: "gl" becomes "OpenGL" and
            // "angle" becomes "Angle".
            std::string name = std::string(kind) == "gl" ? "OpenGL" : "Angle";
            EXPECT_TRUE(ThrowsWithMessage<Pelmora2D::AggregateException>(
                [&] { app.Run(); },
                prefix + name + " (Injected failure at " + name + ":" + std::string(point) + "#1.)"));
            EXPECT_FALSE(GameOf(app).exited);
            EXPECT_EQ(Marker(), "");
            app.Dispose();
            // Zero means Dispose shut the SDL video subsystem down even after the failed start.
            EXPECT_EQ(Sdl::WasInit(Sdl::InitVideo), 0u);
        }
    }
}

TEST_F(SdlApplicationDevicesTest, ALostDeviceIsReplacedByItsKindFirstWithoutTouchingTheMarker) {
    Platform::DesktopOptions options =
        Options(WithoutVulkan({"--lose-device", "3", "--quit-after-frames", "6"}));
    SdlApplication<ProbeGame> app(audio, options, saveFolder);
    ProbeGame& game = GameOf(app);
    bool written = false;
    // Written around the loss: recovery neither writes nor clears the marker.
    game.afterUpdate = [&] {
        // The flag keeps this to one write, even if more than one update sees three frames drawn
        // around the loss.
        if (app.FramesDrawn() == 3 && !written) {
            written = true;
            // The temporary stream is closed at the end of the statement, so the file holds
            // "Untouched" before the next update.
            std::ofstream(saveFolder / "renderer.txt") << "Untouched";
        }
    };
    app.Run();
    EXPECT_EQ(app.FramesDrawn(), 6);
    EXPECT_FALSE(app.GraphicsAbandoned());
    EXPECT_TRUE(Logged("DeviceLost", "Graphics device lost: Loss injected at frame 3."));
    // The replacement comes from the same kind first. "recovery 1" is the first replacement in
    // this run.
    EXPECT_TRUE(Logged("Recovered", "Recovered on OpenGL at frame 3 (recovery 1)"));
    EXPECT_EQ(app.Selection()->Kind(), GraphicsBackendKind::OpenGL);
    EXPECT_TRUE(app.Selection()->Rejected().empty());
    // The marker still holds what the script wrote, so recovery neither wrote nor emptied it.
    EXPECT_EQ(Marker(), "Untouched");
    Sdl::Window* after = app.Selection()->Device().Window();
    // The device starts are counted by the options' fault plan, which the runner shares. (A window
    // address would not tell the new window from the old: a destroyed window's address may be
    // handed to the next one.)
    EXPECT_EQ(options.FaultPlan().StartsOf(GraphicsBackendKind::OpenGL), 2)
        << "the first OpenGL device and its replacement, with a window of its own";
    EXPECT_EQ(app.Host()->Window(), after) << "the host took the new window over";
    EXPECT_EQ(Sdl::GetWindowTitle(after), "Velvane v1.0.0 | OpenGL");
    // The replacement window must not be left hidden.
    EXPECT_EQ(Sdl::GetWindowFlags(after) & Sdl::WindowHidden, 0u) << "the new window is shown";
    // The comparison reads the replacement device, so it checks that the game is drawn into the
    // new window.
    EXPECT_TRUE(ShowsTheGamesFrame(app));
    app.Dispose();
}

TEST_F(SdlApplicationDevicesTest, AFaultOfTheReplacementAtEveryPointHandsOverToTheRestOfTheOrder) {
    for (std::string_view point : Graphics::FaultPoints::All) {
        SCOPED_TRACE(point);
        ResetLogs();
        SdlApplication<ProbeGame> app(
            audio,
            Options(WithoutVulkan({"--fail-renderer", "opengl:" + std::string(point) + "#2", "--lose-device",
                                   "3", "--quit-after-frames", "6"})),
            saveFolder);
        app.Run();
        EXPECT_EQ(app.FramesDrawn(), 6);
        EXPECT_FALSE(app.GraphicsAbandoned());
        EXPECT_TRUE(Logged("Recovered", "Recovered on Software at frame 3 (recovery 1)"));
        EXPECT_TRUE(Logged("RejectedRenderer",
                           "Rejected OpenGL: Injected failure at OpenGL:" + std::string(point) + "#2."));
        EXPECT_EQ(app.Selection()->Kind(), GraphicsBackendKind::Software);
        app.Dispose();
    }
}

// Cases are read as follows. Four losses at frame 3 are all replaced and six frames are drawn. A
// fifth loss with no frame drawn abandons the graphics with frames stuck at 3. A loss at frame 2
// followed by a drawn frame resets the count, so five replacements succeed.
TEST_F(SdlApplicationDevicesTest, LossesInARowAreReplacedUntilTheFifthWithoutADrawnFrame) {
    struct Case {
        const char* renderer;
        std::vector<const char*> lossFrames;
        bool abandoned;
        int framesDrawn;
        int recoveries;
    };
    const Case cases[] = {
        {"opengl", {"3", "3", "3", "3"}, false, 6, 4},
        {"angle", {"3", "3", "3", "3", "3"}, true, 3, 4},
        // A drawn frame between two losses starts the count again.
        {"opengl", {"2", "3", "3", "3", "3"}, false, 6, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.renderer) + " losing " + std::to_string(c.lossFrames.size()));
        ResetLogs();
        std::vector<std::string> args{"--renderer", c.renderer, "--quit-after-frames", "6"};
        // Each loss frame adds its own "--lose-device" pair, so the number of losses equals the
        // size of the list.
        for (const char* frame : c.lossFrames) {
            args.insert(args.end(), {"--lose-device", frame});
        }
        SdlApplication<ProbeGame> app(audio, Options(args), saveFolder);
        app.Run();
        EXPECT_EQ(app.GraphicsAbandoned(), c.abandoned);
        EXPECT_EQ(app.FramesDrawn(), c.framesDrawn);
        EXPECT_EQ(CountOf("DeviceLost"), static_cast<int>(c.lossFrames.size()));
        EXPECT_EQ(CountOf("Recovered"), c.recoveries);
        // The exit hook runs whether or not the graphics were abandoned.
        EXPECT_TRUE(GameOf(app).exited) << "a normal shut-down either way";
        if (c.abandoned) {
            EXPECT_TRUE(
                Logged("Abandoning",
                       "Abandoning: The graphics device was replaced 4 times without drawing a frame."));
        } else {
            // Without abandoning, no "Abandoning" entry may appear at all.
            EXPECT_EQ(CountOf("Abandoning"), 0);
        }
        app.Dispose();
        EXPECT_EQ(Sdl::WasInit(Sdl::InitVideo), 0u);
    }
}

TEST_F(SdlApplicationDevicesTest, AForcedKindThatCannotComeBackAbandonsTheGraphics) {
    // ANGLE is forced, so after the loss at frame 2 only ANGLE is tried again. Its second start
    // fails after the surface, which leaves nothing to draw with, and only 2 of the 10 asked
    // frames are drawn.
    SdlApplication<ProbeGame> app(audio,
                                  Options({"--renderer", "angle", "--fail-renderer", "angle:after-surface#2",
                                           "--lose-device", "2", "--quit-after-frames", "10"}),
                                  saveFolder);
    app.Run();
    EXPECT_TRUE(app.GraphicsAbandoned());
    EXPECT_EQ(app.FramesDrawn(), 2);
    // Selection returns an optional, which is emptied when the graphics are abandoned.
    EXPECT_FALSE(app.Selection().has_value()) << "nothing is left to draw with";
    EXPECT_TRUE(Logged("Abandoning", "Abandoning: No renderer replaced the lost device (tried Angle)."));
    EXPECT_TRUE(GameOf(app).exited);
    app.Dispose();
    // The video subsystem is shut down here too, even though no device was left to dispose.
    EXPECT_EQ(Sdl::WasInit(Sdl::InitVideo), 0u);
}

}  // namespace
}  // namespace Velvane::Desktop::Platform
