/*
 * Gives tests FreeType's own metrics for a font file, independent of the renderer. The constructor
 * opens the library and then the face, and leaves either handle null if that step fails; Loaded
 * reports whether a face exists. Advance, Ascent and Descent read unscaled font units and scale
 * them by size / units_per_EM in double. The destructor frees the face before the library that
 * owns it.
 */
#include "tests/engine/visual/text/FreeTypeReference.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

namespace Pelmora2D::Visual::Text::Testing {

namespace {

// The code points of well-formed UTF-8 (the tests' own strings).
std::u32string Decode(std::string_view utf8) {
    // The lead byte gives the sequence length (below 0x80: 1, below 0xE0: 2, below 0xF0: 3,
    // otherwise 4). Its payload bits are kept, and each continuation byte then adds 6 bits. For
    // example, C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1   ? lead
                     : length == 2 ? (lead & 0x1Fu)
                     : length == 3 ? (lead & 0x0Fu)
                                   : (lead & 0x07u);
        for (std::size_t k = 1; k < length; ++k) {
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
        }
        out.push_back(c);
        i += length;
    }
    return out;
}

}  // namespace

FreeTypeReference::FreeTypeReference(const std::string& path) {
    // If the library cannot start, no face is attempted, and both handles stay null.
    if (FT_Init_FreeType(&library_) != 0) {
        library_ = nullptr;
        return;
    }
    if (FT_New_Face(library_, path.c_str(), 0, &face_) != 0) {
        face_ = nullptr;
    }
}

FreeTypeReference::~FreeTypeReference() {
    if (face_ != nullptr) {
        FT_Done_Face(face_);
    }
    if (library_ != nullptr) {
        FT_Done_FreeType(library_);
    }
}

double FreeTypeReference::Advance(std::string_view utf8, double size) const {
    long units = 0;
    for (char32_t c : Decode(utf8)) {
        FT_Fixed advance = 0;
        // FT_LOAD_NO_SCALE gives unhinted advances in font units. A code point the font lacks maps
        // to glyph index 0, so its advance is counted too.
        FT_Get_Advance(face_, FT_Get_Char_Index(face_, c), FT_LOAD_NO_SCALE, &advance);
        units += advance;
    }
    return static_cast<double>(units) * size / face_->units_per_EM;
}

double FreeTypeReference::Ascent(double size) const {
    // FreeType's ascender is positive upward and its descender negative; negating both gives
    // y-down signs, so Ascent is negative and Descent positive.
    return -face_->ascender * size / face_->units_per_EM;
}

double FreeTypeReference::Descent(double size) const {
    return -face_->descender * size / face_->units_per_EM;
}

}  // namespace Pelmora2D::Visual::Text::Testing
