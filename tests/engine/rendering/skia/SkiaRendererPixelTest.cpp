#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <utility>
#include <vector>

#include "canvas/Paint.h"
#include "canvas/Surface.h"
#include "canvas/text/Font.h"
#include "engine/rendering/skia/SkiaFontFace.h"
#include "engine/rendering/skia/SkiaRenderer.h"
#include "engine/rendering/skia/SkiaTexture.h"
#include "tests/engine/rendering/skia/RendererSetup.h"
#include "tests/engine/rendering/skia/RendererTesting.h"

// The renderer drawing into real canvas pixels: the colour handling of sprite and primitive draws,
// blend and tiling modes, alpha masks and text. Expected values follow the canvas's conventions
// (vertex colours premultiplied before use, Modulate with the shader, pixel-centre sampling).
namespace Pelmora2D::Rendering::Skia {
namespace {

namespace Gfx = Velvane::Gfx;
using Graphics::BlendMode;
using Graphics::Color;
using Graphics::DrawState;
using Graphics::SamplerMode;
using Velvane::Testing::kDejaVuSansPath;
using Velvane::Testing::kQuadIndices;
using Velvane::Testing::MakeQuad;
using Velvane::Testing::MakeSolidTexture;
using Velvane::Testing::MakeTexture;
using Velvane::Testing::PixelNear;
using Velvane::Testing::PrimitiveState;
using Velvane::Testing::Rgba;
using Velvane::Testing::ScreenMatrix;
using Velvane::Testing::SpriteState;
using Velvane::Testing::TargetRaster;

class SkiaRendererPixelTest : public ::testing::Test {
protected:
    void Target(int width, int height) {
        surface = TargetRaster(renderer, width, height);
        ASSERT_NE(surface, nullptr);
        screen = ScreenMatrix(width, height);
    }

    std::uint32_t At(int x, int y) const { return surface->PeekPixels().Row(y)[x]; }

    void Quad(float left, float top, float right, float bottom, Color color, const DrawState& state,
              float uRight = 1) {
        auto quad = MakeQuad(left, top, right, bottom, color);
        quad[1].TextureCoordinate.X = uRight;
        quad[3].TextureCoordinate.X = uRight;
        renderer.DrawTriangles(quad.data(), 4, kQuadIndices.data(), 6, screen, state);
    }

    SkiaRenderer renderer;
    std::unique_ptr<Gfx::Surface> surface;
    Matrix4x4 screen;
};

TEST_F(SkiaRendererPixelTest, SpriteColourHandlingPerBlendMode) {
    // Each case draws one quad over transparent black and reads its middle. Expected values: the
    // canvas premultiplies the colour it is sent, then multiplies it with the texel.
    const std::uint32_t opaqueTexel = Rgba(200, 100, 50, 255);
    const std::uint32_t halfTexel = Rgba(64, 0, 0, 128);  // straight red ~128 at alpha 128
    struct Case {
        const char* name;
        std::uint32_t texel;
        BlendMode blend;
        Color vertex;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {"opaque texel, opaque white", opaqueTexel, BlendMode::AlphaBlend, Color::White(), opaqueTexel},
        {"opaque texel, opaque white, NonPremultiplied", opaqueTexel, BlendMode::NonPremultiplied,
         Color::White(), opaqueTexel},
        // Sent (255, 255, 255, 128): scaled to half by the canvas.
        {"AlphaBlend half white", opaqueTexel, BlendMode::AlphaBlend, Color(255, 255, 255, 128),
         Rgba(100, 50, 25, 128)},
        // Sent (128, 128, 128, 128): premultiplied twice, colour at a quarter.
        {"NonPremultiplied half white", opaqueTexel, BlendMode::NonPremultiplied, Color(255, 255, 255, 128),
         Rgba(50, 25, 13, 128)},
        {"AlphaBlend tint", opaqueTexel, BlendMode::AlphaBlend, Color(255, 0, 128, 255),
         Rgba(200, 0, 25, 255)},
        // Semi-transparent texels: the plain shader keeps them, the premultiplying shader makes
        // colour c * a^3 at alpha a^2 (64/255 * (128/255)^2 * 255 = 16, (128/255)^2 * 255 = 64).
        {"half texel, AlphaBlend", halfTexel, BlendMode::AlphaBlend, Color::White(), halfTexel},
        {"half texel, NonPremultiplied darkens", halfTexel, BlendMode::NonPremultiplied, Color::White(),
         Rgba(16, 0, 0, 64)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Target(8, 8);
        auto texture = MakeSolidTexture(4, 4, c.texel);
        Quad(0, 0, 8, 8, c.vertex, SpriteState(texture.get(), c.blend));
        EXPECT_TRUE(PixelNear(At(4, 4), c.expected, 1));
    }
}

TEST_F(SkiaRendererPixelTest, PrimitiveColourHandling) {
    struct Case {
        const char* name;
        Color vertex;
        float opacity;
        std::uint32_t expected;
    };
    const Case cases[] = {
        // u = 1, a = 0.5, k = 0.25: premultiplied red 0.25 at alpha 0.5.
        {"red at opacity 0.5", Color(255, 0, 0, 255), 0.5f, Rgba(64, 0, 0, 128)},
        {"opaque white at full opacity", Color::White(), 1, Rgba(255, 255, 255, 255)},
        {"vertex alpha is the ramp's input", Color(0, 255, 0, 51), 1, Rgba(0, 51, 0, 51)},
        {"opacity above 1 is 1", Color(0, 0, 255, 255), 1.5f, Rgba(0, 0, 255, 255)},
        {"negative opacity draws nothing", Color::White(), -0.2f, 0},
        {"NaN opacity draws nothing", Color::White(), std::nanf(""), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Target(8, 8);
        Quad(0, 0, 8, 8, c.vertex, PrimitiveState(c.opacity));
        EXPECT_TRUE(PixelNear(At(4, 4), c.expected, 1));
    }
}

TEST_F(SkiaRendererPixelTest, TexturedPrimitivesScaleEveryChannelByTheOpacity) {
    Target(8, 8);
    auto texture = MakeSolidTexture(2, 2, Rgba(255, 255, 255, 255));
    // Sent (128, 0, 0, 128) for opacity 0.5 (255 * 0.5 = 127.5, to even: 128); premultiplied once more.
    Quad(0, 0, 8, 8, Color(255, 0, 0, 255), PrimitiveState(0.5f, BlendMode::NonPremultiplied, texture.get()));
    EXPECT_TRUE(PixelNear(At(4, 4), Rgba(64, 0, 0, 128), 1));
}

TEST_F(SkiaRendererPixelTest, BlendModesCombineWithWhatIsDrawn) {
    struct Case {
        const char* name;
        BlendMode blend;
        std::uint32_t texel;
        std::uint32_t expected;  // over opaque (100, 100, 100)
    };
    const Case cases[] = {
        {"Additive adds and saturates", BlendMode::Additive, Rgba(200, 50, 0, 255), Rgba(255, 150, 100, 255)},
        {"AlphaBlend covers", BlendMode::AlphaBlend, Rgba(200, 50, 0, 255), Rgba(200, 50, 0, 255)},
        {"AlphaBlend of a half texel mixes", BlendMode::AlphaBlend, Rgba(64, 0, 0, 128),
         Rgba(114, 50, 50, 255)},
        {"NonPremultiplied of a half texel mixes less", BlendMode::NonPremultiplied, Rgba(64, 0, 0, 128),
         Rgba(91, 75, 75, 255)},
        {"Additive of a half texel adds a quarter", BlendMode::Additive, Rgba(64, 0, 0, 128),
         Rgba(116, 100, 100, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Target(8, 8);
        auto background = MakeSolidTexture(1, 1, Rgba(100, 100, 100, 255));
        auto texture = MakeSolidTexture(2, 2, c.texel);
        Quad(0, 0, 8, 8, Color::White(), SpriteState(background.get()));
        Quad(2, 2, 6, 6, Color::White(), SpriteState(texture.get(), c.blend));
        EXPECT_TRUE(PixelNear(At(3, 3), c.expected, 1));
        EXPECT_EQ(At(1, 1), Rgba(100, 100, 100, 255));
        EXPECT_EQ(At(6, 6), Rgba(100, 100, 100, 255));  // right and bottom edges are exclusive
    }
}

TEST_F(SkiaRendererPixelTest, WrapRepeatsTheTextureAndClampHoldsItsEdge) {
    // Four texels across; u runs 0..2 over 8 pixels, so pixel x samples texel x at its centre.
    const std::vector<std::uint32_t> texels = {Rgba(255, 0, 0, 255), Rgba(0, 255, 0, 255),
                                               Rgba(0, 0, 255, 255), Rgba(255, 255, 255, 255)};
    auto texture = MakeTexture(4, 1, texels);
    for (const SamplerMode sampler : {SamplerMode::LinearWrap, SamplerMode::LinearClamp}) {
        SCOPED_TRACE(sampler == SamplerMode::LinearWrap ? "wrap" : "clamp");
        Target(8, 2);
        Quad(0, 0, 8, 2, Color::White(), SpriteState(texture.get(), BlendMode::AlphaBlend, sampler), 2);
        for (int x = 0; x < 8; ++x) {
            const std::uint32_t expected = x < 4                                ? texels[x]
                                           : sampler == SamplerMode::LinearWrap ? texels[x - 4]
                                                                                : texels[3];
            EXPECT_EQ(At(x, 1), expected) << "x = " << x;
        }
    }
}

TEST_F(SkiaRendererPixelTest, PrimitivesUseTheWrapSamplerForTheirTexture) {
    // The primitive drawers' state: NonPremultiplied, LinearWrap.
    auto texture = MakeTexture(2, 1, {Rgba(255, 0, 0, 255), Rgba(0, 0, 255, 255)});
    Target(4, 1);
    Quad(0, 0, 4, 1, Color::White(), PrimitiveState(1, BlendMode::NonPremultiplied, texture.get()), 2);
    EXPECT_EQ(At(0, 0), Rgba(255, 0, 0, 255));
    EXPECT_EQ(At(1, 0), Rgba(0, 0, 255, 255));
    EXPECT_EQ(At(2, 0), Rgba(255, 0, 0, 255));
    EXPECT_EQ(At(3, 0), Rgba(0, 0, 255, 255));
}

TEST_F(SkiaRendererPixelTest, TheHostsLetterboxTransformAndClipApply) {
    Target(16, 16);
    Gfx::Canvas& canvas = *surface->GetCanvas();
    canvas.Save();
    canvas.Translate(4, 2);
    canvas.Scale(0.5f, 0.5f);
    canvas.ClipRect(Gfx::Rect::MakeWH(16, 12));  // the frame: 8 x 6 window pixels
    renderer.SetTarget(&canvas, 16, 16);
    auto texture = MakeSolidTexture(1, 1, Rgba(255, 0, 0, 255));
    Quad(0, 0, 16, 16, Color::White(), SpriteState(texture.get()));
    canvas.Restore();
    EXPECT_EQ(At(4, 2), Rgba(255, 0, 0, 255));
    EXPECT_EQ(At(11, 7), Rgba(255, 0, 0, 255));
    EXPECT_EQ(At(3, 2), 0u);
    EXPECT_EQ(At(4, 1), 0u);
    EXPECT_EQ(At(12, 7), 0u);
    EXPECT_EQ(At(11, 8), 0u);  // clipped below the frame
}

TEST_F(SkiaRendererPixelTest, AnAlphaMaskKeepsTheSubtreeInProportionToTheMaskAlpha) {
    Target(16, 16);
    auto green = MakeSolidTexture(1, 1, Rgba(0, 255, 0, 255));
    auto red = MakeSolidTexture(1, 1, Rgba(255, 0, 0, 255));
    // Mask texels in pairs: opaque, half, transparent, opaque; one texel per pixel of the quad.
    auto mask = MakeTexture(8, 1,
                            {Rgba(0, 0, 0, 255), Rgba(0, 0, 0, 255), Rgba(0, 0, 0, 128), Rgba(0, 0, 0, 128),
                             Rgba(0, 0, 0, 0), Rgba(0, 0, 0, 0), Rgba(9, 9, 9, 255), Rgba(9, 9, 9, 255)});
    Quad(0, 0, 16, 16, Color::White(), SpriteState(green.get()));

    renderer.BeginAlphaMask(MakeQuad(4, 4, 12, 12, Color(1, 2, 3, 4)), mask.get(), screen);
    Quad(0, 0, 16, 16, Color::White(), SpriteState(red.get()));
    renderer.EndAlphaMask();

    EXPECT_EQ(surface->GetCanvas()->GetSaveCount(), 1);
    EXPECT_EQ(At(2, 8), Rgba(0, 255, 0, 255));  // outside the quad: clipped
    EXPECT_EQ(At(8, 2), Rgba(0, 255, 0, 255));
    EXPECT_EQ(At(4, 8), Rgba(255, 0, 0, 255));                    // opaque mask texel
    EXPECT_TRUE(PixelNear(At(6, 8), Rgba(128, 127, 0, 255), 1));  // half: red at 128 over green
    EXPECT_EQ(At(8, 8), Rgba(0, 255, 0, 255));                    // transparent mask texel
    EXPECT_EQ(At(10, 8), Rgba(255, 0, 0, 255));                   // only the alpha of the mask counts
    EXPECT_EQ(At(12, 8), Rgba(0, 255, 0, 255));
}

// A mask quad turned on the screen clips to the quad itself, not to the rectangle around it: the
// corners of that rectangle keep what was drawn before.
TEST_F(SkiaRendererPixelTest, ATurnedMaskClipsToItsQuadNotToItsBounds) {
    Target(16, 16);
    auto green = MakeSolidTexture(1, 1, Rgba(0, 255, 0, 255));
    auto red = MakeSolidTexture(1, 1, Rgba(255, 0, 0, 255));
    auto opaque = MakeSolidTexture(2, 2, Rgba(0, 0, 0, 255));
    Quad(0, 0, 16, 16, Color::White(), SpriteState(green.get()));

    // A diamond: top, right, left and bottom corners (the quad's top left, top right, bottom left
    // and bottom right).
    auto diamond = MakeQuad(0, 0, 1, 1, Color::White());
    diamond[0].Position = Pelmora2D::Vector3(8, 1, 0);
    diamond[1].Position = Pelmora2D::Vector3(15, 8, 0);
    diamond[2].Position = Pelmora2D::Vector3(1, 8, 0);
    diamond[3].Position = Pelmora2D::Vector3(8, 15, 0);
    renderer.BeginAlphaMask(diamond, opaque.get(), screen);
    Quad(0, 0, 16, 16, Color::White(), SpriteState(red.get()));
    renderer.EndAlphaMask();

    EXPECT_EQ(surface->GetCanvas()->GetSaveCount(), 1);
    EXPECT_EQ(At(8, 8), Rgba(255, 0, 0, 255));  // inside the diamond
    for (const auto& [x, y] : {std::pair{2, 2}, std::pair{13, 2}, std::pair{2, 13}, std::pair{13, 13}}) {
        SCOPED_TRACE(testing::Message() << "(" << x << ", " << y << ")");
        EXPECT_EQ(At(x, y), Rgba(0, 255, 0, 255));  // within its bounds, outside the diamond
    }
}

TEST_F(SkiaRendererPixelTest, NestedMasksIntersect) {
    Target(16, 16);
    auto green = MakeSolidTexture(1, 1, Rgba(0, 255, 0, 255));
    auto red = MakeSolidTexture(1, 1, Rgba(255, 0, 0, 255));
    auto blue = MakeSolidTexture(1, 1, Rgba(0, 0, 255, 255));
    auto opaque = MakeSolidTexture(2, 2, Rgba(0, 0, 0, 255));
    Quad(0, 0, 16, 16, Color::White(), SpriteState(green.get()));

    renderer.BeginAlphaMask(MakeQuad(2, 2, 14, 14, Color::White()), opaque.get(), screen);
    renderer.BeginAlphaMask(MakeQuad(8, 0, 16, 16, Color::White()), opaque.get(), screen);
    Quad(0, 0, 16, 16, Color::White(), SpriteState(red.get()));
    renderer.EndAlphaMask();
    Quad(0, 0, 16, 4, Color::White(), SpriteState(blue.get()));
    renderer.EndAlphaMask();

    EXPECT_EQ(surface->GetCanvas()->GetSaveCount(), 1);
    EXPECT_EQ(At(10, 8), Rgba(255, 0, 0, 255));  // inside both
    EXPECT_EQ(At(4, 8), Rgba(0, 255, 0, 255));   // outer only: the red was clipped by the inner mask
    EXPECT_EQ(At(15, 8), Rgba(0, 255, 0, 255));  // inner only: clipped by the outer mask
    EXPECT_EQ(At(4, 3), Rgba(0, 0, 255, 255));   // drawn after the inner mask, inside the outer one
    EXPECT_EQ(At(10, 3), Rgba(0, 0, 255, 255));
    EXPECT_EQ(At(10, 1), Rgba(0, 255, 0, 255));  // above the outer mask
    EXPECT_EQ(At(1, 1), Rgba(0, 255, 0, 255));
}

TEST_F(SkiaRendererPixelTest, TextMatchesTheCanvasDrawingTheSameLine) {
    std::ifstream file(kDejaVuSansPath, std::ios::binary);
    ASSERT_TRUE(file);
    auto face = std::static_pointer_cast<SkiaFontFace>(renderer.CreateFontFace(&file));
    // Design units are half pixels here: the screen is 40 x 24 on an 80 x 48 target, and the line
    // is turned by a quarter of a right angle.
    const Matrix4x4 transform = Matrix4x4::CreateRotationZ(0.3926991f) *
                                Matrix4x4::CreateTranslation(6, 16, 0) * ScreenMatrix(40, 24);
    surface = TargetRaster(renderer, 80, 48);
    renderer.DrawText(face.get(), "Hog", 11, transform, Color(255, 128, 0, 255));

    auto expected = Gfx::Surface::MakeRaster(80, 48);
    Gfx::Canvas& canvas = *expected->GetCanvas();
    // The renderer's own pixel matrix (its elements are pinned in SkiaRendererTest): anti-aliased
    // coverage matches bit for bit only under the very same floats.
    canvas.Concat(SkiaRenderer::PixelMatrix(transform, 80, 48));
    Gfx::Paint paint(Gfx::ColorSetARGB(255, 255, 128, 0));
    paint.SetAntiAlias(true);
    canvas.DrawString("Hog", 0, 0, Gfx::Font(face->FontFor(11).GetTypeface(), 11), paint);

    int inked = 0;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 80; ++x) {
            const std::uint32_t actual = surface->PeekPixels().Row(y)[x];
            ASSERT_EQ(actual, expected->PeekPixels().Row(y)[x]) << x << ", " << y;
            inked += actual != 0;
            // Premultiplied orange: green about half of red, no blue.
            EXPECT_EQ((actual >> 16) & 0xFF, 0u);
        }
    }
    EXPECT_GT(inked, 40);
    // The baseline origin sits at (12, 32) in pixels: nothing is drawn left of it.
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 10; ++x) {
            EXPECT_EQ(surface->PeekPixels().Row(y)[x], 0u) << x << ", " << y;
        }
    }
}

}  // namespace
}  // namespace Pelmora2D::Rendering::Skia
