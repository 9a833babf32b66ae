/*
 * Encodes a RawPngImage into PNG bytes held in memory, using libpng. WriteRawPng first packs each
 * row of samples into the byte layout for its colour type and bit depth. It also copies the
 * palette, palette alpha and transparent colour into libpng's types. It then hands all of these to
 * WriteGuarded, which sets the error jump, installs Append as the write callback, and writes the
 * header, the optional PLTE and tRNS chunks, the rows and the end. Every buffer lives in
 * WriteRawPng's frame, so it outlasts the guarded write, and the libpng structs are destroyed
 * whether or not the write succeeds.
 */
#include "tests/canvas/codec/PngTestWriter.h"

#include <png.h>

#include <csetjmp>

namespace Velvane::Gfx::Testing {
namespace {

// Gives the samples per pixel for a PNG colour type. Grey and palette images fall to the default
// of one, a grey level or a palette index.
int ChannelCount(int colorType) {
    switch (colorType) {
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            return 2;
        case PNG_COLOR_TYPE_RGB:
            return 3;
        case PNG_COLOR_TYPE_RGB_ALPHA:
            return 4;
        default:
            return 1;
    }
}

// libpng's write callback appends each piece of output to the vector registered as the io pointer
// in WriteGuarded, so the whole file builds up in memory.
void Append(png_structp png, png_bytep data, std::size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Output goes to a vector, so a flush has nothing to do. Warnings are dropped.
void Flush(png_structp) {}
void Quiet(png_structp, png_const_charp) {}
// Error callback: it jumps back to the setjmp in WriteGuarded, which then returns false, and it
// never returns into libpng.
void Fail(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

// Packs samples big-endian, most significant bits first, as the PNG format stores them.
std::vector<std::uint8_t> PackRow(const RawPngImage& image, int y) {
    int channels = ChannelCount(image.colorType);
    // Row length in bits. For example, width 5 RGB at depth 8 gives 5 * 3 * 8 = 120 bits, or 15
    // bytes, and width 3 grey at depth 2 gives 6 bits, which rounds up to one byte below.
    std::size_t bits = static_cast<std::size_t>(image.width) * channels * image.bitDepth;
    // The row is zeroed because samples below eight bits are ORed into place, and because any
    // padding bits at the end of the row must stay zero.
    std::vector<std::uint8_t> row((bits + 7) / 8, 0);
    std::size_t bit = 0;
    for (int x = 0; x < image.width; ++x) {
        const auto& pixel = image.samples[static_cast<std::size_t>(y) * image.width + x];
        for (int c = 0; c < channels; ++c) {
            std::uint16_t v = pixel[static_cast<std::size_t>(c)];
            if (image.bitDepth == 16) {
                // Sixteen-bit samples are stored high byte first.
                row[bit / 8] = static_cast<std::uint8_t>(v >> 8);
                row[bit / 8 + 1] = static_cast<std::uint8_t>(v);
            } else if (image.bitDepth == 8) {
                row[bit / 8] = static_cast<std::uint8_t>(v);
            } else {
                // Places the sample from the top of its byte. At depth 2, bit offsets 0, 2, 4 and
                // 6 within the byte give shifts of 6, 4, 2 and 0. Samples are taken to lie within
                // 0 .. 2^bitDepth - 1, since no mask is applied.
                int shift = 8 - image.bitDepth - static_cast<int>(bit % 8);
                row[bit / 8] = static_cast<std::uint8_t>(row[bit / 8] | (v << shift));
            }
            bit += static_cast<std::size_t>(image.bitDepth);
        }
    }
    return row;
}

// No C++ object lives in this function's frame, so libpng's longjmp on error is safe here.
bool WriteGuarded(png_structp png, png_infop info, const RawPngImage* image, std::vector<std::uint8_t>* out,
                  png_bytepp rows, png_colorp palette, png_bytep paletteAlpha, png_color_16p transparent) {
    // setjmp returns nonzero when Fail jumps back here, and the caller then discards whatever
    // partial output was appended.
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_write_fn(png, out, Append, Flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image->width), static_cast<png_uint_32>(image->height),
                 image->bitDepth, image->colorType,
                 image->interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // The palette and palette alpha pointers refer to WriteRawPng's copies, and each is set only
    // when the description has entries for it.
    if (!image->palette.empty()) {
        png_set_PLTE(png, info, palette, static_cast<int>(image->palette.size()));
    }
    // Palette alpha wins: the single transparent colour is written only when no palette alpha is
    // given.
    if (!image->paletteAlpha.empty()) {
        png_set_tRNS(png, info, paletteAlpha, static_cast<int>(image->paletteAlpha.size()), nullptr);
    } else if (transparent != nullptr) {
        png_set_tRNS(png, info, nullptr, 0, transparent);
    }
    png_write_info(png, info);
    // rows holds one packed row per image row. png_write_image writes them all and makes the Adam7
    // passes itself when interlacing was set in the header.
    png_write_image(png, rows);
    png_write_end(png, info);
    return true;
}

}  // namespace

std::vector<std::uint8_t> WriteRawPng(const RawPngImage& image) {
    // All rows are packed before libpng is set up. The row pointers are taken in a second loop,
    // once every row exists.
    std::vector<std::vector<std::uint8_t>> packed;
    std::vector<png_bytep> rows;
    for (int y = 0; y < image.height; ++y) {
        packed.push_back(PackRow(image, y));
    }
    for (auto& row : packed) {
        rows.push_back(row.data());
    }
    std::vector<png_color> palette;
    for (const auto& e : image.palette) {
        palette.push_back(png_color{e.r, e.g, e.b});
    }
    std::vector<png_byte> paletteAlpha(image.paletteAlpha.begin(), image.paletteAlpha.end());
    // Grey images read the gray field from the first sample and RGB images read the three colour
    // fields, so all four are filled and either colour type finds its value.
    png_color_16 transparent{};
    if (image.transparentColor) {
        const auto& t = *image.transparentColor;
        transparent.gray = t[0];
        transparent.red = t[0];
        transparent.green = t[1];
        transparent.blue = t[2];
    }

    std::vector<std::uint8_t> out;
    // Fail is the error handler and Quiet the warning handler, so any libpng error ends in the
    // longjmp and warnings print nothing.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Quiet);
    png_infop info = png_create_info_struct(png);
    bool ok = WriteGuarded(png, info, &image, &out, rows.data(), palette.data(), paletteAlpha.data(),
                           image.transparentColor ? &transparent : nullptr);
    // Both structs are destroyed on success and on failure alike, after the guarded frame has
    // returned.
    png_destroy_write_struct(&png, &info);
    // A failed write may have left part of a file in out. Clearing it gives callers the empty
    // result that signals a refused description.
    if (!ok) {
        out.clear();
    }
    return out;
}

}  // namespace Velvane::Gfx::Testing
