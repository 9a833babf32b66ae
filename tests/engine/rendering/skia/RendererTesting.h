#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/Color.h"
#include "engine/graphics/Vertex.h"
#include "engine/rendering/skia/SkiaTexture.h"
#include "engine/util/Matrix4x4.h"

// Small helpers shared by the renderer's tests. Pixels are premultiplied RGBA8 as they sit in
// memory (red in the lowest byte).
namespace Velvane::Testing {

constexpr std::uint32_t Rgba(unsigned r, unsigned g, unsigned b, unsigned a) {
    return r | (g << 8) | (b << 16) | (a << 24);
}

// "(r, g, b, a)" of a pixel.
std::string PixelText(std::uint32_t pixel);
// Succeeds when every channel is within tolerance of the expected one.
::testing::AssertionResult PixelNear(std::uint32_t actual, std::uint32_t expected, int tolerance = 0);

// A texture over a copy of the pixels, rows top to bottom.
std::shared_ptr<Pelmora2D::Rendering::Skia::SkiaTexture> MakeTexture(
    int width, int height, const std::vector<std::uint32_t>& pixels);
std::shared_ptr<Pelmora2D::Rendering::Skia::SkiaTexture> MakeSolidTexture(int width, int height,
                                                                          std::uint32_t pixel);

// The pixels as the bytes of a PNG file.
std::string PngBytes(int width, int height, const std::vector<std::uint32_t>& pixels);

// The screen matrix of the engine: design coordinates of a width x height screen (origin top-left,
// y down) onto the clip square. With a target of the same size, design units are pixels.
Pelmora2D::Matrix4x4 ScreenMatrix(int width, int height);

Pelmora2D::Graphics::Vertex MakeVertex(float x, float y, Pelmora2D::Graphics::Color color, float u = 0,
                                       float v = 0);

// An axis-aligned quad in the engine's corner order (top-left, top-right, bottom-left,
// bottom-right), texture coordinates 0..1 across it, drawn by the indices of QuadIndices.
std::array<Pelmora2D::Graphics::Vertex, 4> MakeQuad(float left, float top, float right, float bottom,
                                                    Pelmora2D::Graphics::Color color);
inline constexpr std::array<std::uint16_t, 6> kQuadIndices = {0, 1, 2, 1, 3, 2};

}  // namespace Velvane::Testing
