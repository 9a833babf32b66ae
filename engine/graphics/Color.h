#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

// A straight (not premultiplied) 8-bit-per-channel colour packed into 32 bits: red in bits 0-7,
// green 8-15, blue 16-23, alpha 24-31 (255 opaque). How the renderer treats the alpha depends on
// the blend mode of the draw.
namespace Pelmora2D::Graphics {

class Color {
public:
    constexpr Color() = default;
    // Each channel is clamped to 0..255; alpha is 255.
    constexpr Color(int r, int g, int b) noexcept : Color(r, g, b, 255) {}
    // Each channel is clamped to 0..255.
    constexpr Color(int r, int g, int b, int a) noexcept
        : packed_(Pack(Clamp(r), Clamp(g), Clamp(b), Clamp(a))) {}

    static constexpr Color FromPacked(std::uint32_t packed) noexcept {
        Color c;
        c.packed_ = packed;
        return c;
    }

    static constexpr Color White() noexcept { return FromPacked(0xFFFFFFFFu); }
    static constexpr Color Black() noexcept { return FromPacked(0xFF000000u); }
    static constexpr Color Transparent() noexcept { return FromPacked(0u); }

    constexpr std::uint32_t PackedValue() const noexcept { return packed_; }
    constexpr void SetPackedValue(std::uint32_t packed) noexcept { packed_ = packed; }

    constexpr std::uint8_t R() const noexcept { return Byte(0); }
    constexpr std::uint8_t G() const noexcept { return Byte(8); }
    constexpr std::uint8_t B() const noexcept { return Byte(16); }
    constexpr std::uint8_t A() const noexcept { return Byte(24); }
    constexpr void SetR(std::uint8_t value) noexcept { SetByte(0, value); }
    constexpr void SetG(std::uint8_t value) noexcept { SetByte(8, value); }
    constexpr void SetB(std::uint8_t value) noexcept { SetByte(16, value); }
    constexpr void SetA(std::uint8_t value) noexcept { SetByte(24, value); }

    // Per channel from + (to - from) * amount in single precision, amount clamped to [0, 1], each
    // channel truncated toward zero (halfway between 0 and 255 is 127).
    static Color Lerp(Color from, Color to, float amount) noexcept;

    friend constexpr bool operator==(Color a, Color b) noexcept { return a.packed_ == b.packed_; }

private:
    static constexpr std::uint32_t Clamp(int v) noexcept {
        return v < 0 ? 0u : v > 255 ? 255u : static_cast<std::uint32_t>(v);
    }
    static constexpr std::uint32_t Pack(std::uint32_t r, std::uint32_t g, std::uint32_t b,
                                        std::uint32_t a) noexcept {
        return r | (g << 8) | (b << 16) | (a << 24);
    }
    constexpr std::uint8_t Byte(int shift) const noexcept {
        return static_cast<std::uint8_t>((packed_ >> shift) & 0xFFu);
    }
    constexpr void SetByte(int shift, std::uint8_t value) noexcept {
        packed_ = (packed_ & ~(0xFFu << shift)) | (static_cast<std::uint32_t>(value) << shift);
    }

    std::uint32_t packed_ = 0;
};

// Each channel times the factor in single precision, truncated, clamped (a factor above 1
// saturates at 255, a negative one gives 0).
Color operator*(Color color, float factor) noexcept;

}  // namespace Pelmora2D::Graphics

template <>
struct std::hash<Pelmora2D::Graphics::Color> {
    std::size_t operator()(Pelmora2D::Graphics::Color c) const noexcept { return c.PackedValue(); }
};
