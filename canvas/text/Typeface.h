#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct FT_FaceRec_;
struct FT_LibraryRec_;

// A scalable font face loaded from memory through FreeType. Everything here is in font units (the
// face's design grid, unitsPerEm per em, y up as stored in the font); Font turns them into pixels.
//
// Threads: FreeType objects are not thread-safe. A Typeface, and every Font on it, is used by one
// thread at a time (the game thread). Each Typeface has its own FreeType library instance, so
// different typefaces may live on different threads.
namespace Velvane::Gfx {

// Vertical metrics in font units as FreeType reports them for the face (ascender and descender
// from the horizontal header, or the OS/2 table where that is empty), y up.
struct TypefaceMetrics {
    int ascender = 0;                            // above the baseline: usually positive
    int descender = 0;                           // below the baseline: usually negative
    int height = 0;                              // baseline-to-baseline distance
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // bounding box of all glyphs
};

class Typeface {
public:
    // nullptr when the bytes hold no scalable font face at that index. The bytes are kept for the
    // face's whole life: FreeType reads tables from them lazily.
    static std::shared_ptr<Typeface> MakeFromData(std::vector<std::uint8_t> bytes, int index = 0);

    ~Typeface();
    Typeface(const Typeface&) = delete;
    Typeface& operator=(const Typeface&) = delete;

    // Process-wide unique, never reused: the glyph cache's key for this face.
    std::uint32_t UniqueId() const noexcept { return uniqueId_; }

    int UnitsPerEm() const noexcept { return unitsPerEm_; }
    int GlyphCount() const noexcept;
    const TypefaceMetrics& Metrics() const noexcept { return metrics_; }

    // The glyph of a Unicode code point through the face's character map; 0 (the "missing glyph")
    // when the face has none.
    std::uint16_t GlyphForCodePoint(char32_t codePoint) const noexcept;

    // The glyph's horizontal advance in font units, unhinted; 0 when the font cannot say.
    std::int32_t AdvanceUnits(std::uint16_t glyph) const noexcept;

    // For the text code inside the canvas.
    FT_FaceRec_* Face() const noexcept { return face_; }
    FT_LibraryRec_* Library() const noexcept { return library_; }

private:
    Typeface() = default;

    std::vector<std::uint8_t> bytes_;
    FT_LibraryRec_* library_ = nullptr;
    FT_FaceRec_* face_ = nullptr;
    std::uint32_t uniqueId_ = 0;
    int unitsPerEm_ = 0;
    TypefaceMetrics metrics_;
};

}  // namespace Velvane::Gfx
