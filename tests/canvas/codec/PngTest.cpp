/*
 * Checks PngCodec decoding and EncodePng against a floating-point reference. MakeImage and
 * MakeCaseImage build raw images for every colour type and bit depth; WriteRawPng writes them, and
 * each decoded pixel is compared with Expected. Other tests cover rounding, a full round trip,
 * straight alpha as libpng's simplified reader sees it, row bytes, foreign bytes, truncated files,
 * oversized headers, flipped bits and repeated decoding. Crc32, PutBigEndian and WithDeclaredSize
 * rewrite a file's header size with a matching checksum.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <tuple>

#include "canvas/codec/Png.h"
#include "tests/canvas/codec/PngTestWriter.h"

namespace Velvane::Gfx {
namespace {

using Testing::RawPngImage;
using Testing::WriteRawPng;
using Rgba = std::array<std::uint8_t, 4>;

// Pixels are 4 bytes each; the row offset is widened to size_t before multiplying by RowBytes.
Rgba PixelOf(const Bitmap& bitmap, int x, int y) {
    const std::uint8_t* p = bitmap.Pixels() + static_cast<std::size_t>(y) * bitmap.RowBytes() + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

// The reference the decoder must match, computed in floating point: samples scaled to 8 bits to
// nearest, then premultiplied to nearest.
std::uint8_t To8Bits(std::uint16_t sample, int bitDepth) {
    // max is 2^bitDepth - 1: at depth 2 it is 3, so sample 2 becomes lround(510 / 3) = 170.
    double max = std::ldexp(1.0, bitDepth) - 1;
    return static_cast<std::uint8_t>(std::lround(sample * 255.0 / max));
}

Rgba ReferencePremultiplied(double r, double g, double b, double a) {
    // Rounds each channel times alpha over 255: c = 200, a = 127 gives 99.6, so 100.
    auto mul = [&](double c) { return static_cast<std::uint8_t>(std::lround(c * a / 255.0)); };
    return {mul(r), mul(g), mul(b), static_cast<std::uint8_t>(a)};
}

Rgba Expected(const RawPngImage& image, const std::array<std::uint16_t, 4>& s) {
    int d = image.bitDepth;
    switch (image.colorType) {
        case PNG_COLOR_TYPE_GRAY: {
            std::uint8_t v = To8Bits(s[0], d);
            // The transparent colour is compared with the raw sample before scaling, and a match
            // gives all zeros rather than a black opaque pixel.
            bool clear = image.transparentColor && (*image.transparentColor)[0] == s[0];
            return clear ? Rgba{0, 0, 0, 0} : Rgba{v, v, v, 255};
        }
        case PNG_COLOR_TYPE_GRAY_ALPHA: {
            std::uint8_t v = To8Bits(s[0], d);
            return ReferencePremultiplied(v, v, v, To8Bits(s[1], d));
        }
        case PNG_COLOR_TYPE_RGB: {
            bool clear = image.transparentColor && (*image.transparentColor)[0] == s[0] &&
                         (*image.transparentColor)[1] == s[1] && (*image.transparentColor)[2] == s[2];
            return clear ? Rgba{0, 0, 0, 0} : Rgba{To8Bits(s[0], d), To8Bits(s[1], d), To8Bits(s[2], d), 255};
        }
        case PNG_COLOR_TYPE_RGB_ALPHA:
            return ReferencePremultiplied(To8Bits(s[0], d), To8Bits(s[1], d), To8Bits(s[2], d),
                                          To8Bits(s[3], d));
        // s[0] is the palette index, and indices at or past the end of paletteAlpha are opaque.
        default: {  // palette
            const auto& e = image.palette.at(s[0]);
            double a = s[0] < image.paletteAlpha.size() ? image.paletteAlpha[s[0]] : 255;
            return ReferencePremultiplied(e.r, e.g, e.b, a);
        }
    }
}

// A width x height image whose samples run through the whole range of the bit depth.
RawPngImage MakeImage(int colorType, int bitDepth, int width, int height) {
    RawPngImage image;
    image.width = width;
    image.height = height;
    image.colorType = colorType;
    image.bitDepth = bitDepth;
    std::uint32_t max = (1u << bitDepth) - 1;
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        // The palette holds at most 7 entries: depth 1 gives 2, depth 2 gives 4, depths 4 and 8
        // give 7.
        std::uint32_t entries = std::min<std::uint32_t>(max + 1, 7);
        for (std::uint32_t i = 0; i < entries; ++i) {
            image.palette.push_back({static_cast<std::uint8_t>(37 * i),
                                     static_cast<std::uint8_t>(255 - 30 * i),
                                     static_cast<std::uint8_t>(90 + 20 * i)});
        }
        // Indices then stay below the entry count, so every generated sample names a real palette
        // entry.
        max = entries - 1;
    }
    for (int i = 0; i < width * height; ++i) {
        std::array<std::uint16_t, 4> s{};
        // For 16-bit samples max is 65535, and step 397 makes neighbouring pixels land far apart;
        // lower depths step by 1.
        std::uint32_t step = max > 255 ? 397 : 1;  // spread 16-bit samples over their whole range
        for (std::uint32_t c = 0; c < 4; ++c) {
            // Each channel uses its own multiplier and offset: depth 8, channel 1, pixel 2 gives
            // (2 * 20 + 3) % 256 = 43.
            std::uint32_t v = (static_cast<std::uint32_t>(i) * (7 + 13 * c) * step + 3 * c) % (max + 1);
            s[c] = static_cast<std::uint16_t>(v);
        }
        image.samples.push_back(s);
    }
    return image;
}

struct ColorCase {
    const char* name;
    int colorType;
    int bitDepth;
    bool transparency;  // a tRNS chunk
};

constexpr ColorCase kColorCases[] = {
    {"grey1", PNG_COLOR_TYPE_GRAY, 1, false},
    {"grey2", PNG_COLOR_TYPE_GRAY, 2, false},
    {"grey4", PNG_COLOR_TYPE_GRAY, 4, false},
    {"grey8", PNG_COLOR_TYPE_GRAY, 8, false},
    {"grey16", PNG_COLOR_TYPE_GRAY, 16, false},
    {"grey8 tRNS", PNG_COLOR_TYPE_GRAY, 8, true},
    {"grey2 tRNS", PNG_COLOR_TYPE_GRAY, 2, true},
    {"grey16 tRNS", PNG_COLOR_TYPE_GRAY, 16, true},
    {"grey+alpha8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false},
    {"grey+alpha16", PNG_COLOR_TYPE_GRAY_ALPHA, 16, false},
    {"rgb8", PNG_COLOR_TYPE_RGB, 8, false},
    {"rgb16", PNG_COLOR_TYPE_RGB, 16, false},
    {"rgb8 tRNS", PNG_COLOR_TYPE_RGB, 8, true},
    {"rgb16 tRNS", PNG_COLOR_TYPE_RGB, 16, true},
    {"rgba8", PNG_COLOR_TYPE_RGB_ALPHA, 8, false},
    {"rgba16", PNG_COLOR_TYPE_RGB_ALPHA, 16, false},
    {"palette1", PNG_COLOR_TYPE_PALETTE, 1, false},
    {"palette2", PNG_COLOR_TYPE_PALETTE, 2, false},
    {"palette4", PNG_COLOR_TYPE_PALETTE, 4, false},
    {"palette8", PNG_COLOR_TYPE_PALETTE, 8, false},
    {"palette4 tRNS", PNG_COLOR_TYPE_PALETTE, 4, true},
    {"palette8 tRNS", PNG_COLOR_TYPE_PALETTE, 8, true},
};

RawPngImage MakeCaseImage(const ColorCase& c, int width, int height) {
    RawPngImage image = MakeImage(c.colorType, c.bitDepth, width, height);
    if (c.transparency) {
        if (c.colorType == PNG_COLOR_TYPE_PALETTE) {
            // Fewer alpha entries than palette entries: the rest are opaque.
            image.paletteAlpha = {0, 128, 1, 254};
        } else {
            // A colour the image uses, so some pixels turn transparent.
            const auto& s = image.samples[1];
            image.transparentColor = std::array<std::uint16_t, 3>{s[0], s[1], s[2]};
        }
    }
    return image;
}

void ExpectDecodesToReference(const RawPngImage& image) {
    std::vector<std::uint8_t> file = WriteRawPng(image);
    // An empty result means the writer failed to produce a file.
    ASSERT_FALSE(file.empty());
    auto codec = PngCodec::Open(file);
    ASSERT_NE(codec, nullptr);
    EXPECT_EQ(codec->Width(), image.width);
    EXPECT_EQ(codec->Height(), image.height);
    Bitmap bitmap;
    ASSERT_TRUE(codec->Decode(&bitmap));
    ASSERT_EQ(bitmap.Width(), image.width);
    ASSERT_EQ(bitmap.Height(), image.height);
    int mismatches = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            Rgba want = Expected(image, image.samples[static_cast<std::size_t>(y * image.width + x)]);
            Rgba got = PixelOf(bitmap, x, y);
            // Every mismatch is counted, but only the first three are reported; the counter
            // advances only when the pixels differ.
            if (got != want && ++mismatches <= 3) {
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << int{got[0]} << "," << int{got[1]}
                              << "," << int{got[2]} << "," << int{got[3]} << " instead of " << int{want[0]}
                              << "," << int{want[1]} << "," << int{want[2]} << "," << int{want[3]};
            }
        }
    }
}

TEST(PngCodecTest, EveryColourTypeAndDepthDecodesToPremultipliedRgba8) {
    for (const ColorCase& c : kColorCases) {
        for (bool interlaced : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (interlaced ? " interlaced" : ""));
            // 13 x 11: odd widths exercise sub-byte row padding, and every Adam7 pass has pixels.
            RawPngImage image = MakeCaseImage(c, 13, 11);
            image.interlaced = interlaced;
            ExpectDecodesToReference(image);
        }
    }
}

TEST(PngCodecTest, PremultiplicationRoundsToNearest) {
    RawPngImage image;
    image.width = 5;
    image.height = 1;
    image.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    image.samples = {
        {255, 1, 1, 128}, {1, 200, 100, 127}, {77, 66, 55, 0}, {200, 100, 50, 128}, {9, 8, 7, 255}};
    std::vector<std::uint8_t> file = WriteRawPng(image);
    auto codec = PngCodec::Open(file);
    ASSERT_NE(codec, nullptr);
    Bitmap bitmap;
    ASSERT_TRUE(codec->Decode(&bitmap));
    // 255 * 128 / 255 = 128; 1 * 128 / 255 = 0.502 -> 1; 1 * 127 / 255 = 0.498 -> 0; 200 * 127 / 255 = 99.6
    EXPECT_EQ(PixelOf(bitmap, 0, 0), (Rgba{128, 1, 1, 128}));
    // 1 * 127 / 255 = 0.498 gives 0, 200 * 127 / 255 = 99.6 gives 100, 100 * 127 / 255 = 49.8
    // gives 50.
    EXPECT_EQ(PixelOf(bitmap, 1, 0), (Rgba{0, 100, 50, 127}));
    // Zero alpha gives zero colour whatever the stored samples.
    EXPECT_EQ(PixelOf(bitmap, 2, 0), (Rgba{0, 0, 0, 0}));
    // 200, 100 and 50 times 128 / 255 give 100.4, 50.2 and 25.1, rounding to 100, 50 and 25.
    EXPECT_EQ(PixelOf(bitmap, 3, 0), (Rgba{100, 50, 25, 128}));
    EXPECT_EQ(PixelOf(bitmap, 4, 0), (Rgba{9, 8, 7, 255}));
}

// Every valid premultiplied pixel (colour <= alpha) survives encode and decode unchanged.
TEST(PngCodecTest, EncodeThenDecodeRoundTripsEveryPremultipliedPixel) {
    Bitmap original(256, 256);
    for (int a = 0; a < 256; ++a) {
        for (int c = 0; c < 256; ++c) {
            std::uint8_t* p = original.Pixels() + static_cast<std::size_t>(a) * original.RowBytes() + c * 4;
            // Row a holds alpha a, and every channel is at most a: a = 100, c = 150 gives (100, 0,
            // 50, 100).
            int v = std::min(c, a);
            p[0] = static_cast<std::uint8_t>(v);
            p[1] = static_cast<std::uint8_t>(a - v);
            p[2] = static_cast<std::uint8_t>(v / 2);
            p[3] = static_cast<std::uint8_t>(a);
        }
    }
    std::vector<std::uint8_t> file;
    ASSERT_TRUE(EncodePng(original.View(), &file));
    auto codec = PngCodec::Open(file);
    ASSERT_NE(codec, nullptr);
    Bitmap decoded;
    ASSERT_TRUE(codec->Decode(&decoded));
    ASSERT_EQ(decoded.Width(), 256);
    ASSERT_EQ(decoded.Height(), 256);
    EXPECT_EQ(std::memcmp(decoded.Pixels(), original.Pixels(), original.RowBytes() * 256), 0);
}

// libpng's own simplified reader, independent of ours, sees straight alpha.
TEST(PngCodecTest, EncodingWritesStraightAlphaAndClearsFullyTransparentPixels) {
    Bitmap bitmap(3, 1);
    // The first pixel un-premultiplies to 64 * 255 / 128 = 127.5 and 32 * 255 / 128 = 63.75, so
    // 128 and 64. The second pixel has zero alpha and must be written as all zeros; the third is
    // opaque and unchanged.
    const std::uint8_t premultiplied[] = {64, 32, 0, 128, 10, 20, 30, 0, 1, 2, 3, 255};
    std::memcpy(bitmap.Pixels(), premultiplied, sizeof premultiplied);
    std::vector<std::uint8_t> file;
    ASSERT_TRUE(EncodePng(bitmap.View(), &file));

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&image, file.data(), file.size()));
    // Ask libpng for 8-bit RGBA; a row stride of 0 lets it derive the stride from the width.
    image.format = PNG_FORMAT_RGBA;
    std::uint8_t straight[12] = {};
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, straight, 0, nullptr));
    const std::uint8_t expected[] = {128, 64, 0, 128, 0, 0, 0, 0, 1, 2, 3, 255};
    EXPECT_EQ(std::memcmp(straight, expected, sizeof expected), 0);
}

TEST(PngCodecTest, EncodingHonoursRowBytesAndRefusesMalformedViews) {
    // A 2 x 2 view inside a 3-pixel-wide buffer: the padding pixel must not leak into the file.
    Bitmap wide(3, 2);
    for (std::size_t i = 0; i < wide.RowBytes() * 2; ++i) {
        wide.Pixels()[i] = 255;
    }
    // Only the first byte differs from the 255 fill, so the decoded first pixel shows where the
    // file's data came from.
    wide.Pixels()[0] = 7;
    PixmapView view{wide.Pixels(), 2, 2, wide.RowBytes()};
    std::vector<std::uint8_t> file;
    ASSERT_TRUE(EncodePng(view, &file));
    auto codec = PngCodec::Open(file);
    ASSERT_NE(codec, nullptr);
    Bitmap decoded;
    ASSERT_TRUE(codec->Decode(&decoded));
    EXPECT_EQ(decoded.Width(), 2);
    EXPECT_EQ(PixelOf(decoded, 0, 0), (Rgba{7, 255, 255, 255}));

    // Each refused view must leave the output vector exactly as it was.
    const std::vector<std::uint8_t> sentinel = {1, 2, 3};
    std::vector<std::uint8_t> out = sentinel;
    const PixmapView bad[] = {
        {nullptr, 2, 2, 8},
        {wide.Pixels(), 0, 2, 12},
        {wide.Pixels(), 2, -1, 12},
        {wide.Pixels(), 3, 2, 8},  // rows shorter than the width
        {wide.Pixels(), kMaxPngSide + 1, 1, (kMaxPngSide + 1) * 4},
    };
    for (const PixmapView& v : bad) {
        SCOPED_TRACE(std::to_string(v.width) + "x" + std::to_string(v.height));
        EXPECT_FALSE(EncodePng(v, &out));
        EXPECT_EQ(out, sentinel);
    }
}

TEST(PngCodecTest, BytesThatAreNotAPngOpenToNothing) {
    const std::string cases[] = {
        "",
        "hello, world",
        "\xFF\xD8\xFF\xE0\x00\x10JFIF",
        std::string("\x89PNG\r\n\x1A\n", 8),                 // signature only
        std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16),  // header cut short
        std::string("\x89PNG\r\n\x0A\n\0\0\0\x0DIHDR", 16),  // line-ending damage in the signature
    };
    for (const std::string& bytes : cases) {
        // Traced by size, since the bytes themselves may not print.
        SCOPED_TRACE(bytes.size());
        std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        EXPECT_EQ(PngCodec::Open(data), nullptr);
    }
}

// Every prefix of a file either opens to nothing, fails to decode (leaving the output alone), or
// decodes to exactly the full image (a file cut after its pixel data).
TEST(PngCodecTest, TruncatedFilesFailCleanly) {
    for (bool interlaced : {false, true}) {
        SCOPED_TRACE(interlaced ? "interlaced" : "plain");
        RawPngImage image = MakeImage(PNG_COLOR_TYPE_RGB_ALPHA, 8, 9, 9);
        image.interlaced = interlaced;
        std::vector<std::uint8_t> file = WriteRawPng(image);
        Bitmap full;
        ASSERT_TRUE(PngCodec::Open(file)->Decode(&full));
        int decodedPrefixes = 0;
        // Every strict prefix is tried, from the empty file up to one byte short.
        for (std::size_t length = 0; length < file.size(); ++length) {
            auto codec = PngCodec::Open(std::span(file.data(), length));
            if (codec == nullptr) {
                continue;
            }
            // A 1x1 bitmap, so a failed decode shows itself by an unchanged width.
            Bitmap out(1, 1);
            if (codec->Decode(&out)) {
                ++decodedPrefixes;
                ASSERT_EQ(out.Width(), 9);
                EXPECT_EQ(std::memcmp(out.Pixels(), full.Pixels(), full.RowBytes() * 9), 0) << length;
            } else {
                EXPECT_EQ(out.Width(), 1) << length;
            }
        }
        // Only prefixes that lost nothing but the closing chunk can decode.
        EXPECT_LE(decodedPrefixes, 12);
    }
}

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) {
            // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
            // constant is XORed in only for set bits, without a branch.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    // The register starts at all ones and the result is inverted.
    return ~crc;
}

// Writes v most significant byte first, as PNG stores its integers.
void PutBigEndian(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v >> 24);
    p[1] = static_cast<std::uint8_t>(v >> 16);
    p[2] = static_cast<std::uint8_t>(v >> 8);
    p[3] = static_cast<std::uint8_t>(v);
}

// Rewrites the header's size (with a valid checksum) of a small file.
std::vector<std::uint8_t> WithDeclaredSize(std::vector<std::uint8_t> file, std::uint32_t width,
                                           std::uint32_t height) {
    // Signature (8), IHDR length (4) and type (4), then width and height; the CRC covers type + data.
    PutBigEndian(&file[16], width);
    PutBigEndian(&file[20], height);
    // IHDR data is 13 bytes, so its checksum, over 4 type bytes plus 13 data bytes from offset 12,
    // sits at 12 + 17 = 29.
    PutBigEndian(&file[29], Crc32(&file[12], 17));
    return file;
}

TEST(PngCodecTest, OversizedAndImplausibleImagesAreRefused) {
    std::vector<std::uint8_t> small = WriteRawPng(MakeImage(PNG_COLOR_TYPE_GRAY, 1, 8, 8));
    ASSERT_NE(PngCodec::Open(WithDeclaredSize(small, 8, 8)), nullptr);  // the rewrite itself is sound

    EXPECT_EQ(PngCodec::Open(WithDeclaredSize(small, kMaxPngSide + 1, 8)), nullptr);
    EXPECT_EQ(PngCodec::Open(WithDeclaredSize(small, 8, kMaxPngSide + 1)), nullptr);
    // Both sides at the largest signed 32-bit value must be refused when opening.
    EXPECT_EQ(PngCodec::Open(WithDeclaredSize(small, 0x7FFFFFFF, 0x7FFFFFFF)), nullptr);

    // A legal size whose pixels a file this short cannot hold: refused by Decode without trying.
    auto bomb = PngCodec::Open(WithDeclaredSize(small, kMaxPngSide, kMaxPngSide));
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->Width(), kMaxPngSide);
    Bitmap out;
    EXPECT_FALSE(bomb->Decode(&out));
    EXPECT_TRUE(out.Empty());
}

TEST(PngCodecTest, DamagedBytesNeverCrashAndFailuresLeaveTheOutputAlone) {
    RawPngImage image = MakeImage(PNG_COLOR_TYPE_PALETTE, 4, 7, 5);
    // Two alpha entries give the palette both clear and opaque colours.
    image.paletteAlpha = {10, 200};
    std::vector<std::uint8_t> file = WriteRawPng(image);
    int failures = 0;
    for (std::size_t i = 0; i < file.size(); ++i) {
        // Each byte is damaged twice, once in its lowest bit and once in all bits, giving 2 * size
        // trials.
        for (std::uint8_t flip : {std::uint8_t{0x01}, std::uint8_t{0xFF}}) {
            std::vector<std::uint8_t> damaged = file;
            damaged[i] ^= flip;
            auto codec = PngCodec::Open(damaged);
            if (codec == nullptr) {
                ++failures;
                continue;
            }
            // A 2x3 output, so a failed decode shows itself by unchanged dimensions.
            Bitmap out(2, 3);
            if (codec->Decode(&out)) {
                EXPECT_EQ(out.Width(), codec->Width());
            } else {
                ++failures;
                EXPECT_EQ(out.Width(), 2);
                EXPECT_EQ(out.Height(), 3);
            }
        }
    }
    // Checksums catch damage to every critical chunk.
    EXPECT_GT(failures, static_cast<int>(file.size()));
}

TEST(PngCodecTest, DecodeCanRunAgainAndTheCodecOwnsItsBytes) {
    std::vector<std::uint8_t> file = WriteRawPng(MakeImage(PNG_COLOR_TYPE_RGB, 8, 4, 3));
    auto codec = PngCodec::Open(file);
    ASSERT_NE(codec, nullptr);
    // Zeroing the caller's buffer after Open shows that decoding does not read it.
    std::fill(file.begin(), file.end(), std::uint8_t{0});
    Bitmap first;
    Bitmap second;
    ASSERT_TRUE(codec->Decode(&first));
    ASSERT_TRUE(codec->Decode(&second));
    EXPECT_EQ(std::memcmp(first.Pixels(), second.Pixels(), first.RowBytes() * 3), 0);
    // A null output is refused rather than written.
    EXPECT_FALSE(codec->Decode(nullptr));
}

}  // namespace
}  // namespace Velvane::Gfx
