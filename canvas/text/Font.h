#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "canvas/text/Typeface.h"

namespace Velvane::Gfx {

// Vertical and horizontal extents of a font at its size, in pixels, y down: values above the
// baseline are negative, values below positive.
struct FontMetrics {
    float top = 0;      // highest extent of any glyph (the face's bounding box), negative
    float ascent = 0;   // recommended distance above the baseline, negative
    float descent = 0;  // recommended distance below the baseline, positive
    float bottom = 0;   // lowest extent of any glyph, positive
    float leading = 0;  // recommended gap between one line's descent and the next line's ascent
    float xMin = 0;     // leftmost and rightmost extents of any glyph, horizontal scale applied
    float xMax = 0;
};

// A typeface at a size in pixels per em, with an optional horizontal scale and skew (the skew
// leans glyphs: x += skewX * y with y down, so a negative skew leans them to the right).
//
// Numbers are FreeType's unhinted design values scaled linearly: font units * size / unitsPerEm,
// computed in double and rounded once to float. Advances are the unhinted advances in font units;
// a run's width is the sum of its advances in font units, scaled once, times scaleX. The skew
// changes only the glyph shapes, not advances or metrics.
//
// Layout is one glyph per code point through the character map, advances summed, no kerning or
// shaping; invalid UTF-8 measures and draws as U+FFFD, and a code point the face lacks as the
// face's missing glyph.
//
// Without a typeface (default-constructed or null) every measure is 0 and nothing draws. A size that
// is negative or not finite counts as 0; a scale or skew that is not finite as 1 or 0.
class Font {
public:
    Font() = default;
    Font(std::shared_ptr<Typeface> typeface, float size, float scaleX = 1, float skewX = 0);

    const std::shared_ptr<Typeface>& GetTypeface() const noexcept { return typeface_; }
    float Size() const noexcept { return size_; }
    float ScaleX() const noexcept { return scaleX_; }
    float SkewX() const noexcept { return skewX_; }

    FontMetrics GetMetrics() const;

    // The advance width of the text in pixels (horizontal scale applied).
    float MeasureText(std::string_view utf8) const;

    // Pixels per font unit along the advance direction: size * scaleX / unitsPerEm; 0 without a
    // typeface.
    double AdvanceScale() const noexcept;

private:
    std::shared_ptr<Typeface> typeface_;
    float size_ = 0;
    float scaleX_ = 1;
    float skewX_ = 0;
};

}  // namespace Velvane::Gfx
