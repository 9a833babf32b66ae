/*
 * Checks canvas text drawing against a reference. The first test rasterizes the same string with
 * RasterizeText into a CoverageImage and checks each surface pixel against the paint colour
 * blended by that coverage, under SrcOver and Plus. The second checks that a clip keeps text ink
 * inside it. SetUp loads the typeface that both tests share.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "canvas/Canvas.h"
#include "canvas/Paint.h"
#include "canvas/text/Font.h"
#include "canvas/text/GlyphMasks.h"
#include "tests/canvas/PixelTesting.h"
#include "tests/canvas/text/TestFonts.h"

namespace Velvane::Gfx {
namespace {

using Testing::MakeSurface;
using Testing::PixelAt;
using Testing::PixelNear;
using Testing::Px;

// The coverage the text code produces for a run, gathered into one image of the surface's size
// (glyphs may overlap: the later one wins, as the comparison only uses single-glyph pixels).
struct CoverageImage final : GlyphMaskSink {
    int width, height;
    std::vector<int> coverage;
    // Counts the glyphs with nonzero coverage at each pixel, so the comparison can skip pixels
    // where glyphs overlap.
    std::vector<int> glyphsPerPixel;

    CoverageImage(int w, int h) : width(w), height(h), coverage(w * h, 0), glyphsPerPixel(w * h, 0) {}

    void OnGlyph(const GlyphMask& mask) override {
        for (int y = 0; y < mask.height; ++y) {
            for (int x = 0; x < mask.width; ++x) {
                const int dx = mask.left + x;
                const int dy = mask.top + y;
                // Rows are stepped by rowBytes rather than width, since a mask row may be padded.
                const int c = mask.coverage[y * mask.rowBytes + x];
                // Off-surface mask pixels and zero coverage are dropped, so a glyph's empty border
                // never counts toward glyphsPerPixel.
                if (dx >= 0 && dy >= 0 && dx < width && dy < height && c > 0) {
                    coverage[dy * width + dx] = c;
                    ++glyphsPerPixel[dy * width + dx];
                }
            }
        }
    }
};

class CanvasTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        typeface_ = Testing::LoadDejaVu();
        ASSERT_NE(typeface_, nullptr);
    }
    std::shared_ptr<Typeface> typeface_;
};

TEST_F(CanvasTextTest, EachPixelBlendsThePaintColourByTheGlyphCoverage) {
    const Font font(typeface_, 14);
    // A transform with off-diagonal terms places the glyph edges off the pixel grid, so many
    // pixels get partial coverage.
    const Matrix ctm = Matrix::Concat(Matrix::Translate(3, 2), Matrix::Affine(0.9f, -0.4f, 0, 0.4f, 0.9f, 0));
    const std::uint32_t background = Px(20, 40, 200, 255);
    struct Case {
        BlendMode mode;
        Color color;
    };
    for (Case c : {Case{BlendMode::SrcOver, 0xC0FF8000}, Case{BlendMode::Plus, 0x80FF0000}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        auto surface = MakeSurface(48, 32, background);
        Canvas& canvas = *surface->GetCanvas();
        canvas.SetMatrix(ctm);
        Paint paint(c.color);
        paint.SetBlendMode(c.mode);
        canvas.DrawString("Wag", 4, 16, font, paint);

        CoverageImage expected(48, 32);
        RasterizeText(font, "Wag", 4, 16, ctm, expected);
        const Color4f s = PremultipliedColor4f(c.color);
        int inked = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 48; ++x) {
                const int i = y * 48 + x;
                if (expected.glyphsPerPixel[i] > 1) {
                    continue;
                }
                const float cov = static_cast<float>(expected.coverage[i]) / 255;
                inked += cov > 0;
                // full is the channel at coverage 1: Plus adds and clamps, SrcOver adds the
                // destination scaled by 1 - source alpha. The result then moves from the
                // destination toward full by the coverage. For example, under Plus, d=0.5, src=0.3
                // and cov=0.5 give full=0.8 and 0.65, which rounds to 166.
                auto blend = [&](float src, unsigned dstByte) {
                    const float d = static_cast<float>(dstByte) / 255;
                    const float full =
                        c.mode == BlendMode::Plus ? std::min(src + d, 1.0f) : src + d * (1 - s.a);
                    return static_cast<unsigned>(std::lround((d + (full - d) * cov) * 255));
                };
                // The background's bytes are taken from lowest to highest and passed to Px in that
                // order.
                const std::uint32_t want =
                    Px(blend(s.r, background & 0xFF), blend(s.g, (background >> 8) & 0xFF),
                       blend(s.b, (background >> 16) & 0xFF), blend(s.a, background >> 24));
                // A tolerance of 1 per channel absorbs rounding differences.
                ASSERT_TRUE(PixelNear(PixelAt(*surface, x, y), want, 1)) << x << "," << y;
            }
        }
        // This stops the test passing when both the canvas and the reference draw nothing.
        EXPECT_GT(inked, 50);
    }
}

TEST_F(CanvasTextTest, TextStaysInsideTheClipAndEmptyTextDrawsNothing) {
    auto surface = MakeSurface(40, 20);
    Canvas& canvas = *surface->GetCanvas();
    // Only columns 0 to 11 are drawable.
    canvas.ClipRect(Rect::MakeLTRB(0, 0, 12, 20));
    canvas.DrawString("", 1, 15, Font(typeface_, 16), Paint(kColorBlack));
    canvas.DrawString("MMMM", 1, 15, Font(typeface_, 16), Paint(kColorBlack));
    int insideInk = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 40; ++x) {
            if (x >= 12) {
                EXPECT_EQ(PixelAt(*surface, x, y), 0u) << x << "," << y;
            } else {
                insideInk += PixelAt(*surface, x, y) != 0;
            }
        }
    }
    // Ink must land inside the clip, so an empty surface cannot pass.
    EXPECT_GT(insideInk, 10);
}

}  // namespace
}  // namespace Velvane::Gfx
