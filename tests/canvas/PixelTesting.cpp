/*
 * Implements the pixel-test helpers: a pixel printed as its four channels, a per-channel tolerance
 * check, surfaces filled with one value, images built from pixel lists, and meshes drawn by one
 * DrawVertices call. Red is read from the low byte and alpha from the high one, as Px packs them.
 */
#include "tests/canvas/PixelTesting.h"

#include <cstdio>
#include <cstdlib>

#include "canvas/Canvas.h"
#include "canvas/Paint.h"
#include "canvas/Vertices.h"

namespace Velvane::Gfx::Testing {

std::string PixelText(std::uint32_t p) {
    char text[48];
    // Alpha is the top byte, so it needs no mask after the shift.
    std::snprintf(text, sizeof text, "(r %u, g %u, b %u, a %u)", p & 0xFF, (p >> 8) & 0xFF, (p >> 16) & 0xFF,
                  p >> 24);
    return text;
}

::testing::AssertionResult PixelNear(std::uint32_t actual, std::uint32_t expected, int tolerance) {
    // Walks the four bytes from red to alpha; the first one off by more than the tolerance fails,
    // and the message shows both pixels whole.
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = static_cast<int>((actual >> shift) & 0xFF);
        const int e = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance) {
            return ::testing::AssertionFailure() << "pixel " << PixelText(actual) << ", expected "
                                                 << PixelText(expected) << " within " << tolerance;
        }
    }
    return ::testing::AssertionSuccess();
}

std::unique_ptr<Surface> MakeSurface(int width, int height, std::uint32_t fill) {
    auto surface = Surface::MakeRaster(width, height);
    PixmapView view = surface->PeekPixels();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            view.Row(y)[x] = fill;
        }
    }
    return surface;
}

std::shared_ptr<const Image> MakeImage(int width, int height, std::initializer_list<std::uint32_t> pixels) {
    Bitmap bitmap(width, height);
    auto* out = reinterpret_cast<std::uint32_t*>(bitmap.Pixels());
    int i = 0;
    // Fills pixels in list order from the start of the bitmap's memory.
    for (std::uint32_t p : pixels) {
        out[i++] = p;
    }
    return Image::MakeFromBitmap(std::move(bitmap));
}

void DrawMesh(Canvas& canvas, const Mesh& mesh, const Paint& paint) {
    // Empty texture coordinate, colour or index vectors go in as null with a count of zero, so the
    // vertices are made without them.
    auto vertices = Vertices::MakeCopy(
        VertexMode::Triangles, static_cast<int>(mesh.positions.size()), mesh.positions.data(),
        mesh.texCoords.empty() ? nullptr : mesh.texCoords.data(),
        mesh.colors.empty() ? nullptr : mesh.colors.data(), static_cast<int>(mesh.indices.size()),
        mesh.indices.empty() ? nullptr : mesh.indices.data());
    // ASSERT_NE in a void helper returns only from the helper; the calling test goes on.
    ASSERT_NE(vertices, nullptr);
    canvas.DrawVertices(*vertices, BlendMode::Modulate, paint);
}

}  // namespace Velvane::Gfx::Testing
