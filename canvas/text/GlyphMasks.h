#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "canvas/Matrix.h"

// The meeting point of the text code (typefaces, fonts, glyph rasterising and its cache) and the
// canvas's pixel code: text becomes a series of anti-aliased coverage masks placed in device pixels,
// which the canvas blends with the paint's colour under its clip.
namespace Velvane::Gfx {

class Font;

// One glyph's coverage, 8 bits per pixel (0 = outside, 255 = fully covered), its top-left corner
// at device pixel (left, top). Valid only during the callback that receives it.
struct GlyphMask {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::size_t rowBytes = 0;
    const std::uint8_t* coverage = nullptr;
};

// Receives the masks of one text run, in text order.
class GlyphMaskSink {
public:
    virtual void OnGlyph(const GlyphMask& mask) = 0;

protected:
    ~GlyphMaskSink() = default;
};

// Lays out utf8 left-aligned with its baseline origin at (x, y) in the drawing's own coordinates,
// rasterises every visible glyph under the full device matrix ctm (any affine transform: scaled,
// rotated, skewed, mirrored) and hands each glyph's mask to sink. Glyphs without pixels (spaces)
// are skipped; invalid UTF-8 sequences draw the replacement glyph; nothing is allocated per call
// once the glyph cache holds the glyphs.
void RasterizeText(const Font& font, std::string_view utf8, float x, float y, const Matrix& ctm,
                   GlyphMaskSink& sink);

}  // namespace Velvane::Gfx
