// The Vulkan device on a real driver: Mesa's lavapipe under Xvfb (in CI and here). What the driver
// really does with the frame (upload, blit, present, read-back), the window's changes of size and
// state, and every fault point of the device's start through the back-end choice.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "canvas/Bitmap.h"
#include "canvas/Canvas.h"
#include "canvas/Paint.h"
#include "canvas/Path.h"
#include "canvas/Rect.h"
#include "desktop/platform/graphics/BackendSelector.h"
#include "desktop/platform/graphics/DeviceFactory.h"
#include "desktop/platform/graphics/DrawCheck.h"
#include "desktop/platform/graphics/FaultPlan.h"
#include "desktop/platform/graphics/SdlSoftwareDevice.h"
#include "desktop/platform/graphics/VulkanDevice.h"
#include "desktop/platform/sdl/SdlCore.h"
#include "desktop/platform/sdl/SdlEvents.h"
#include "desktop/platform/sdl/SdlVideo.h"
#include "engine/util/Exceptions.h"
#include "tests/desktop/platform/graphics/DeviceFixture.h"
#include "tests/desktop/support/LeakChecks.h"
#include "tests/desktop/support/XWindows.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Desktop::Platform::Graphics {
namespace {

using Testing::PumpEvents;
using Velvane::Testing::ThrowsWithMessage;

// What our canvas draws in a frame: the validation gradient, opaque and translucent fills and a
// clipped triangle.
void DrawScene(Gfx::Canvas& canvas, int width, int height) {
    // The same scene is drawn on the device's canvas and on a reference bitmap, so any pixel
    // difference comes from the device path. It covers the gradient, an opaque fill, a translucent
    // fill over it, and a fill clipped to a rectangle and a triangle.
    DrawCheck::Draw(&canvas, width, height);
    canvas.DrawRect(Gfx::Rect::MakeXYWH(3, 5, 40, 30), Gfx::Paint(0xFF20C040u));
    canvas.DrawRect(Gfx::Rect::MakeXYWH(20, 12, 200, 90), Gfx::Paint(0x80FFFFFFu));
    Gfx::Path triangle;
    triangle.MoveTo(100, 150);
    triangle.LineTo(300, 170);
    triangle.LineTo(160, 320);
    triangle.Close();
    // Save and Restore bracket the two clips, so the whole-canvas paint lands only where the
    // triangle lies left of x = 250 and later draws are unclipped.
    canvas.Save();
    canvas.ClipRect(Gfx::Rect::MakeXYWH(0, 0, 250, 400));
    canvas.ClipPath(triangle);
    canvas.DrawPaint(Gfx::Paint(0xC00040FFu));
    canvas.Restore();
}

class VulkanDeviceLavapipeTest : public Testing::DeviceFixture<> {
protected:
    // Dispose runs only when a test started a device, and before the fixture's own teardown.
    void TearDown() override {
        if (device) {
            device->Dispose();
        }
        DeviceFixture::TearDown();
    }

    VulkanDevice& StartDevice() {
        // The hook from RecordPoints is how the points list that the tests compare gets filled.
        device = std::make_unique<VulkanDevice>(RecordPoints());
        device->Initialize();
        Velvane::Testing::KeepGraphicsDriversLoaded();
        return *device;
    }
    // A frame drawn, flushed and presented; false when there was nothing to draw into.
    bool ShowFrame() {
        // On false, such as for a minimised window, Flush and Present are skipped.
        if (!device->AcquireFrame()) {
            return false;
        }
        DrawScene(device->Canvas(), device->Width(), device->Height());
        // Flush comes before Present, so the drawing reaches the acquired image before it is
        // shown.
        device->Flush();
        device->Present();
        return true;
    }

    std::unique_ptr<VulkanDevice> device;
};

TEST_F(VulkanDeviceLavapipeTest, StartsOnLavapipeAndLogsItAsASoftwareAdapter) {
    VulkanDevice& d = StartDevice();
    // The window is created for Vulkan and stays hidden, since nothing shows it here.
    EXPECT_NE(Sdl::GetWindowFlags(d.Window()) & Sdl::WindowVulkan, 0u);
    EXPECT_NE(Sdl::GetWindowFlags(d.Window()) & Sdl::WindowHidden, 0u);
    EXPECT_TRUE(d.HasSwapchain());
    EXPECT_GE(d.SwapchainImageCount(), 2u);
    EXPECT_EQ(d.Width(), SdlGraphicsDevice::InitialWidth);
    EXPECT_EQ(d.Height(), SdlGraphicsDevice::InitialHeight);
    EXPECT_EQ(d.DeviceExtensions().front(), "VK_KHR_swapchain");

    auto entries = logs->Entries();
    // Exactly one entry: the adapter line, whose text follows AdapterKindName and
    // AdapterVersionText.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Category, "Velvane.Graphics");
    EXPECT_EQ(entries[0].EventName, "Adapter");
    EXPECT_EQ(entries[0].Message.rfind("Adapter Vulkan: llvmpipe", 0), 0u) << entries[0].Message;
    EXPECT_NE(entries[0].Message.find(" (software), API 1."), std::string::npos) << entries[0].Message;
    EXPECT_NE(entries[0].Message.find(", driver 0x"), std::string::npos) << entries[0].Message;

    ASSERT_TRUE(ShowFrame());
    ASSERT_TRUE(ShowFrame());
    // Initialize adds "after-device", and each frame adds "before-surface" and "after-surface", so
    // two frames give five points.
    EXPECT_EQ(points, (std::vector<std::string>{"after-device", "before-surface", "after-surface",
                                                "before-surface", "after-surface"}))
        << "a new frame surface every frame";
}

// Each frame read back from the device must equal, pixel for pixel, the same scene drawn on a
// plain bitmap. Frame 1 adds a square, so an image left over from frame 0 would differ.
TEST_F(VulkanDeviceLavapipeTest, TheFrameReadBackFromTheDeviceEqualsTheCanvasRasterOfThatFrame) {
    StartDevice();
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        ASSERT_TRUE(device->AcquireFrame());
        int width = device->Width();
        int height = device->Height();
        DrawScene(device->Canvas(), width, height);
        if (frame == 1) {
            device->Canvas().DrawRect(Gfx::Rect::MakeXYWH(400, 300, 100, 100), Gfx::Paint(0xFFFFFF00u));
        }
        device->Flush();
        // ReadPixels runs after Flush and before Present, while the frame is still acquired, which
        // it requires.
        std::unique_ptr<Gfx::Bitmap> read = device->ReadPixels();

        Gfx::Bitmap expected(width, height);
        Gfx::Canvas reference(expected.View());
        DrawScene(reference, width, height);
        if (frame == 1) {
            reference.DrawRect(Gfx::Rect::MakeXYWH(400, 300, 100, 100), Gfx::Paint(0xFFFFFF00u));
        }
        ASSERT_EQ(read->Width(), width);
        ASSERT_EQ(read->Height(), height);
        int differing = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                differing += read->PixelAt(x, y) != expected.PixelAt(x, y) ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0);
        // On frame 1 this is a fixed value, so the square is checked against more than the
        // reference alone.
        EXPECT_EQ(read->PixelAt(450, 350), frame == 1 ? 0xFF00FFFFu : expected.PixelAt(450, 350));
        device->Present();
    }
}

TEST_F(VulkanDeviceLavapipeTest, PassesTheValidationFrame) {
    StartDevice();
    DrawCheck::Validate(*device);
    // Validate leaves no frame acquired, so a normal frame can follow.
    EXPECT_FALSE(device->FrameAcquired());
    ASSERT_TRUE(ShowFrame());
}

// Two frames at the start size keep a single swapchain. After the resize to 640x360, the next
// AcquireFrame builds the second one, and three more frames at that size build none.
TEST_F(VulkanDeviceLavapipeTest, AResizedWindowRebuildsTheSwapchainOnceAndOnlyThen) {
    StartDevice();
    ASSERT_TRUE(ShowFrame());
    ASSERT_TRUE(ShowFrame());
    EXPECT_EQ(device->SwapchainsCreated(), 1);

    ASSERT_TRUE(Sdl::SetWindowSize(device->Window(), 640, 360));
    // The new size is applied before the acquire, so that acquire is the one that sees it.
    Sdl::SyncWindow(device->Window());
    ASSERT_TRUE(device->AcquireFrame());
    EXPECT_EQ(device->SwapchainsCreated(), 2);
    EXPECT_EQ(device->Width(), 640);
    EXPECT_EQ(device->Height(), 360);
    DrawScene(device->Canvas(), 640, 360);
    device->Flush();
    std::unique_ptr<Gfx::Bitmap> read = device->ReadPixels();
    EXPECT_EQ(read->Width(), 640);
    device->Present();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(ShowFrame());
    }
    EXPECT_EQ(device->SwapchainsCreated(), 2);
}

// While minimised, AcquireFrame returns false without making a frame surface, and Canvas throws.
// Once restored, frames resume at the initial width.
TEST_F(VulkanDeviceLavapipeTest, AMinimisedWindowDrawsNothingAndComesBackWhenRestored) {
    StartDevice();
    const std::string title = "Velvane minimise test";
    ASSERT_TRUE(Sdl::SetWindowTitle(device->Window(), title));
    ASSERT_TRUE(Sdl::ShowWindow(device->Window()));
    PumpEvents();
    ASSERT_TRUE(ShowFrame());

    // The window is minimised the way a window manager would do it, found by the title set above.
    ASSERT_TRUE(Velvane::Testing::MinimiseLikeAWindowManager(title));
    PumpEvents();
    ASSERT_NE(Sdl::GetWindowFlags(device->Window()) & Sdl::WindowMinimized, 0u);
    // Counting "before-surface" points before and after the two refused acquires shows that no
    // surface was made.
    std::size_t surfaces = std::count(points.begin(), points.end(), "before-surface");
    EXPECT_FALSE(device->AcquireFrame());
    EXPECT_FALSE(device->AcquireFrame());
    EXPECT_EQ(std::count(points.begin(), points.end(), "before-surface"), static_cast<long>(surfaces))
        << "nothing is drawn while minimised";
    EXPECT_THROW(device->Canvas(), Pelmora2D::InvalidOperationException);

    ASSERT_TRUE(Velvane::Testing::RestoreLikeAWindowManager(title));
    PumpEvents();
    ASSERT_EQ(Sdl::GetWindowFlags(device->Window()) & Sdl::WindowMinimized, 0u);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(ShowFrame());
    }
    EXPECT_EQ(device->Width(), SdlGraphicsDevice::InitialWidth);
}

// Full screen at 1280x720 builds the second swapchain. Going back to the initial size builds the
// third, and further frames build none.
TEST_F(VulkanDeviceLavapipeTest, FullScreenAndBackEachRebuildForTheirSize) {
    StartDevice();
    const std::string title = "Velvane full-screen test";
    ASSERT_TRUE(Sdl::SetWindowTitle(device->Window(), title));
    ASSERT_TRUE(Sdl::ShowWindow(device->Window()));
    PumpEvents();
    ASSERT_TRUE(ShowFrame());

    // SDL asks for full screen; the window manager gives the window the whole screen.
    ASSERT_TRUE(Sdl::SetWindowFullscreen(device->Window(), true));
    ASSERT_TRUE(Velvane::Testing::PlaceLikeAWindowManager(title, 0, 0, 1280, 720));
    PumpEvents();
    ASSERT_TRUE(ShowFrame());
    EXPECT_EQ(device->Width(), 1280);
    EXPECT_EQ(device->Height(), 720);
    EXPECT_EQ(device->SwapchainsCreated(), 2);

    ASSERT_TRUE(Sdl::SetWindowFullscreen(device->Window(), false));
    ASSERT_TRUE(Velvane::Testing::PlaceLikeAWindowManager(title, 240, 60, 800, 600));
    PumpEvents();
    ASSERT_TRUE(ShowFrame());
    // A second frame after the return checks that the count stays at 3 rather than rising each
    // frame.
    ASSERT_TRUE(ShowFrame());
    EXPECT_EQ(device->Width(), SdlGraphicsDevice::InitialWidth);
    EXPECT_EQ(device->Height(), SdlGraphicsDevice::InitialHeight);
    EXPECT_EQ(device->SwapchainsCreated(), 3);
}

// Without a window manager SDL reports the screen's size for a full-screen window whose real size
// never changed. The surface knows the real size: the device draws at it and does not make a new
// swapchain every frame because the two disagree.
TEST_F(VulkanDeviceLavapipeTest, AWindowSizeTheSurfaceDoesNotHaveCostsOneRebuildNotOneAFrame) {
    StartDevice();
    ASSERT_TRUE(Sdl::ShowWindow(device->Window()));
    PumpEvents();
    ASSERT_TRUE(ShowFrame());
    ASSERT_TRUE(Sdl::SetWindowFullscreen(device->Window(), true));
    PumpEvents();
    int width = 0;
    int height = 0;
    ASSERT_TRUE(Sdl::GetWindowSizeInPixels(device->Window(), &width, &height));
    // When a window manager did resize the window, the situation described above never arises, so
    // the test is skipped.
    if (width == SdlGraphicsDevice::InitialWidth) {
        GTEST_SKIP() << "a window manager resized the window";
    }
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(ShowFrame());
    }
    // Four frames cost one rebuild. After that the surface's own extent is used and the mismatch
    // with SDL's size causes no more.
    EXPECT_EQ(device->SwapchainsCreated(), 2);
    EXPECT_EQ(device->Width(), SdlGraphicsDevice::InitialWidth) << "the surface's extent";
}

TEST_F(VulkanDeviceLavapipeTest, ReadingWithoutAFrameAndPresentingTwiceAreRefused) {
    StartDevice();
    // Reading needs an acquired frame. Presenting is refused both before any frame and again right
    // after a frame was presented.
    EXPECT_TRUE(ThrowsWithMessage<Pelmora2D::InvalidOperationException>([&] { device->ReadPixels(); },
                                                                        "No frame is acquired."));
    EXPECT_TRUE(ThrowsWithMessage<Pelmora2D::InvalidOperationException>(
        [&] { device->Present(); }, "No acquired Vulkan swapchain image to present."));
    ASSERT_TRUE(ShowFrame());
    EXPECT_TRUE(ThrowsWithMessage<Pelmora2D::InvalidOperationException>(
        [&] { device->Present(); }, "No acquired Vulkan swapchain image to present."));
}

// Every fault point of the Vulkan device, at its first start and at its second (the one that
// replaces a lost device): the candidate is released whole (its window too) and the next kind of
// the order is chosen.
TEST_F(VulkanDeviceLavapipeTest, EveryFaultPointRejectsTheCandidateWholeAndTheNextKindIsUsed) {
    // Vulkan comes first and software second, so rejecting Vulkan leaves software as the
    // selection.
    const GraphicsBackendKind order[] = {GraphicsBackendKind::Vulkan, GraphicsBackendKind::Software};
    for (std::string_view point : FaultPoints::All) {
        for (int start : {1, 2}) {
            // For a point P, the fault text is "vulkan:P" on the first start and "vulkan:P#2" on
            // the second. The rejection message always carries the start number, as "Vulkan:P#1"
            // or "Vulkan:P#2".
            std::string fault = "vulkan:" + std::string(point) + (start == 2 ? "#2" : "");
            SCOPED_TRACE(fault);
            FaultPlan plan = FaultPlan::Parse(std::vector<std::string>{fault});
            DeviceFactory factory(plan);
            std::vector<Sdl::WindowID> windows;
            // The factory's device, with a hook that notes the window before the fault point may fire.
            auto create = [&](GraphicsBackendKind kind, CandidateLifetime& lifetime) -> SdlGraphicsDevice& {
                if (kind != GraphicsBackendKind::Vulkan) {
                    return factory.Create(kind, lifetime);
                }
                FaultHook planned = plan.For(kind);
                VulkanDevice* made = nullptr;
                // made is captured by reference and assigned as soon as the lifetime owns the
                // device, before Initialize runs.
                auto hook = [&windows, &made, planned](std::string_view at) {
                    windows.push_back(Sdl::GetWindowID(made->Window()));
                    planned(at);
                };
                // The lifetime owns the device, so a rejected candidate is released through it,
                // window included.
                made = &lifetime.Own(std::make_unique<VulkanDevice>(hook));
                made->Initialize();
                return *made;
            };

            // For the second start, a first attempt succeeds on Vulkan and is disposed, so the
            // next attempt is the start that "#2" faults target. The windows noted so far are
            // dropped so they cannot be mistaken for the rejected one.
            if (start == 2) {
                GraphicsSelection first = BackendSelector::Attempt(order, create, &DrawCheck::Validate);
                EXPECT_EQ(first.Kind(), GraphicsBackendKind::Vulkan);
                first.Dispose();
                windows.clear();
            }
            GraphicsSelection selection = BackendSelector::Attempt(order, create, &DrawCheck::Validate);
            Velvane::Testing::KeepGraphicsDriversLoaded();
            EXPECT_EQ(selection.Kind(), GraphicsBackendKind::Software);
            ASSERT_EQ(selection.Rejected().size(), 1u);
            EXPECT_EQ(selection.Rejected()[0].Kind, GraphicsBackendKind::Vulkan);
            EXPECT_EQ(selection.Rejected()[0].Message(),
                      "Injected failure at Vulkan:" + std::string(point) + "#" + std::to_string(start) + ".");
            ASSERT_FALSE(windows.empty());
            // The first window noted belongs to the rejected device, and a null lookup by its ID
            // shows it was destroyed.
            EXPECT_EQ(Sdl::GetWindowFromID(windows.front()), nullptr)
                << "the rejected candidate's window is gone";
            // The plan's single fault is marked fired, so the rejection came from the injected
            // point.
            EXPECT_TRUE(plan.Faults()[0].Fired);
            selection.Dispose();
        }
    }
}

}  // namespace
}  // namespace Velvane::Desktop::Platform::Graphics
