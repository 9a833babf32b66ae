// The software device and the device base on real SDL windows: these need a display (Xvfb in CI).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "canvas/Bitmap.h"
#include "canvas/Canvas.h"
#include "canvas/DrawThreads.h"
#include "canvas/FrameMemo.h"
#include "canvas/Paint.h"
#include "canvas/Rect.h"
#include "desktop/platform/graphics/DeviceFactory.h"
#include "desktop/platform/graphics/DrawCheck.h"
#include "desktop/platform/graphics/FaultPlan.h"
#include "desktop/platform/graphics/GlHintScope.h"
#include "desktop/platform/graphics/GraphicsRecoveryCoordinator.h"
#include "desktop/platform/graphics/MetalDevice.h"
#include "desktop/platform/graphics/SdlSoftwareDevice.h"
#include "desktop/platform/sdl/SdlCore.h"
#include "desktop/platform/sdl/SdlVideo.h"
#include "engine/util/Exceptions.h"
#include "tests/desktop/platform/graphics/DeviceFixture.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Desktop::Platform::Graphics {
namespace {

using Velvane::Testing::ThrowsWithMessage;

// Tests built on this fixture read `logs` and `points` from the DeviceFixture base; each device
// made here gets the fixture's recording hook, so `points` lists every fault point the device
// passes.
class SdlSoftwareDeviceTest : public Testing::DeviceFixture<> {
protected:
    // A device whose fault hook records the points it reaches.
    std::unique_ptr<SdlSoftwareDevice> MakeDevice() {
        return std::make_unique<SdlSoftwareDevice>(RecordPoints());
    }
};

TEST_F(SdlSoftwareDeviceTest, StartsHiddenLogsItsAdapterAndReachesTheFaultPoints) {
    auto device = MakeDevice();
    device->Initialize();
    ASSERT_NE(device->Window(), nullptr);
    EXPECT_NE(Sdl::GetWindowFlags(device->Window()) & Sdl::WindowHidden, 0u);
    EXPECT_EQ(Sdl::GetWindowTitle(device->Window()), "Velvane");
    std::string hint;
    // While the software device lives it holds SDL_FRAMEBUFFER_ACCELERATION at "0"; the check at
    // the end of this test expects the hint to have no value again once the device is disposed.
    EXPECT_TRUE(Sdl::GetHint("SDL_FRAMEBUFFER_ACCELERATION", &hint));
    EXPECT_EQ(hint, "0");

    auto entries = logs->Entries();
    // Initialize logs exactly one entry, the adapter line; any other entry it writes fails this
    // count.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Category, "Velvane.Graphics");
    EXPECT_EQ(entries[0].EventName, "Adapter");
    EXPECT_EQ(entries[0].Message, "Adapter Software: Skia raster through the SDL software renderer, CPU");

    ASSERT_TRUE(device->AcquireFrame());
    // By the first AcquireFrame the hook has seen exactly these three points, in this order, and
    // no others.
    EXPECT_EQ(points, (std::vector<std::string>{"after-device", "before-surface", "after-surface"}));
    EXPECT_EQ(device->Kind(), GraphicsBackendKind::Software);
    device->Dispose();
    EXPECT_FALSE(Sdl::GetHint("SDL_FRAMEBUFFER_ACCELERATION", &hint)) << "the hint goes back when released";
}

TEST_F(SdlSoftwareDeviceTest, ReadsBackExactlyWhatWasDrawnAndPassesTheValidationFrame) {
    auto device = MakeDevice();
    device->Initialize();
    ASSERT_TRUE(device->AcquireFrame());
    EXPECT_EQ(device->Width(), SdlGraphicsDevice::InitialWidth);
    EXPECT_EQ(device->Height(), SdlGraphicsDevice::InitialHeight);

    Gfx::Canvas& canvas = device->Canvas();
    // The read-back swaps red and blue against the colours given here: 0xFF102030 comes back as
    // 0xFF302010 and 0xFFFF8000 as 0xFF0080FF, matching the R, G, B, A byte order noted below.
    canvas.Clear(0xFF102030u);
    canvas.DrawRect(Gfx::Rect::MakeXYWH(10, 20, 5, 5), Gfx::Paint(0xFFFF8000u));
    device->Flush();
    device->Present();
    std::unique_ptr<Gfx::Bitmap> pixels = device->ReadPixels();
    ASSERT_EQ(pixels->Width(), device->Width());
    EXPECT_EQ(pixels->PixelAt(0, 0), 0xFF302010u);    // bytes R, G, B, A
    // The rectangle covers x 10 to 14 and y 20 to 24, so (12, 22) is inside and (15, 22) is the
    // first column past its right edge.
    EXPECT_EQ(pixels->PixelAt(12, 22), 0xFF0080FFu);  // inside the rectangle
    EXPECT_EQ(pixels->PixelAt(15, 22), 0xFF302010u);  // just right of it

    // The validation frame runs on the same device after the read-back, so the device must still
    // be usable after a ReadPixels.
    DrawCheck::Validate(*device);
    device->Dispose();
}

// Frames whose opening repeats are partly copied from the device's frame memo, which stays with
// the device's frame surface; what is presented and read back is what drawing every call gives.
TEST_F(SdlSoftwareDeviceTest, RepeatedFrameOpeningsComeFromTheMemoAndShowExactly) {
    auto device = MakeDevice();
    device->Initialize();
    auto drawFrame = [](Gfx::Canvas& canvas, int frame, bool whole) {
        canvas.Clear(0xFF102030u);
        canvas.DrawRect(Gfx::Rect::MakeWH(800, 600), Gfx::Paint(0x80FF8040u));
        canvas.DrawRect(Gfx::Rect::MakeXYWH(40, 30, 700, 500), Gfx::Paint(0x6040C0FFu));
        if (whole) {
            canvas.DrawRect(Gfx::Rect::MakeXYWH(static_cast<float>(frame), 20, 5, 5),
                            Gfx::Paint(0xFFFFFFFFu));
        }
    };
    // Frames 4 and 6 leave out the moving mark, so they repeat the opening of the frames before
    // them; in the whole frames the mark sits at x = frame, so each whole frame differs from the
    // previous one only in that last rectangle.
    const bool wholeFrames[] = {true, true, true, true, false, true, false};
    for (int frame = 0; frame < static_cast<int>(std::size(wholeFrames)); ++frame) {
        SCOPED_TRACE(frame);
        ASSERT_TRUE(device->AcquireFrame());
        drawFrame(device->Canvas(), frame, wholeFrames[frame]);
        // Only even frames flush before presenting, so the odd frames test that Present alone
        // brings the pixels up to date.
        if (frame % 2 == 0) {
            device->Flush();  // else Present shows the frame as drawn all the same
        }
        device->Present();
        std::unique_ptr<Gfx::Bitmap> shown = device->ReadPixels();
        // The expected image is drawn with the same calls on a plain canvas over a fresh bitmap,
        // and the two are compared byte for byte over RowBytes times Height.
        Gfx::Bitmap expected(device->Width(), device->Height());
        Gfx::Canvas reference(expected.View());
        drawFrame(reference, frame, wholeFrames[frame]);
        ASSERT_EQ(shown->Width(), expected.Width());
        EXPECT_TRUE(std::equal(shown->Pixels(), shown->Pixels() + shown->RowBytes() * shown->Height(),
                               expected.Pixels()));
    }
    // The drawable size never changes across the seven frames, so one frame surface serves them
    // all.
    EXPECT_EQ(device->SurfacesCreated(), 1);
    const Gfx::FrameMemo* memo = device->Canvas().GetFrameMemo();
    ASSERT_NE(memo, nullptr);
    // At least one restore proves some frame's opening was copied from the memo rather than drawn
    // again, yet the pixel checks above still had to match exactly.
    EXPECT_GT(memo->GetCounts().restores, 0);
    device->Dispose();
}

// The threads of this process now.
int ProcessThreads() {
    // Counts the entries of /proc/self/task, one per thread of the process, which ties this helper
    // to Linux.
    return static_cast<int>(std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                                          std::filesystem::directory_iterator()));
}

// Once joined, a thread leaves the process's list a moment later: waits up to a second for the
// count to come down to threads.
int ProcessThreadsSettledAt(int threads) {
    // Up to 100 tries 10 ms apart, about a second; the final count is returned whether or not it
    // reached the target, so the caller's comparison reports the mismatch.
    for (int i = 0; i < 100 && ProcessThreads() != threads; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return ProcessThreads();
}

// Draws a frame that takes every band of the device's canvas: a clear, a gradient over it and a
// mark at the bottom, and checks what the device shows against the same calls on one thread.
void DrawAndCheckAFrame(SdlGraphicsDevice& device) {
    ASSERT_TRUE(device.AcquireFrame());
    auto draw = [&](Gfx::Canvas& canvas) {
        // The mark is 5 rows tall starting 7 rows above the bottom; for a height of 360 it covers
        // rows 353 to 357, so the last band of a banded flush has drawing in it too.
        DrawCheck::Draw(&canvas, device.Width(), device.Height());
        canvas.DrawRect(Gfx::Rect::MakeXYWH(3, static_cast<float>(device.Height() - 7), 50, 5),
                        Gfx::Paint(0x80FFFFFFu));
    };
    draw(device.Canvas());
    device.Flush();
    device.Present();
    std::unique_ptr<Gfx::Bitmap> shown = device.ReadPixels();
    Gfx::Bitmap expected(device.Width(), device.Height());
    Gfx::Canvas reference(expected.View());
    draw(reference);
    // The reference canvas is flushed before its bitmap is compared, so nothing it may still hold
    // back is missing from `expected`.
    reference.Flush();
    ASSERT_EQ(shown->Width(), expected.Width());
    ASSERT_EQ(shown->Height(), expected.Height());
    EXPECT_TRUE(std::equal(shown->Pixels(), shown->Pixels() + shown->RowBytes() * shown->Height(),
                           expected.Pixels()));
}

// The device's canvas draws on the threads the device started with it, the same ones every frame
// and after a resize, and they are joined when the device is released.
TEST_F(SdlSoftwareDeviceTest, DrawsOnItsOwnThreadsAndJoinsThemWhenReleased) {
    const int before = ProcessThreads();
    auto device = MakeDevice();
    device->Initialize();
    DrawAndCheckAFrame(*device);
    const Gfx::DrawThreads* threads = device->Canvas().GetDrawThreads();
    ASSERT_NE(threads, nullptr);
    EXPECT_EQ(threads->Count(), Gfx::DrawThreads::DefaultCount());
    // With a single thread nothing is split into bands, so the banded-flush count is only checked
    // when there is more than one thread.
    if (threads->Count() > 1) {
        EXPECT_GT(threads->GetCounts().bandedFlushes, 0) << "the frame was drawn over bands";
    }
    const int drawing = ProcessThreads();
    // The calling thread draws one band itself, so Count threads add Count minus one workers; with
    // 4 threads the process must show at least 3 more than before.
    EXPECT_GE(drawing, before + threads->Count() - 1) << "a worker for every band but the caller's";

    // Resizing and syncing the window makes the next AcquireFrame see a new drawable size, which
    // is why a second surface is expected below.
    ASSERT_TRUE(Sdl::SetWindowSize(device->Window(), 640, 360));
    Sdl::SyncWindow(device->Window());
    DrawAndCheckAFrame(*device);
    EXPECT_EQ(device->SurfacesCreated(), 2);
    // The canvas keeps the very same DrawThreads object across the new surface, and the thread
    // count staying level confirms no workers were added.
    EXPECT_EQ(device->Canvas().GetDrawThreads(), threads);
    EXPECT_EQ(ProcessThreads(), drawing) << "no thread is started per frame or per surface";

    device->Dispose();
    // Disposal joins the workers, so after settling the count must be back where it was before the
    // device existed.
    EXPECT_EQ(ProcessThreadsSettledAt(before), before);
}

// Recovery releases the lost device with its threads before the replacement starts its own; the
// replacement's go when it is released in turn.
TEST_F(SdlSoftwareDeviceTest, ALostDevicesThreadsAreJoinedAndTheReplacementDrawsOnItsOwn) {
    const int before = ProcessThreads();
    FaultPlan plan;
    DeviceFactory factory(plan);
    auto lifetime = std::make_unique<CandidateLifetime>();
    // The factory registers the device with the candidate lifetime it is given; that lifetime is
    // then moved into the selection that stands for the lost device.
    SdlGraphicsDevice& lostDevice = factory.Create(GraphicsBackendKind::Software, *lifetime);
    DrawAndCheckAFrame(lostDevice);
    const int drawing = ProcessThreads();
    GraphicsSelection lost(std::move(lifetime), lostDevice, {}, GraphicsBackendKind::Software);

    GraphicsRecoveryCoordinator recovery("linux", GraphicsBackendKind::Software);
    std::vector<int> threadsAtStart;
    // Recover is handed the lost selection, a callback that starts a device of a given kind, and a
    // callback that validates a started device.
    GraphicsSelection replacement = recovery.Recover(
        lost,
        [&](GraphicsBackendKind kind, CandidateLifetime& candidate) -> SdlGraphicsDevice& {
            // Each start records the thread count once settled to the level before any device; a
            // single entry equal to `before` shows one replacement was started and that the lost
            // device's workers were already joined when it began.
            threadsAtStart.push_back(ProcessThreadsSettledAt(before));
            return factory.Create(kind, candidate);
        },
        [](SdlGraphicsDevice& device) { DrawCheck::Validate(device); });
    EXPECT_EQ(threadsAtStart, std::vector<int>{before}) << "the lost device's threads are gone first";
    EXPECT_TRUE(lost.Lifetime().IsDisposed());
    DrawAndCheckAFrame(replacement.Device());
    EXPECT_NE(replacement.Device().Canvas().GetDrawThreads(), nullptr);
    // The replacement draws with as many threads as the lost device did.
    EXPECT_EQ(ProcessThreads(), drawing);

    replacement.Dispose();
    EXPECT_EQ(ProcessThreadsSettledAt(before), before);
}

TEST_F(SdlSoftwareDeviceTest, MakesItsFrameAgainOnlyWhenTheDrawableSizeChanges) {
    auto device = MakeDevice();
    device->Initialize();
    ASSERT_TRUE(device->AcquireFrame());
    // A second acquire at an unchanged size reuses the existing surface.
    ASSERT_TRUE(device->AcquireFrame());
    EXPECT_EQ(device->SurfacesCreated(), 1);

    ASSERT_TRUE(Sdl::SetWindowSize(device->Window(), 640, 360));
    Sdl::SyncWindow(device->Window());
    ASSERT_TRUE(device->AcquireFrame());
    EXPECT_EQ(device->SurfacesCreated(), 2);
    EXPECT_EQ(device->Width(), 640);
    EXPECT_EQ(device->Height(), 360);
    device->Present();
    // Each surface creation passes before-surface and after-surface once, so two surfaces give two
    // of each.
    EXPECT_EQ(std::count(points.begin(), points.end(), "before-surface"), 2);
    EXPECT_EQ(std::count(points.begin(), points.end(), "after-surface"), 2);
    device->Dispose();
}

TEST_F(SdlSoftwareDeviceTest, WithoutAFrameNothingCanBeDrawnOrRead) {
    auto device = MakeDevice();
    device->Initialize();
    // Canvas and ReadPixels both need an acquired frame; before the first AcquireFrame they throw
    // instead.
    EXPECT_TRUE(ThrowsWithMessage<Pelmora2D::InvalidOperationException>([&] { device->Canvas(); },
                                                                        "No frame is acquired."));
    EXPECT_TRUE(ThrowsWithMessage<Pelmora2D::InvalidOperationException>([&] { device->ReadPixels(); },
                                                                        "No frame is acquired."));
    device->Dispose();
}

TEST_F(SdlSoftwareDeviceTest, RefusesOtherThreadsAndEverythingAfterDisposal) {
    auto device = MakeDevice();
    device->Initialize();
    ASSERT_TRUE(device->AcquireFrame());
    std::string refusal;
    // The refusal is caught inside the thread because an exception leaving a std::thread's
    // function would call std::terminate and end the test run.
    std::thread([&] {
        try {
            device->Present();
        } catch (const Pelmora2D::InvalidOperationException& failure) {
            refusal = failure.what();
        }
    }).join();
    EXPECT_EQ(refusal, "SDL graphics must run on the main thread.");

    Sdl::WindowID id = Sdl::GetWindowID(device->Window());
    device->Dispose();
    // A second Dispose must be harmless: it does not throw.
    device->Dispose();
    EXPECT_EQ(Sdl::GetWindowFromID(id), nullptr) << "the window is gone";
    EXPECT_EQ(device->Window(), nullptr);
    // After disposal, Flush and AcquireFrame throw ObjectDisposedException instead of touching the
    // released window.
    EXPECT_THROW(device->Flush(), Pelmora2D::ObjectDisposedException);
    EXPECT_THROW(device->AcquireFrame(), Pelmora2D::ObjectDisposedException);
}

TEST_F(SdlSoftwareDeviceTest, AFaultAtAStartPointLeavesTheLifetimeToReleaseEverything) {
    // The fault names the software kind's after-device point; the message's #1 marks the first
    // start of that kind, so only that start fails.
    FaultPlan plan = FaultPlan::Parse(std::vector<std::string>{"software:after-device"});
    DeviceFactory factory(plan);
    auto lifetime = std::make_unique<CandidateLifetime>();
    EXPECT_TRUE(ThrowsWithMessage<Pelmora2D::InvalidOperationException>(
        [&] { factory.Create(GraphicsBackendKind::Software, *lifetime); },
        "Injected failure at Software:after-device#1."));
    // The device is already in the lifetime when the fault fires, so disposing the lifetime
    // releases what the failed start made.
    EXPECT_EQ(lifetime->Count(), 1u) << "the device is owned before it starts";
    lifetime->Dispose();

    // The second start of the kind is not the one the fault names.
    CandidateLifetime second;
    SdlGraphicsDevice& device = factory.Create(GraphicsBackendKind::Software, second);
    EXPECT_EQ(device.Kind(), GraphicsBackendKind::Software);
    // Both the failed start and this successful one count as starts of the software kind.
    EXPECT_EQ(plan.StartsOf(GraphicsBackendKind::Software), 2);
    second.Dispose();
}

TEST(DeviceFactoryTest, KindsWithoutADeviceAreNotAvailableButCountAsStarts) {
    FaultPlan plan;
    // An empty device list gives a factory with no device for any kind.
    DeviceFactory none(plan, {});
    for (GraphicsBackendKind kind : {GraphicsBackendKind::Vulkan, GraphicsBackendKind::Software}) {
        SCOPED_TRACE(ToString(kind));
        CandidateLifetime lifetime;
        EXPECT_TRUE(ThrowsWithMessage<Pelmora2D::PlatformNotSupportedException>(
            [&] { none.Create(kind, lifetime); }, "The " + ToString(kind) + " renderer is not available."));
        EXPECT_EQ(plan.StartsOf(kind), 1);
        // No device is made for an unavailable kind, so the lifetime stays empty, unlike the Metal
        // case below where the device is owned before it refuses.
        EXPECT_EQ(lifetime.Count(), 0u);
    }
}

class MetalDeviceTest : public Testing::DeviceFixture<> {};

TEST_F(MetalDeviceTest, RefusesToStartOffMacOSWithoutMakingAWindow) {
    FaultPlan plan;
    DeviceFactory builtIn(plan);
    CandidateLifetime lifetime;
    EXPECT_TRUE(ThrowsWithMessage<Pelmora2D::PlatformNotSupportedException>(
        [&] { builtIn.Create(GraphicsBackendKind::Metal, lifetime); }, "Metal requires macOS."));
    EXPECT_EQ(plan.StartsOf(GraphicsBackendKind::Metal), 1);
    ASSERT_EQ(lifetime.Count(), 1u);  // the device itself, to be released with the candidate
    lifetime.Dispose();

    // The main-thread check comes first.
    MetalDevice device([](std::string_view) {});
    std::thread other([&] {
        EXPECT_TRUE(ThrowsWithMessage<Pelmora2D::InvalidOperationException>(
            [&] { device.Initialize(); }, "SDL graphics must run on the main thread."));
    });
    other.join();
    // The refusal on the other thread leaves no window behind, and with no drawable Present throws
    // its own error.
    EXPECT_EQ(device.Window(), nullptr);
    EXPECT_TRUE(ThrowsWithMessage<Pelmora2D::InvalidOperationException>([&] { device.Present(); },
                                                                        "No Metal drawable to present."));
}

TEST(SdlGraphicsDeviceTest, TitleNamesTheVersionAndTheKind) {
    // The title is "Velvane v", the version string as given, " | " and the kind's name; "unknown"
    // passes through unchanged as "vunknown".
    EXPECT_EQ(SdlGraphicsDevice::TitleFor(GraphicsBackendKind::Software, "1.0.0"),
              "Velvane v1.0.0 | Software");
    EXPECT_EQ(SdlGraphicsDevice::TitleFor(GraphicsBackendKind::OpenGL, "unknown"),
              "Velvane vunknown | OpenGL");
}

TEST(GlHintScopeTest, RestoresHintsLastSetFirst) {
    ASSERT_TRUE(Sdl::SetHint("SDL_RENDER_SCALE_QUALITY", "1"));
    // The ping hint starts with no value, so restoring it must reset it rather than set a value.
    Sdl::ResetHint("SDL_VIDEO_X11_NET_WM_PING");
    {
        GlHintScope scope;
        scope.Set("SDL_RENDER_SCALE_QUALITY", "0");
        scope.Set("SDL_RENDER_SCALE_QUALITY", "2");
        // Undoing runs from the last Set to the first: the ping hint is reset, "2" goes back to
        // "0", and "0" goes back to the "1" that was there before the scope.
        scope.Set("SDL_VIDEO_X11_NET_WM_PING", "0");
        std::string value;
        ASSERT_TRUE(Sdl::GetHint("SDL_RENDER_SCALE_QUALITY", &value));
        EXPECT_EQ(value, "2");
        scope.Dispose();
        // Dispose clears the recorded changes, and any Set after it throws
        // ObjectDisposedException.
        EXPECT_TRUE(scope.Changes().empty());
        EXPECT_THROW(scope.Set("SDL_RENDER_SCALE_QUALITY", "0"), Pelmora2D::ObjectDisposedException);
    }
    std::string value;
    ASSERT_TRUE(Sdl::GetHint("SDL_RENDER_SCALE_QUALITY", &value));
    EXPECT_EQ(value, "1");
    EXPECT_FALSE(Sdl::GetHint("SDL_VIDEO_X11_NET_WM_PING", &value));
    // The test resets the hint it set itself so later tests start without it.
    Sdl::ResetHint("SDL_RENDER_SCALE_QUALITY");

    GlHintScope scope;
    // An empty hint name is refused with an ArgumentException naming the parameter 'name'.
    EXPECT_TRUE(ThrowsWithMessage<Pelmora2D::ArgumentException>(
        [&] { scope.Set("", "1"); }, "The value cannot be an empty string. (Parameter 'name')"));
}

}  // namespace
}  // namespace Velvane::Desktop::Platform::Graphics
