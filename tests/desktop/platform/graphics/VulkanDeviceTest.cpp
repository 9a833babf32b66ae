// The Vulkan device over a fake driver (adapters, surfaces and call results lavapipe cannot show):
// the device's choices, its failures and their messages, and that every failure releases exactly
// what was made. The device's windows are real SDL windows, so these need a display (Xvfb in CI).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "canvas/Bitmap.h"
#include "canvas/Canvas.h"
#include "canvas/DrawThreads.h"
#include "canvas/Paint.h"
#include "canvas/Rect.h"
#include "desktop/platform/graphics/BackendSelector.h"
#include "desktop/platform/graphics/DrawCheck.h"
#include "desktop/platform/graphics/GraphicsDeviceLostException.h"
#include "desktop/platform/graphics/SdlSoftwareDevice.h"
#include "desktop/platform/graphics/VulkanDevice.h"
#include "desktop/platform/sdl/SdlCore.h"
#include "desktop/platform/sdl/SdlVideo.h"
#include "engine/diagnostics/Log.h"
#include "engine/util/Exceptions.h"
#include "tests/desktop/platform/graphics/DeviceFixture.h"
#include "tests/desktop/platform/graphics/FakeVulkanDriver.h"
#include "tests/support/FailingShader.h"
#include "tests/support/RecordingLogger.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Desktop::Platform::Graphics {
namespace {

using Testing::FakeVulkanDriver;
using Velvane::Testing::ThrowsWithMessage;

class VulkanDeviceTest : public Testing::DeviceFixture<> {
protected:
    // TearDown disposes even when ExpectAllReleased already has, so Dispose must accept a second
    // call. It runs before DeviceFixture::TearDown, so the device is gone before the fixture's own
    // teardown.
    void TearDown() override {
        if (device) {
            device->Dispose();
        }
        DeviceFixture::TearDown();
    }

    VulkanDevice& MakeDevice() {
        // Assigning replaces any earlier device; the table-driven tests have already disposed it
        // through ExpectAllReleased. The first argument is the fixture's point recorder, whose
        // names ("after-device", "before-surface", "after-surface") later tests compare.
        device = std::make_unique<VulkanDevice>(RecordPoints(), driver.Loader());
        return *device;
    }
    VulkanDevice& StartDevice() {
        MakeDevice().Initialize();
        return *device;
    }
    // Releases the device and checks that everything the driver made went, children first.
    void ExpectAllReleased() {
        // No device is ever stored in the backend-selection test, which owns its devices through
        // the selection, so only the driver is checked there.
        if (device) {
            device->Dispose();
        }
        // Live() counts driver objects still existing, and library loads must pair with unloads.
        // The streamed message is evaluated only when the expectation fails, so front() is reached
        // only when Errors holds an entry.
        EXPECT_EQ(driver.Live(), 0u);
        EXPECT_EQ(driver.LibraryLoads, driver.LibraryUnloads);
        EXPECT_TRUE(driver.Errors.empty()) << driver.Errors.front();
    }
    std::string AdapterMessage() const {
        // Returns the first "Adapter" entry the logger holds, so the adapter table installs a
        // fresh logger for each case. An empty string means nothing was logged.
        for (const auto& entry : logs->Entries()) {
            if (entry.EventName == "Adapter") {
                return entry.Message;
            }
        }
        return "";
    }
    // One frame with a small picture; the canvas's raster as drawn.
    std::unique_ptr<Gfx::Bitmap> DrawFrame() {
        // The device canvas and a separate reference canvas get the same clear and the same rect.
        // The caller receives the reference bitmap, made at the device's size, to compare with
        // what the device itself produces.
        EXPECT_TRUE(device->AcquireFrame());
        Gfx::Canvas& canvas = device->Canvas();
        canvas.Clear(0xFF102030u);
        canvas.DrawRect(Gfx::Rect::MakeXYWH(10, 20, 30, 5), Gfx::Paint(0x80FF8000u));
        auto raster = std::make_unique<Gfx::Bitmap>(device->Width(), device->Height());
        auto reference = std::make_unique<Gfx::Canvas>(raster->View());
        reference->Clear(0xFF102030u);
        reference->DrawRect(Gfx::Rect::MakeXYWH(10, 20, 30, 5), Gfx::Paint(0x80FF8000u));
        return raster;
    }

    FakeVulkanDriver driver;
    std::unique_ptr<VulkanDevice> device;
};

// Uses the fake driver's default adapter and surface. It checks the parameters the driver captured
// at creation, then the destroy order.
TEST_F(VulkanDeviceTest, StartsAsAskedAndReleasesEverythingLastFirst) {
    VulkanDevice& d = StartDevice();
    EXPECT_EQ(d.Kind(), GraphicsBackendKind::Vulkan);
    EXPECT_NE(Sdl::GetWindowFlags(d.Window()) & Sdl::WindowVulkan, 0u);
    EXPECT_NE(Sdl::GetWindowFlags(d.Window()) & Sdl::WindowHidden, 0u);
    // Only "after-device" is recorded, because no frame has been acquired yet and so no surface
    // points exist.
    EXPECT_EQ(points, std::vector<std::string>{"after-device"});

    EXPECT_EQ(driver.ApplicationName, "Velvane");
    EXPECT_EQ(driver.Application.apiVersion, 0x401000u);
    // The instance enables exactly the list SDL reports and the device reports that same list
    // back.
    EXPECT_EQ(driver.EnabledInstanceExtensions, driver.InstanceExtensions) << "exactly SDL's extensions";
    EXPECT_EQ(d.InstanceExtensions(), driver.InstanceExtensions);
    EXPECT_EQ(driver.EnabledDeviceExtensions, std::vector<std::string>{"VK_KHR_swapchain"});
    // The device asks for the swapchain extension alone, because the default adapter offers
    // nothing else the device enables.
    EXPECT_EQ(driver.ChosenFamily, 1u) << "the first family with the graphics bit";
    EXPECT_EQ(AdapterMessage(), "Adapter Vulkan: Fake GPU (discrete), API 1.3.0, driver 0x00000001");

    // The swapchain is made with three images, BGRA8 in non-linear sRGB, the window's 800 x 600,
    // exclusive sharing, identity transform, opaque composition, FIFO, clipping, and no earlier
    // swapchain to replace.
    const VkSwapchainCreateInfoKHR& swapchain = driver.LastSwapchain;
    EXPECT_EQ(swapchain.minImageCount, 3u);
    EXPECT_EQ(swapchain.imageFormat, VK_FORMAT_B8G8R8A8_UNORM);
    EXPECT_EQ(swapchain.imageColorSpace, VK_COLOR_SPACE_SRGB_NONLINEAR_KHR);
    EXPECT_EQ(swapchain.imageExtent.width, 800u);
    EXPECT_EQ(swapchain.imageExtent.height, 600u);
    EXPECT_EQ(swapchain.imageUsage, 0x12u);
    EXPECT_EQ(swapchain.imageSharingMode, VK_SHARING_MODE_EXCLUSIVE);
    EXPECT_EQ(swapchain.preTransform, VK_SURFACE_TRANSFORM_IDENTITY_BIT_KHR);
    EXPECT_EQ(swapchain.compositeAlpha, VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR);
    EXPECT_EQ(swapchain.presentMode, VK_PRESENT_MODE_FIFO_KHR);
    EXPECT_EQ(swapchain.clipped, VK_TRUE);
    EXPECT_EQ(swapchain.oldSwapchain, VK_NULL_HANDLE);
    EXPECT_EQ(d.SwapchainImageCount(), 3u);
    EXPECT_EQ(d.Width(), 800);
    EXPECT_EQ(d.Height(), 600);

    // The ID is taken while the window still exists, because after disposal only a lookup by ID
    // can show that SDL no longer knows the window.
    Sdl::WindowID window = Sdl::GetWindowID(d.Window());
    ExpectAllReleased();
    // Children go before what they belong to: each image and buffer goes before its memory, the
    // device-level objects before the device, and the surface before the instance.
    EXPECT_EQ(driver.Destroyed,
              (std::vector<std::string>{"buffer", "memory", "image", "memory", "swapchain", "fence",
                                        "command pool", "device", "surface", "instance"}));
    EXPECT_EQ(Sdl::GetWindowFromID(window), nullptr) << "the window goes last";
}

TEST_F(VulkanDeviceTest, ChoosesTheBestRankedAdapterThatHasAGraphicsQueue) {
    using Adapter = FakeVulkanDriver::Adapter;
    // Each fake adapter has a graphics queue unless it is told otherwise.
    auto adapter = [](VkPhysicalDeviceType type, std::string name, bool graphics = true) {
        Adapter a;
        a.Type = type;
        a.Name = std::move(name);
        a.Graphics = graphics;
        return a;
    };
    struct Case {
        const char* what;
        std::vector<Adapter> adapters;
        std::size_t chosen;
        std::string logged;
    };
    // Discrete ranks above integrated, and a tie keeps the listed order. An adapter without
    // graphics is skipped whatever its kind. A CPU adapter is logged as "software", an empty name
    // as "unknown", and virtual ranks above the unknown kind.
    const Case cases[] = {
        {"integrated listed first",
         {adapter(VK_PHYSICAL_DEVICE_TYPE_INTEGRATED_GPU, "iGPU"),
          adapter(VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU, "dGPU")},
         1,
         "dGPU (discrete)"},
        {"two discrete",
         {adapter(VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU, "first"),
          adapter(VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU, "second")},
         0,
         "first (discrete)"},
        {"a discrete one without graphics",
         {adapter(VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU, "compute", false),
          adapter(VK_PHYSICAL_DEVICE_TYPE_INTEGRATED_GPU, "iGPU")},
         1,
         "iGPU (integrated)"},
        {"only a CPU draws",
         {adapter(VK_PHYSICAL_DEVICE_TYPE_VIRTUAL_GPU, "vGPU", false),
          adapter(VK_PHYSICAL_DEVICE_TYPE_CPU, "llvmpipe")},
         1,
         "llvmpipe (software)"},
        {"a nameless virtual one before an unknown kind",
         {adapter(VK_PHYSICAL_DEVICE_TYPE_OTHER, "other"), adapter(VK_PHYSICAL_DEVICE_TYPE_VIRTUAL_GPU, "")},
         1,
         "unknown (virtual)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        driver.Adapters = c.adapters;
        // A new logger for each case, since AdapterMessage returns the first matching entry and
        // would otherwise read the first case's line.
        logs = std::make_shared<Velvane::Testing::RecordingLoggerFactory>();
        Pelmora2D::Diagnostics::Log::SetFactory(logs);
        StartDevice();
        EXPECT_EQ(driver.ChosenAdapter, c.chosen);
        EXPECT_EQ(AdapterMessage(), "Adapter Vulkan: " + c.logged + ", API 1.3.0, driver 0x00000001");
        ExpectAllReleased();
        // Drops the disposed device so that TearDown finds none after the last case.
        device.reset();
    }
}

TEST_F(VulkanDeviceTest, WithoutAnAdapterThatDrawsTheDeviceFailsAndLeavesNothing) {
    // Three refusals in turn. Each stage changes one driver setting and keeps the earlier ones,
    // and each must unwind whatever the start had made before failing.
    driver.Adapters.clear();
    EXPECT_TRUE(ThrowsWithMessage<Pelmora2D::InvalidOperationException>([&] { StartDevice(); },
                                                                        "No Vulkan adapter is available."));
    ExpectAllReleased();

    FakeVulkanDriver::Adapter compute;
    compute.Graphics = false;
    driver.Adapters = {compute};
    EXPECT_TRUE(ThrowsWithMessage<Pelmora2D::InvalidOperationException>(
        [&] { StartDevice(); }, "No Vulkan adapter exposes a graphics queue."));
    ExpectAllReleased();

    // A default adapter passes the graphics check, so with presenting switched off the failure
    // moves to the surface-support check.
    driver.Adapters = {FakeVulkanDriver::Adapter{}};
    driver.PresentSupported = false;
    EXPECT_TRUE(ThrowsWithMessage<Pelmora2D::InvalidOperationException>(
        [&] { StartDevice(); }, "The graphics queue cannot present to this window surface."));
    ExpectAllReleased();
}

TEST_F(VulkanDeviceTest, EnablesThePortabilitySubsetOnlyWhereTheAdapterOffersIt) {
    // Only the portability subset is enabled from what the adapter offers, added after the
    // swapchain extension. Maintenance1, though offered, stays off.
    driver.Adapters[0].Extensions = {"VK_KHR_maintenance1", "VK_KHR_portability_subset", "VK_KHR_swapchain"};
    StartDevice();
    EXPECT_EQ(driver.EnabledDeviceExtensions,
              (std::vector<std::string>{"VK_KHR_swapchain", "VK_KHR_portability_subset"}));
    EXPECT_EQ(device->DeviceExtensions(), driver.EnabledDeviceExtensions);
    ExpectAllReleased();
}

TEST_F(VulkanDeviceTest, ALostDeviceAtCreationIsADeviceLossAndOtherRefusalsAreNot) {
    // VK_ERROR_DEVICE_LOST at creation becomes a GraphicsDeviceLostException, and the message
    // gives the result's numeric value, -4.
    driver.SetResult("vkCreateDevice", VK_ERROR_DEVICE_LOST);
    EXPECT_TRUE(ThrowsWithMessage<GraphicsDeviceLostException>([&] { StartDevice(); },
                                                               "vkCreateDevice failed with VkResult -4."));
    ExpectAllReleased();

    // The 2 counts vkCreateDevice calls, as in the walk below. No ResetRecords comes between the
    // two starts, so the start above made call 1 and this start makes call 2. Any result other
    // than a loss is an InvalidOperationException.
    driver.SetResult("vkCreateDevice", VK_ERROR_INITIALIZATION_FAILED, 2);
    EXPECT_TRUE(ThrowsWithMessage<Pelmora2D::InvalidOperationException>(
        [&] { StartDevice(); }, "vkCreateDevice failed with VkResult -3."));
    ExpectAllReleased();
}

// Every Vulkan call of a start and its validation frame, failed in turn: the failure names the
// call, and releasing the device leaves nothing behind.
TEST_F(VulkanDeviceTest, AFailureAtAnyCallOfTheStartOrTheFirstFrameReleasesExactlyWhatWasMade) {
    // A clean run first records, in order, every call that returns a VkResult during a start and
    // its validation frame. More than 30 shows that the walk covers a real sequence.
    StartDevice();
    DrawCheck::Validate(*device);
    ExpectAllReleased();
    // The list is kept in a copy so that the resets in each round cannot change the list being
    // walked.
    const std::vector<std::string> calls = driver.ResultCalls;
    ASSERT_GT(calls.size(), 30u);

    std::map<std::string, int> seen;
    for (const std::string& call : calls) {
        // Counts repeats of a name. If vkCreateBuffer appears three times, three separate rounds
        // fail its first, second and third call, so each call in the sequence fails exactly once.
        int occurrence = ++seen[call];
        SCOPED_TRACE(call + " #" + std::to_string(occurrence));
        driver.ResetRecords();
        driver.SetResult(call, VK_ERROR_INITIALIZATION_FAILED, occurrence);
        // A fresh device for each round, with Initialize and Validate inside one lambda so that a
        // failure in either stage is caught. The message must name exactly the failed call with
        // -3, the value of VK_ERROR_INITIALIZATION_FAILED.
        MakeDevice();
        EXPECT_TRUE(ThrowsWithMessage<Pelmora2D::InvalidOperationException>(
            [&] {
                device->Initialize();
                DrawCheck::Validate(*device);
            },
            call + " failed with VkResult -3."));
        ExpectAllReleased();
    }
}

TEST_F(VulkanDeviceTest, AMissingEntryPointFailsTheStartNamingItAndLeavesNothing) {
    std::vector<std::string> names;
// Each name in the three X-macro lists is expanded into the vector with the "vk" prefix the loader
// looks up.
#define VULKAN_NAME(name) names.push_back("vk" #name);
    VELVANE_VULKAN_GLOBAL_FUNCTIONS(VULKAN_NAME)
    VELVANE_VULKAN_INSTANCE_FUNCTIONS(VULKAN_NAME)
    VELVANE_VULKAN_DEVICE_FUNCTIONS(VULKAN_NAME)
#undef VULKAN_NAME
    // What the canvas context looks up for itself.
    for (const char* name :
         {"vkCreateBuffer", "vkDestroyBuffer", "vkGetBufferMemoryRequirements", "vkBindBufferMemory",
          "vkMapMemory", "vkUnmapMemory", "vkCmdCopyBufferToImage", "vkCmdCopyImageToBuffer"}) {
        names.emplace_back(name);
    }
    // The 48 names are 40 from the macro lists and the 8 above, so adding an entry point to either
    // list changes this count.
    ASSERT_EQ(names.size(), 48u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        driver.ResetRecords();
        // In each round the loader returns nothing for this one name, and the error must name it.
        driver.Missing = {name};
        MakeDevice();
        EXPECT_TRUE(ThrowsWithMessage<Pelmora2D::InvalidOperationException>(
            [&] { device->Initialize(); }, "Vulkan entry point unavailable: " + name));
        // Without its destroy function, the instance or device cannot be released, so the driver
        // would still show live objects. Only Dispose runs here, and it must still succeed for
        // everything else.
        if (name == "vkDestroyInstance" || name == "vkDestroyDevice") {
            // Nothing can destroy what the loader cannot destroy; everything else still goes.
            device->Dispose();
            continue;
        }
        ExpectAllReleased();
    }
}

TEST_F(VulkanDeviceTest, ASurfaceWithoutBgra8InSrgbFailsAndTheNextBackEndIsUsed) {
    // Neither entry matches: the first has BGRA8 in an extended linear colour space, and the
    // second has the right colour space with RGBA8.
    driver.Formats = {{VK_FORMAT_B8G8R8A8_UNORM, VK_COLOR_SPACE_EXTENDED_SRGB_LINEAR_EXT},
                      {VK_FORMAT_R8G8B8A8_UNORM, VK_COLOR_SPACE_SRGB_NONLINEAR_KHR}};
    const GraphicsBackendKind order[] = {GraphicsBackendKind::Vulkan, GraphicsBackendKind::Software};
    auto noFault = [](std::string_view) {};
    // Each candidate is handed to lifetime.Own before Initialize, so the selector holds it even if
    // Initialize or DrawCheck::Validate throws. The first argument is a callback that ignores
    // every point passed to it.
    GraphicsSelection selection = BackendSelector::Attempt(
        order,
        [&](GraphicsBackendKind kind, CandidateLifetime& lifetime) -> SdlGraphicsDevice& {
            std::unique_ptr<SdlGraphicsDevice> made;
            if (kind == GraphicsBackendKind::Vulkan) {
                made = std::make_unique<VulkanDevice>(noFault, driver.Loader());
            } else {
                made = std::make_unique<SdlSoftwareDevice>(noFault);
            }
            SdlGraphicsDevice& started = lifetime.Own(std::move(made));
            started.Initialize();
            return started;
        },
        &DrawCheck::Validate);
    // Vulkan is rejected with the format message and the software device, next in order, is
    // chosen.
    EXPECT_EQ(selection.Kind(), GraphicsBackendKind::Software);
    ASSERT_EQ(selection.Rejected().size(), 1u);
    EXPECT_EQ(selection.Rejected()[0].Message(),
              "The surface does not support a BGRA8 non-linear sRGB format.");
    // The device member is never set here, so the selection's Dispose, together with the
    // rejection, must leave the driver with no live objects and no library loaded.
    selection.Dispose();
    ExpectAllReleased();
}

TEST_F(VulkanDeviceTest, TheFrameReachesTheSwapchainImageInItsOwnChannelOrderAndReadsBackAsDrawn) {
    StartDevice();
    // Drawing a frame adds "before-surface" and "after-surface" after the start's "after-device".
    std::unique_ptr<Gfx::Bitmap> expected = DrawFrame();
    EXPECT_EQ(points, (std::vector<std::string>{"after-device", "before-surface", "after-surface"}));
    // After Flush, the readback must equal the reference byte for byte over RowBytes times Height,
    // so readback keeps the canvas's own channel order.
    device->Flush();
    std::unique_ptr<Gfx::Bitmap> read = device->ReadPixels();
    ASSERT_EQ(read->Width(), expected->Width());
    ASSERT_EQ(read->Height(), expected->Height());
    EXPECT_TRUE(
        std::equal(read->Pixels(), read->Pixels() + read->RowBytes() * read->Height(), expected->Pixels()));

    device->Present();
    ASSERT_EQ(driver.Presents, 1);
    ASSERT_EQ(driver.PresentedWidth, 800u);
    // The swapchain gets the reference with bytes 0 and 2 of each 4-byte pixel swapped. The clear
    // colour 0xFF102030 starts 0x10, 0x20, 0x30 in the reference and reaches the swapchain as
    // 0x30, 0x20, 0x10, as the next test checks.
    std::vector<std::uint8_t> bgra(expected->Pixels(),
                                   expected->Pixels() + expected->RowBytes() * expected->Height());
    for (std::size_t i = 0; i < bgra.size(); i += 4) {
        std::swap(bgra[i], bgra[i + 2]);
    }
    EXPECT_TRUE(driver.PresentedPixels == bgra);
    // Present ends the frame, so another AcquireFrame is needed before drawing again.
    EXPECT_FALSE(device->FrameAcquired());
    ExpectAllReleased();
}

TEST_F(VulkanDeviceTest, AFrameNeverFlushedIsStillShownAsDrawn) {
    StartDevice();
    std::unique_ptr<Gfx::Bitmap> expected = DrawFrame();
    device->Present();
    // With no Flush, Present itself must bring the drawing up to date, and it sends the full
    // frame.
    ASSERT_EQ(driver.PresentedPixels.size(), expected->RowBytes() * expected->Height());
    EXPECT_EQ(driver.PresentedPixels[0], 0x30) << "blue first";
    EXPECT_EQ(driver.PresentedPixels[2], 0x10);
    ExpectAllReleased();
}

TEST_F(VulkanDeviceTest, PresentingTwiceAfterOneAcquireIsRefused) {
    StartDevice();
    // After one Present the frame is no longer held, so a second Present throws and the driver
    // still counts one present.
    ASSERT_TRUE(device->AcquireFrame());
    device->Present();
    EXPECT_TRUE(ThrowsWithMessage<Pelmora2D::InvalidOperationException>(
        [&] { device->Present(); }, "No acquired Vulkan swapchain image to present."));
    EXPECT_EQ(driver.Presents, 1);
    ExpectAllReleased();
}

TEST_F(VulkanDeviceTest, AFrameAcquiredAgainBeforeItsPresentKeepsItsImage) {
    StartDevice();
    // Repeated AcquireFrame calls before Present keep the image already held. The driver sees one
    // acquire, while each call still records a surface point.
    ASSERT_TRUE(device->AcquireFrame());
    ASSERT_TRUE(device->AcquireFrame());
    ASSERT_TRUE(device->AcquireFrame());
    ASSERT_TRUE(device->AcquireFrame());
    device->Present();
    EXPECT_EQ(driver.CallCount("vkAcquireNextImageKHR"), 1);
    EXPECT_EQ(std::count(points.begin(), points.end(), "before-surface"), 4) << "a surface for every frame";
    ExpectAllReleased();
}

// What the swapchain's two calls that can say "out of date" or "suboptimal" lead to, and the losses
// of the frame's calls.
TEST_F(VulkanDeviceTest, OutOfDateAndSuboptimalRebuildTheSwapchainAndLossesAreDeviceLosses) {
    // In the table, drawn is AcquireFrame's answer, swapchains is the count made by the end of the
    // frame, and lost is the expected loss message or null.
    struct Case {
        const char* call;
        VkResult result;
        bool drawn;        // AcquireFrame's answer
        int swapchains;    // made by the end of the frame
        const char* lost;  // the loss's message, if the frame loses the device
    };
    // An out-of-date acquire gives no frame and a rebuild. A suboptimal acquire draws on without a
    // rebuild. Either result at present shows the frame and rebuilds after it. Losses name the
    // call. Surface loss and the full-screen loss at the fence wait count as device losses too.
    const Case cases[] = {
        {"vkAcquireNextImageKHR", VK_ERROR_OUT_OF_DATE_KHR, false, 2, nullptr},
        {"vkAcquireNextImageKHR", VK_SUBOPTIMAL_KHR, true, 1, nullptr},
        {"vkQueuePresentKHR", VK_SUBOPTIMAL_KHR, true, 2, nullptr},
        {"vkQueuePresentKHR", VK_ERROR_OUT_OF_DATE_KHR, true, 2, nullptr},
        {"vkQueuePresentKHR", VK_ERROR_DEVICE_LOST, true, 1, "vkQueuePresentKHR failed with VkResult -4."},
        {"vkAcquireNextImageKHR", VK_ERROR_SURFACE_LOST_KHR, false, 1,
         "vkAcquireNextImageKHR failed with VkResult -1000000000."},
        {"vkQueueSubmit", VK_ERROR_DEVICE_LOST, true, 1, "vkQueueSubmit failed with VkResult -4."},
        {"vkWaitForFences", VK_ERROR_FULL_SCREEN_EXCLUSIVE_MODE_LOST_EXT, false, 1,
         "vkWaitForFences failed with VkResult -1000255000."},
    };
    // Where drawn is false and a loss is expected, the throw must come from AcquireFrame itself: a
    // false return would skip Flush and Present, and nothing would throw. So the fence wait
    // happens inside AcquireFrame.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.call) + " " + std::to_string(static_cast<int>(c.result)));
        driver.ResetRecords();
        StartDevice();
        driver.SetResult(c.call, c.result);
        auto frame = [&] {
            bool drawn = device->AcquireFrame();
            EXPECT_EQ(drawn, c.drawn);
            if (drawn) {
                device->Canvas().Clear(0xFF00FF00u);
                device->Flush();
                device->Present();
            }
        };
        if (c.lost != nullptr) {
            EXPECT_TRUE(ThrowsWithMessage<GraphicsDeviceLostException>(frame, c.lost));
        } else {
            frame();
            // The count is checked again after a normal frame, which shows that the rebuild does
            // not repeat once the result has passed.
            EXPECT_EQ(device->SwapchainsCreated(), c.swapchains);
            // And the next frame is shown normally.
            ASSERT_TRUE(device->AcquireFrame());
            device->Present();
            EXPECT_EQ(device->SwapchainsCreated(), c.swapchains);
        }
        ExpectAllReleased();
    }
}

// A frame whose drawing fails when it is brought up to date (on threads of the test's own, so the
// calls are held whatever the machine), at the flush or at the present of a frame never flushed.
// The frame still goes to the device, where a loss comes to light: the loss is what the runner sees.
TEST_F(VulkanDeviceTest, AFrameThatFailsToDrawOnALostDeviceIsADeviceLoss) {
    // lost arms vkQueueSubmit with a device loss; present chooses Present rather than Flush to
    // finish the frame.
    struct Case {
        const char* name;
        bool lost;
        bool present;
    };
    const Case cases[] = {
        {"flush", false, false},
        {"present", false, true},
        {"flush on a lost device", true, false},
        {"present on a lost device", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        driver.ResetRecords();
        StartDevice();
        if (c.lost) {
            driver.SetResult("vkQueueSubmit", VK_ERROR_DEVICE_LOST);
        }
        ASSERT_TRUE(device->AcquireFrame());
        // Two draw threads make the drawing run in bands, so the shader's failure comes up only
        // when the frame is brought up to date, at Flush or at Present.
        Gfx::DrawThreads threads(2);
        threads.SetSplitLimits(1, 0);
        Gfx::Canvas& canvas = device->Canvas();
        canvas.SetDrawThreads(&threads);
        Gfx::Paint failing(Gfx::kColorWhite);
        failing.SetShader(std::make_shared<Velvane::Testing::FailingShader>(300));
        canvas.Clear(0xFF102030u);
        canvas.DrawRect(Gfx::Rect::MakeXYWH(0, 0, 800, 600), failing);
        auto finish = [&] {
            if (c.present) {
                device->Present();
            } else {
                device->Flush();
            }
        };
        // On a lost device, the submit's loss replaces the shader's error. Otherwise the shader's
        // runtime_error reaches the caller unchanged.
        if (c.lost) {
            EXPECT_TRUE(ThrowsWithMessage<GraphicsDeviceLostException>(
                finish, "vkQueueSubmit failed with VkResult -4."));
        } else {
            EXPECT_TRUE(ThrowsWithMessage<std::runtime_error>(finish, "no colour for this row"));
        }
        // One banded flush in every case shows that the drawing ran once on the threads, whether
        // or not the device was lost.
        EXPECT_EQ(threads.GetCounts().bandedFlushes, 1);
        // Detached before threads is destroyed at the end of the iteration and before the device
        // is released.
        canvas.SetDrawThreads(nullptr);
        ExpectAllReleased();
    }
}

TEST_F(VulkanDeviceTest, AResizedWindowRebuildsOnceAndDrawsAtTheNewSizeInTheSameFrame) {
    // Under the Vulkan standard, an extent of 0xFFFFFFFF lets the swapchain set the size, so the
    // device takes it from the window. That is what lets a window resize reach the swapchain.
    driver.Surface.currentExtent = {0xFFFFFFFFu, 0xFFFFFFFFu};
    StartDevice();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(device->AcquireFrame());
        device->Present();
    }
    EXPECT_EQ(device->SwapchainsCreated(), 1) << "an unchanged size makes nothing";

    // SyncWindow lets the new size take effect before the next acquire reads it.
    ASSERT_TRUE(Sdl::SetWindowSize(device->Window(), 640, 360));
    Sdl::SyncWindow(device->Window());
    // The rebuild happens inside AcquireFrame, so Width, Height and the swapchain extent are
    // already 640 x 360 before this frame draws.
    ASSERT_TRUE(device->AcquireFrame());
    EXPECT_EQ(device->SwapchainsCreated(), 2);
    EXPECT_EQ(device->Width(), 640);
    EXPECT_EQ(device->Height(), 360);
    EXPECT_EQ(driver.LastSwapchain.imageExtent.width, 640u);
    device->Canvas().Clear(0xFFFFFFFFu);
    device->Present();
    EXPECT_EQ(driver.PresentedWidth, 640u);
    EXPECT_EQ(driver.PresentedHeight, 360u);
    // A frame at the unchanged new size makes no further swapchain.
    ASSERT_TRUE(device->AcquireFrame());
    device->Present();
    EXPECT_EQ(device->SwapchainsCreated(), 2);
    ExpectAllReleased();
}

TEST_F(VulkanDeviceTest, AWindowLargerThanTheSurfaceAllowsIsClampedWithoutRebuildingEveryFrame) {
    // The 800 x 600 window exceeds the 640 x 480 maximum, so the extent is clamped. After
    // clamping, the window still differs from the extent, and that difference must not count as a
    // resize on every frame.
    driver.Surface.currentExtent = {0xFFFFFFFFu, 0xFFFFFFFFu};
    driver.Surface.maxImageExtent = {640, 480};
    StartDevice();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(device->AcquireFrame());
        device->Present();
    }
    EXPECT_EQ(driver.LastSwapchain.imageExtent.width, 640u);
    EXPECT_EQ(driver.LastSwapchain.imageExtent.height, 480u);
    EXPECT_EQ(device->Width(), 640);
    EXPECT_EQ(device->SwapchainsCreated(), 1);
    ExpectAllReleased();
}

TEST_F(VulkanDeviceTest, ASurfaceOfNoPixelsHasNoSwapchainUntilItHasPixelsAgain) {
    // With a zero extent no swapchain is made. AcquireFrame returns false without recording a
    // surface point, and Canvas throws because there is nothing to draw into.
    driver.Surface.currentExtent = {0, 0};
    StartDevice();
    EXPECT_FALSE(device->HasSwapchain());
    EXPECT_FALSE(device->AcquireFrame());
    EXPECT_FALSE(device->AcquireFrame());
    EXPECT_EQ(std::count(points.begin(), points.end(), "before-surface"), 0);
    EXPECT_THROW(device->Canvas(), Pelmora2D::InvalidOperationException);

    // Once the surface reports pixels again, the next AcquireFrame makes the first swapchain
    // (count 1), so the zero extent had made none.
    driver.Surface.currentExtent = {800, 600};
    ASSERT_TRUE(device->AcquireFrame());
    EXPECT_EQ(device->SwapchainsCreated(), 1);
    device->Present();
    ExpectAllReleased();
}

TEST_F(VulkanDeviceTest, ASurfaceWithoutOpaqueCompositionGetsAModeItOffers) {
    // Opaque is not offered, so premultiplied is taken from premultiplied or inherit. Identity is
    // not offered either, so preTransform follows the surface's current rotate-90.
    driver.Surface.supportedCompositeAlpha =
        VK_COMPOSITE_ALPHA_PRE_MULTIPLIED_BIT_KHR | VK_COMPOSITE_ALPHA_INHERIT_BIT_KHR;
    driver.Surface.supportedTransforms = VK_SURFACE_TRANSFORM_ROTATE_90_BIT_KHR;
    driver.Surface.currentTransform = VK_SURFACE_TRANSFORM_ROTATE_90_BIT_KHR;
    StartDevice();
    EXPECT_EQ(driver.LastSwapchain.compositeAlpha, VK_COMPOSITE_ALPHA_PRE_MULTIPLIED_BIT_KHR);
    EXPECT_EQ(driver.LastSwapchain.preTransform, VK_SURFACE_TRANSFORM_ROTATE_90_BIT_KHR);
    ExpectAllReleased();
}

TEST_F(VulkanDeviceTest, LoaderAndSurfaceRefusalsCarryTheLoadersText) {
    // A refused library load and a refused surface both carry the fake loader's own error text.
    // LoaderLoads is restored before the second stage because driver settings persist within the
    // test.
    driver.LoaderLoads = false;
    EXPECT_TRUE(ThrowsWithMessage<Pelmora2D::InvalidOperationException>([&] { StartDevice(); },
                                                                        "The fake loader refused."));
    ExpectAllReleased();

    driver.LoaderLoads = true;
    driver.SurfaceCreates = false;
    EXPECT_TRUE(ThrowsWithMessage<Pelmora2D::InvalidOperationException>([&] { StartDevice(); },
                                                                        "The fake loader refused."));
    ExpectAllReleased();
}

}  // namespace
}  // namespace Velvane::Desktop::Platform::Graphics
