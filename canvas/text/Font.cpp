/*
 * Converts a typeface's font-unit metrics and advances into pixels for this font's size and
 * horizontal scale. The constructor replaces non-finite or non-positive inputs, GetMetrics flips
 * signs to y down, and MeasureText sums integer advances before scaling once through AdvanceScale;
 * without a typeface each returns zeros.
 */
#include "canvas/text/Font.h"

#include <cmath>
#include <utility>

#include "canvas/text/Utf8.h"

namespace Velvane::Gfx {

Font::Font(std::shared_ptr<Typeface> typeface, float size, float scaleX, float skewX)
    : typeface_(std::move(typeface)),
      size_(std::isfinite(size) && size > 0 ? size : 0),
      scaleX_(std::isfinite(scaleX) ? scaleX : 1),
      skewX_(std::isfinite(skewX) ? skewX : 0) {}

FontMetrics Font::GetMetrics() const {
    FontMetrics metrics;
    if (typeface_ == nullptr) {
        return metrics;
    }
    const TypefaceMetrics& units = typeface_->Metrics();
    // For example, size 16 with 2048 units per em gives 0.0078125 px per unit, so an ascender of
    // 1900 becomes an ascent of -14.84375.
    double scale = static_cast<double>(size_) / typeface_->UnitsPerEm();
    double scaleX = scale * scaleX_;
    // Font units are y up; our metrics are y down.
    metrics.top = static_cast<float>(-units.yMax * scale);
    metrics.ascent = static_cast<float>(-units.ascender * scale);
    metrics.descent = static_cast<float>(-units.descender * scale);
    metrics.bottom = static_cast<float>(-units.yMin * scale);
    // The line height the face gives beyond ascender and descender.
    metrics.leading = static_cast<float>((units.height - units.ascender + units.descender) * scale);
    metrics.xMin = static_cast<float>(units.xMin * scaleX);
    metrics.xMax = static_cast<float>(units.xMax * scaleX);
    return metrics;
}

float Font::MeasureText(std::string_view utf8) const {
    if (typeface_ == nullptr) {
        return 0;
    }
    // Kept in integer font units so that rounding happens once for the run, not once per glyph.
    std::int64_t units = 0;
    for (std::size_t pos = 0; pos < utf8.size();) {
        // NextCodePoint moves pos past the bytes it reads, which is what ends this loop.
        char32_t codePoint = NextCodePoint(utf8, &pos);
        units += typeface_->AdvanceUnits(typeface_->GlyphForCodePoint(codePoint));
    }
    return static_cast<float>(static_cast<double>(units) * AdvanceScale());
}

double Font::AdvanceScale() const noexcept {
    if (typeface_ == nullptr) {
        return 0;
    }
    return static_cast<double>(size_) * scaleX_ / typeface_->UnitsPerEm();
}

}  // namespace Velvane::Gfx
