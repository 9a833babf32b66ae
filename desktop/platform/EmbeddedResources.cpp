#include "desktop/platform/EmbeddedResources.h"

#include <cmath>
#include <vector>

namespace Velvane::Desktop::Platform {

namespace {

void PutLE(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// The window icon: the round hero (a dark green ball with a light rim and one eye) on the game's
// night blue, 32 x 32 pixels, as an uncompressed 24-bit BMP. Made from code so the program needs
// no file beside it and the bytes are the same on every build.
std::vector<std::uint8_t> MakeIcon() {
    constexpr int kSide = 32;
    constexpr int kRowBytes = kSide * 3;  // a multiple of 4: no row padding
    constexpr std::uint32_t kPixelBytes = kRowBytes * kSide;
    constexpr std::uint32_t kHeaderBytes = 14 + 40;
    std::vector<std::uint8_t> bmp;
    bmp.reserve(kHeaderBytes + kPixelBytes);
    bmp.push_back('B');
    bmp.push_back('M');
    PutLE(bmp, kHeaderBytes + kPixelBytes, 4);
    PutLE(bmp, 0, 4);
    PutLE(bmp, kHeaderBytes, 4);
    PutLE(bmp, 40, 4);  // BITMAPINFOHEADER
    PutLE(bmp, kSide, 4);
    PutLE(bmp, kSide, 4);  // positive: rows bottom-up
    PutLE(bmp, 1, 2);
    PutLE(bmp, 24, 2);
    PutLE(bmp, 0, 4);  // no compression
    PutLE(bmp, kPixelBytes, 4);
    PutLE(bmp, 2835, 4);  // 72 dpi
    PutLE(bmp, 2835, 4);
    PutLE(bmp, 0, 4);
    PutLE(bmp, 0, 4);
    for (int row = kSide - 1; row >= 0; --row) {
        for (int x = 0; x < kSide; ++x) {
            float dx = static_cast<float>(x) + 0.5f - 16.0f;
            float dy = static_cast<float>(row) + 0.5f - 17.0f;
            float r = std::sqrt(dx * dx + dy * dy);
            float ex = static_cast<float>(x) + 0.5f - 20.0f;
            float ey = static_cast<float>(row) + 0.5f - 13.0f;
            bool eye = ex * ex + ey * ey < 9.0f;
            std::uint8_t red = 20, green = 24, blue = 60;  // night blue
            if (eye) {
                red = green = blue = 250;
            } else if (r < 11.0f) {
                red = 40, green = 140, blue = 70;
            } else if (r < 13.0f) {
                red = 150, green = 230, blue = 160;
            }
            bmp.push_back(blue);
            bmp.push_back(green);
            bmp.push_back(red);
        }
    }
    return bmp;
}

}  // namespace

std::optional<std::span<const std::uint8_t>> EmbeddedResources::Find(std::string_view name) {
    if (name == "Icon.bmp") {
        static const std::vector<std::uint8_t> icon = MakeIcon();
        return std::span<const std::uint8_t>(icon);
    }
    return std::nullopt;
}

}  // namespace Velvane::Desktop::Platform
