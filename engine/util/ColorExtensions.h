#pragma once

#include <cstdint>
#include <string_view>

#include "engine/graphics/Color.h"
#include "engine/graphics/ColorDiff.h"

// Colours from text and integers, and the per-channel arithmetic of gradients and world colours.
// Channel values computed in floating point are single precision, truncated toward zero.
namespace Pelmora2D::Util::Extensions::ColorExtensions {

// "#RRGGBB", "RRGGBB", "#AARRGGBB" or "AARRGGBB" (hexadecimal, invariant, white space around
// allowed). Text that is not hexadecimal is a FormatException, a value beyond 32 bits an
// OverflowException, any other number of digits an InvalidOperationException.
Graphics::Color ToColor(std::string_view text);

// 0xRRGGBB, opaque; bits 24-31 are ignored.
Graphics::Color ToRGBColor(std::uint32_t rgb) noexcept;

// 0xAARRGGBB.
Graphics::Color ToARGBColor(std::uint32_t argb) noexcept;

// Red, green and blue kept; the alpha byte becomes the low 8 bits of trunc(alpha * 255), so
// callers pass 0..1 (1 -> 255, 0.5 -> 127).
Graphics::Color ChangeAlpha(Graphics::Color color, float alpha) noexcept;

// a - b per channel.
Graphics::ColorDiff Sub(Graphics::Color a, Graphics::Color b) noexcept;

// color + diff per channel, clamped to 0..255 (a scaled difference of any size saturates).
Graphics::Color Add(Graphics::Color color, Graphics::ColorDiff diff) noexcept;

// a * b / 255 per channel in single precision, truncated: white is the identity.
Graphics::Color Mult(Graphics::Color a, Graphics::Color b) noexcept;

}  // namespace Pelmora2D::Util::Extensions::ColorExtensions
