#include <gtest/gtest.h>

#include <sstream>

#include "engine/visual/text/TextLayout.h"
#include "tests/engine/visual/text/TextFixtures.h"

namespace Pelmora2D::Visual::Text {
namespace {

using Testing::FreeTypeReference;

// Layout with DejaVu Sans through the real renderer's face, checked against FreeType's own advances.
// The face turns FreeType's advance sum into a float once, the reference keeps it in double: the
// widths agree to a few units in the last place (EXPECT_FLOAT_EQ).
class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::istringstream bytes(Testing::ReadBytes(Testing::kDejaVuSans));
        face = renderer.CreateFontFace(&bytes);
        ASSERT_TRUE(freeType.Loaded());
    }

    float Width(std::string_view text) const {
        return static_cast<float>(freeType.Advance(text, kEm)) + 2 * kMargin.X;
    }

    static constexpr float kEm = 24.35f;
    static constexpr float kLineHeight = 30;
    static constexpr Vector2 kMargin{2, 2};

    Rendering::Skia::SkiaRenderer renderer;
    std::shared_ptr<Graphics::IFontFace> face;
    FreeTypeReference freeType;
    std::vector<TextLine> lines;
};

TEST_F(TextLayoutTest, LinesBreakOnlyAtLineFeedsAndAreMeasuredByTheFace) {
    struct Case {
        const char* text;
        float spacing;
        std::vector<std::string> lines;
        int heightSteps;  // lines that add lineHeight + spacing beyond the first
    };
    const Case cases[] = {
        {"a\r\nb", 0, {"a", "b"}, 1},
        {"a\n", 0, {"a", ""}, 0},  // a final line feed adds an empty line but no height
        {"", 0, {""}, 0},
        {"\n\n", 0, {"", "", ""}, 1},
        {"one long line without any wrapping at all, however long it gets",
         0,
         {"one long line without any wrapping at all, however long it gets"},
         0},
        {"x\xC2\xA0y", 0, {"x y"}, 0},  // a no-break space is a blank
        {"Привет, мир!\nHello, world!", 0, {"Привет, мир!", "Hello, world!"}, 1},
        {"a\nbb\nccc", -6, {"a", "bb", "ccc"}, 2},
        {"\r\r\ra\rb\r", 4, {"ab"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Vector2 size = TextLayout::Build(c.text, *face, kEm, kLineHeight, c.spacing, kMargin, lines);
        ASSERT_EQ(lines.size(), c.lines.size());
        float widest = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].Text, c.lines[i]);
            EXPECT_FLOAT_EQ(lines[i].Width, Width(c.lines[i]));
            widest = std::max(widest, lines[i].Width);
        }
        EXPECT_EQ(size.X, widest);
        EXPECT_FLOAT_EQ(size.Y,
                        2 * kMargin.Y + (kLineHeight + c.spacing) * static_cast<float>(1 + c.heightSteps));
    }
}

TEST_F(TextLayoutTest, TwoLinesAfterACarriageReturnAreFourPlusTwoLineHeightsHigh) {
    const Vector2 size = TextLayout::Build("a\r\nb", *face, kEm, kLineHeight, 0, kMargin, lines);
    EXPECT_EQ(size.Y, 4 + 2 * kLineHeight);
    EXPECT_EQ(TextLayout::Build("a\n", *face, kEm, kLineHeight, 0, kMargin, lines).Y, 4 + kLineHeight);
}

TEST_F(TextLayoutTest, BuildingAgainReplacesTheLines) {
    TextLayout::Build("a\nb\nc", *face, kEm, kLineHeight, 0, kMargin, lines);
    TextLayout::Build("d", *face, kEm, kLineHeight, 0, kMargin, lines);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Text, "d");
}

TEST(TextLayoutOffsetTest, LinesAreAlignedInTheBox) {
    EXPECT_EQ(TextLayout::LineOffset(TextAlign::Left, 100, 50), 0);
    EXPECT_EQ(TextLayout::LineOffset(TextAlign::Right, 100, 50), 50);
    EXPECT_EQ(TextLayout::LineOffset(TextAlign::Center, 100, 50), 25);
    // A line wider than its box reaches out on the left.
    EXPECT_EQ(TextLayout::LineOffset(TextAlign::Center, 100, 130), -15);
    EXPECT_THROW(TextLayout::LineOffset(static_cast<TextAlign>(3), 100, 50), InvalidOperationException);
}

}  // namespace
}  // namespace Pelmora2D::Visual::Text
