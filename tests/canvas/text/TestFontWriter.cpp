/*
 * Assembles a complete TrueType file in memory from eight tables written byte by byte. Writer
 * appends big-endian integers, SimpleGlyph and CompositeGlyph produce the outline records, and
 * MakeTestFont builds every table from those records and fixed metrics before writing the table
 * directory. The glyph byte arrays feed 'glyf', the 'loca' offsets and the 'hmtx' side bearings,
 * so changing an outline changes all three. The directory comes last because each record needs its
 * table's checksum, length and padded offset.
 */
#include "tests/canvas/text/TestFontWriter.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace Velvane::Gfx::Testing {
namespace {

// Appends integers most significant byte first, as the font format stores them; bytes is the only
// state, and callers also splice raw arrays into it directly.
class Writer {
public:
    void U8(unsigned v) { bytes.push_back(static_cast<std::uint8_t>(v)); }
    void U16(unsigned v) {
        U8(v >> 8);
        U8(v & 0xFF);
    }
    // Negative values go out in two's complement: I16(-200) stores 0xFF38.
    void I16(int v) { U16(static_cast<unsigned>(v) & 0xFFFF); }
    void U32(std::uint32_t v) {
        U16(v >> 16);
        U16(v & 0xFFFF);
    }
    // Zero-fills to a multiple of four, so each table in the final file starts on such a boundary.
    void Pad4() {
        while (bytes.size() % 4 != 0) {
            U8(0);
        }
    }
    std::vector<std::uint8_t> bytes;
};

struct Point {
    int x;
    int y;
    bool onCurve;
};

// A simple glyph: contours of points, every coordinate stored as a 16-bit delta.
std::vector<std::uint8_t> SimpleGlyph(const std::vector<std::vector<Point>>& contours) {
    // Starting from the 16-bit extremes lets the first point set every bound; the 'H' box yields
    // 100, 0, 500, 700.
    int xMin = 1 << 15, yMin = 1 << 15, xMax = -(1 << 15), yMax = -(1 << 15);
    for (const auto& contour : contours) {
        for (const Point& p : contour) {
            xMin = std::min(xMin, p.x);
            yMin = std::min(yMin, p.y);
            xMax = std::max(xMax, p.x);
            yMax = std::max(yMax, p.y);
        }
    }
    Writer w;
    w.I16(static_cast<int>(contours.size()));
    w.I16(xMin);
    w.I16(yMin);
    w.I16(xMax);
    w.I16(yMax);
    // Each contour's entry is the index of its last point, counted across all contours: one
    // 4-point contour stores 3, and the 8-point 'o' stores 7.
    int last = -1;
    for (const auto& contour : contours) {
        last += static_cast<int>(contour.size());
        w.U16(static_cast<unsigned>(last));
    }
    w.U16(0);  // no instructions
    for (const auto& contour : contours) {
        for (const Point& p : contour) {
            // Only flag bit 0, on-curve, is ever set, so readers take every coordinate as a full
            // 16-bit delta rather than a byte or a repeat.
            w.U8(p.onCurve ? 1 : 0);
        }
    }
    // Deltas run from the previous point of the whole glyph, not of its contour; for glyph 0 the x
    // deltas are 50, 0, 400, 0 and the y deltas 0, 700, 0, -700.
    int previous = 0;
    for (const auto& contour : contours) {
        for (const Point& p : contour) {
            w.I16(p.x - previous);
            previous = p.x;
        }
    }
    previous = 0;
    for (const auto& contour : contours) {
        for (const Point& p : contour) {
            w.I16(p.y - previous);
            previous = p.y;
        }
    }
    return w.bytes;
}

// Contour count -1 marks a composite, the box (0, 0)-(600, 1300) covers glyph 3 lifted by 700, and
// each component is flags, glyph id, then two 16-bit offsets.
std::vector<std::uint8_t> CompositeGlyph() {
    constexpr unsigned kWordArgs = 0x0001, kXyValues = 0x0002, kMoreComponents = 0x0020;
    Writer w;
    w.I16(-1);
    w.I16(0);
    w.I16(0);
    w.I16(600);
    w.I16(1300);
    // Only the first component sets the more-components flag, which tells readers that another
    // record follows.
    w.U16(kWordArgs | kXyValues | kMoreComponents);
    w.U16(2);
    w.I16(0);
    w.I16(0);
    w.U16(kWordArgs | kXyValues);
    w.U16(3);
    w.I16(0);
    w.I16(700);
    return w.bytes;
}

// Sums big-endian 32-bit words, zero-filling a short last word and wrapping modulo 2^32: bytes 01
// 02 03 04 05 give 0x01020304 + 0x05000000, the same as the padded table.
std::uint32_t Checksum(const std::vector<std::uint8_t>& table) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < table.size(); i += 4) {
        std::uint32_t word = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            word = (word << 8) | (i + k < table.size() ? table[i + k] : 0u);
        }
        sum += word;
    }
    return sum;
}

}  // namespace

std::vector<std::uint8_t> MakeTestFont(const TestFontOptions& options) {
    const std::vector<std::vector<std::uint8_t>> glyphs = {
        SimpleGlyph({{{50, 0, true}, {50, 700, true}, {450, 700, true}, {450, 0, true}}}),
        {},
        SimpleGlyph({{{100, 0, true}, {100, 700, true}, {500, 700, true}, {500, 0, true}}}),
        SimpleGlyph({{{300, 0, true},
                      {0, 0, false},
                      {0, 300, true},
                      {0, 600, false},
                      {300, 600, true},
                      {600, 600, false},
                      {600, 300, true},
                      {600, 0, false}}}),
        CompositeGlyph(),
    };
    // Indexed by glyph id, in the order of glyphs; characters pairs each code point with its glyph
    // id.
    const int advances[] = {500, 250, 600, 600, 600};
    const std::pair<unsigned, unsigned> characters[] = {{0x20, 1}, {0x48, 2}, {0x6F, 3}, {0xC5, 4}};
    const unsigned glyphCount = static_cast<unsigned>(glyphs.size());

    Writer glyf;
    std::vector<std::uint32_t> offsets;
    for (const auto& glyph : glyphs) {
        offsets.push_back(static_cast<std::uint32_t>(glyf.bytes.size()));
        glyf.bytes.insert(glyf.bytes.end(), glyph.begin(), glyph.end());
        // Even glyph starts let the short 'loca' form, which stores offset / 2, lose nothing.
        if (glyf.bytes.size() % 2 != 0) {
            glyf.U8(0);
        }
    }
    // A final offset closes the last glyph; a glyph's length is the next offset minus its own, so
    // the space gets zero. Offsets are 0, 34, 34, 68, 122, 148, stored short as 0, 17, 17, 34, 61,
    // 74.
    offsets.push_back(static_cast<std::uint32_t>(glyf.bytes.size()));
    Writer loca;
    for (std::uint32_t offset : offsets) {
        if (options.longOffsets) {
            loca.U32(offset);
        } else {
            loca.U16(offset / 2);
        }
    }

    Writer head;
    head.U32(0x00010000);
    head.U32(0x00010000);  // font revision
    head.U32(0);           // checksum adjustment (not checked by readers)
    head.U32(0x5F0F3CF5);
    head.U16(0x000B);  // baseline and left side bearing at 0, integer scaling
    head.U16(1000);
    for (int i = 0; i < 4; ++i) {
        head.U32(0);  // created, modified
    }
    head.I16(0);
    head.I16(0);
    head.I16(600);
    head.I16(1300);
    head.U16(0);  // style
    head.U16(8);  // smallest readable size
    head.I16(2);
    // Tells readers which 'loca' layout was written above, so it must follow the same option.
    head.I16(options.longOffsets ? 1 : 0);
    head.I16(0);

    Writer hhea;
    hhea.U32(0x00010000);
    hhea.I16(800);
    hhea.I16(-200);
    hhea.I16(100);
    hhea.U16(600);
    hhea.I16(0);
    hhea.I16(0);
    hhea.I16(600);
    hhea.I16(1);  // caret slope rise
    hhea.I16(0);
    hhea.I16(0);
    for (int i = 0; i < 4; ++i) {
        hhea.I16(0);
    }
    hhea.I16(0);
    // One metric pair per glyph, so 'hmtx' holds exactly glyphCount advance and bearing pairs.
    hhea.U16(glyphCount);

    Writer maxp;
    maxp.U32(0x00010000);
    maxp.U16(glyphCount);
    maxp.U16(8);  // points
    maxp.U16(1);  // contours
    // Composite limits: 12 points are glyph 2's 4 plus glyph 3's 8, and the 2 contours come one
    // from each.
    maxp.U16(12);
    maxp.U16(2);
    maxp.U16(2);  // zones
    for (int i = 0; i < 7; ++i) {
        maxp.U16(0);
    }
    maxp.U16(2);  // component elements
    maxp.U16(1);  // component depth

    Writer hmtx;
    for (unsigned g = 0; g < glyphCount; ++g) {
        // Left side bearing = the glyph's xMin (bytes 2-3 of its header), as readers line it up.
        const auto& glyph = glyphs[g];
        // The cast sign-extends the 16-bit xMin; glyph 2 reads 100.
        int xMin = glyph.empty() ? 0 : static_cast<std::int16_t>(glyph[2] << 8 | glyph[3]);
        hmtx.U16(static_cast<unsigned>(advances[g]));
        hmtx.I16(xMin);
    }

    Writer cmap;
    // A single encoding record for platform 3, whose subtable starts at byte 12, after the 4-byte
    // header and the 8-byte record.
    cmap.U16(0);
    cmap.U16(1);
    cmap.U16(3);
    cmap.U16(options.segmentedCmap ? 10 : 1);
    cmap.U32(12);
    if (options.segmentedCmap) {
        cmap.U16(12);
        cmap.U16(0);
        // 16 header bytes plus 12 per group, 64 for four characters; each group maps one code
        // point to one glyph.
        cmap.U32(16 + 12 * static_cast<std::uint32_t>(std::size(characters)));
        cmap.U32(0);
        cmap.U32(static_cast<std::uint32_t>(std::size(characters)));
        for (const auto& [code, glyph] : characters) {
            cmap.U32(code);
            cmap.U32(code);
            cmap.U32(glyph);
        }
    } else {
        // One segment per character plus the 0xFFFF terminator segment, five in all; the length is
        // 16 fixed bytes plus 8 per segment, 56.
        unsigned segments = static_cast<unsigned>(std::size(characters)) + 1;
        cmap.U16(4);
        cmap.U16(16 + 8 * segments);
        cmap.U16(0);
        cmap.U16(segments * 2);
        // With the doubled count 10, searchRange climbs 2, 4, 8 and stops, giving selector 2 and
        // rangeShift 2.
        unsigned searchRange = 2, selector = 0;
        while (searchRange * 2 <= segments * 2) {
            searchRange *= 2;
            ++selector;
        }
        cmap.U16(searchRange);
        cmap.U16(selector);
        cmap.U16(segments * 2 - searchRange);
        for (const auto& [code, glyph] : characters) {
            cmap.U16(code);
        }
        cmap.U16(0xFFFF);
        cmap.U16(0);
        for (const auto& [code, glyph] : characters) {
            cmap.U16(code);
        }
        cmap.U16(0xFFFF);
        for (const auto& [code, glyph] : characters) {
            // Readers add the delta modulo 65536: 'H' 0x48 stores 2 - 72 = 0xFFBA, and 72 + 0xFFBA
            // wraps to 2. The terminator's delta 1 sends 0xFFFF to glyph 0.
            cmap.U16((glyph - code) & 0xFFFF);
        }
        cmap.U16(1);
        // Zero range offsets make every segment use its delta alone.
        for (unsigned i = 0; i < segments; ++i) {
            cmap.U16(0);
        }
    }

    Writer post;
    post.U32(0x00030000);
    post.U32(0);
    post.I16(-100);
    post.I16(50);
    for (int i = 0; i < 5; ++i) {
        post.U32(0);
    }

    // Table records sorted by tag.
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> tables = {
        {"cmap", cmap.bytes}, {"glyf", glyf.bytes}, {"head", head.bytes}, {"hhea", hhea.bytes},
        {"hmtx", hmtx.bytes}, {"loca", loca.bytes}, {"maxp", maxp.bytes}, {"post", post.bytes},
    };
    Writer font;
    unsigned count = static_cast<unsigned>(tables.size());
    font.U32(0x00010000);
    font.U16(count);
    // For eight tables this gives searchRange 128, selector 3, rangeShift 0.
    unsigned searchRange = 16, selector = 0;
    while (searchRange * 2 <= count * 16) {
        searchRange *= 2;
        ++selector;
    }
    font.U16(searchRange);
    font.U16(selector);
    font.U16(count * 16 - searchRange);
    // Data starts after the 12-byte header and the 16-byte records, at 140; each later start adds
    // the previous length rounded up to four, matching the Pad4 calls below, while the record
    // keeps the unrounded length.
    std::uint32_t offset = 12 + 16 * count;
    for (const auto& [tag, data] : tables) {
        // Every tag has four characters, which keeps each record at 16 bytes.
        for (char c : tag) {
            font.U8(static_cast<unsigned char>(c));
        }
        font.U32(Checksum(data));
        font.U32(offset);
        font.U32(static_cast<std::uint32_t>(data.size()));
        offset += static_cast<std::uint32_t>((data.size() + 3) / 4 * 4);
    }
    for (const auto& [tag, data] : tables) {
        font.bytes.insert(font.bytes.end(), data.begin(), data.end());
        font.Pad4();
    }
    return font.bytes;
}

}  // namespace Velvane::Gfx::Testing
