// The OpenGL device on real windows (Xvfb and Mesa's llvmpipe in CI), as desktop OpenGL and on the
// ANGLE path, which runs here with Mesa's EGL and GLES libraries in the folder "angle" of a
// temporary folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "canvas/Bitmap.h"
#include "canvas/Canvas.h"
#include "canvas/Paint.h"
#include "canvas/Path.h"
#include "canvas/Rect.h"
#include "canvas/Shader.h"
#include "canvas/Surface.h"
#include "desktop/platform/graphics/AngleRuntime.h"
#include "desktop/platform/graphics/BackendSelector.h"
#include "desktop/platform/graphics/DeviceFactory.h"
#include "desktop/platform/graphics/DrawCheck.h"
#include "desktop/platform/graphics/FaultPlan.h"
#include "desktop/platform/graphics/GlContextProfile.h"
#include "desktop/platform/graphics/GlContextRefusedException.h"
#include "desktop/platform/graphics/SdlGlDevice.h"
#include "desktop/platform/graphics/SdlSoftwareDevice.h"
#include "desktop/platform/sdl/SdlCore.h"
#include "desktop/platform/sdl/SdlEvents.h"
#include "desktop/platform/sdl/SdlVideo.h"
#include "engine/diagnostics/Log.h"
#include "engine/util/Exceptions.h"
#include "saving/SystemFolders.h"
#include "tests/desktop/platform/graphics/DeviceFixture.h"
#include "tests/desktop/support/AngleLibraries.h"
#include "tests/desktop/support/XWindows.h"
#include "tests/support/RecordingLogger.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Desktop::Platform::Graphics {
namespace {

namespace fs = std::filesystem;
using Testing::PumpEvents;
using Velvane::Testing::ThrowsWithMessage;

// The hints an ANGLE start sets while SDL loads its libraries.
constexpr const char* kAngleHints[] = {"SDL_VIDEO_FORCE_EGL", "SDL_OPENGL_ES_DRIVER", "SDL_EGL_LIBRARY",
                                       "SDL_OPENGL_LIBRARY"};

// A frame with what our canvas draws: a gradient, opaque and translucent fills, a triangle, a clip.
void DrawScene(Gfx::Canvas& canvas, int width, int height) {
    // Starts from DrawCheck's pattern at the full size, then adds fills in a fixed order. The same
    // calls run on the device canvas and on the raster reference, so any pixel difference comes
    // from the device.
    DrawCheck::Draw(&canvas, width, height);
    canvas.DrawRect(Gfx::Rect::MakeXYWH(3, 5, 40, 30), Gfx::Paint(0xFF20C040u));
    canvas.DrawRect(Gfx::Rect::MakeXYWH(20, 12, 200, 90), Gfx::Paint(0x80FFFFFFu));
    Gfx::Path triangle;
    triangle.MoveTo(100, 150);
    triangle.LineTo(300, 170);
    triangle.LineTo(160, 320);
    triangle.Close();
    canvas.Save();
    canvas.ClipPath(triangle);
    canvas.DrawPaint(Gfx::Paint(0xC0102030u));
    canvas.Restore();
    // A corner left half transparent: the framebuffer keeps the raster's alpha too.
    canvas.Save();
    // The box is 17 by 9 at the bottom right and follows the frame size. For 640 x 360 it covers x
    // 623 to 639 and y 351 to 359.
    canvas.ClipRect(
        Gfx::Rect::MakeXYWH(static_cast<float>(width - 17), static_cast<float>(height - 9), 17, 9));
    canvas.Clear(0x40200810u);
    canvas.Restore();
}

// The same frame drawn by our canvas alone.
std::unique_ptr<Gfx::Surface> Reference(int width, int height) {
    // Drawn on a raster surface of the requested size, this is the expected image that SamePixels
    // compares against.
    std::unique_ptr<Gfx::Surface> surface = Gfx::Surface::MakeRaster(width, height);
    DrawScene(*surface->GetCanvas(), width, height);
    return surface;
}

// Every pixel equal; otherwise the count and the first that differs.
::testing::AssertionResult SamePixels(const Gfx::Bitmap& actual, const Gfx::Surface& expected) {
    // Sizes are compared first, because the pixel loop below indexes both images with the same
    // width and height.
    if (actual.Width() != expected.Width() || actual.Height() != expected.Height()) {
        return ::testing::AssertionFailure()
               << "size " << actual.Width() << " x " << actual.Height() << ", expected " << expected.Width()
               << " x " << expected.Height();
    }
    // The expected surface is read into a bitmap, so both sides are compared through PixelAt on
    // the same pixel type.
    Gfx::Bitmap want(expected.Width(), expected.Height());
    expected.ReadPixels(want.View(), 0, 0);
    int differing = 0;
    std::string first;
    for (int y = 0; y < want.Height(); ++y) {
        for (int x = 0; x < want.Width(); ++x) {
            if (actual.PixelAt(x, y) != want.PixelAt(x, y)) {
                // Only the first mismatch is described and the rest are counted, so the message
                // stays short even when the whole frame differs.
                if (differing++ == 0) {
                    first = std::to_string(x) + "," + std::to_string(y) + ": " +
                            DrawCheck::ColorText(actual.PixelAt(x, y)) + " instead of " +
                            DrawCheck::ColorText(want.PixelAt(x, y));
                }
            }
        }
    }
    if (differing > 0) {
        return ::testing::AssertionFailure() << differing << " pixels differ, first at " << first;
    }
    return ::testing::AssertionSuccess();
}

// Each parameterised test runs once for OpenGL and once for Angle. The logs, points and
// RecordPoints used below come from DeviceFixture.
class SdlGlDeviceTest : public Testing::DeviceFixture<::testing::TestWithParam<GraphicsBackendKind>> {
protected:
    // The ANGLE libraries are placed once for the suite, before any test looks for them under
    // AngleBase.
    static void SetUpTestSuite() {
        DeviceFixture::SetUpTestSuite();
        ASSERT_TRUE(Velvane::Testing::PlaceMesaAngleLibraries(AngleBase()));
    }

    // The test binary's own folder rather than a temporary one: the death tests' child processes run
    // this set-up again and end without any tear-down, which left a temporary folder behind each time.
    static fs::path AngleBase() { return Saving::SystemFolders::FromOperatingSystem().ProgramFolder; }

    // An Angle profile needs both library paths. A failed locate is recorded as a failure, but a
    // profile is still returned, with the empty paths TryLocate leaves.
    static GlContextProfile ProfileOf(GraphicsBackendKind kind) {
        if (kind == GraphicsBackendKind::OpenGL) {
            return GlContextProfile::Desktop();
        }
        std::string egl;
        std::string gles;
        EXPECT_TRUE(AngleRuntime::TryLocate(AngleBase(), egl, gles));
        return GlContextProfile::Angle(egl, gles);
    }

    // A device of the test's kind whose fault hook records the points it reaches.
    std::unique_ptr<SdlGlDevice> MakeDevice() {
        return std::make_unique<SdlGlDevice>(RecordPoints(), ProfileOf(GetParam()));
    }

    // The device's frame, drawn, flushed and read back.
    static std::unique_ptr<Gfx::Bitmap> DrawAndReadBack(SdlGlDevice& device) {
        // Flushes the canvas before reading, so the frame read back includes everything just
        // drawn.
        DrawScene(device.Canvas(), device.Width(), device.Height());
        device.Flush();
        return device.ReadPixels();
    }
};

// Initialize alone reaches only after-device. The first AcquireFrame makes the surface and adds
// before-surface and after-surface.
TEST_P(SdlGlDeviceTest, StartsHiddenOnItsProfileLogsItsAdapterAndRestoresTheHints) {
    auto device = MakeDevice();
    device->Initialize();
    EXPECT_EQ(device->Kind(), GetParam());
    ASSERT_NE(device->Window(), nullptr);
    Sdl::WindowFlags flags = Sdl::GetWindowFlags(device->Window());
    EXPECT_NE(flags & Sdl::WindowHidden, 0u);
    EXPECT_NE(flags & Sdl::WindowOpenGL, 0u);
    EXPECT_EQ(Sdl::GetWindowTitle(device->Window()), "Velvane");

    auto entries = logs->Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Category, "Velvane.Graphics");
    EXPECT_EQ(entries[0].EventName, "Adapter");
    const std::string& adapter = entries[0].Message;
    // rfind at position 0 checks that the message starts with the kind and the llvmpipe renderer
    // name.
    EXPECT_EQ(adapter.rfind("Adapter " + ToString(GetParam()) + ": llvmpipe", 0), 0u) << adapter;
    if (GetParam() == GraphicsBackendKind::Angle) {
        EXPECT_NE(adapter.find(", OpenGL ES 3."), std::string::npos) << adapter;
    } else {
        EXPECT_NE(adapter.find("(Core Profile)"), std::string::npos) << adapter;
    }
    EXPECT_NE(adapter.find(" (Mesa"), std::string::npos) << "the vendor in brackets: " << adapter;
    // Checked for both kinds: once the start is over, no ANGLE hint is still set.
    for (const char* hint : kAngleHints) {
        EXPECT_FALSE(Sdl::GetHint(hint, nullptr)) << hint << " is restored once SDL loaded its libraries";
    }

    EXPECT_EQ(points, std::vector<std::string>{"after-device"});
    ASSERT_TRUE(device->AcquireFrame());
    EXPECT_EQ(points, (std::vector<std::string>{"after-device", "before-surface", "after-surface"}));
    EXPECT_EQ(device->Width(), SdlGraphicsDevice::InitialWidth);
    EXPECT_EQ(device->Height(), SdlGraphicsDevice::InitialHeight);

    // The ID is kept because the window pointer is gone after Dispose. A second Dispose must not
    // throw, and SDL video stays initialised for later devices.
    Sdl::WindowID id = Sdl::GetWindowID(device->Window());
    device->Dispose();
    device->Dispose();
    EXPECT_EQ(Sdl::GetWindowFromID(id), nullptr);
    EXPECT_NE(Sdl::WasInit(Sdl::InitVideo), 0u) << "video runs on";
}

TEST_P(SdlGlDeviceTest, TheFrameReadBackFromTheFramebufferEqualsTheCanvasRaster) {
    auto device = MakeDevice();
    device->Initialize();
    ASSERT_TRUE(device->AcquireFrame());
    std::unique_ptr<Gfx::Surface> expected = Reference(device->Width(), device->Height());

    EXPECT_TRUE(SamePixels(*DrawAndReadBack(*device), *expected));
    // After the swap the window's back buffer holds nothing defined: the read draws the frame again.
    device->Present();
    EXPECT_TRUE(SamePixels(*device->ReadPixels(), *expected));

    // The next frame replaces the whole framebuffer.
    ASSERT_TRUE(device->AcquireFrame());
    device->Canvas().Clear(0xFF336699u);
    device->Flush();
    std::unique_ptr<Gfx::Bitmap> plain = device->ReadPixels();
    // The cleared value 0xFF336699 reads back as 0xFF996633: the two outer colour bytes swap
    // places between the canvas colour and the bitmap pixel.
    EXPECT_EQ(plain->PixelAt(0, 0), 0xFF996633u);
    EXPECT_EQ(plain->PixelAt(device->Width() - 1, device->Height() - 1), 0xFF996633u);

    // The shared validation runs on a device that has already drawn and presented frames, not only
    // on a fresh one.
    DrawCheck::Validate(*device);
    device->Dispose();
}

TEST_P(SdlGlDeviceTest, MakesItsFrameAgainOnlyWhenTheDrawableSizeChanges) {
    auto device = MakeDevice();
    device->Initialize();
    ASSERT_TRUE(device->AcquireFrame());
    ASSERT_TRUE(device->AcquireFrame());
    // Two acquires at an unchanged size make one surface. After the resize and SyncWindow, two
    // more acquires make exactly one more, and each creation passes both surface points once.
    EXPECT_EQ(device->SurfacesCreated(), 1);

    ASSERT_TRUE(Sdl::SetWindowSize(device->Window(), 640, 360));
    Sdl::SyncWindow(device->Window());
    ASSERT_TRUE(device->AcquireFrame());
    ASSERT_TRUE(device->AcquireFrame());
    EXPECT_EQ(device->SurfacesCreated(), 2);
    EXPECT_EQ(device->Width(), 640);
    EXPECT_EQ(device->Height(), 360);
    EXPECT_EQ(std::count(points.begin(), points.end(), "before-surface"), 2);
    EXPECT_EQ(std::count(points.begin(), points.end(), "after-surface"), 2);
    // The texture and the viewport follow the new size.
    EXPECT_TRUE(SamePixels(*DrawAndReadBack(*device), *Reference(640, 360)));
    device->Present();
    device->Dispose();
}

// The window is titled and shown so the helper can find it and minimise it as a window manager
// would. While minimised, AcquireFrame returns false and reaches no fault point.
TEST_P(SdlGlDeviceTest, AMinimisedWindowDrawsNothingAndTheRestoredOneKeepsItsFrame) {
    auto device = MakeDevice();
    device->Initialize();
    const std::string title = "Velvane GL minimise test " + ToString(GetParam());
    ASSERT_TRUE(Sdl::SetWindowTitle(device->Window(), title));
    ASSERT_TRUE(Sdl::ShowWindow(device->Window()));
    PumpEvents();
    ASSERT_TRUE(device->AcquireFrame());
    device->Present();

    ASSERT_TRUE(Velvane::Testing::MinimiseLikeAWindowManager(title));
    PumpEvents();
    ASSERT_NE(Sdl::GetWindowFlags(device->Window()) & Sdl::WindowMinimized, 0u);
    // Clearing the points here lets any point reached while minimised show up.
    points.clear();
    EXPECT_FALSE(device->AcquireFrame());
    EXPECT_TRUE(points.empty()) << "no surface is touched";

    ASSERT_TRUE(Velvane::Testing::RestoreLikeAWindowManager(title));
    PumpEvents();
    ASSERT_TRUE(device->AcquireFrame());
    // Restoring at the same size reuses the first surface.
    EXPECT_EQ(device->SurfacesCreated(), 1) << "the size did not change";
    EXPECT_TRUE(SamePixels(*DrawAndReadBack(*device), *Reference(device->Width(), device->Height())));
    device->Present();
    device->Dispose();
}

// Full screen is entered and left with the window manager placing the window each time. Each
// change makes a frame of the new size that still matches the reference.
TEST_P(SdlGlDeviceTest, FullScreenAndBackEachMakeTheFrameForTheirSize) {
    auto device = MakeDevice();
    device->Initialize();
    const std::string title = "Velvane GL full-screen test " + ToString(GetParam());
    ASSERT_TRUE(Sdl::SetWindowTitle(device->Window(), title));
    ASSERT_TRUE(Sdl::ShowWindow(device->Window()));
    PumpEvents();
    // Frames go on as in the game's loop: drivers take a new window size after a swap.
    ASSERT_TRUE(device->AcquireFrame());
    DrawAndReadBack(*device);
    device->Present();

    // SDL asks for full screen; the window manager gives the window the whole screen.
    ASSERT_TRUE(Sdl::SetWindowFullscreen(device->Window(), true));
    ASSERT_TRUE(Velvane::Testing::PlaceLikeAWindowManager(title, 0, 0, 1280, 720));
    PumpEvents();
    ASSERT_TRUE(device->AcquireFrame());
    EXPECT_EQ(device->Width(), 1280);
    EXPECT_EQ(device->Height(), 720);
    EXPECT_TRUE(SamePixels(*DrawAndReadBack(*device), *Reference(1280, 720)));
    device->Present();

    ASSERT_TRUE(Sdl::SetWindowFullscreen(device->Window(), false));
    ASSERT_TRUE(Velvane::Testing::PlaceLikeAWindowManager(title, 240, 60, 800, 600));
    PumpEvents();
    ASSERT_TRUE(device->AcquireFrame());
    ASSERT_TRUE(device->AcquireFrame());
    EXPECT_EQ(device->Width(), SdlGraphicsDevice::InitialWidth);
    // Three surfaces in all: one at the initial size, one at 1280 x 720 and one after going back.
    EXPECT_EQ(device->SurfacesCreated(), 3);
    EXPECT_TRUE(SamePixels(*DrawAndReadBack(*device), *Reference(device->Width(), device->Height())));
    device->Dispose();
}

// Canvas and ReadPixels throw while no frame is acquired, but Flush without a frame does not
// throw.
TEST_P(SdlGlDeviceTest, WithoutAFrameNothingCanBeDrawnOrRead) {
    auto device = MakeDevice();
    device->Initialize();
    EXPECT_TRUE(ThrowsWithMessage<Pelmora2D::InvalidOperationException>([&] { device->Canvas(); },
                                                                        "No frame is acquired."));
    EXPECT_TRUE(ThrowsWithMessage<Pelmora2D::InvalidOperationException>([&] { device->ReadPixels(); },
                                                                        "No frame is acquired."));
    device->Flush();
    device->Dispose();
}

// The injection points of the OpenGL devices during a selection: the candidate goes away whole and
// the next one is chosen.
TEST_P(SdlGlDeviceTest, AnInjectedFaultAtEveryPointPassesTheCandidateOverReleasedWhole) {
    // For each fault point, a selection over this kind and then Software must end on Software.
    // This kind must be the only one rejected, with the injected message as its reason.
    GraphicsBackendKind kind = GetParam();
    for (std::string_view point : FaultPoints::All) {
        std::string spec = ToString(kind) + ":" + std::string(point);
        SCOPED_TRACE(spec);
        FaultPlan plan = FaultPlan::Parse(std::vector<std::string>{spec});
        fs::path base = AngleBase();
        // OpenGL uses the built-in start, Angle starts from the suite's library folder, and
        // Software uses the plain device template.
        DeviceFactory factory(
            plan, {{GraphicsBackendKind::OpenGL, DeviceFactory::BuiltIn()[GraphicsBackendKind::OpenGL]},
                   {GraphicsBackendKind::Angle,
                    [base](FaultHook fault, CandidateLifetime& lifetime) -> SdlGraphicsDevice& {
                        return AngleRuntime::Start(std::move(fault), lifetime, base);
                    }},
                   {GraphicsBackendKind::Software, &DeviceFactory::Start<SdlSoftwareDevice>}});
        // Window IDs are noted as each device is created, because a failed candidate is released
        // before the check can look at it.
        std::vector<Sdl::WindowID> windows;
        std::vector<GraphicsBackendKind> order{kind, GraphicsBackendKind::Software};
        GraphicsSelection selection = BackendSelector::Attempt(
            order,
            [&](GraphicsBackendKind candidate, CandidateLifetime& lifetime) -> SdlGraphicsDevice& {
                SdlGraphicsDevice& device = factory.Create(candidate, lifetime);
                windows.push_back(Sdl::GetWindowID(device.Window()));
                return device;
            },
            &DrawCheck::Validate);
        EXPECT_EQ(selection.Kind(), GraphicsBackendKind::Software);
        ASSERT_EQ(selection.Rejected().size(), 1u);
        EXPECT_EQ(selection.Rejected()[0].Kind, kind);
        EXPECT_EQ(selection.Rejected()[0].Message(),
                  "Injected failure at " + ToString(kind) + ":" + std::string(point) + "#1.");
        // A fault inside Initialize leaves no device to look at; a surface fault leaves its window,
        // which must be gone now.
        if (point != FaultPoints::AfterDevice) {
            ASSERT_EQ(windows.size(), 2u);
            EXPECT_EQ(Sdl::GetWindowFromID(windows[0]), nullptr);
        }
        for (const char* hint : kAngleHints) {
            EXPECT_FALSE(Sdl::GetHint(hint, nullptr)) << hint;
        }
        selection.Dispose();
    }
}

// The name generator uses ToString, so the instantiated test names end in OpenGL and Angle.
INSTANTIATE_TEST_SUITE_P(Kinds, SdlGlDeviceTest,
                         ::testing::Values(GraphicsBackendKind::OpenGL, GraphicsBackendKind::Angle),
                         [](const ::testing::TestParamInfo<GraphicsBackendKind>& kind) {
                             return ToString(kind.param);
                         });

using SdlGlDeviceStartTest = SdlGlDeviceTest;

// Uses the fixture without its parameter. The context version asked for is one SDL refuses to
// create.
TEST_F(SdlGlDeviceStartTest, AContextSdlRefusesReleasesTheDeviceAndLeavesVideoRunning) {
    GlContextProfile impossible = GlContextProfile::Desktop();
    // Major 9 with the desktop minor 2 gives the "GL 9.2" in the expected message.
    impossible.Major = 9;
    SdlGlDevice refused([](std::string_view) {}, impossible);
    std::string message;
    try {
        refused.Initialize();
    } catch (const GlContextRefusedException& failure) {
        message = failure.what();
    }
    EXPECT_EQ(message.rfind("SDL could not create a GL 9.2 context: ", 0), 0u) << message;
    EXPECT_TRUE(refused.IsDisposed());
    EXPECT_EQ(refused.Window(), nullptr);
    EXPECT_NE(Sdl::WasInit(Sdl::InitVideo), 0u);

    // The next device starts as usual; its window is the only one.
    SdlGlDevice next([](std::string_view) {}, GlContextProfile::Desktop());
    next.Initialize();
    Sdl::WindowID id = Sdl::GetWindowID(next.Window());
    // Every other window ID from 1 to 63 must be free, which shows the refused device's window was
    // destroyed.
    for (Sdl::WindowID other = 1; other < 64; ++other) {
        if (other != id) {
            EXPECT_EQ(Sdl::GetWindowFromID(other), nullptr) << other;
        }
    }
    ASSERT_TRUE(next.AcquireFrame());
    DrawCheck::Validate(next);
    next.Dispose();
}

// Runs in a process of its own (see below): an ANGLE start on a driver that refuses OpenGL ES 3.0.
// Exits 0 when everything holds; otherwise prints what did not and exits 1.
[[noreturn]] void StartAngleOnEs2Only(const fs::path& angleBase) {
    // Problems are gathered as text and reported only through stderr and the exit code, which are
    // what EXPECT_EXIT checks in the parent.
    std::string problems;
    auto check = [&problems](bool holds, const std::string& what) {
        if (!holds) {
            problems += what + "\n";
        }
    };
    auto records = std::make_shared<Velvane::Testing::RecordingLoggerFactory>();
    Pelmora2D::Diagnostics::Log::SetFactory(records);
    {
        CandidateLifetime lifetime;
        std::vector<std::string> reached;
        auto& device = static_cast<SdlGlDevice&>(AngleRuntime::Start(
            [&reached](std::string_view point) { reached.emplace_back(point); }, lifetime, angleBase));
        check(device.Kind() == GraphicsBackendKind::Angle, "the kind is Angle");
        check(device.Profile().Major == 2 && device.Profile().Minor == 0, "the device runs ES 2.0");
        // The refused ES 3.0 device and the ES 2.0 device are both owned by the lifetime, hence
        // the count of 2.
        check(lifetime.Count() == 2u, "the refused device stays with the candidate until it goes");
        check(reached == std::vector<std::string>{"after-device"}, "one hook for both starts");
        auto entries = records->Entries();
        check(entries.size() == 1u && entries[0].Message.find("OpenGL ES 2.0") != std::string::npos,
              "one Adapter entry naming OpenGL ES 2.0");
        // The ES 2.0 shaders draw the same frame.
        check(device.AcquireFrame(), "a frame");
        DrawScene(device.Canvas(), device.Width(), device.Height());
        device.Flush();
        ::testing::AssertionResult same =
            SamePixels(*device.ReadPixels(), *Reference(device.Width(), device.Height()));
        check(static_cast<bool>(same), same.message());
        // Disposing the lifetime releases both devices before the logger factory is cleared.
        lifetime.Dispose();
    }
    Pelmora2D::Diagnostics::Log::SetFactory(nullptr);
    std::fputs(problems.c_str(), stderr);
    // Without the exit-time leak check: the drivers this process loaded are not pinned.
    std::_Exit(problems.empty() ? 0 : 1);
}

// The environment variable is set before the child starts. The child's driver must then refuse ES
// 3.0 so that the start retries at 2.0.
TEST_F(SdlGlDeviceStartTest, AngleRetriesAsOpenGlEs2WhenEs3IsRefused) {
    // Mesa reads its ES version limit once per process, so the start runs in a fresh one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ASSERT_EQ(setenv("MESA_GLES_VERSION_OVERRIDE", "2.0", 1), 0);
    EXPECT_EXIT(StartAngleOnEs2Only(AngleBase()), ::testing::ExitedWithCode(0), "");
    // Unset afterwards, so later tests and later children get the default ES version.
    unsetenv("MESA_GLES_VERSION_OVERRIDE");
}

// Files that are not libraries make both the ES 3.0 and the ES 2.0 attempts fail. The message
// comes from the second attempt.
TEST_F(SdlGlDeviceStartTest, AngleLibrariesThatDoNotLoadRefuseBothStartsAndLeaveNothingBehind) {
    Velvane::Testing::TempFolder base;
    fs::create_directories(fs::path(base.Path()) / "angle");
    // Placeholder text under the expected file names lets TryLocate succeed while loading fails.
    std::ofstream(fs::path(base.Path()) / "angle" / "libEGL.so.1") << "not a library";
    std::ofstream(fs::path(base.Path()) / "angle" / "libGLESv2.so.2") << "not a library";

    CandidateLifetime lifetime;
    std::string message;
    try {
        AngleRuntime::Start([](std::string_view) {}, lifetime, base.Path());
    } catch (const GlContextRefusedException& failure) {
        message = failure.what();
    }
    EXPECT_EQ(
        message.rfind("SDL could not make a window for OpenGL ES 2.0: SDL could not create the window: ", 0),
        0u)
        << message;
    // Both failed devices stay owned by the lifetime until it is disposed. After that, no ANGLE
    // hint remains set.
    EXPECT_EQ(lifetime.Count(), 2u);
    lifetime.Dispose();
    for (const char* hint : kAngleHints) {
        EXPECT_FALSE(Sdl::GetHint(hint, nullptr)) << hint;
    }
    // Video was started again without them: desktop OpenGL works.
    SdlGlDevice next([](std::string_view) {}, GlContextProfile::Desktop());
    next.Initialize();
    next.Dispose();
}

// An empty base folder fails before any device is made, with PlatformNotSupportedException rather
// than a context refusal.
TEST_F(SdlGlDeviceStartTest, MissingAngleLibrariesAreNotSupportedAndStartNothing) {
    Velvane::Testing::TempFolder base;
    CandidateLifetime lifetime;
    EXPECT_TRUE(ThrowsWithMessage<Pelmora2D::PlatformNotSupportedException>(
        [&] { AngleRuntime::Start([](std::string_view) {}, lifetime, base.Path()); },
        "The ANGLE libraries are not installed beside the game."));
    EXPECT_EQ(lifetime.Count(), 0u);
}

// A focus event for window 1 and a quit event are queued before the device starts. After
// Initialize the window event is gone, while the quit event is still there.
TEST_F(SdlGlDeviceStartTest, WindowEventsOfTheVideoSessionBeforeTheRestartAreDropped) {
    Sdl::Event stale;
    stale.type = Sdl::EventType::WindowFocusGained;
    stale.window.windowID = 1;
    ASSERT_TRUE(Sdl::PushEvent(stale));
    Sdl::Event user;
    user.type = Sdl::EventType::Quit;
    ASSERT_TRUE(Sdl::PushEvent(user));

    SdlGlDevice device([](std::string_view) {}, GlContextProfile::Desktop());
    device.Initialize();
    std::vector<Sdl::EventType> seen;
    for (Sdl::Event event; Sdl::PollEvent(&event);) {
        seen.push_back(event.type);
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), Sdl::EventType::WindowFocusGained), 0);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), Sdl::EventType::Quit), 1) << "other events stay";
    device.Dispose();
}

TEST_F(SdlGlDeviceStartTest, RefusesOtherThreadsAndEverythingAfterDisposal) {
    SdlGlDevice device([](std::string_view) {}, GlContextProfile::Desktop());
    device.Initialize();
    ASSERT_TRUE(device.AcquireFrame());
    std::string refusal;
    // Flush from another thread throws instead of touching the context. The exception is caught
    // inside the thread so its text can be checked after join.
    std::thread([&] {
        try {
            device.Flush();
        } catch (const Pelmora2D::InvalidOperationException& failure) {
            refusal = failure.what();
        }
    }).join();
    EXPECT_EQ(refusal, "SDL graphics must run on the main thread.");
    device.Dispose();
    // After Dispose every further call throws ObjectDisposedException, unlike a second Dispose,
    // which does not throw.
    EXPECT_THROW(device.Present(), Pelmora2D::ObjectDisposedException);
    EXPECT_THROW(device.AcquireFrame(), Pelmora2D::ObjectDisposedException);
    EXPECT_THROW(device.ReadPixels(), Pelmora2D::ObjectDisposedException);
}

// ---- without SDL ----

TEST(AngleRuntimeTest, LibraryNamesPerPlatform) {
    // Each platform name maps to the EGL and GLES file names that TryLocate looks for.
    struct Case {
        const char* platform;
        const char* egl;
        const char* gles;
    };
    const Case cases[] = {
        {"windows", "libEGL.dll", "libGLESv2.dll"},
        {"linux", "libEGL.so.1", "libGLESv2.so.2"},
        {"macos", "libEGL.dylib", "libGLESv2.dylib"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platform);
        std::optional<AngleRuntime::LibraryNames> names = AngleRuntime::NamesFor(c.platform);
        ASSERT_TRUE(names);
        EXPECT_EQ(names->Egl, c.egl);
        EXPECT_EQ(names->Gles, c.gles);
    }
    // The platform name must match exactly, so a capitalised Linux has no names.
    EXPECT_FALSE(AngleRuntime::NamesFor("Linux"));
}

TEST(AngleRuntimeTest, LocatesBothLibrariesInTheAngleFolderOrNothing) {
    Velvane::Testing::TempFolder temp;
    fs::path base = temp.Path();
    fs::path folder = base / "angle";
    // Both outputs start with stale text to show that a failed locate clears them.
    std::string egl = "stale";
    std::string gles = "stale";
    auto locate = [&](const fs::path& where) { return AngleRuntime::TryLocate(where, egl, gles); };

    EXPECT_FALSE(locate(""));
    EXPECT_FALSE(locate(base / "missing"));
    EXPECT_FALSE(locate(base)) << "no angle folder";
    fs::create_directories(folder);
    std::ofstream(folder / "libEGL.so.1") << "x";
    EXPECT_FALSE(locate(base)) << "only EGL";
    EXPECT_EQ(egl, "");
    EXPECT_EQ(gles, "");
    // A folder with the library's name does not count; only a file does.
    fs::create_directories(folder / "libGLESv2.so.2");
    EXPECT_FALSE(locate(base)) << "a folder is no library";
    fs::remove(folder / "libGLESv2.so.2");
    std::ofstream(folder / "libGLESv2.so.2") << "x";
    ASSERT_TRUE(locate(base));
    EXPECT_EQ(egl, (folder / "libEGL.so.1").string());
    EXPECT_EQ(gles, (folder / "libGLESv2.so.2").string());
}

// Angle at 3.0 retries once as 2.0 with the same libraries and mask. Neither desktop 3.2 nor the
// 2.0 retry offers another retry.
TEST(GlContextProfileTest, TheDesktopAndAngleProfilesAndTheirRetry) {
    GlContextProfile desktop = GlContextProfile::Desktop();
    EXPECT_FALSE(desktop.UsesAngle());
    EXPECT_EQ(desktop.ProfileMask, 1);
    EXPECT_EQ(desktop.Major, 3);
    EXPECT_EQ(desktop.Minor, 2);
    EXPECT_FALSE(desktop.Retry());

    GlContextProfile angle = GlContextProfile::Angle("a/libEGL", "a/libGLESv2");
    EXPECT_TRUE(angle.UsesAngle());
    EXPECT_EQ(angle.ProfileMask, 4);
    EXPECT_EQ(angle.Major, 3);
    EXPECT_EQ(angle.Minor, 0);
    std::optional<GlContextProfile> retry = angle.Retry();
    ASSERT_TRUE(retry);
    EXPECT_EQ(retry->EglLibrary, "a/libEGL");
    EXPECT_EQ(retry->GlesLibrary, "a/libGLESv2");
    EXPECT_EQ(retry->ProfileMask, 4);
    EXPECT_EQ(retry->Major, 2);
    EXPECT_EQ(retry->Minor, 0);
    EXPECT_FALSE(retry->Retry()) << "one retry only";
}

// A start function that refuses the versions it is told to and counts what it was asked for.
class ScriptedStart {
public:
    // Majors listed in refuse raise GlContextRefusedException, and failOtherwise makes any other
    // version throw a different exception. asked records each requested version as major.minor.
    std::vector<int> refuse;
    bool failOtherwise = false;
    std::vector<std::string> asked;

    GlContextProfile::StartFunction Function() {
        return [this](const GlContextProfile& profile) -> SdlGraphicsDevice& {
            asked.push_back(std::to_string(profile.Major) + "." + std::to_string(profile.Minor));
            if (std::find(refuse.begin(), refuse.end(), profile.Major) != refuse.end()) {
                throw GlContextRefusedException("refused " + asked.back());
            }
            if (failOtherwise) {
                throw Pelmora2D::InvalidOperationException("broken");
            }
            // Any accepted profile returns the same software device.
            return *device;
        };
    }
    std::unique_ptr<SdlSoftwareDevice> device = std::make_unique<SdlSoftwareDevice>([](std::string_view) {});
};

TEST(GlContextProfileTest, StartRetriesOnlyARefusedAngleContextAndOnlyOnce) {
    const GlContextProfile angle = GlContextProfile::Angle("egl", "gles");
    {
        ScriptedStart start;
        start.refuse = {3};
        GlContextProfile::Start(angle, start.Function());
        EXPECT_EQ(start.asked, (std::vector<std::string>{"3.0", "2.0"}));
    }
    {
        ScriptedStart start;
        start.refuse = {3, 2};
        EXPECT_TRUE(ThrowsWithMessage<GlContextRefusedException>(
            [&] { GlContextProfile::Start(angle, start.Function()); }, "refused 2.0"));
    }
    {
        ScriptedStart start;
        start.failOtherwise = true;
        EXPECT_TRUE(ThrowsWithMessage<Pelmora2D::InvalidOperationException>(
            [&] { GlContextProfile::Start(angle, start.Function()); }, "broken"));
        EXPECT_EQ(start.asked.size(), 1u) << "only a refusal is retried";
    }
    {
        ScriptedStart start;
        start.refuse = {3};
        EXPECT_TRUE(ThrowsWithMessage<GlContextRefusedException>(
            [&] { GlContextProfile::Start(GlContextProfile::Desktop(), start.Function()); }, "refused 3.2"));
        EXPECT_EQ(start.asked.size(), 1u) << "desktop OpenGL is never retried";
    }
    // An empty start function is refused by its parameter name before any profile is tried.
    EXPECT_TRUE(ThrowsWithMessage<Pelmora2D::ArgumentNullException>(
        [&] { GlContextProfile::Start(angle, {}); }, "Value cannot be null. (Parameter 'start')"));
}

}  // namespace
}  // namespace Velvane::Desktop::Platform::Graphics
