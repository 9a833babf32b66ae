#pragma once

#include <string>
#include <string_view>

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace Pelmora2D::Visual::Text::Testing {

inline const std::string kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// FreeType's own numbers for a font file, read straight from FreeType without the canvas: unhinted
// advances and the face's ascender and descender in font units, scaled to pixels in double.
class FreeTypeReference {
public:
    explicit FreeTypeReference(const std::string& path = kDejaVuSans);
    ~FreeTypeReference();
    FreeTypeReference(const FreeTypeReference&) = delete;
    FreeTypeReference& operator=(const FreeTypeReference&) = delete;

    bool Loaded() const noexcept { return face_ != nullptr; }

    // The advance width of the UTF-8 text at size (pixels per em): the sum of the glyphs' unhinted
    // advances in font units, one glyph per code point, times size / units per em.
    double Advance(std::string_view utf8, double size) const;
    // Ascent above the baseline (negative) and descent below it (positive) at size.
    double Ascent(double size) const;
    double Descent(double size) const;

private:
    FT_LibraryRec_* library_ = nullptr;
    FT_FaceRec_* face_ = nullptr;
};

}  // namespace Pelmora2D::Visual::Text::Testing
