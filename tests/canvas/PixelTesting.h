#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "canvas/Bitmap.h"
#include "canvas/Canvas.h"
#include "canvas/Color.h"
#include "canvas/Image.h"
#include "canvas/Matrix.h"
#include "canvas/Paint.h"
#include "canvas/Surface.h"

// Small helpers for the canvas's pixel tests: premultiplied RGBA8 pixels as they sit in memory.
namespace Velvane::Gfx::Testing {

constexpr std::uint32_t Px(unsigned r, unsigned g, unsigned b, unsigned a) {
    return r | (g << 8) | (b << 16) | (a << 24);
}

std::string PixelText(std::uint32_t pixel);

// Succeeds when every channel is within tolerance of the expected one.
::testing::AssertionResult PixelNear(std::uint32_t actual, std::uint32_t expected, int tolerance = 0);

// A surface of the size, every pixel set to fill.
std::unique_ptr<Surface> MakeSurface(int width, int height, std::uint32_t fill = 0);

inline std::uint32_t PixelAt(const Surface& surface, int x, int y) {
    return surface.PeekPixels().Row(y)[x];
}

// An image of the given premultiplied pixels, rows top to bottom.
std::shared_ptr<const Image> MakeImage(int width, int height, std::initializer_list<std::uint32_t> pixels);

// Indexed triangles with optional texture coordinates and colours, drawn by one DrawVertices.
struct Mesh {
    std::vector<Point> positions;
    std::vector<Point> texCoords;
    std::vector<Color> colors;
    std::vector<std::uint16_t> indices;
};
void DrawMesh(Canvas& canvas, const Mesh& mesh, const Paint& paint);

}  // namespace Velvane::Gfx::Testing
