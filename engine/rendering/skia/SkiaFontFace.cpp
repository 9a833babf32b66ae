/*
 * Caches one font per requested size for a typeface, and answers metrics and text widths through
 * those fonts. Sizes are keyed by their bits after every NaN and both zeros are folded to one key
 * each, so a size asked for again reuses its font. Dispose clears the fonts before releasing the
 * typeface. After it, metric and measure calls throw ObjectDisposedException.
 */
#include "engine/rendering/skia/SkiaFontFace.h"

#include <bit>
#include <cmath>
#include <utility>

#include "canvas/text/Typeface.h"
#include "engine/util/Exceptions.h"

namespace Pelmora2D::Rendering::Skia {

namespace Gfx = Velvane::Gfx;

namespace {

// A key that compares sizes as values: NaN equals NaN and 0 equals -0, so no size can add more
// than one entry.
std::uint32_t SizeKey(float size) noexcept {
    if (std::isnan(size)) {
        return 0x7FC00000u;
    }
    if (size == 0) {
        return 0;
    }
    // Other sizes key by exact bits: 12.0f asked twice reuses one font, while 12.0f and the next
    // float above it make two.
    return std::bit_cast<std::uint32_t>(size);
}

}  // namespace

SkiaFontFace::SkiaFontFace(std::shared_ptr<Gfx::Typeface> typeface) : typeface_(std::move(typeface)) {
    if (typeface_ == nullptr) {
        throw ArgumentNullException("typeface");
    }
}

SkiaFontFace::~SkiaFontFace() {
    Dispose();
}

void SkiaFontFace::Dispose() {
    if (disposed_) {
        return;
    }
    disposed_ = true;
    fonts_.clear();
    typeface_.reset();
}

void SkiaFontFace::CheckNotDisposed() const {
    if (disposed_) {
        throw ObjectDisposedException("Cannot access a disposed object.\nObject name: 'SkiaFontFace'.");
    }
}

const Gfx::Font& SkiaFontFace::FontFor(float size) {
    const std::uint32_t key = SizeKey(size);
    auto found = fonts_.find(key);
    if (found == fonts_.end()) {
        // The returned reference stays valid until fonts_ is cleared, since an unordered_map does
        // not move its elements when it rehashes.
        found = fonts_.emplace(key, Gfx::Font(typeface_, size, 1, 0)).first;
    }
    return found->second;
}

Graphics::FontMetrics SkiaFontFace::GetMetrics(float size) {
    CheckNotDisposed();
    const Gfx::FontMetrics metrics = FontFor(size).GetMetrics();
    return {metrics.ascent, metrics.descent};
}

float SkiaFontFace::MeasureText(std::string_view text, float size) {
    CheckNotDisposed();
    return FontFor(size).MeasureText(text);
}

}  // namespace Pelmora2D::Rendering::Skia
