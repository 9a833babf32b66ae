#pragma once

#include <cstdint>
#include <vector>

// Builds a tiny TrueType font in memory, with outlines whose every coordinate is known: exact
// geometry tests for the text code, and small seeds for the font fuzzer.
//
// 1000 units per em, ascender 800, descender -200, line gap 100. Glyphs (character: glyph id):
//   missing glyph 0: box (50, 0) - (450, 700), advance 500
//   ' ' 1: no outline, advance 250
//   'H' 2: one rectangle (100, 0) - (500, 700), advance 600
//   'o' 3: a round shape of quadratic curves through (300, 0), (600, 300), (300, 600), (0, 300),
//          advance 600
//   U+00C5 4: composite of glyph 2 and of glyph 3 moved up by 700, advance 600
namespace Velvane::Gfx::Testing {

struct TestFontOptions {
    bool longOffsets = false;    // 'loca' with 32-bit offsets instead of 16-bit ones
    bool segmentedCmap = false;  // character map format 12 instead of format 4
};

std::vector<std::uint8_t> MakeTestFont(const TestFontOptions& options = {});

}  // namespace Velvane::Gfx::Testing
