/*
 * Tests the validation frame used to judge a renderer. Draw paints a gradient onto a canvas. Drew
 * decides whether a read-back pixel differs from the cleared black. ColorText formats a pixel for
 * messages. Validate runs the whole check on a device. The Validate tests reach each refusal
 * through FakeDevice, whose simulated GPU can wipe the drawing or report itself abandoned.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "canvas/Bitmap.h"
#include "canvas/Surface.h"
#include "desktop/platform/graphics/DrawCheck.h"
#include "desktop/platform/graphics/GraphicsDeviceLostException.h"
#include "engine/util/Exceptions.h"
#include "tests/desktop/platform/graphics/FakeDevice.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Desktop::Platform::Graphics {
namespace {

// Pixels are read as 32-bit words, with red in the low byte, blue in bits 16 to 23 and alpha in
// the top byte, as the masks here show. The checks use ranges rather than exact values.
TEST(DrawCheckTest, TheGradientRunsFromRedAtTheTopLeftToBlueAtTheBottomRight) {
    auto surface = Gfx::Surface::MakeRaster(64, 48);
    ASSERT_NE(surface, nullptr);
    DrawCheck::Draw(surface->GetCanvas(), 64, 48);
    Gfx::PixmapView pixels = surface->PeekPixels();
    // Row(y) gives row y of the pixmap, and indexing it by x gives one pixel.
    auto rgba = [&](int x, int y) { return pixels.Row(y)[x]; };

    std::uint32_t corner = rgba(0, 0);
    EXPECT_GT(corner & 0xFFu, 240u) << "red at the start";
    EXPECT_LT((corner >> 16) & 0xFFu, 15u);
    std::uint32_t far = rgba(63, 47);
    EXPECT_GT((far >> 16) & 0xFFu, 240u) << "blue at the end";
    // At the centre both red and blue are above 90, so the gradient blends the two rather than
    // stepping between them.
    std::uint32_t centre = rgba(32, 24);
    EXPECT_EQ(centre >> 24, 0xFFu) << "opaque";
    EXPECT_GT(centre & 0xFFu, 90u);
    EXPECT_GT((centre >> 16) & 0xFFu, 90u);
}

// Not drawn means opaque black or any colour with an alpha of 0; 0x00FFFFFF is white but fully
// transparent. Any other alpha counts as drawn, even 0x01 on black, and so does a single low bit
// of red on opaque black.
TEST(DrawCheckTest, DrewAcceptsAnyOpaqueOrPartlyVisibleColourButTheClearedBlack) {
    struct Case {
        std::uint32_t color;
        bool drew;
    };
    const Case cases[] = {
        {0xFF000000u, false}, {0x00000000u, false}, {0x00FFFFFFu, false}, {0x01000000u, true},
        {0xFF800080u, true},  {0xFF000001u, true},  {0x80FF0000u, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(DrawCheck::ColorText(c.color));
        EXPECT_EQ(DrawCheck::Drew(c.color), c.drew);
    }
}

// ColorText writes the whole word as eight lower-case hex digits with leading zeros, top byte
// first.
TEST(DrawCheckTest, ColourTextAndMissingCanvas) {
    EXPECT_EQ(DrawCheck::ColorText(0xFF000000u), "#ff000000");
    EXPECT_EQ(DrawCheck::ColorText(0x0A0B0C0Du), "#0a0b0c0d");
    EXPECT_THROW(DrawCheck::Draw(nullptr, 1, 1), Pelmora2D::ArgumentNullException);
}

}  // namespace
}  // namespace Velvane::Desktop::Platform::Graphics

namespace Velvane::Desktop::Platform::Graphics {
namespace {

using Testing::FakeDevice;
using Velvane::Testing::ThrowsWithMessage;

// On success Validate presents once. The pixel read is the centre of the fake's 64 x 48 frame.
TEST(DrawCheckValidateTest, ADeviceThatDrawsPassesAndShowsABlackFrame) {
    std::vector<std::string> journal;
    FakeDevice device(GraphicsBackendKind::Software, journal);
    DrawCheck::Validate(device);
    EXPECT_EQ(device.Presents(), 1);
    EXPECT_EQ(device.ReadPixels()->PixelAt(32, 24), 0xFF000000u) << "cleared to black after the check";
}

// The erasing GPU clears the frame on flush, so the centre reads back as the cleared black, and
// Validate refuses without presenting. A frame that cannot be acquired is refused with its own
// message.
TEST(DrawCheckValidateTest, ADeviceThatLosesTheDrawingOrHasNothingToDrawIntoIsRefused) {
    std::vector<std::string> journal;
    FakeDevice erasing(GraphicsBackendKind::OpenGL, journal, FakeDevice::Gpu::ErasesDrawing);
    EXPECT_TRUE(ThrowsWithMessage<Pelmora2D::InvalidOperationException>(
        [&] { DrawCheck::Validate(erasing); },
        "The renderer accepted a shaded draw but read back #ff000000 at 32,24, the color it was cleared "
        "to."));
    EXPECT_EQ(erasing.Presents(), 0);

    FakeDevice minimised(GraphicsBackendKind::Software, journal);
    minimised.NothingToDrawInto = true;
    EXPECT_TRUE(ThrowsWithMessage<Pelmora2D::InvalidOperationException>(
        [&] { DrawCheck::Validate(minimised); }, "The window has nothing to draw into."));
}

// An abandoned GPU context is reported as GraphicsDeviceLostException, a separate type from the
// ordinary refusal.
TEST(DrawCheckValidateTest, AnAbandonedContextIsADeviceLoss) {
    std::vector<std::string> journal;
    FakeDevice lost(GraphicsBackendKind::Vulkan, journal, FakeDevice::Gpu::Abandoned);
    EXPECT_TRUE(ThrowsWithMessage<GraphicsDeviceLostException>([&] { DrawCheck::Validate(lost); },
                                                               "Skia abandoned the graphics context."));
}

}  // namespace
}  // namespace Velvane::Desktop::Platform::Graphics
