#pragma once

#include <cstdint>

// Colours at the canvas's interface are 32-bit unpremultiplied 0xAARRGGBB values (alpha in the top
// byte, blue in the lowest). Pixels in memory are premultiplied RGBA8 (see Bitmap.h); the float
// form below is what the pixel pipeline works in.
namespace Velvane::Gfx {

using Color = std::uint32_t;

constexpr Color ColorSetARGB(unsigned a, unsigned r, unsigned g, unsigned b) noexcept {
    return ((a & 0xFFu) << 24) | ((r & 0xFFu) << 16) | ((g & 0xFFu) << 8) | (b & 0xFFu);
}
constexpr unsigned ColorGetA(Color c) noexcept {
    return (c >> 24) & 0xFFu;
}
constexpr unsigned ColorGetR(Color c) noexcept {
    return (c >> 16) & 0xFFu;
}
constexpr unsigned ColorGetG(Color c) noexcept {
    return (c >> 8) & 0xFFu;
}
constexpr unsigned ColorGetB(Color c) noexcept {
    return c & 0xFFu;
}

constexpr Color kColorTransparent = 0x00000000u;
constexpr Color kColorBlack = 0xFF000000u;
constexpr Color kColorWhite = 0xFFFFFFFFu;

// A colour with float channels in 0..1.
struct Color4f {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    friend bool operator==(const Color4f&, const Color4f&) = default;
};

// Channels scaled to 0..1, not premultiplied.
inline Color4f UnpremultipliedColor4f(Color c) noexcept {
    constexpr float k = 1.0f / 255.0f;
    return {static_cast<float>(ColorGetR(c)) * k, static_cast<float>(ColorGetG(c)) * k,
            static_cast<float>(ColorGetB(c)) * k, static_cast<float>(ColorGetA(c)) * k};
}

// Channels scaled to 0..1 and multiplied by alpha: the form every pipeline stage consumes.
inline Color4f PremultipliedColor4f(Color c) noexcept {
    Color4f u = UnpremultipliedColor4f(c);
    return {u.r * u.a, u.g * u.a, u.b * u.a, u.a};
}

// The premultiplied RGBA8 pixel (red in the lowest byte of the little-endian word) of an
// unpremultiplied colour, rounded to nearest.
std::uint32_t PremultipliedPixel(Color c) noexcept;

}  // namespace Velvane::Gfx
