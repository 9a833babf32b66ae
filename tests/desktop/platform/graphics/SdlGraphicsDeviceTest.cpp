// The device base over a device without SDL: what its Flush and ReadPixels raise when the frame's
// drawing fails, with and without a lost GPU context behind it.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "canvas/Bitmap.h"
#include "canvas/Canvas.h"
#include "canvas/DrawThreads.h"
#include "canvas/Paint.h"
#include "canvas/Rect.h"
#include "desktop/platform/graphics/GraphicsDeviceLostException.h"
#include "tests/desktop/platform/graphics/FakeDevice.h"
#include "tests/support/FailingShader.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Desktop::Platform::Graphics {
namespace {

using Testing::FakeDevice;
using Velvane::Testing::ThrowsWithMessage;

// A frame of the fake device whose drawing fails on a band when the pixels are brought up to date
// (the canvas drawing on threads of the test's own, so the calls are held whatever the machine).
// A lost context comes first, so recovery replaces the device; otherwise the failure stands.
TEST(SdlGraphicsDeviceTest, ADrawingFailureGivesWayToALostContext) {
    struct Case {
        const char* name;
        FakeDevice::Gpu gpu;
        bool read;  // ReadPixels brings the pixels up to date, else Flush
    };
    const Case cases[] = {
        {"flush, context kept", FakeDevice::Gpu::None, false},
        {"read back, context kept", FakeDevice::Gpu::None, true},
        {"flush, context lost", FakeDevice::Gpu::Abandoned, false},
        {"read back, context lost", FakeDevice::Gpu::Abandoned, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> journal;
        FakeDevice device(GraphicsBackendKind::OpenGL, journal, c.gpu);
        ASSERT_TRUE(device.AcquireFrame());
        Gfx::DrawThreads threads(2);
        threads.SetSplitLimits(1, 0);
        Gfx::Canvas& canvas = device.Canvas();
        canvas.SetDrawThreads(&threads);
        Gfx::Paint failing(Gfx::kColorWhite);
        failing.SetShader(std::make_shared<Velvane::Testing::FailingShader>(30));
        canvas.Clear(Gfx::kColorBlack);
        canvas.DrawRect(Gfx::Rect::MakeXYWH(0, 0, 64, 48), failing);
        auto bringUpToDate = [&] {
            if (c.read) {
                device.ReadPixels();
            } else {
                device.Flush();
            }
        };
        if (c.gpu == FakeDevice::Gpu::Abandoned) {
            EXPECT_TRUE(ThrowsWithMessage<GraphicsDeviceLostException>(
                bringUpToDate, "Skia abandoned the graphics context."));
        } else {
            EXPECT_TRUE(ThrowsWithMessage<std::runtime_error>(bringUpToDate, "no colour for this row"));
        }
        EXPECT_EQ(threads.GetCounts().bandedFlushes, 1);
        canvas.SetDrawThreads(nullptr);
    }
}

}  // namespace
}  // namespace Velvane::Desktop::Platform::Graphics
