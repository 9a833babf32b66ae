#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "canvas/Paint.h"
#include "canvas/detail/CallRecords.h"
#include "canvas/detail/Kernels.h"
#include "canvas/detail/VertexArrays.h"

namespace Velvane::Gfx::detail {
namespace {

// What the records count for a call: its record, then two points a vertex with texture
// coordinates (one without), a colour a coloured vertex and two bytes an index.
constexpr std::size_t kRecord = sizeof(RecordedCall);
constexpr std::size_t kTexturedColouredIndexedSix =
    kRecord + 6 * 2 * sizeof(Point) + 6 * sizeof(Color) + 9 * sizeof(std::uint16_t);
// A 10 x 10 glyph mask and its placement.
constexpr std::size_t kGlyph = sizeof(RecordedGlyph) + 10 * 10;

// The memory the records may hold is a hard limit: a call is refused, and nothing of it kept,
// when the bytes kept so far and its own would pass it; also when text (whose glyphs are kept
// whole, whatever they come to) has already taken the records over it.
TEST(CallRecordsTest, ACallIsKeptOnlyWithinTheLimit) {
    const std::vector<Point> positions{{0, 0}, {4, 0}, {0, 4}, {4, 4}, {8, 0}, {8, 4}};
    const std::vector<Point> texCoords(6, Point{0.5f, 0.5f});
    const std::vector<Color> colors(6, kColorWhite);
    const std::vector<std::uint16_t> indices{0, 1, 2, 1, 3, 2, 1, 4, 5};
    const VertexArrays arrays{6, positions.data(), texCoords.data(), colors.data(), 9, indices.data()};
    const Paint paint(kColorWhite);
    const std::vector<std::uint8_t> coverage(10 * 10, 0xFF);

    enum class Before { Nothing, Text };
    struct Case {
        const char* name;
        Before before;
        std::size_t limit;
        bool kept;
    };
    const Case cases[] = {
        {"a call exactly at the limit", Before::Nothing, kTexturedColouredIndexedSix, true},
        {"a call one byte over the limit", Before::Nothing, kTexturedColouredIndexedSix - 1, false},
        {"a call that fits beside the text", Before::Text, kRecord + kGlyph + kTexturedColouredIndexedSix, true},
        {"a call one byte short beside the text", Before::Text, kRecord + kGlyph + kTexturedColouredIndexedSix - 1,
         false},
        {"a call after text that took the records over the limit", Before::Text, kRecord + 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CallRecords records;
        const CallSetting setting{Matrix{}, IRect::MakeWH(16, 16), 1, &ActiveKernels()};
        if (c.before == Before::Text) {
            CallRequest text;
            text.kind = CallKind::Text;
            text.paint = &paint;
            ASSERT_TRUE(records.Append(text, setting, kRecord));
            records.AppendGlyph(2, 3, 10, 10, coverage.data(), 10);
            ASSERT_EQ(records.Bytes(), kRecord + kGlyph);
        }
        const std::size_t before = records.Bytes();
        const int count = records.Count();
        CallRequest request;
        request.kind = CallKind::Vertices;
        request.paint = &paint;
        request.vertices = &arrays;
        EXPECT_EQ(records.Append(request, setting, c.limit), c.kept);
        EXPECT_EQ(records.Count(), count + (c.kept ? 1 : 0));
        EXPECT_EQ(records.Bytes(), before + (c.kept ? kTexturedColouredIndexedSix : 0));
    }
}

}  // namespace
}  // namespace Velvane::Gfx::detail
