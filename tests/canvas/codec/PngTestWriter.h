#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// Writes PNG files of any colour type and bit depth straight through libpng, so the decoder's
// tests (and the fuzzers' seeds) need no committed binaries.
namespace Velvane::Gfx::Testing {

struct PaletteEntry {
    std::uint8_t r = 0, g = 0, b = 0;
};

struct RawPngImage {
    int width = 0;
    int height = 0;
    int colorType = 0;  // PNG_COLOR_TYPE_*
    int bitDepth = 8;
    bool interlaced = false;
    // One entry per pixel, row by row; the first 1 to 4 samples are used by the colour type (grey;
    // grey, alpha; R, G, B; R, G, B, A; palette index), each in 0 .. 2^bitDepth - 1.
    std::vector<std::array<std::uint16_t, 4>> samples;
    std::vector<PaletteEntry> palette;
    std::vector<std::uint8_t> paletteAlpha;  // tRNS for palette images
    // tRNS for grey (first sample) and RGB (first three) images: the one transparent colour.
    std::optional<std::array<std::uint16_t, 3>> transparentColor;
};

// The encoded file; empty when libpng refuses the description.
std::vector<std::uint8_t> WriteRawPng(const RawPngImage& image);

}  // namespace Velvane::Gfx::Testing
