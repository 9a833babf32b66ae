// One frame of drawing through the engine's renderer into a 512 x 512 canvas: a background, a run of
// 500 plain sprites, a run of 200 additive ones, two untextured primitives at one opacity, an alpha
// mask over 100 sprites and a line of text. Reports the time per frame and the heap allocations per
// frame once the first frame has grown the caches (goal: 0).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "canvas/Image.h"
#include "canvas/Surface.h"
#include "engine/rendering/skia/SkiaRenderer.h"
#include "engine/rendering/skia/SkiaTexture.h"
#include "engine/visual/MatrixCache.h"
#include "tests/engine/rendering/skia/RendererSetup.h"

namespace {

using namespace Pelmora2D;
using Graphics::BlendMode;
using Graphics::Color;
using Graphics::DrawState;
using Graphics::Vertex;
using Rendering::Skia::SkiaRenderer;
using Rendering::Skia::SkiaTexture;
using Velvane::Testing::PrimitiveState;
using Velvane::Testing::SpriteState;
namespace Gfx = Velvane::Gfx;

// Side of the square canvas in pixels; AddQuads also wraps its quad centres modulo this value so
// every quad centre lands inside the canvas.
constexpr int kSize = 512;

std::shared_ptr<SkiaTexture> MakeTexture(int side) {
    std::vector<std::uint32_t> pixels;
    // A soft ramp: transparent on the left, opaque orange on the right (premultiplied).
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Alpha grows with the column. For side 64, column 0 gives 0 and column 63 gives
            // 63*255/64 = 251, so no texel is fully opaque.
            const auto a = static_cast<std::uint32_t>((x * 255) / side);
            // Every colour byte is scaled by the same alpha, which keeps each pixel premultiplied;
            // the byte left between the two colour bytes and alpha stays zero.
            pixels.push_back((a * 200 / 255) | ((a * 120 / 255) << 8) | (a << 24));
        }
    }
    // The rows are packed with no padding, so the stride is side * 4 bytes.
    Gfx::PixmapView view{reinterpret_cast<std::uint8_t*>(pixels.data()), side, side,
                         static_cast<std::size_t>(side) * 4};
    return std::make_shared<SkiaTexture>(Gfx::Image::MakeRasterCopy(view));
}

// count quads of 24 units, turned, spread over the frame.
void AddQuads(int count, int seed, std::vector<Vertex>& vertices, std::vector<std::uint16_t>& indices) {
    for (int i = 0; i < count; ++i) {
        // Centres come from a stride and a seed-based offset modulo kSize. For i = 14 and seed 1:
        // (518 + 11) % 512 = 17. Different seeds shift the pattern so the three runs do not
        // overlap exactly.
        const float x = static_cast<float>((i * 37 + seed * 11) % kSize);
        const float y = static_cast<float>((i * 53 + seed * 29) % kSize);
        const float angle = static_cast<float>(i) * 0.1f;
        // Scaling the rotation by 12 gives a half-side of 12, so each quad is 24 units wide at any
        // angle.
        const float c = std::cos(angle) * 12;
        const float s = std::sin(angle) * 12;
        // Indices are 16-bit and offset from this quad's first vertex. The largest run has 500
        // quads, which is 2000 vertices and fits easily.
        const auto base = static_cast<std::uint16_t>(vertices.size());
        const float corners[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
        for (const auto& k : corners) {
            // Alpha cycles through 128 to 255. Texture coordinates map the corner signs -1..1 onto
            // 0..1, so each quad shows the whole texture.
            vertices.push_back(Vertex({x + k[0] * c - k[1] * s, y + k[0] * s + k[1] * c, 0},
                                      Color(255, 255, 255, 128 + i % 128), {(k[0] + 1) / 2, (k[1] + 1) / 2}));
        }
        // Two triangles, (0,1,2) and (1,3,2), share the diagonal between corners 1 and 2.
        for (int j : {0, 1, 2, 1, 3, 2}) {
            indices.push_back(static_cast<std::uint16_t>(base + j));
        }
    }
}

// Holds every input built once in the constructor, so Draw only issues renderer calls on prebuilt
// arrays.
struct Frame {
    SkiaRenderer renderer;
    std::unique_ptr<Gfx::Surface> surface = Gfx::Surface::MakeRaster(kSize, kSize);
    std::shared_ptr<SkiaTexture> texture = MakeTexture(64);
    std::shared_ptr<SkiaTexture> mask = MakeTexture(32);
    std::shared_ptr<Graphics::IFontFace> face;
    Matrix4x4 screen = Visual::MatrixCache::CreateScreenMatrix(kSize, kSize);
    std::vector<Vertex> plain, additive, masked, background, fan;
    std::vector<std::uint16_t> plainIndices, additiveIndices, maskedIndices, fanIndices;
    // Index list for any single four-vertex quad; here it is used for the background.
    static constexpr std::uint16_t kQuad[6] = {0, 1, 2, 1, 3, 2};

    Frame() {
        AddQuads(500, 1, plain, plainIndices);
        AddQuads(200, 2, additive, additiveIndices);
        AddQuads(100, 3, masked, maskedIndices);
        const float side = kSize;
        background = {Vertex({0, 0, 0}, Color::White(), {0, 0}), Vertex({side, 0, 0}, Color::White(), {1, 0}),
                      Vertex({0, side, 0}, Color::White(), {0, 1}),
                      Vertex({side, side, 0}, Color::White(), {1, 1})};
        // The fan has 32 rim points 0.2 radians apart and radius 200, centred on the canvas, which
        // spans about 6.2 radians.
        for (int i = 0; i < 32; ++i) {
            const float a = static_cast<float>(i) * 0.2f;
            fan.push_back(
                Vertex({256 + std::cos(a) * 200, 256 + std::sin(a) * 200, 0}, Color(40, 200, 90, 200), {}));
            // Each triangle is (0, i-1, i). Rim points 2 to 31 give 30 triangles, which is 90
            // indices.
            if (i >= 2) {
                for (int j : {0, i - 1, i}) {
                    fanIndices.push_back(static_cast<std::uint16_t>(j));
                }
            }
        }
        std::ifstream file(Velvane::Testing::kDejaVuSansPath, std::ios::binary);
        face = renderer.CreateFontFace(&file);
    }

    void Draw() {
        // Clearing first stops additive sprites from piling up on the previous frame's pixels.
        surface->GetCanvas()->Clear(0);
        renderer.SetTarget(surface->GetCanvas(), kSize, kSize);
        const DrawState sprite = SpriteState(texture.get());
        const DrawState glow = SpriteState(texture.get(), BlendMode::Additive);
        const DrawState primitive = PrimitiveState(0.6f);
        renderer.DrawTriangles(background.data(), 4, kQuad, 6, screen, sprite);
        renderer.DrawTriangles(plain.data(), static_cast<int>(plain.size()), plainIndices.data(),
                               static_cast<int>(plainIndices.size()), screen, sprite);
        renderer.DrawTriangles(additive.data(), static_cast<int>(additive.size()), additiveIndices.data(),
                               static_cast<int>(additiveIndices.size()), screen, glow);
        renderer.DrawTriangles(fan.data(), static_cast<int>(fan.size()), fanIndices.data(),
                               static_cast<int>(fanIndices.size()), screen, primitive);
        // The first 42 indices cover triangles i = 2 to 15, whose largest index is 15, so they
        // stay within the 16 vertices passed.
        renderer.DrawTriangles(fan.data(), 16, fanIndices.data(), 42, screen, primitive);
        // The mask applies to the draws between here and EndAlphaMask, which here is only the
        // masked run.
        renderer.BeginAlphaMask(std::span<const Vertex>(background.data(), 4), mask.get(), screen);
        renderer.DrawTriangles(masked.data(), static_cast<int>(masked.size()), maskedIndices.data(),
                               static_cast<int>(maskedIndices.size()), screen, sprite);
        renderer.EndAlphaMask();
        renderer.DrawText(face.get(), "Velvane 12,500", 18, Matrix4x4::CreateTranslation(20, 40, 0) * screen,
                          Color(255, 255, 255, 255));
    }
};

void BM_RendererFrame(benchmark::State& state) {
    Frame frame;
    // This frame sits outside the counted span, so its one-time growth is not charged to the loop.
    frame.Draw();  // grows the caches, the canvas's scratch storage and its glyph cache
    const std::uint64_t before = Velvane::Bench::AllocationCount();
    std::int64_t frames = 0;
    for (auto _ : state) {
        frame.Draw();
        ++frames;
    }
    const std::uint64_t allocations = Velvane::Bench::AllocationCount() - before;
    // Allocations are averaged over the timed frames; the guard avoids dividing by zero when the
    // loop ran no iterations.
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames > 0 ? frames : 1));
}
BENCHMARK(BM_RendererFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
