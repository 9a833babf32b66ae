#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "canvas/Bitmap.h"

// PNG reading and writing through libpng.
//
// Every colour type and bit depth (palette, grey, grey + alpha, RGB, RGBA, 1 to 16 bits, tRNS
// transparency, Adam7 interlacing) decodes to the canvas's one pixel format: RGBA8, premultiplied.
// Samples are taken as stored: gamma, chromaticity and ICC chunks are ignored. 16-bit samples are
// scaled to 8 bits with exact rounding (v * 255 / 65535, to nearest).
//
// Premultiplication rounds to nearest: c' = (c * a + 127) / 255 in integers, which is exactly
// round(c * a / 255) (255 is odd, so no product lands on a half). Encoding undoes it with
// c = round(c' * 255 / a); for every valid premultiplied pixel (c' <= a) the pair round-trips.
//
// Images wider or taller than kMaxPngSide pixels are refused as corrupt, and so is an image whose
// compressed data is too short to hold its declared pixels: neither makes us allocate more than
// the file can justify.
namespace Velvane::Gfx {

inline constexpr int kMaxPngSide = 16384;

class PngCodec {
public:
    // nullptr when the bytes are not a PNG: wrong signature, or a header that is unreadable or
    // declares a size above kMaxPngSide. The codec keeps its own copy of the bytes.
    static std::unique_ptr<PngCodec> Open(std::span<const std::uint8_t> data);

    int Width() const noexcept { return width_; }
    int Height() const noexcept { return height_; }

    // Decodes the whole image into *out (replaced by a Width x Height premultiplied RGBA8 bitmap).
    // False on corrupt or truncated data, and then *out is left as it was. May be called again.
    [[nodiscard]] bool Decode(Bitmap* out);

private:
    PngCodec() = default;

    std::vector<std::uint8_t> data_;
    int width_ = 0;
    int height_ = 0;
    int bitDepth_ = 0;
    int colorType_ = 0;
};

// Writes the pixels as an 8-bit RGBA PNG with straight (unpremultiplied) alpha; a fully
// transparent pixel is written as (0, 0, 0, 0). False, with *out untouched, when the view is empty,
// malformed (rowBytes below width * 4), larger than kMaxPngSide, or libpng fails.
[[nodiscard]] bool EncodePng(const PixmapView& premultipliedPixels, std::vector<std::uint8_t>* out);

}  // namespace Velvane::Gfx
