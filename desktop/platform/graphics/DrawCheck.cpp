/*
 * Draws a known gradient frame on a device, reads one pixel back and rejects the device when that
 * pixel is transparent or still the clear colour. Afterwards it leaves the window black. Validate
 * runs its steps in a fixed order: acquire, draw, flush, read back, test, clear, flush, present.
 * The read-back always follows a Flush.
 */
#include "desktop/platform/graphics/DrawCheck.h"

#include <memory>

#include "canvas/Bitmap.h"
#include "canvas/Canvas.h"
#include "canvas/Paint.h"
#include "canvas/Rect.h"
#include "canvas/Shader.h"
#include "desktop/platform/graphics/SdlGraphicsDevice.h"
#include "engine/util/Exceptions.h"

namespace Velvane::Desktop::Platform::Graphics {

void DrawCheck::Draw(Gfx::Canvas* canvas, int width, int height) {
    if (canvas == nullptr) {
        throw Pelmora2D::ArgumentNullException("canvas");
    }
    canvas->Clear(ClearColor);
    auto w = static_cast<float>(width);
    auto h = static_cast<float>(height);
    Gfx::Paint paint;
    paint.SetShader(
        Gfx::Shaders::MakeLinearGradient({0, 0}, {w, h}, GradientStart, GradientEnd, Gfx::TileMode::Clamp));
    canvas->DrawRect(Gfx::Rect::MakeWH(w, h), paint);
}

bool DrawCheck::Drew(std::uint32_t color) noexcept {
    // Any value at or below 0x00FFFFFF has alpha 0 and fails the first test. Opaque black
    // 0xFF000000 passes the first test but fails the second. An opaque mix of red and blue from
    // the gradient passes both.
    return color > 0x00FFFFFFu && color != ClearColor;
}

std::string DrawCheck::ColorText(std::uint32_t color) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text = "#";
    // Eight nibbles, most significant first: 0xFF0000FF gives "#ff0000ff".
    for (int shift = 28; shift >= 0; shift -= 4) {
        text += kDigits[(color >> shift) & 0xFu];
    }
    return text;
}

void DrawCheck::Validate(SdlGraphicsDevice& device) {
    if (!device.AcquireFrame()) {
        throw Pelmora2D::InvalidOperationException("The window has nothing to draw into.");
    }
    int width = device.Width();
    int height = device.Height();
    Draw(&device.Canvas(), width, height);
    device.Flush();
    {
        // The bitmap goes on every path, the refusal's included.
        std::unique_ptr<Gfx::Bitmap> pixels = device.ReadPixels();
        // Integer halving picks the centre pixel: 800 by 600 reads (400, 300), and 1 by 1 reads
        // (0, 0).
        int x = width / 2;
        int y = height / 2;
        // Bytes R, G, B, A in memory; the colour is read as 0xAARRGGBB.
        std::uint32_t rgba = pixels->PixelAt(x, y);
        // Alpha and green stay in place while the low byte and the third byte swap: 0x80112233
        // becomes 0x80332211.
        std::uint32_t color = (rgba & 0xFF00FF00u) | ((rgba & 0xFFu) << 16) | ((rgba >> 16) & 0xFFu);
        if (!Drew(color)) {
            throw Pelmora2D::InvalidOperationException("The renderer accepted a shaded draw but read back " +
                                                       ColorText(color) + " at " + std::to_string(x) + "," +
                                                       std::to_string(y) + ", the color it was cleared to.");
        }
    }
    // The frame presented after a passing check is plain black, not the test gradient.
    device.Canvas().Clear(ClearColor);
    device.Flush();
    device.Present();
}

}  // namespace Velvane::Desktop::Platform::Graphics
