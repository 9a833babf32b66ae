/*
 * Checks raster surfaces: which sizes they accept or refuse, and that a surface over caller memory
 * writes only the pixels inside each row. It also checks how ReadPixels clips a destination
 * against the surface, and that an abandoned surface ignores draws, flushes and reads. Each test
 * builds its own surface and compares pixels as packed 32-bit values.
 */
#include <gtest/gtest.h>

#include <vector>

#include "canvas/Paint.h"
#include "canvas/Surface.h"
#include "tests/canvas/PixelTesting.h"

namespace Velvane::Gfx {
namespace {

using Testing::MakeSurface;
using Testing::PixelAt;
using Testing::Px;

TEST(SurfaceTest, RasterSurfacesStartTransparentAndRefuseBadSizes) {
    auto surface = Surface::MakeRaster(3, 2);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->Width(), 3);
    EXPECT_EQ(surface->Height(), 2);
    EXPECT_EQ(PixelAt(*surface, 2, 1), 0u);
    EXPECT_EQ(Surface::MakeRaster(0, 5), nullptr);
    EXPECT_EQ(Surface::MakeRaster(5, -1), nullptr);
    // A 2^20 by 2^20 request, 2^40 pixels, must be refused just as zero or negative sides are.
    EXPECT_EQ(Surface::MakeRaster(1 << 20, 1 << 20), nullptr);
}

TEST(SurfaceTest, DirectSurfacesDrawIntoTheCallersMemoryAndLeaveRowPaddingAlone) {
    // Rows of 3 pixels with a 2-pixel gap after each, pre-filled with a marker.
    constexpr std::uint32_t kMarker = 0xDEADBEEF;
    std::vector<std::uint32_t> memory(5 * 4, kMarker);
    // Row bytes are 5 * 4 = 20, so row y starts at memory[y * 5] and only its first three words
    // belong to the surface.
    PixmapView view{reinterpret_cast<std::uint8_t*>(memory.data()), 3, 4, 5 * 4};
    auto surface = Surface::MakeRasterDirect(view);
    ASSERT_NE(surface, nullptr);
    surface->GetCanvas()->Clear(kColorTransparent);
    surface->GetCanvas()->DrawPaint(Paint(0xFF00FF00));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) {
            // Columns 3 and 4 of every row are padding and must still hold the marker after both
            // the clear and the fill.
            EXPECT_EQ(memory[y * 5 + x], x < 3 ? Px(0, 255, 0, 255) : kMarker) << x << "," << y;
        }
    }
    EXPECT_EQ(Surface::MakeRasterDirect({nullptr, 3, 4, 20}), nullptr);
    EXPECT_EQ(Surface::MakeRasterDirect({view.pixels, 3, 4, 8}), nullptr);  // rows shorter than 3 pixels
}

TEST(SurfaceTest, ReadPixelsCopiesTheOverlapOnly) {
    auto surface = MakeSurface(4, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            surface->PeekPixels().Row(y)[x] = Px(static_cast<unsigned>(x), static_cast<unsigned>(y), 0, 255);
        }
    }
    struct Case {
        int srcX, srcY;
        bool ok;
    };
    // Each case puts the 2x2 destination's top-left at (srcX, srcY) in the 4x3 surface. (-1, -1)
    // overlaps only at source (0, 0), which lands in out[3], and still succeeds. (4, 0) and (0,
    // -2) miss the surface entirely and must return false.
    for (Case c :
         {Case{0, 0, true}, Case{2, 1, true}, Case{-1, -1, true}, Case{4, 0, false}, Case{0, -2, false}}) {
        SCOPED_TRACE(::testing::Message() << c.srcX << "," << c.srcY);
        // Pre-filled with 7 so any destination pixel that ReadPixels does not write stays visible.
        std::vector<std::uint32_t> out(2 * 2, 7);
        PixmapView dst{reinterpret_cast<std::uint8_t*>(out.data()), 2, 2, 8};
        EXPECT_EQ(surface->ReadPixels(dst, c.srcX, c.srcY), c.ok);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 2; ++x) {
                const int sx = c.srcX + x;
                const int sy = c.srcY + y;
                // The reference marks which destination pixels map inside the 4x3 surface; only
                // those may change.
                const bool inside = sx >= 0 && sx < 4 && sy >= 0 && sy < 3;
                EXPECT_EQ(out[y * 2 + x],
                          inside ? Px(static_cast<unsigned>(sx), static_cast<unsigned>(sy), 0, 255) : 7u);
            }
        }
    }
}

TEST(SurfaceTest, AnAbandonedSurfaceNeitherDrawsNorReadsBack) {
    std::vector<std::uint32_t> memory(4, 0);
    auto surface = Surface::MakeRasterDirect({reinterpret_cast<std::uint8_t*>(memory.data()), 2, 2, 8});
    Canvas& canvas = *surface->GetCanvas();
    // The plain Save under the layer means two Restores are needed: the first pops the layer, the
    // second this save.
    canvas.Save();
    const Rect bounds = Rect::MakeWH(2, 2);
    canvas.SaveLayer(&bounds);
    canvas.DrawPaint(Paint(kColorWhite));
    surface->Abandon();
    EXPECT_TRUE(surface->IsAbandoned());
    canvas.Restore();  // the layer is dropped, not composited
    canvas.Clear(kColorWhite);
    canvas.DrawPaint(Paint(kColorWhite));
    canvas.Restore();
    surface->Flush();
    // Nothing drawn before or after Abandon reaches the caller's memory, not even at Flush.
    EXPECT_EQ(memory, std::vector<std::uint32_t>(4, 0));
    EXPECT_EQ(surface->PeekPixels().pixels, nullptr);
    std::uint32_t out = 7;
    EXPECT_FALSE(surface->ReadPixels({reinterpret_cast<std::uint8_t*>(&out), 1, 1, 4}, 0, 0));
    EXPECT_EQ(out, 7u);
}

}  // namespace
}  // namespace Velvane::Gfx
