#pragma once

#include <cstdint>
#include <string>

namespace Velvane::Gfx {
class Canvas;
}

namespace Velvane::Desktop::Platform::Graphics {

class SdlGraphicsDevice;

// The validation frame every candidate device must draw and read back before it is trusted: a
// device whose driver loads but draws nothing is rejected here, not when the player sees a black
// window.
class DrawCheck {
public:
    static constexpr std::uint32_t ClearColor = 0xFF000000u;
    static constexpr std::uint32_t GradientStart = 0xFFFF0000u;  // opaque red at (0, 0)
    static constexpr std::uint32_t GradientEnd = 0xFF0000FFu;    // opaque blue at (width, height)

    DrawCheck() = delete;

    // Clears to opaque black and fills (0, 0)..(width, height) with a clamped linear gradient from
    // red at the top-left corner to blue at the bottom-right one. Null canvas: ArgumentNullException
    // "canvas".
    static void Draw(Gfx::Canvas* canvas, int width, int height);
    // Whether a read-back colour (0xAARRGGBB) shows the drawing: not transparent and not exactly the
    // black it was cleared to.
    static bool Drew(std::uint32_t color) noexcept;

    // The whole validation frame on a device: acquire (nothing to draw into: InvalidOperationException
    // "The window has nothing to draw into."), draw, flush, read back the centre pixel (width / 2,
    // height / 2) and test it ("The renderer accepted a shaded draw but read back #aarrggbb at x,y,
    // the color it was cleared to."), then clear to black, flush and present.
    static void Validate(SdlGraphicsDevice& device);

    // "#" and alpha, red, green, blue as two lower-case hexadecimal digits each.
    static std::string ColorText(std::uint32_t color);
};

}  // namespace Velvane::Desktop::Platform::Graphics
