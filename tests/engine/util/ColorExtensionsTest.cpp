/*
 * Checks ColorExtensions conversions and channel arithmetic on Graphics::Color, mostly through
 * table-driven loops whose SCOPED_TRACE names the failing input. Parsing cases cover six- and
 * eight-digit hex text and which exception type each kind of bad text raises. Integer cases cover
 * where each byte lands, and the rest cover alpha replacement, signed ColorDiff subtraction with
 * clamped addition, and channel multiplication.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/util/ColorExtensions.h"
#include "engine/util/Exceptions.h"
#include "tests/support/TestSupport.h"

namespace Pelmora2D::Util::Extensions {
namespace {

using Graphics::Color;
using Graphics::ColorDiff;
using Velvane::Testing::ThrowsWithMessage;

// PackedValue holds red in the low byte and alpha in the high byte, so opaque red is 0xFF0000FF;
// six digits imply alpha FF, and eight digits put alpha first, so "123456" gives R 0x12, G 0x34, B
// 0x56 and packs as 0xFF563412.
TEST(ColorExtensionsTest, ToColorReadsSixAndEightDigitHex) {
    struct Case {
        const char* text;
        std::uint32_t packed;
    } cases[] = {
        {"#FF0000", 0xFF0000FFu},   {"FF0000", 0xFF0000FFu},   {"80FF0000", 0x800000FFu},
        {"#80ff0000", 0x800000FFu}, {"123456", 0xFF563412u},   {"00000000", 0x00000000u},
        {"#FFFFFFFF", 0xFFFFFFFFu}, {" FF0000 ", 0xFF0000FFu}, {"#\t80FF0000\n", 0x800000FFu},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ColorExtensions::ToColor(c.text).PackedValue(), c.packed);
    }
}

TEST(ColorExtensionsTest, ToColorFailuresByKind) {
    // Texts of 3, 5, 7 or 1 digits fail the length rule and raise InvalidOperationException.
    for (const char* text : {"FFF", "#FFFFF", "1234567", "#0"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(ThrowsWithMessage<InvalidOperationException>(
            [&] { ColorExtensions::ToColor(text); },
            "Invald hex representation of an ARGB or RGB color value."));
    }
    // Bad characters, empty text, a lone or doubled '#', a "0x" prefix, an inner blank, a blank
    // before '#' and a sign all raise FormatException, while blanks after '#' or at the end are
    // accepted above.
    for (const char* text : {"GG0000", "", "#", "##FF0000", "0xFF0000", "FF 0000", " #FF0000", "-FF0000"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(ColorExtensions::ToColor(text), FormatException);
    }
    // Nine digits raise OverflowException rather than the length error.
    EXPECT_THROW(ColorExtensions::ToColor("1FFFFFFFF"), OverflowException);
}

TEST(ColorExtensionsTest, IntegerFormsPlaceTheirBytes) {
    // ToRGBColor ignores the top byte and sets alpha to 255.
    EXPECT_EQ(ColorExtensions::ToRGBColor(0x12345678u), Color(0x34, 0x56, 0x78, 255));
    EXPECT_EQ(ColorExtensions::ToRGBColor(0xBAFB17u), Color(0xBA, 0xFB, 0x17));
    // ToARGBColor reads alpha from the top byte: 0x80 gives 128.
    EXPECT_EQ(ColorExtensions::ToARGBColor(0x80FF0000u), Color(255, 0, 0, 128));
    // A 0x11, R 0x22, G 0x33, B 0x44 repack with red lowest as 0x11443322.
    EXPECT_EQ(ColorExtensions::ToARGBColor(0x11223344u).PackedValue(), 0x11443322u);
}

// The new alpha is alpha * 255 truncated, so 0.5 gives 127 and 0.999 gives 254; the old alpha of
// 200 is discarded and RGB is kept.
TEST(ColorExtensionsTest, ChangeAlphaKeepsTheColourAndTruncates) {
    struct Case {
        float alpha;
        int expected;
    } cases[] = {
        {0.5f, 127},
        {1.0f, 255},
        {0.0f, 0},
        {0.999f, 254},
        {std::nanf(""), 0},
        // Outside 0..1 the byte is the low 8 bits of the truncated product, not a clamped value.
        {2.0f, 254},   // 510
        {-0.5f, 129},  // -127
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alpha);
        Color result = ColorExtensions::ChangeAlpha(Color(10, 20, 30, 200), c.alpha);
        EXPECT_EQ(result, Color(10, 20, 30, c.expected));
    }
}

TEST(ColorExtensionsTest, SubThenAddClampsInsteadOfWrapping) {
    // Sub keeps the sign, 10 - 20 = -10 instead of wrapping, and Add then clamps 5 + -10 to 0.
    ColorDiff diff = ColorExtensions::Sub(Color(10, 0, 0, 255), Color(20, 0, 0, 255));
    EXPECT_EQ(diff, (ColorDiff{-10, 0, 0, 0}));
    EXPECT_EQ(ColorExtensions::Add(Color(5, 0, 0, 0), diff), Color(0, 0, 0, 0));
    EXPECT_EQ(ColorExtensions::Sub(Color(255, 0, 255, 0), Color(0, 255, 0, 255)),
              (ColorDiff{255, -255, 255, -255}));

    // A difference scaled far beyond a channel's range saturates at the end it points to.
    ColorDiff huge = ColorDiff{1, -1, 0, 1} * 1e10f;
    // huge is {1e10, -1e10, 0, 1e10}: red and alpha saturate at 255, green at 0, and blue stays
    // 200.
    EXPECT_EQ(ColorExtensions::Add(Color(200, 200, 200, 200), huge), Color(255, 0, 200, 255));
}

TEST(ColorExtensionsTest, GradientStepsLandOnTheTarget) {
    Color from(0, 100, 200, 255);
    Color to(255, 0, 100, 0);
    // step is (63.75, -25, -25, -63.75): green and blue move in exact quarters to 0 and 100, while
    // red and alpha lose the fraction, so alpha ends at 255 - 4 * 63 = 3.
    ColorDiff step = ColorExtensions::Sub(to, from) * 0.25f;
    Color current = from;
    for (int i = 0; i < 4; ++i) {
        current = ColorExtensions::Add(current, step);
    }
    EXPECT_EQ(current, Color(252, 0, 100, 3));  // (255 * 0.25 truncates to 63) * 4 = 252
}

TEST(ColorExtensionsTest, MultIsChannelProductOver255) {
    for (Color c : {Color(1, 2, 3, 4), Color(128, 0, 255, 77), Color::Transparent()}) {
        SCOPED_TRACE(c.PackedValue());
        // Multiplying by white returns the colour unchanged in either order.
        EXPECT_EQ(ColorExtensions::Mult(Color::White(), c), c);
        EXPECT_EQ(ColorExtensions::Mult(c, Color::White()), c);
    }
    Color grey(128, 128, 128, 255);
    // 128 * 128 / 255 = 64.25, kept as 64.
    EXPECT_EQ(ColorExtensions::Mult(grey, grey), Color(64, 64, 64, 255));
    // 254 * 254 / 255 = 253.004 gives 253, 1 * 255 / 255 = 1, and 255 * 1 / 255 = 1 for alpha.
    EXPECT_EQ(ColorExtensions::Mult(Color(254, 1, 0, 255), Color(254, 255, 9, 1)), Color(253, 1, 0, 1));
}

}  // namespace
}  // namespace Pelmora2D::Util::Extensions
