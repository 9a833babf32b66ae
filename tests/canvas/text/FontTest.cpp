#include <ft2build.h>
#include <gtest/gtest.h>

#include "canvas/text/Font.h"
#include FT_FREETYPE_H

#include <cmath>
#include <limits>
#include <string>

#include "tests/canvas/text/TestFontWriter.h"
#include "tests/canvas/text/TestFonts.h"

namespace Velvane::Gfx {
namespace {

using Testing::LoadDejaVu;

// The same font opened by FreeType alone, set to a size, to read FreeType's own scaled numbers.
class FreeTypeReference {
public:
    explicit FreeTypeReference(const std::string& fileName) {
        EXPECT_EQ(FT_Init_FreeType(&library_), 0);
        std::string path = Testing::kDejaVuFolder + fileName;
        EXPECT_EQ(FT_New_Face(library_, path.c_str(), 0, &face_), 0) << path;
    }
    ~FreeTypeReference() {
        FT_Done_Face(face_);
        FT_Done_FreeType(library_);
    }
    FreeTypeReference(const FreeTypeReference&) = delete;
    FreeTypeReference& operator=(const FreeTypeReference&) = delete;

    // Sizes in whole 1/64 pixels, so FreeType sees exactly the size the font was given.
    void SetSize(float pixels) {
        ASSERT_EQ(FT_Set_Char_Size(face_, 0, static_cast<FT_F26Dot6>(pixels * 64), 72, 72), 0);
    }
    // Unrounded, in pixels (the size object's own ascender and descender are rounded outward).
    double Ascender() const { return Scaled(face_->ascender); }
    double Descender() const { return Scaled(face_->descender); }
    double Height() const { return Scaled(face_->height); }
    // The unhinted advance FreeType computes at the current size, in pixels.
    double LinearAdvance(char32_t codePoint) const {
        FT_UInt glyph = FT_Get_Char_Index(face_, codePoint);
        EXPECT_EQ(FT_Load_Glyph(face_, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP), 0);
        return static_cast<double>(face_->glyph->linearHoriAdvance) / 65536.0;
    }

private:
    double Scaled(FT_Short units) const {
        return static_cast<double>(FT_MulFix(units, face_->size->metrics.y_scale)) / 64.0;
    }

    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

TEST(FontTest, MetricsAndAdvancesAreFreeTypesNumbersAtEverySize) {
    const char* files[] = {"DejaVuSans.ttf", "DejaVuSerif.ttf", "DejaVuSansMono.ttf", "DejaVuSans-Bold.ttf"};
    const float sizes[] = {7, 12, 13.5f, 24, 37.25f, 100};
    const std::u32string text = U"Hello, World! \u00C5\u00E9 \u2211 fi 0123";
    const std::string utf8 = "Hello, World! \xC3\x85\xC3\xA9 \xE2\x88\x91 fi 0123";
    for (const char* file : files) {
        auto typeface = LoadDejaVu(file);
        ASSERT_NE(typeface, nullptr);
        FreeTypeReference reference(file);
        for (float size : sizes) {
            SCOPED_TRACE(std::string(file) + " at " + std::to_string(size));
            reference.SetSize(size);
            Font font(typeface, size);
            FontMetrics metrics = font.GetMetrics();
            // FreeType's scaled values are 26.6: within 1/64 px of the exact ones.
            EXPECT_NEAR(metrics.ascent, -reference.Ascender(), 1.0 / 64);
            EXPECT_NEAR(metrics.descent, -reference.Descender(), 1.0 / 64);
            EXPECT_NEAR(metrics.descent - metrics.ascent + metrics.leading, reference.Height(), 2.0 / 64);
            EXPECT_LT(metrics.ascent, 0);
            EXPECT_GT(metrics.descent, 0);
            EXPECT_LE(metrics.top, metrics.ascent);
            EXPECT_GE(metrics.bottom, metrics.descent);

            double expected = 0;
            for (char32_t c : text) {
                expected += reference.LinearAdvance(c);
            }
            // 16.16 advances: a few 1/65536 px per glyph.
            EXPECT_NEAR(font.MeasureText(utf8), expected, 1e-3);
            EXPECT_NEAR(font.MeasureText("W"), reference.LinearAdvance(U'W'), 1e-4);
        }
    }
}

TEST(FontTest, DejaVuSansMetricsAtTwentyPixels) {
    // Scaled from the font's own units: ascender 1901, descender -483, line height 2384 per 2048.
    Font font(LoadDejaVu(), 20);
    FontMetrics metrics = font.GetMetrics();
    EXPECT_FLOAT_EQ(metrics.ascent, -1901 * 20 / 2048.0f);
    EXPECT_FLOAT_EQ(metrics.descent, 483 * 20 / 2048.0f);
    EXPECT_FLOAT_EQ(metrics.leading, 0);
}

// The test font's numbers are round at 10 px: 1000 units per em, so one unit is 1/100 px.
TEST(FontTest, TestFontNumbersScaleExactly) {
    Font font(Typeface::MakeFromData(Testing::MakeTestFont()), 10);
    FontMetrics metrics = font.GetMetrics();
    EXPECT_EQ(metrics.ascent, -8);
    EXPECT_EQ(metrics.descent, 2);
    EXPECT_EQ(metrics.leading, 1);
    EXPECT_EQ(metrics.top, -13);
    EXPECT_EQ(metrics.bottom, 0);
    EXPECT_EQ(font.MeasureText("H o"), 14.5f);  // 600 + 250 + 600 units
    EXPECT_EQ(font.MeasureText("Hx"), 6 + 5);   // x is missing: the missing glyph's 500 units
    EXPECT_EQ(Font(font.GetTypeface(), 10, 0.5f).MeasureText("H o"), 7.25f);
}

TEST(FontTest, HorizontalScaleWidensAdvancesAndSkewChangesNothingMeasured) {
    auto typeface = LoadDejaVu();
    Font plain(typeface, 16);
    Font wide(typeface, 16, 2);
    Font leaning(typeface, 16, 1, -0.25f);
    EXPECT_FLOAT_EQ(wide.MeasureText("Velvane"), 2 * plain.MeasureText("Velvane"));
    EXPECT_FLOAT_EQ(leaning.MeasureText("Velvane"), plain.MeasureText("Velvane"));
    EXPECT_FLOAT_EQ(wide.GetMetrics().ascent, plain.GetMetrics().ascent);
    EXPECT_FLOAT_EQ(wide.GetMetrics().xMax, 2 * plain.GetMetrics().xMax);
}

TEST(FontTest, MeasuringDecodesUtf8AndMeasuresWhatWouldBeDrawn) {
    auto typeface = LoadDejaVu();
    Font font(typeface, 30);
    float replacement = font.MeasureText("\xEF\xBF\xBD");
    EXPECT_GT(replacement, 0);
    EXPECT_FLOAT_EQ(font.MeasureText("\xFF"), replacement);
    EXPECT_FLOAT_EQ(font.MeasureText("a\xE2\x82"), font.MeasureText("a") + replacement);
    // A code point the face lacks measures as its missing glyph.
    float missing = static_cast<float>(typeface->AdvanceUnits(0) * 30.0 / 2048);
    EXPECT_FLOAT_EQ(font.MeasureText("\xF4\x8F\xBF\xBF"), missing);
    EXPECT_EQ(font.MeasureText(""), 0);
    // Sums are of whole font units, scaled once: splitting a text never changes its width.
    EXPECT_FLOAT_EQ(font.MeasureText("abc") + font.MeasureText("def"), font.MeasureText("abcdef"));
}

TEST(FontTest, DegenerateFontsMeasureNothing) {
    auto typeface = LoadDejaVu();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(Font().MeasureText("abc"), 0);
    EXPECT_EQ(Font().GetMetrics().ascent, 0);
    EXPECT_EQ(Font(nullptr, 12).MeasureText("abc"), 0);
    for (float size : {0.0f, -5.0f, nan, inf}) {
        SCOPED_TRACE(size);
        Font font(typeface, size);
        EXPECT_EQ(font.Size(), 0);
        EXPECT_EQ(font.MeasureText("abc"), 0);
        EXPECT_EQ(font.GetMetrics().ascent, 0);
    }
    Font odd(typeface, 10, nan, inf);
    EXPECT_EQ(odd.ScaleX(), 1);
    EXPECT_EQ(odd.SkewX(), 0);
}

}  // namespace
}  // namespace Velvane::Gfx
