// Writes the PNG fuzzer's seeds: small images of every colour type and bit depth, with and without
// transparency chunks and interlacing, into the folder given as the only argument.
#include <png.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "canvas/Bitmap.h"
#include "canvas/codec/Png.h"
#include "tests/canvas/codec/PngTestWriter.h"

using Velvane::Gfx::Testing::RawPngImage;

namespace {

// Returns false for an empty byte vector as well as for a failed write, so a writer that produced
// nothing counts as a failure.
bool Save(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return !bytes.empty() && static_cast<bool>(out);
}

// Interlaced images are 9 by 9 so each of the seven Adam7 passes gets pixels; a 5 by 3 image would
// leave the pass starting at row 4 empty.
RawPngImage Image(int colorType, int bitDepth, bool interlaced) {
    RawPngImage image;
    image.width = interlaced ? 9 : 5;
    image.height = interlaced ? 9 : 3;
    image.colorType = colorType;
    image.bitDepth = bitDepth;
    image.interlaced = interlaced;
    // The number of values a sample of this depth can take, e.g. depth 4 gives 16.
    std::uint32_t levels = 1u << bitDepth;
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        // Capped at five palette entries, so samples taken modulo levels always index an existing
        // entry.
        levels = levels < 5 ? levels : 5;
        for (std::uint32_t i = 0; i < levels; ++i) {
            image.palette.push_back(
                {static_cast<std::uint8_t>(50 * i), static_cast<std::uint8_t>(255 - 40 * i), 99});
        }
        image.paletteAlpha = {0, 128};
    } else if ((colorType & PNG_COLOR_MASK_ALPHA) == 0) {
        // Pixel 0 gets 0 in every channel, so at least one pixel matches this transparent colour.
        image.transparentColor = std::array<std::uint16_t, 3>{0, 0, 0};
    }
    for (int i = 0; i < image.width * image.height; ++i) {
        std::array<std::uint16_t, 4> s{};
        for (std::uint32_t c = 0; c < 4; ++c) {
            // Each channel has its own multiplier; at depth 2, pixel 1 channel 0 gives 4885 % 4 =
            // 1. All four samples are filled whatever the colour type.
            s[c] = static_cast<std::uint16_t>((static_cast<std::uint32_t>(i) * (5 + 11 * c) * 977u) % levels);
        }
        image.samples.push_back(s);
    }
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SEED_FOLDER\n", argv[0]);
        return 2;
    }
    std::string folder = argv[1];
    struct Kind {
        const char* name;
        int colorType;
        std::vector<int> depths;
    };
    const Kind kinds[] = {
        {"grey", PNG_COLOR_TYPE_GRAY, {1, 2, 4, 8, 16}},
        {"grey-alpha", PNG_COLOR_TYPE_GRAY_ALPHA, {8, 16}},
        {"rgb", PNG_COLOR_TYPE_RGB, {8, 16}},
        {"rgba", PNG_COLOR_TYPE_RGB_ALPHA, {8, 16}},
        {"palette", PNG_COLOR_TYPE_PALETTE, {1, 2, 4, 8}},
    };
    bool ok = true;
    for (const Kind& kind : kinds) {
        for (int depth : kind.depths) {
            for (bool interlaced : {false, true}) {
                std::string name =
                    folder + "/" + kind.name + std::to_string(depth) + (interlaced ? "-adam7" : "") + ".png";
                // ok comes last so every remaining seed is still written after a failure.
                ok = Save(name,
                          Velvane::Gfx::Testing::WriteRawPng(Image(kind.colorType, depth, interlaced))) &&
                     ok;
            }
        }
    }
    // One straight from our own encoder, with semi-transparent pixels.
    Velvane::Gfx::Bitmap bitmap(4, 4);
    for (std::size_t i = 0; i < bitmap.RowBytes() * 4; i += 4) {
        // The 8-bit truncation makes alpha cycle 0, 64, 128, 192 along each row; red at half alpha
        // stays within the premultiplied rule.
        std::uint8_t a = static_cast<std::uint8_t>(i * 16);
        bitmap.Pixels()[i] = a / 2;
        bitmap.Pixels()[i + 3] = a;
    }
    std::vector<std::uint8_t> encoded;
    ok = Velvane::Gfx::EncodePng(bitmap.View(), &encoded) && Save(folder + "/encoded.png", encoded) && ok;
    return ok ? 0 : 1;
}
