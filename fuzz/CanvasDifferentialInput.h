#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

// The byte layout the canvas differential fuzzer reads its frames from, shared with the program
// that writes its seeds. Every byte string is a valid input: reading past the end gives zeros, and
// zeros read as "the previous frame again" and "end of frame".
//
// Header (5 bytes): width, height, frame flags, two band splits (see CanvasDifferentialFuzzer.cpp).
// Frame 0: calls up to End. Every later frame: one byte of how it follows the previous one, an
// optional part point and tweak, then new calls up to End.
namespace Velvane::Gfx::FuzzInput {

// A call's first byte, modulo kCallKinds.
enum class Call : std::uint8_t {
    End,    // ends the frame's new calls
    Clear,  // colour
    Save,
    Restore,
    SaveLayer,       // flag (bit 0: no bounds), rectangle
    Translate,       // offset, offset
    Scale,           // two factors
    Concat,          // angle, factor, offset, offset
    SetMatrix,       // flag (bit 0: reset), offset, offset
    ClipRect,        // rectangle
    ClipPath,        // point count, contour split, points
    DrawPaint,       // paint
    DrawRect,        // rectangle, paint
    Sprites,         // textured quads as the renderer's sprite batches send them
    Primitives,      // untextured triangles as the renderer's primitive drawers send them
    Triangles,       // any triangles: positions, texture coordinates, colours, indices, paint
    Text,            // text, position, size, paint
    MaskBegin,       // the renderer's alpha mask: save, path clip, a layer over the path's bounds
    MaskEnd,         // the mask's texture drawn with DstIn, then two restores
    Read,            // the pixels read (every configuration flushed and compared)
    SwitchKernels,   // the process-wide kernel table switched (where the processor has both)
    RestoreToCount,  // count
    kCount
};
constexpr int kCallKinds = static_cast<int>(Call::kCount);

// Frame byte (frames after the first).
constexpr std::uint8_t kPartsEarly = 3;        // (byte & 3) == 3: the next byte picks the part point
constexpr std::uint8_t kTweaksPart = 1u << 2;  // the call at the part point comes back changed
constexpr std::uint8_t kResumes = 1u << 5;     // after the new calls, the rest of the previous frame
constexpr std::uint8_t kUnread = 1u << 6;      // no read at the frame's end

// Header flags (third byte; the frame count is 2 + (byte & 3) % 3).
constexpr std::uint8_t kNewCanvasEachFrame = 1u << 2;
constexpr std::uint8_t kHostResetEachFrame = 1u << 3;
constexpr std::uint8_t kNoOpeningClear = 1u << 4;

// Coordinates: two bytes a, b: (a % 128 - 16) + (b % 64) / 64, or one of kSpecialCoordinates[a % 8]
// when b is 255.
inline const float kSpecialCoordinates[8] = {NAN, INFINITY, -INFINITY, 1e9f, -1e9f, 0.5f, 40000.5f, 1e-30f};

class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool Empty() const noexcept { return size_ == 0; }
    std::uint8_t Byte() noexcept {
        if (size_ == 0) {
            return 0;
        }
        --size_;
        return *data_++;
    }
    // -16 .. 111.98 in steps of 1/64, or a special value.
    float Coordinate() noexcept {
        const int a = Byte();
        const int b = Byte();
        if (b == 255) {
            return kSpecialCoordinates[a % 8];
        }
        return static_cast<float>(a % 128 - 16) + static_cast<float>(b % 64) / 64.0f;
    }
    // 0 .. 63.75 in quarter pixels.
    float Extent() noexcept {
        const int b = Byte();
        return static_cast<float>(b >> 2) + static_cast<float>(b & 3) * 0.25f;
    }
    // -32 .. 32 in steps of 1/1024.
    float Offset() noexcept {
        const int hi = Byte();
        const int lo = Byte();
        return static_cast<float>(hi * 256 + lo - 32768) / 1024.0f;
    }
    // -4 .. 3.97 in steps of 1/32 (0 included: a matrix that cannot be inverted).
    float Factor() noexcept { return static_cast<float>(Byte() - 128) / 32.0f; }
    // 0xAARRGGBB.
    std::uint32_t Color() noexcept {
        std::uint32_t c = 0;
        for (int i = 0; i < 4; ++i) {
            c = (c << 8) | Byte();
        }
        return c;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

// Writes what Reader reads, for the seeds.
class Writer {
public:
    std::vector<std::uint8_t> bytes;

    Writer& Byte(int b) {
        bytes.push_back(static_cast<std::uint8_t>(b));
        return *this;
    }
    Writer& Op(Call call) { return Byte(static_cast<int>(call)); }
    // v in -16 .. 111.98, rounded to 1/64.
    Writer& Coordinate(float v) {
        const int whole = static_cast<int>(std::floor(v));
        const int sixtyFourths = static_cast<int>(std::lround((v - static_cast<float>(whole)) * 64.0f));
        return Byte(whole + 16 + sixtyFourths / 64).Byte(sixtyFourths % 64);
    }
    Writer& Special(int index) { return Byte(index).Byte(255); }
    Writer& Extent(float v) {
        const int quarters = static_cast<int>(std::lround(v * 4.0f));
        return Byte(((quarters / 4) << 2) | (quarters % 4));
    }
    Writer& Offset(float v) {
        const int code = static_cast<int>(std::lround(v * 1024.0f)) + 32768;
        return Byte(code >> 8).Byte(code & 0xFF);
    }
    Writer& Factor(float v) { return Byte(static_cast<int>(std::lround(v * 32.0f)) + 128); }
    Writer& Color(std::uint32_t c) {
        return Byte(static_cast<int>(c >> 24)).Byte((c >> 16) & 0xFF).Byte((c >> 8) & 0xFF).Byte(c & 0xFF);
    }
};

}  // namespace Velvane::Gfx::FuzzInput
