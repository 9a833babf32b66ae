/*
 * Tests Typeface loading against installed DejaVu Sans and against MakeTestFont output in all four
 * option combinations. Malformed input must give nullptr, and a truncated file that still opens
 * must give finite metrics and rasterize without crashing, with CountingSink receiving each mask.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "canvas/text/Font.h"
#include "canvas/text/GlyphMasks.h"
#include "canvas/text/Typeface.h"
#include "tests/canvas/text/TestFontWriter.h"
#include "tests/canvas/text/TestFonts.h"

namespace Velvane::Gfx {
namespace {

using Testing::LoadDejaVu;
using Testing::ReadFileBytes;

TEST(TypefaceTest, LoadsDejaVuAndMapsCodePointsToGlyphs) {
    auto typeface = LoadDejaVu();
    ASSERT_NE(typeface, nullptr);
    EXPECT_EQ(typeface->UnitsPerEm(), 2048);
    EXPECT_GT(typeface->GlyphCount(), 1000);
    std::uint16_t a = typeface->GlyphForCodePoint(U'A');
    EXPECT_NE(a, 0);
    EXPECT_NE(typeface->GlyphForCodePoint(U'\u00C5'), 0);
    EXPECT_NE(typeface->GlyphForCodePoint(U'\uFFFD'), 0);
    EXPECT_EQ(typeface->GlyphForCodePoint(U'\U0010FFFF'), 0);  // a private-use point DejaVu lacks
    // A value beyond the Unicode range also falls to glyph 0.
    EXPECT_EQ(typeface->GlyphForCodePoint(0xFFFFFFFF), 0);
    EXPECT_GT(typeface->AdvanceUnits(a), 0);
    // Two loads of the same file must receive distinct ids.
    EXPECT_NE(typeface->UniqueId(), LoadDejaVu()->UniqueId());
}

TEST(TypefaceTest, ReadsBothOffsetFormatsAndCharacterMapKinds) {
    for (bool longOffsets : {false, true}) {
        for (bool segmented : {false, true}) {
            SCOPED_TRACE(std::string(longOffsets ? "long" : "short") +
                         (segmented ? " format 12" : " format 4"));
            // Braces fill TestFontOptions in declaration order: longOffsets, then segmentedCmap.
            auto typeface = Typeface::MakeFromData(Testing::MakeTestFont({longOffsets, segmented}));
            ASSERT_NE(typeface, nullptr);
            EXPECT_EQ(typeface->UnitsPerEm(), 1000);
            EXPECT_EQ(typeface->GlyphCount(), 5);
            EXPECT_EQ(typeface->GlyphForCodePoint(U'H'), 2);
            EXPECT_EQ(typeface->GlyphForCodePoint(U'\u00C5'), 4);
            // 'x' is absent from both character map layouts, so it maps to the missing glyph.
            EXPECT_EQ(typeface->GlyphForCodePoint(U'x'), 0);
            // Glyph 1 is the space, the only glyph advancing 250.
            EXPECT_EQ(typeface->AdvanceUnits(1), 250);
            EXPECT_EQ(typeface->Metrics().ascender, 800);
            EXPECT_EQ(typeface->Metrics().descender, -200);
        }
    }
}

TEST(TypefaceTest, BytesThatHoldNoScalableFaceGiveNothing) {
    std::vector<std::uint8_t> font = ReadFileBytes(Testing::kDejaVuFolder + "DejaVuSans.ttf");
    ASSERT_FALSE(font.empty());
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        int index;
    };
    std::string text = "not a font at all, just some text";
    // The 12-byte case keeps the directory header without any table records; the last two keep the
    // whole file but ask for face 1 or -1.
    const Case cases[] = {
        {"empty", {}, 0},
        {"text", {text.begin(), text.end()}, 0},
        {"zeros", std::vector<std::uint8_t>(4096, 0), 0},
        {"table directory only", {font.begin(), font.begin() + 12}, 0},
        {"missing face index", font, 1},
        {"negative face index", font, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Typeface::MakeFromData(c.bytes, c.index), nullptr);
    }
}

class CountingSink final : public GlyphMaskSink {
public:
    void OnGlyph(const GlyphMask& mask) override {
        ++glyphs;
        for (int y = 0; y < mask.height; ++y) {
            for (int x = 0; x < mask.width; ++x) {
                // Rows step by rowBytes, not width, so bytes past each row's width are not
                // counted.
                coverage += mask.coverage[static_cast<std::size_t>(y) * mask.rowBytes + x];
            }
        }
    }
    int glyphs = 0;
    std::uint64_t coverage = 0;
};

// FreeType reads tables lazily, so a cut-off file may still open: everything done with it then
// degrades to empty results, never a crash (the sanitizer run checks the memory accesses).
TEST(TypefaceTest, TruncatedFontsOpenToNothingOrWorkWithoutCrashing) {
    std::vector<std::uint8_t> font = ReadFileBytes(Testing::kDejaVuFolder + "DejaVuSans.ttf");
    ASSERT_FALSE(font.empty());
    int opened = 0;
    // Fixed small cuts plus fractions of the real size, the last only 1000 bytes short.
    for (std::size_t length : {std::size_t{100}, std::size_t{1000}, std::size_t{20000}, font.size() / 4,
                               font.size() / 2, font.size() - 1000}) {
        SCOPED_TRACE(length);
        auto typeface =
            Typeface::MakeFromData({font.begin(), font.begin() + static_cast<std::ptrdiff_t>(length)});
        if (typeface == nullptr) {
            continue;
        }
        ++opened;
        Font f(typeface, 24);
        FontMetrics metrics = f.GetMetrics();
        EXPECT_TRUE(std::isfinite(metrics.ascent));
        // Text mixing ASCII with three- and four-byte UTF-8 sequences.
        EXPECT_TRUE(std::isfinite(f.MeasureText("Hello \xE2\x88\x91 \xF0\x9F\x98\x80")));
        CountingSink sink;
        // Only the absence of crashes is checked; the sink's totals are not inspected.
        RasterizeText(f, "Hello \xE2\x88\x91 \xF0\x9F\x98\x80", 10, 30,
                      Matrix::Affine(0.7f, -0.7f, 40, 0.7f, 0.7f, 40), sink);
    }
    EXPECT_GT(opened, 0);  // the cases do reach the lazy-loading paths
}

}  // namespace
}  // namespace Velvane::Gfx
