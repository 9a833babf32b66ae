#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "canvas/Surface.h"
#include "engine/rendering/skia/SkiaFontFace.h"
#include "engine/rendering/skia/SkiaRenderer.h"
#include "engine/rendering/skia/SkiaTexture.h"
#include "tests/engine/rendering/skia/RendererSetup.h"
#include "tests/engine/rendering/skia/RendererTesting.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/TestSupport.h"

// Whole scenes drawn through the renderer into an offscreen canvas and compared with stored
// images, exactly: the canvas and its text rasteriser are deterministic (SSE2 and AVX2 kernels
// agree to the bit), and the text uses the DejaVu fonts of the pinned Debian package. The design
// screen is 96 x 64 units on a 192 x 128 pixel target, so every draw also goes through the pixel
// matrix's scaling. Failures leave the actual and difference images in "golden-failures" in the
// build folder; VELVANE_UPDATE_GOLDEN=1 rewrites the stored images.
namespace Pelmora2D::Rendering::Skia {
namespace {

namespace fs = std::filesystem;
namespace Gfx = Velvane::Gfx;
using Graphics::BlendMode;
using Graphics::Color;
using Graphics::DrawState;
using Graphics::SamplerMode;
using Graphics::Vertex;
using Velvane::Testing::kDejaVuSansPath;
using Velvane::Testing::kQuadIndices;
using Velvane::Testing::MakeQuad;
using Velvane::Testing::MakeTexture;
using Velvane::Testing::MakeVertex;
using Velvane::Testing::PrimitiveState;
using Velvane::Testing::Rgba;
using Velvane::Testing::SpriteState;
using Velvane::Testing::TargetRaster;

constexpr int kDesignWidth = 96;
constexpr int kDesignHeight = 64;
constexpr int kTargetWidth = 192;
constexpr int kTargetHeight = 128;

fs::path GoldenFolder() {
    return Velvane::Testing::SourcePath("tests/engine/rendering/golden");
}

std::uint32_t Premultiplied(unsigned r, unsigned g, unsigned b, unsigned a) {
    auto mul = [a](unsigned c) { return (c * a + 127) / 255; };
    return Rgba(mul(r), mul(g), mul(b), a);
}

// Textures made from formulas, so the scenes need no files of their own.
struct Textures {
    std::shared_ptr<SkiaTexture> gradient;  // 16 x 16, red across, green down, opaque
    std::shared_ptr<SkiaTexture> checker;   // 4 x 4, light and dark texels
    std::shared_ptr<SkiaTexture> dot;       // 16 x 16, a warm disc fading out to its edge
    std::shared_ptr<SkiaTexture> disc;      // 16 x 16, a hard-edged mask disc with a soft rim

    Textures() {
        std::vector<std::uint32_t> g, c, d, m;
        for (unsigned y = 0; y < 16; ++y) {
            for (unsigned x = 0; x < 16; ++x) {
                g.push_back(Rgba(x * 17, y * 17, 160, 255));
                const float r = std::hypot(static_cast<float>(x) - 7.5f, static_cast<float>(y) - 7.5f);
                const auto fade = static_cast<unsigned>(std::clamp(255.0f * (1.0f - r / 8.0f), 0.0f, 255.0f));
                d.push_back(Premultiplied(255, 200, 60, fade));
                const auto rim = static_cast<unsigned>(std::clamp(255.0f * (7.5f - r), 0.0f, 255.0f));
                m.push_back(Rgba(0, 0, 0, rim));
            }
        }
        for (unsigned i = 0; i < 16; ++i) {
            c.push_back(((i % 4) + (i / 4)) % 2 == 0 ? Rgba(240, 240, 230, 255) : Rgba(40, 40, 70, 255));
        }
        gradient = MakeTexture(16, 16, g);
        checker = MakeTexture(4, 4, c);
        dot = MakeTexture(16, 16, d);
        disc = MakeTexture(16, 16, m);
    }
};

class Scene {
public:
    Scene() : surface_(TargetRaster(renderer_, kTargetWidth, kTargetHeight)) {}

    SkiaRenderer& Renderer() { return renderer_; }
    Gfx::PixmapView Pixels() const { return surface_->PeekPixels(); }
    Matrix4x4 Screen() const { return Velvane::Testing::ScreenMatrix(kDesignWidth, kDesignHeight); }

    // An axis-aligned quad in design units; uRepeat and vRepeat stretch the texture coordinates.
    void Quad(float left, float top, float right, float bottom, Color color, const DrawState& state,
              float uRepeat = 1, float vRepeat = 1) {
        auto quad = MakeQuad(left, top, right, bottom, color);
        for (Vertex& v : quad) {
            v.TextureCoordinate.X *= uRepeat;
            v.TextureCoordinate.Y *= vRepeat;
        }
        renderer_.DrawTriangles(quad.data(), 4, kQuadIndices.data(), 6, Screen(), state);
    }

    // A square sprite of the size, centred at (x, y), turned by radians.
    void Sprite(float x, float y, float size, float radians, Color color, const DrawState& state) {
        auto quad = MakeQuad(-size / 2, -size / 2, size / 2, size / 2, color);
        const Matrix4x4 world =
            Matrix4x4::CreateRotationZ(radians) * Matrix4x4::CreateTranslation(x, y, 0) * Screen();
        renderer_.DrawTriangles(quad.data(), 4, kQuadIndices.data(), 6, world, state);
    }

private:
    SkiaRenderer renderer_;
    std::unique_ptr<Gfx::Surface> surface_;
};

// Sprites of every blend mode, tinted and turned, over a stretched background and a tiled band.
void DrawSprites(Scene& scene, const Textures& t) {
    scene.Quad(0, 0, 96, 64, Color::White(), SpriteState(t.gradient.get()));
    scene.Quad(0, 44, 96, 60, Color::White(),
               SpriteState(t.checker.get(), BlendMode::AlphaBlend, SamplerMode::LinearWrap), 6, 1);
    scene.Quad(0, 36, 96, 42, Color(255, 255, 255, 160),
               SpriteState(t.checker.get(), BlendMode::NonPremultiplied, SamplerMode::LinearClamp), 3, 1);
    const BlendMode blends[3] = {BlendMode::AlphaBlend, BlendMode::NonPremultiplied, BlendMode::Additive};
    const Color tints[3] = {Color::White(), Color(255, 128, 128, 200), Color(128, 255, 255, 128)};
    for (int i = 0; i < 6; ++i) {
        const float fi = static_cast<float>(i);
        scene.Sprite(10 + fi * 15, 18, 14 + fi, fi * 0.4f, tints[i % 3],
                     SpriteState(t.dot.get(), blends[i % 3]));
        scene.Sprite(10 + fi * 15, 50, 10, -fi * 0.3f, tints[(i + 1) % 3],
                     SpriteState(t.gradient.get(), blends[i / 2]));
    }
}

// Untextured and textured primitives at several opacities, nested alpha masks and two lines of
// text.
void DrawPrimitivesMasksAndText(Scene& scene, const Textures& t) {
    scene.Quad(0, 0, 96, 64, Color(20, 30, 60, 255), PrimitiveState(1));
    const std::vector<Vertex> triangle = {MakeVertex(4, 4, Color(255, 0, 0, 255)),
                                          MakeVertex(40, 8, Color(0, 255, 0, 255)),
                                          MakeVertex(12, 40, Color(0, 0, 255, 160))};
    const std::uint16_t indices[3] = {0, 1, 2};
    SkiaRenderer& r = scene.Renderer();
    r.DrawTriangles(triangle.data(), 3, indices, 3, scene.Screen(), PrimitiveState(1));
    const Matrix4x4 moved = Matrix4x4::CreateTranslation(10, 12, 0) * scene.Screen();
    r.DrawTriangles(triangle.data(), 3, indices, 3, moved, PrimitiveState(0.5f, BlendMode::Additive));
    scene.Quad(4, 46, 44, 60, Color(255, 255, 255, 255),
               PrimitiveState(0.7f, BlendMode::NonPremultiplied, t.checker.get()), 5, 2);

    r.BeginAlphaMask(MakeQuad(50, 4, 90, 44, Color::White()), t.disc.get(), scene.Screen());
    scene.Quad(0, 0, 96, 64, Color::White(), SpriteState(t.gradient.get()));
    r.BeginAlphaMask(MakeQuad(62, 10, 94, 40, Color::White()), t.dot.get(), scene.Screen());
    scene.Quad(0, 0, 96, 64, Color(60, 255, 120, 255),
               SpriteState(t.checker.get(), BlendMode::AlphaBlend, SamplerMode::LinearWrap), 12, 8);
    r.EndAlphaMask();
    scene.Sprite(58, 24, 16, 0.7f, Color(255, 255, 255, 255), SpriteState(t.dot.get(), BlendMode::Additive));
    r.EndAlphaMask();

    std::ifstream file(kDejaVuSansPath, std::ios::binary);
    ASSERT_TRUE(file);
    auto face = r.CreateFontFace(&file);
    r.DrawText(face.get(), "Velvane", 11, Matrix4x4::CreateTranslation(50, 58, 0) * scene.Screen(),
               Color(255, 255, 255, 255));
    r.DrawText(face.get(), "gig", 8,
               Matrix4x4::CreateRotationZ(-0.5f) * Matrix4x4::CreateTranslation(70, 40, 0) * scene.Screen(),
               Color(255, 230, 0, 200));
}

struct GoldenScene {
    std::string name;
    std::function<void(Scene&, const Textures&)> draw;
};

void PrintTo(const GoldenScene& scene, std::ostream* out) {
    *out << scene.name;
}

class RendererGoldenTest : public ::testing::TestWithParam<GoldenScene> {};

TEST_P(RendererGoldenTest, MatchesItsStoredImage) {
    const Textures textures;
    Scene scene;
    GetParam().draw(scene, textures);
    EXPECT_EQ(scene.Renderer().OpenAlphaMasks(), 0);
    EXPECT_TRUE(
        Velvane::Testing::MatchesGoldenImage(scene.Pixels(), GoldenFolder() / (GetParam().name + ".png")));
}

INSTANTIATE_TEST_SUITE_P(Scenes, RendererGoldenTest,
                         ::testing::Values(GoldenScene{"renderer-sprites", DrawSprites},
                                           GoldenScene{"renderer-primitives-masks-text",
                                                       DrawPrimitivesMasksAndText}),
                         [](const ::testing::TestParamInfo<GoldenScene>& scene) {
                             std::string name = scene.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
}  // namespace Pelmora2D::Rendering::Skia
