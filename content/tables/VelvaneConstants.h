#pragma once

#include <cstdint>

#include "engine/graphics/Color.h"

namespace Velvane::Content {

namespace detail {

// An opaque colour from 0xRRGGBB, usable in constant expressions.
constexpr Pelmora2D::Graphics::Color Rgb(std::uint32_t rgb) noexcept {
    return {static_cast<int>((rgb >> 16) & 0xFFu), static_cast<int>((rgb >> 8) & 0xFFu),
            static_cast<int>(rgb & 0xFFu)};
}

}  // namespace detail

// Values the whole game shares: the number of chapters, the colours of the chapter looks and the
// number of levels.
class VelvaneConstants {
public:
    using Color = Pelmora2D::Graphics::Color;

    VelvaneConstants() = delete;

    static constexpr int ChaptersCount = 7;

    // The hero's tail in the white look.
    static constexpr Color WhiteTailColor = detail::Rgb(0x8C8C8C);
    // Light and dark strokes of the white look (ground borders, tentacle strips, trampolines).
    static constexpr Color WhiteLightColor = detail::Rgb(0xCCCCCC);
    static constexpr Color WhiteDarkColor = detail::Rgb(0xA0A0A0);
    // Labels and panels of the normal look.
    static constexpr Color InterfaceGreyColor = Color(150, 150, 150);
    // The black look (chapter index 1).
    static constexpr Color DarkBlueColor = detail::Rgb(0x1A4663);
    // The look of chapter index 5.
    static constexpr Color VioletColor = Color(128, 108, 141);
    // The look of chapter index 6.
    static constexpr Color GreenColor = detail::Rgb(0xBAFB17);
    // Green tentacle strips, from start to end.
    static constexpr Color GreenSnotStartColor = detail::Rgb(0xC3FF13);
    static constexpr Color GreenSnotEndColor = detail::Rgb(0xC3FF13);
    static constexpr Color FlowerGreenColor = detail::Rgb(0x679E00);
    // Chapter names.
    static constexpr Color DarkGreyColor = Color(70, 70, 70);

    // The fake hero's tail in chapter index 6: GreenColor times 0.7 on every channel, alpha too.
    static Color GreenTailColor() noexcept;

    // The levels of the seven chapters (130); the final level is not counted.
    static int LevelsCount();
};

}  // namespace Velvane::Content
