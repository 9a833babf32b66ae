#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "canvas/text/Font.h"
#include "canvas/text/GlyphCache.h"
#include "canvas/text/GlyphMasks.h"
#include "tests/canvas/text/TestFontWriter.h"
#include "tests/canvas/text/TestFonts.h"

namespace Velvane::Gfx {
namespace {

using Testing::LoadDejaVu;

struct CopiedMask {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<std::uint8_t> coverage;  // packed rows

    int At(int x, int y) const { return coverage[static_cast<std::size_t>(y) * width + x]; }
    std::uint64_t Sum() const {
        std::uint64_t sum = 0;
        for (std::uint8_t c : coverage) {
            sum += c;
        }
        return sum;
    }
    friend bool operator==(const CopiedMask&, const CopiedMask&) = default;
    friend std::ostream& operator<<(std::ostream& out, const CopiedMask& m) {
        out << m.width << "x" << m.height << " at (" << m.left << ", " << m.top << ")";
        for (int y = 0; y < m.height && y < 16; ++y) {
            out << "\n ";
            for (int x = 0; x < m.width && x < 16; ++x) {
                out << " " << m.At(x, y);
            }
        }
        return out;
    }
};

class CollectingSink final : public GlyphMaskSink {
public:
    void OnGlyph(const GlyphMask& mask) override {
        CopiedMask copy{mask.left, mask.top, mask.width, mask.height, {}};
        for (int y = 0; y < mask.height; ++y) {
            const std::uint8_t* row = mask.coverage + static_cast<std::size_t>(y) * mask.rowBytes;
            copy.coverage.insert(copy.coverage.end(), row, row + mask.width);
        }
        masks.push_back(std::move(copy));
    }
    std::vector<CopiedMask> masks;
};

std::vector<CopiedMask> Rasterize(const Font& font, std::string_view text, float x, float y,
                                  const Matrix& ctm) {
    CollectingSink sink;
    RasterizeText(font, text, x, y, ctm, sink);
    return sink.masks;
}

class GlyphMasksTest : public ::testing::Test {
protected:
    void SetUp() override { PurgeGlyphCache(); }
    void TearDown() override {
        SetGlyphCacheBudget(kDefaultGlyphCacheBudget);
        PurgeGlyphCache();
    }
    std::shared_ptr<Typeface> typeface_ = LoadDejaVu();
};

TEST_F(GlyphMasksTest, GlyphsSitOnTheBaselineAndFollowTheirAdvances) {
    Font font(typeface_, 40);
    auto masks = Rasterize(font, "HH", 10, 60, Matrix());
    ASSERT_EQ(masks.size(), 2u);
    const CopiedMask& h = masks[0];
    // DejaVu's H: cap height 1493 units (29.2 px at 40 px), flat on the baseline, with full
    // coverage inside its stems.
    EXPECT_EQ(h.top + h.height, 60);
    EXPECT_NEAR(60 - h.top, 1493 * 40 / 2048.0, 1.0);
    EXPECT_EQ(h.At(h.width / 8, h.height / 2), 255);
    EXPECT_EQ(masks[1].top, h.top);
    EXPECT_NEAR(masks[1].left - h.left, font.MeasureText("H"), 1.0);
    EXPECT_EQ(masks[1].width, h.width);
}

// The test font's H is the rectangle (100, 0) - (500, 700) in 1000 units per em: at 10 px it covers
// x 1..5 and y -7..0 from the origin exactly, so its masks are known to the pixel.
TEST_F(GlyphMasksTest, RectangleGlyphCoversExactlyItsPixels) {
    auto block = Typeface::MakeFromData(Testing::MakeTestFont());
    ASSERT_NE(block, nullptr);
    Font font(block, 10);
    struct Case {
        const char* name;
        float x;
        Matrix ctm;
        CopiedMask expected;
    };
    auto full = [](int w, int h) { return std::vector<std::uint8_t>(static_cast<std::size_t>(w * h), 255); };
    std::vector<std::uint8_t> halves;
    for (int row = 0; row < 7; ++row) {
        halves.insert(halves.end(), {128, 255, 255, 255, 128});
    }
    const Case cases[] = {
        {"identity", 20, Matrix(), {21, 23, 4, 7, full(4, 7)}},
        {"half-pixel origin", 20.5f, Matrix(), {21, 23, 5, 7, halves}},
        {"doubled", 10, Matrix::Scale(2, 2), {22, 46, 8, 14, full(8, 14)}},
        {"quarter turn", 0, Matrix::Affine(0, -1, 50, 1, 0, 20), {20, 21, 7, 4, full(7, 4)}},
        {"mirrored", 20, Matrix::Affine(-1, 0, 60, 0, 1, 0), {35, 23, 4, 7, full(4, 7)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto masks = Rasterize(font, "H", c.x, 30, c.ctm);
        ASSERT_EQ(masks.size(), 1u);
        EXPECT_EQ(masks[0], c.expected);
    }
    // The composite glyph draws both of its parts: the block and the round shape above it.
    auto composite = Rasterize(font, "\xC3\x85", 20, 30, Matrix());
    ASSERT_EQ(composite.size(), 1u);
    EXPECT_EQ(composite[0].top, 30 - 13);
    EXPECT_EQ(composite[0].height, 13);
    EXPECT_EQ(composite[0].At(2, 12), 255);
}

TEST_F(GlyphMasksTest, QuarterTurnTransposesTheMask) {
    Font font(typeface_, 32);
    auto upright = Rasterize(font, "A", 0, 0, Matrix::Translate(50, 50));
    // x' = -y + 50, y' = x + 50: a quarter turn clockwise on screen about the same origin.
    auto turned = Rasterize(font, "A", 0, 0, Matrix::Affine(0, -1, 50, 1, 0, 50));
    ASSERT_EQ(upright.size(), 1u);
    ASSERT_EQ(turned.size(), 1u);
    const CopiedMask& u = upright[0];
    const CopiedMask& t = turned[0];
    ASSERT_EQ(t.width, u.height);
    ASSERT_EQ(t.height, u.width);
    // Upright pixel (i, j) at offset (u.left + i, u.top + j) from (50, 50) lands at (-(u.top + j) - 1,
    // u.left + i).
    EXPECT_EQ(t.left - 50, -(u.top - 50 + u.height));
    EXPECT_EQ(t.top - 50, u.left - 50);
    int worst = 0;
    for (int j = 0; j < u.height; ++j) {
        for (int i = 0; i < u.width; ++i) {
            worst = std::max(worst, std::abs(u.At(i, j) - t.At(u.height - 1 - j, i)));
        }
    }
    EXPECT_LE(worst, 2);  // the rasteriser sweeps rows, so rounding differs slightly between the two
}

TEST_F(GlyphMasksTest, MirroringScalingAndSkewingShapeTheMask) {
    Font font(typeface_, 24);
    const CopiedMask plain = Rasterize(font, "L", 0, 0, Matrix::Translate(100, 100)).at(0);
    const CopiedMask mirrored = Rasterize(font, "L", 0, 0, Matrix::Affine(-1, 0, 100, 0, 1, 100)).at(0);
    EXPECT_EQ(mirrored.width, plain.width);
    EXPECT_EQ(mirrored.left - 100, -(plain.left - 100 + plain.width));
    int worst = 0;
    for (int y = 0; y < plain.height; ++y) {
        for (int x = 0; x < plain.width; ++x) {
            worst = std::max(worst, std::abs(mirrored.At(plain.width - 1 - x, y) - plain.At(x, y)));
        }
    }
    EXPECT_LE(worst, 2);

    const CopiedMask doubled = Rasterize(font, "L", 0, 0, Matrix::Affine(2, 0, 100, 0, 2, 100)).at(0);
    double ratio = static_cast<double>(doubled.Sum()) / static_cast<double>(plain.Sum());
    EXPECT_NEAR(ratio, 4.0, 0.15);

    // A skew of -0.5 leans a plain stem right by half its height, keeping its foot in place.
    Font leaning(typeface_, 24, 1, -0.5f);
    const CopiedMask stem = Rasterize(font, "I", 0, 0, Matrix::Translate(100, 100)).at(0);
    const CopiedMask leant = Rasterize(leaning, "I", 0, 0, Matrix::Translate(100, 100)).at(0);
    EXPECT_NEAR(leant.width - stem.width, stem.height / 2.0, 1.0);
    EXPECT_EQ(leant.height, stem.height);
    EXPECT_EQ(leant.left, stem.left);
}

TEST_F(GlyphMasksTest, RepeatedTextComesFromTheCache) {
    Font font(typeface_, 18);
    const Matrix ctm = Matrix::Affine(0.9f, -0.3f, 20, 0.3f, 0.9f, 30);
    GlyphCacheStats before = GetGlyphCacheStats();
    auto first = Rasterize(font, "Cache me", 3.5f, 7.25f, ctm);
    GlyphCacheStats afterFirst = GetGlyphCacheStats();
    EXPECT_GT(afterFirst.renders, before.renders);
    auto second = Rasterize(font, "Cache me", 3.5f, 7.25f, ctm);
    GlyphCacheStats afterSecond = GetGlyphCacheStats();
    EXPECT_EQ(afterSecond.renders, afterFirst.renders);
    EXPECT_EQ(afterSecond.hits - afterFirst.hits, 8u);  // every code point, the space included
    EXPECT_EQ(first, second);
}

TEST_F(GlyphMasksTest, WholePixelMovesReuseMasksAndSubpixelMovesDoNot) {
    Font font(typeface_, 15);
    auto base = Rasterize(font, "o", 10, 20, Matrix());
    std::uint64_t renders = GetGlyphCacheStats().renders;
    auto moved = Rasterize(font, "o", 13, 18, Matrix());
    EXPECT_EQ(GetGlyphCacheStats().renders, renders);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].left, base[0].left + 3);
    EXPECT_EQ(moved[0].top, base[0].top - 2);
    EXPECT_EQ(moved[0].coverage, base[0].coverage);

    auto nudged = Rasterize(font, "o", 10.25f, 20, Matrix());
    EXPECT_EQ(GetGlyphCacheStats().renders, renders + 1);
    EXPECT_NE(nudged[0].coverage, base[0].coverage);
    // Less than an eighth of a pixel rounds to the same quarter.
    Rasterize(font, "o", 10.1f, 20.1f, Matrix());
    EXPECT_EQ(GetGlyphCacheStats().renders, renders + 1);
}

TEST_F(GlyphMasksTest, TheCacheStaysWithinItsBudget) {
    const std::size_t budget = 64 * 1024;
    SetGlyphCacheBudget(budget);
    Font font(typeface_, 30);
    std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int turn = 0; turn < 8; ++turn) {
        Rasterize(font, alphabet, static_cast<float>(turn) * 0.25f, 0,
                  Matrix::Scale(1 + static_cast<float>(turn) * 0.1f, 1));
        EXPECT_LE(GetGlyphCacheStats().bytes, budget);
    }
    EXPECT_GT(GetGlyphCacheStats().entries, 0u);
    // A mask too big for the budget is still drawn, from a slot of its own that serves repeats.
    Font huge(typeface_, 900);
    std::uint64_t renders = GetGlyphCacheStats().renders;
    auto masks = Rasterize(huge, "W", 0, 900, Matrix());
    ASSERT_EQ(masks.size(), 1u);
    EXPECT_GT(masks[0].width, 700);
    EXPECT_EQ(Rasterize(huge, "W", 0, 900, Matrix()), masks);
    EXPECT_EQ(GetGlyphCacheStats().renders, renders + 1);
    EXPECT_LE(GetGlyphCacheStats().bytes, budget);
}

// Text scaled anew every frame fills the cache, which then passes the storage of what it evicts to
// the next glyphs (larger masks' buffers to smaller ones too): every mask is still the one a fresh
// cache draws, byte for byte.
TEST_F(GlyphMasksTest, RecycledStorageDrawsWhatAFreshCacheDraws) {
    const std::size_t budget = 24 * 1024;
    SetGlyphCacheBudget(budget);
    Font font(typeface_, 26);
    const std::string text = "Wavy 0123 Mm";
    auto scaleOf = [](int frame) { return 0.5f + 0.07f * static_cast<float>((frame * 7) % 13); };
    std::vector<std::vector<CopiedMask>> drawn;
    for (int frame = 0; frame < 26; ++frame) {
        const float scale = scaleOf(frame);
        drawn.push_back(Rasterize(font, text, 0.3f, 30, Matrix::Scale(scale, scale * 1.1f)));
        EXPECT_LE(GetGlyphCacheStats().bytes, budget);
    }
    for (int frame = 0; frame < 26; ++frame) {
        SCOPED_TRACE(frame);
        PurgeGlyphCache();
        const float scale = scaleOf(frame);
        EXPECT_EQ(Rasterize(font, text, 0.3f, 30, Matrix::Scale(scale, scale * 1.1f)), drawn[frame]);
    }
}

TEST_F(GlyphMasksTest, SpacesAndBrokenTextDrawWhatMeasuringCounts) {
    Font font(typeface_, 20);
    EXPECT_TRUE(Rasterize(font, "   ", 0, 20, Matrix()).empty());
    EXPECT_EQ(Rasterize(font, "a b", 0, 20, Matrix()).size(), 2u);
    auto broken = Rasterize(font, "\xFF", 0, 20, Matrix());
    auto replacement = Rasterize(font, "\xEF\xBF\xBD", 0, 20, Matrix());
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_EQ(broken, replacement);
}

TEST_F(GlyphMasksTest, DegenerateInputsDrawNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Font font(typeface_, 20);
    EXPECT_TRUE(Rasterize(Font(), "abc", 0, 20, Matrix()).empty());
    EXPECT_TRUE(Rasterize(Font(typeface_, 0), "abc", 0, 20, Matrix()).empty());
    EXPECT_TRUE(Rasterize(font, "abc", nan, 20, Matrix()).empty());
    EXPECT_TRUE(Rasterize(font, "abc", 0, 20, Matrix::Translate(inf, 0)).empty());
    EXPECT_TRUE(Rasterize(font, "abc", 0, 20, Matrix::Scale(nan, 1)).empty());
    EXPECT_TRUE(Rasterize(font, "abc", 0, 20, Matrix::Translate(1e30f, 0)).empty());
    EXPECT_TRUE(Rasterize(font, "abc", 0, 20, Matrix::Scale(0, 0)).empty());
    // Glyphs far larger than any screen are left out rather than rendered into huge masks.
    EXPECT_TRUE(Rasterize(font, "abc", 0, 20, Matrix::Scale(1e6f, 1e6f)).empty());
    EXPECT_TRUE(Rasterize(font, "abc", 0, 20, Matrix::Scale(3e38f, 3e38f)).empty());
}

}  // namespace
}  // namespace Velvane::Gfx
