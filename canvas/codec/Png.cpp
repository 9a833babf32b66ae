/*
 * Decodes PNG data from memory into premultiplied RGBA8 bitmaps, and encodes premultiplied pixels
 * as 8-bit RGBA PNGs, through libpng. PngCodec::Open checks the signature, reads the header with a
 * throwaway reader and keeps a copy of the bytes. Decode later starts a second reader over that
 * copy, has libpng expand every format to 8-bit RGBA with straight alpha, and premultiplies the
 * result. EncodePng goes the other way: it unpremultiplies into a scratch buffer, then writes it
 * through a sink that appends to a vector. Each libpng run sits in its own Guarded function, with
 * all resources owned by its caller.
 */
#include "canvas/codec/Png.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <new>

// libpng reports errors by longjmp back to the setjmp in png_jmpbuf. Jumping over a C++ object
// with a destructor is undefined behaviour, so every libpng call that can fail is made from a
// "Guarded" function whose locals are all trivially destructible, and every resource (the libpng
// structures, the pixel memory, the row pointers) is owned by a caller outside it.
namespace Velvane::Gfx {
namespace {

constexpr std::size_t kSignatureBytes = 8;

// The deflate format cannot expand data by more than 1032 to 1 (a 258-byte match in 2 bits).
constexpr std::uint64_t kMaxInflateRatio = 1032;

// Ancillary chunks we never use: told to libpng as "unknown, discard", so it spends no time or
// memory on them (iCCP and zTXt would otherwise be inflated).
constexpr png_byte kIgnoredChunks[] =
    "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0"
    "sBIT\0sCAL\0sPLT\0sRGB\0sTER\0tEXt\0tIME\0zTXt";
// The number of names in kIgnoredChunks; libpng reads exactly this many from it.
constexpr int kIgnoredChunkCount = 18;

void OnPngError(png_structp png, png_const_charp /*message*/) {
    // Jumps back to the setjmp of whichever Guarded function is running, which then returns false.
    png_longjmp(png, 1);
}
void OnPngWarning(png_structp, png_const_charp) {}

struct ReadSource {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t offset = 0;
};

void ReadFromMemory(png_structp png, png_bytep dest, std::size_t length) {
    auto* source = static_cast<ReadSource*>(png_get_io_ptr(png));
    // Written as size - offset so the check cannot overflow; a read past the end raises a libpng
    // error, which reaches the Guarded caller as a failed read.
    if (length > source->size - source->offset) {
        png_error(png, "truncated");
    }
    std::memcpy(dest, source->data + source->offset, length);
    source->offset += length;
}

struct WriteSink {
    std::vector<std::uint8_t>* out = nullptr;
};

void WriteToVector(png_structp png, png_bytep data, std::size_t length) {
    auto* sink = static_cast<WriteSink*>(png_get_io_ptr(png));
    bool stored = true;
    try {
        sink->out->insert(sink->out->end(), data, data + length);
    } catch (const std::bad_alloc&) {
        stored = false;
    }
    // png_error is called only after the catch block has ended, because a longjmp out of a handler
    // would skip destroying the exception object.
    if (!stored) {
        png_error(png, "out of memory");
    }
}

void FlushNothing(png_structp) {}

class ReadStruct {
public:
    ReadStruct() {
        png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
        if (png_ != nullptr) {
            info_ = png_create_info_struct(png_);
        }
    }
    ~ReadStruct() {
        if (png_ != nullptr) {
            // info_ is passed only when it was created, since png_create_info_struct can fail
            // after the read struct itself succeeded.
            png_destroy_read_struct(&png_, info_ != nullptr ? &info_ : nullptr, nullptr);
        }
    }
    ReadStruct(const ReadStruct&) = delete;
    ReadStruct& operator=(const ReadStruct&) = delete;

    bool Valid() const noexcept { return png_ != nullptr && info_ != nullptr; }
    png_structp Png() const noexcept { return png_; }
    png_infop Info() const noexcept { return info_; }

private:
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

class WriteStruct {
public:
    WriteStruct() {
        png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
        if (png_ != nullptr) {
            info_ = png_create_info_struct(png_);
        }
    }
    ~WriteStruct() {
        if (png_ != nullptr) {
            png_destroy_write_struct(&png_, info_ != nullptr ? &info_ : nullptr);
        }
    }
    WriteStruct(const WriteStruct&) = delete;
    WriteStruct& operator=(const WriteStruct&) = delete;

    bool Valid() const noexcept { return png_ != nullptr && info_ != nullptr; }
    png_structp Png() const noexcept { return png_; }
    png_infop Info() const noexcept { return info_; }

private:
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

struct Header {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colorType = 0;
    int interlace = 0;
};

// Called right after setjmp: sets up the reader and reads everything up to the first IDAT.
void StartReading(png_structp png, png_infop info, ReadSource* source, Header* header) {
    png_set_read_fn(png, source, ReadFromMemory);
    // kMaxPngSide bounds both sides, so a header declaring a larger image fails inside
    // png_read_info.
    png_set_user_limits(png, kMaxPngSide, kMaxPngSide);
    // The first call sets the handling for chunks libpng does not recognise; the second applies it
    // to the listed chunks libpng would otherwise process.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kIgnoredChunks, kIgnoredChunkCount);
    png_read_info(png, info);
    png_get_IHDR(png, info, &header->width, &header->height, &header->bitDepth, &header->colorType,
                 &header->interlace, nullptr, nullptr);
}

bool ReadHeaderGuarded(png_structp png, png_infop info, ReadSource* source, Header* header) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    StartReading(png, info, source, header);
    return true;
}

// Reads the whole image as 8-bit RGBA (straight alpha) into rows, which point at height rows of
// width * 4 bytes.
bool ReadImageGuarded(png_structp png, png_infop info, ReadSource* source, const Header* expected,
                      png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    Header header;
    // Decode runs a fresh reader over the copied bytes, so the header is read again and must match
    // the size the bitmap was allocated for.
    StartReading(png, info, source, &header);
    if (header.width != expected->width || header.height != expected->height) {
        return false;
    }
    bool hasTrns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    // Palette and low-depth grey become 8-bit, tRNS becomes an alpha channel, 16-bit samples are
    // scaled down, grey is copied to RGB, and an opaque alpha byte is added when there is no alpha
    // of any kind, so every format ends at 4 bytes per pixel.
    if (header.colorType == PNG_COLOR_TYPE_PALETTE) {
        png_set_palette_to_rgb(png);
    }
    if (header.colorType == PNG_COLOR_TYPE_GRAY && header.bitDepth < 8) {
        png_set_expand_gray_1_2_4_to_8(png);
    }
    if (hasTrns) {
        png_set_tRNS_to_alpha(png);
    }
    if (header.bitDepth == 16) {
        png_set_scale_16(png);
    }
    if ((header.colorType & PNG_COLOR_MASK_COLOR) == 0) {
        png_set_gray_to_rgb(png);
    }
    if ((header.colorType & PNG_COLOR_MASK_ALPHA) == 0 && !hasTrns) {
        png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    }
    // Lets png_read_image fill the rows from every pass of an interlaced file.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // Each row holds exactly width * 4 bytes, so a format that still expands to any other row size
    // is refused before png_read_image writes.
    if (png_get_rowbytes(png, info) != static_cast<std::size_t>(header.width) * 4) {
        return false;
    }
    png_read_image(png, rows);
    return true;
}

bool WriteImageGuarded(png_structp png, png_infop info, WriteSink* sink, int width, int height,
                       png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_write_fn(png, sink, WriteToVector, FlushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, info);
    return true;
}

int ChannelCount(int colorType) {
    switch (colorType) {
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            return 2;
        case PNG_COLOR_TYPE_RGB:
            return 3;
        case PNG_COLOR_TYPE_RGB_ALPHA:
            return 4;
        // Used only for the size bound in Decode, where a palette index counts as one channel.
        default:  // grey, palette
            return 1;
    }
}

// c * a / 255 rounded to nearest (exact: 255 is odd, so there are no ties).
inline std::uint8_t Premultiply(std::uint32_t c, std::uint32_t a) {
    // For example, c = 255 and a = 128 give (32640 + 127) / 255 = 128.
    return static_cast<std::uint8_t>((c * a + 127) / 255);
}

// c * 255 / a rounded to nearest, clamped for malformed pixels whose colour exceeds their alpha.
inline std::uint8_t Unpremultiply(std::uint32_t c, std::uint32_t a) {
    // For example, c = 64 and a = 128 give 128, while c = 200 and a = 100 give 510, clamped to
    // 255; callers never pass a = 0.
    return static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (c * 255 + a / 2) / a));
}

}  // namespace

std::unique_ptr<PngCodec> PngCodec::Open(std::span<const std::uint8_t> data) {
    // Fewer than 8 bytes or a wrong signature is refused before any libpng structure is made.
    if (data.size() < kSignatureBytes || png_sig_cmp(data.data(), 0, kSignatureBytes) != 0) {
        return nullptr;
    }
    ReadStruct reader;
    if (!reader.Valid()) {
        return nullptr;
    }
    ReadSource source{data.data(), data.size(), 0};
    Header header;
    if (!ReadHeaderGuarded(reader.Png(), reader.Info(), &source, &header)) {
        return nullptr;
    }
    std::unique_ptr<PngCodec> codec(new PngCodec());
    // The bytes are copied so that Decode can read them again after the caller's buffer is gone.
    codec->data_.assign(data.begin(), data.end());
    codec->width_ = static_cast<int>(header.width);
    codec->height_ = static_cast<int>(header.height);
    codec->bitDepth_ = header.bitDepth;
    codec->colorType_ = header.colorType;
    return codec;
}

bool PngCodec::Decode(Bitmap* out) {
    if (out == nullptr) {
        return false;
    }
    // A file too short to inflate to the declared pixels is truncated or a bomb: refuse it before
    // allocating. The bound ignores filter bytes, so it never refuses a sound file.
    std::uint64_t rawBits = static_cast<std::uint64_t>(width_) * static_cast<std::uint64_t>(height_) *
                            static_cast<std::uint64_t>(ChannelCount(colorType_) * bitDepth_);
    // For 1000 by 1000 RGBA at 8 bits, rawBits is 32,000,000, or 4,000,000 bytes, so the file
    // needs at least 3,876 bytes (1032 * 3876 = 4,000,032).
    if ((rawBits + 7) / 8 > kMaxInflateRatio * data_.size()) {
        return false;
    }

    Bitmap pixels;
    std::vector<png_bytep> rows;
    try {
        pixels = Bitmap(width_, height_);
        // Allocation failures are caught here, before libpng runs, so the Guarded call never has
        // anything to free.
        rows.resize(static_cast<std::size_t>(height_));
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (int y = 0; y < height_; ++y) {
        // Each row pointer sits pixels.RowBytes() after the last, so libpng writes straight into
        // the bitmap.
        rows[static_cast<std::size_t>(y)] = pixels.Pixels() + static_cast<std::size_t>(y) * pixels.RowBytes();
    }

    ReadStruct reader;
    if (!reader.Valid()) {
        return false;
    }
    ReadSource source{data_.data(), data_.size(), 0};
    Header expected;
    expected.width = static_cast<png_uint_32>(width_);
    expected.height = static_cast<png_uint_32>(height_);
    if (!ReadImageGuarded(reader.Png(), reader.Info(), &source, &expected, rows.data())) {
        return false;
    }

    // Only a file with an alpha channel or tRNS can hold alpha below 255; any other file is left
    // as decoded.
    bool mayHaveAlpha = (colorType_ & PNG_COLOR_MASK_ALPHA) != 0 ||
                        png_get_valid(reader.Png(), reader.Info(), PNG_INFO_tRNS) != 0;
    if (mayHaveAlpha) {
        std::uint8_t* p = pixels.Pixels();
        std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
        for (std::size_t i = 0; i < count; ++i, p += 4) {
            std::uint32_t a = p[3];
            // Opaque pixels are skipped because Premultiply would leave them unchanged: (c * 255 +
            // 127) / 255 = c.
            if (a != 255) {
                p[0] = Premultiply(p[0], a);
                p[1] = Premultiply(p[1], a);
                p[2] = Premultiply(p[2], a);
            }
        }
    }
    *out = std::move(pixels);
    return true;
}

bool EncodePng(const PixmapView& premultipliedPixels, std::vector<std::uint8_t>* out) {
    const PixmapView& src = premultipliedPixels;
    if (out == nullptr || src.pixels == nullptr || src.width <= 0 || src.height <= 0 ||
        src.width > kMaxPngSide || src.height > kMaxPngSide ||
        src.rowBytes < static_cast<std::size_t>(src.width) * 4) {
        return false;
    }
    std::size_t straightRowBytes = static_cast<std::size_t>(src.width) * 4;
    std::vector<std::uint8_t> straight;
    std::vector<png_bytep> rows;
    std::vector<std::uint8_t> encoded;
    try {
        straight.resize(straightRowBytes * static_cast<std::size_t>(src.height));
        rows.resize(static_cast<std::size_t>(src.height));
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (int y = 0; y < src.height; ++y) {
        const std::uint8_t* in = src.pixels + static_cast<std::size_t>(y) * src.rowBytes;
        std::uint8_t* row = straight.data() + static_cast<std::size_t>(y) * straightRowBytes;
        rows[static_cast<std::size_t>(y)] = row;
        for (int x = 0; x < src.width; ++x, in += 4, row += 4) {
            std::uint32_t a = in[3];
            // A fully transparent pixel becomes all zero, which also keeps a = 0 out of
            // Unpremultiply.
            if (a == 255) {
                std::memcpy(row, in, 4);
            } else if (a == 0) {
                std::memset(row, 0, 4);
            } else {
                row[0] = Unpremultiply(in[0], a);
                row[1] = Unpremultiply(in[1], a);
                row[2] = Unpremultiply(in[2], a);
                row[3] = static_cast<std::uint8_t>(a);
            }
        }
    }

    WriteStruct writer;
    if (!writer.Valid()) {
        return false;
    }
    WriteSink sink{&encoded};
    if (!WriteImageGuarded(writer.Png(), writer.Info(), &sink, src.width, src.height, rows.data())) {
        return false;
    }
    // The encoded bytes reach out only on success; on any failure out is left as it was.
    out->swap(encoded);
    return true;
}

}  // namespace Velvane::Gfx
