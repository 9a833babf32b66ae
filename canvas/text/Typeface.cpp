#include "canvas/text/Typeface.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <atomic>
#include <limits>

namespace Velvane::Gfx {
namespace {

std::uint32_t NextTypefaceId() noexcept {
    static std::atomic<std::uint32_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

std::shared_ptr<Typeface> Typeface::MakeFromData(std::vector<std::uint8_t> bytes, int index) {
    // FreeType treats a negative index as a query for the face count, not as a face.
    if (bytes.empty() || index < 0 ||
        bytes.size() > static_cast<std::size_t>(std::numeric_limits<FT_Long>::max())) {
        return nullptr;
    }
    std::shared_ptr<Typeface> typeface(new Typeface());
    typeface->bytes_ = std::move(bytes);
    if (FT_Init_FreeType(&typeface->library_) != 0) {
        typeface->library_ = nullptr;
        return nullptr;
    }
    if (FT_New_Memory_Face(typeface->library_, typeface->bytes_.data(),
                           static_cast<FT_Long>(typeface->bytes_.size()), index, &typeface->face_) != 0) {
        typeface->face_ = nullptr;
        return nullptr;
    }
    FT_Face face = typeface->face_;
    // Bitmap-only faces have no outlines to draw under a matrix and no design grid to scale from.
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
        return nullptr;
    }
    typeface->uniqueId_ = NextTypefaceId();
    typeface->unitsPerEm_ = face->units_per_EM;
    TypefaceMetrics& m = typeface->metrics_;
    m.ascender = face->ascender;
    m.descender = face->descender;
    m.height = face->height;
    m.xMin = static_cast<int>(face->bbox.xMin);
    m.yMin = static_cast<int>(face->bbox.yMin);
    m.xMax = static_cast<int>(face->bbox.xMax);
    m.yMax = static_cast<int>(face->bbox.yMax);
    return typeface;
}

Typeface::~Typeface() {
    if (face_ != nullptr) {
        FT_Done_Face(face_);
    }
    if (library_ != nullptr) {
        FT_Done_FreeType(library_);
    }
}

int Typeface::GlyphCount() const noexcept {
    return static_cast<int>(face_->num_glyphs);
}

std::uint16_t Typeface::GlyphForCodePoint(char32_t codePoint) const noexcept {
    FT_UInt glyph = FT_Get_Char_Index(face_, codePoint);
    // Glyph ids are 16-bit in every scalable format FreeType reads; anything else is a broken cmap.
    return glyph <= 0xFFFF ? static_cast<std::uint16_t>(glyph) : 0;
}

std::int32_t Typeface::AdvanceUnits(std::uint16_t glyph) const noexcept {
    FT_Fixed advance = 0;
    if (FT_Get_Advance(face_, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING, &advance) != 0) {
        return 0;
    }
    // Advances are 16-bit font units in the file; anything far beyond is a damaged font, and is
    // kept out of the pen arithmetic.
    constexpr FT_Fixed kLimit = 1 << 20;
    if (advance < -kLimit || advance > kLimit) {
        return 0;
    }
    return static_cast<std::int32_t>(advance);
}

}  // namespace Velvane::Gfx
