/*
 * Implements the helpers the renderer tests share. Packed RGBA8 pixel vectors are wrapped as
 * pixmap views, so they can be copied into canvas images, turned into textures or encoded as PNG.
 * Vertex and quad builders, together with the engine's screen matrix, let tests place geometry in
 * pixel units. Pixel comparison works channel by channel on the packed 32-bit value.
 */
#include "tests/engine/rendering/skia/RendererTesting.h"

#include <gtest/gtest.h>

#include "canvas/Bitmap.h"
#include "canvas/Image.h"
#include "canvas/codec/Png.h"
#include "engine/visual/MatrixCache.h"

namespace Velvane::Testing {

using namespace Pelmora2D;

namespace {

// Wraps the vector's storage in place, with a row stride of width * 4 bytes because each pixel is
// one 32-bit word. A size mismatch is recorded as a test failure, but the view is still built and
// returned.
Gfx::PixmapView ViewOf(int width, int height, const std::vector<std::uint32_t>& pixels) {
    EXPECT_EQ(pixels.size(), static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    return {reinterpret_cast<std::uint8_t*>(const_cast<std::uint32_t*>(pixels.data())), width, height,
            static_cast<std::size_t>(width) * 4};
}

}  // namespace

// Channels are printed from the lowest byte up, so Rgba(200, 100, 50, 255) prints as "(200, 100,
// 50, 255)". The top byte needs no mask after the shift by 24.
std::string PixelText(std::uint32_t pixel) {
    return "(" + std::to_string(pixel & 0xFF) + ", " + std::to_string((pixel >> 8) & 0xFF) + ", " +
           std::to_string((pixel >> 16) & 0xFF) + ", " + std::to_string(pixel >> 24) + ")";
}

::testing::AssertionResult PixelNear(std::uint32_t actual, std::uint32_t expected, int tolerance) {
    // Walks the four bytes from the lowest and fails at the first channel that differs by more
    // than tolerance in either direction. For example, 130 against 128 passes at tolerance 2 but
    // fails at 1.
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = static_cast<int>((actual >> shift) & 0xFF);
        const int e = static_cast<int>((expected >> shift) & 0xFF);
        if (a - e > tolerance || e - a > tolerance) {
            return ::testing::AssertionFailure() << "pixel " << PixelText(actual) << ", expected "
                                                 << PixelText(expected) << " within " << tolerance;
        }
    }
    return ::testing::AssertionSuccess();
}

std::shared_ptr<Rendering::Skia::SkiaTexture> MakeTexture(int width, int height,
                                                          const std::vector<std::uint32_t>& pixels) {
    auto image = Gfx::Image::MakeRasterCopy(ViewOf(width, height, pixels));
    // A null image only records a failure; it is still handed to the texture constructor.
    EXPECT_NE(image, nullptr);
    return std::make_shared<Rendering::Skia::SkiaTexture>(std::move(image));
}

std::shared_ptr<Rendering::Skia::SkiaTexture> MakeSolidTexture(int width, int height, std::uint32_t pixel) {
    // The sizes are multiplied as size_t, so the pixel count does not overflow int before the
    // vector is filled with width * height copies of one pixel.
    return MakeTexture(width, height,
                       std::vector<std::uint32_t>(
                           static_cast<std::size_t>(width) * static_cast<std::size_t>(height), pixel));
}

std::string PngBytes(int width, int height, const std::vector<std::uint32_t>& pixels) {
    std::vector<std::uint8_t> bytes;
    // The encoder's result is checked through gtest, and whatever bytes it wrote are copied byte
    // for byte into the returned string.
    EXPECT_TRUE(Gfx::EncodePng(ViewOf(width, height, pixels), &bytes));
    return std::string(bytes.begin(), bytes.end());
}

Matrix4x4 ScreenMatrix(int width, int height) {
    return Visual::MatrixCache::CreateScreenMatrix(static_cast<float>(width), static_cast<float>(height));
}

Graphics::Vertex MakeVertex(float x, float y, Graphics::Color color, float u, float v) {
    // z is fixed at 0, so every vertex lies in the plane that the 2D screen matrix maps.
    return Graphics::Vertex({x, y, 0}, color, {u, v});
}

std::array<Graphics::Vertex, 4> MakeQuad(float left, float top, float right, float bottom,
                                         Graphics::Color color) {
    // With kQuadIndices {0, 1, 2, 1, 3, 2}, these corners form the triangles top-left, top-right,
    // bottom-left and top-right, bottom-right, bottom-left, which together cover the rectangle.
    return {MakeVertex(left, top, color, 0, 0), MakeVertex(right, top, color, 1, 0),
            MakeVertex(left, bottom, color, 0, 1), MakeVertex(right, bottom, color, 1, 1)};
}

}  // namespace Velvane::Testing
