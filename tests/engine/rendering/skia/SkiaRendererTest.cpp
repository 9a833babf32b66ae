/*
 * Tests the renderer's own logic through a RecordingCanvas, which journals canvas calls and
 * records vertex draws, clips, layers, concats and strings without drawing anything. Each test
 * uses a fixture that targets the renderer at a 100 x 50 canvas with a matching screen matrix, so
 * design units equal pixels. Failing calls are turned into "Type: message" strings, so tables of
 * cases can fix both the order of the argument checks and their exact text. The tests also verify
 * that a failed check leaves the journal empty and the buffer caches untouched. Draws are
 * inspected for the vertex data, shader identity and blend mode the renderer chose. Mask and text
 * tests compare the exact sequence of canvas calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/rendering/skia/SkiaFontFace.h"
#include "engine/rendering/skia/SkiaRenderer.h"
#include "engine/rendering/skia/SkiaTexture.h"
#include "tests/engine/rendering/skia/RendererSetup.h"
#include "tests/engine/rendering/skia/RendererTesting.h"
#include "tests/support/FakeRenderer.h"
#include "tests/support/RecordingCanvas.h"
#include "tests/support/TestSupport.h"

// The renderer's own logic, recorded through a canvas that draws nothing: checks and their order,
// vertex preparation, the triangle filter, shader and blend choice, buffer caches, mask and text
// call sequences. Pixels are checked in SkiaRendererPixelTest. A shader is known here only as the
// texture's cached one for a (sampler, premultiply) pair, and a typeface as the face's own, so
// those are compared by identity; what they draw is checked with the pixels.
namespace Pelmora2D::Rendering::Skia {
namespace {

namespace Gfx = Velvane::Gfx;
using Graphics::BlendMode;
using Graphics::Color;
using Graphics::ColorMode;
using Graphics::DrawState;
using Graphics::SamplerMode;
using Graphics::Vertex;
using Velvane::Testing::kDejaVuSansPath;
using Velvane::Testing::kQuadIndices;
using Velvane::Testing::MakeQuad;
using Velvane::Testing::MakeSolidTexture;
using Velvane::Testing::MakeVertex;
using Velvane::Testing::PrimitiveState;
using Velvane::Testing::RecordingCanvas;
using Velvane::Testing::Rgba;
using Velvane::Testing::ScreenMatrix;
using Velvane::Testing::SpriteState;

// These infinities and the NaN serve as non-finite vertex coordinates and as out-of-range
// opacities.
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// "TypeName: message" of what f throws, or "nothing" when it returns.
std::string FailureOf(const std::function<void()>& f) {
    // Catches any std::exception and formats it with FailureText, so a case table can compare the
    // exception type and message as one string.
    try {
        f();
    } catch (const std::exception& e) {
        return FailureText(e);
    }
    return "nothing";
}

// Copies the fixed-size quad into a vector, because Draw takes vectors.
std::vector<Vertex> QuadVertices(float left, float top, float right, float bottom, Color color) {
    auto quad = MakeQuad(left, top, right, bottom, color);
    return {quad.begin(), quad.end()};
}

// A fresh fixture is built for each test, so the renderer's buffer caches, mask stack and recorded
// canvas calls start empty every time.
class SkiaRendererTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 100;
    static constexpr int kHeight = 50;

    // SetTarget runs before every test, so most tests can draw at once. Tests of a missing target
    // build their own SkiaRenderer.
    void SetUp() override { renderer.SetTarget(&canvas, kWidth, kHeight); }

    // Defaults to an AlphaBlend sprite sampled with LinearClamp from the fixture texture.
    DrawState Sprite(BlendMode blend = BlendMode::AlphaBlend,
                     SamplerMode sampler = SamplerMode::LinearClamp) {
        return SpriteState(texture.get(), blend, sampler);
    }
    // Primitives default to NonPremultiplied because the renderer rejects AlphaBlend for them, as
    // the check-order test shows.
    static DrawState Primitive(float opacity, Graphics::ITexture* withTexture = nullptr,
                               BlendMode blend = BlendMode::NonPremultiplied) {
        return PrimitiveState(opacity, blend, withTexture);
    }

    void Draw(const std::vector<Vertex>& vertices, const std::vector<std::uint16_t>& indices,
              const DrawState& state) {
        // The sizes are narrowed to int, and every draw goes through the fixture's screen matrix.
        renderer.DrawTriangles(vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                               static_cast<int>(indices.size()), screen, state);
    }
    void DrawQuad(Color color, const DrawState& state) {
        // The quad spans (10, 10) to (30, 20) in design units, which equal pixels under this
        // screen matrix.
        Draw(QuadVertices(10, 10, 30, 20, color), {kQuadIndices.begin(), kQuadIndices.end()}, state);
    }
    // The colour of the first vertex of the last recorded draw.
    Gfx::Color LastColor() const { return canvas.VertexDraws.back().Colors.at(0); }

    // Each call opens the file anew; the stream is closed when this function returns, while the
    // face lives on.
    std::shared_ptr<SkiaFontFace> LoadFace() {
        std::ifstream file(kDejaVuSansPath, std::ios::binary);
        EXPECT_TRUE(file) << kDejaVuSansPath;
        return std::static_pointer_cast<SkiaFontFace>(renderer.CreateFontFace(&file));
    }

    SkiaRenderer renderer;
    RecordingCanvas canvas;
    // A SkiaTexture made by the shared helper, which the renderer accepts. Its shaders are fetched
    // by identity in the shader tests.
    std::shared_ptr<SkiaTexture> texture = MakeSolidTexture(4, 4, Rgba(255, 255, 255, 255));
    Matrix4x4 screen = ScreenMatrix(kWidth, kHeight);
};

// ---- the pixel matrix ----

TEST_F(SkiaRendererTest, PixelMatrixMapsTheClipSquareOntoTheTargetWithYDown) {
    // With the identity transform, clip coordinates go straight to pixels: (-1, 1) maps to (0, 0),
    // (1, -1) to (100, 50), and the origin to (50, 25).
    const Gfx::Matrix m = SkiaRenderer::PixelMatrix(Matrix4x4::Identity(), 100, 50);
    const Gfx::Point topLeft = m.Map(-1, 1);
    const Gfx::Point bottomRight = m.Map(1, -1);
    const Gfx::Point centre = m.Map(0, 0);
    EXPECT_EQ(topLeft.x, 0);
    EXPECT_EQ(topLeft.y, 0);
    EXPECT_EQ(bottomRight.x, 100);
    EXPECT_EQ(bottomRight.y, 50);
    EXPECT_EQ(centre.x, 50);
    EXPECT_EQ(centre.y, 25);

    // Each of the six elements the transform gives goes where the row-vector form puts it:
    // x' = 50 (M11 x + M21 y + M41) + 50, y' = -25 (M12 x + M22 y + M42) + 25. The others are
    // not read.
    Matrix4x4 transform;
    transform.M11 = 0.5f;
    transform.M12 = 0.25f;
    transform.M21 = -0.25f;
    transform.M22 = 0.75f;
    transform.M41 = 0.1f;
    transform.M42 = -0.2f;
    // The remaining elements are set to 7, so any read of them would shift the six results checked
    // below.
    transform.M13 = transform.M14 = transform.M23 = transform.M24 = 7;
    transform.M31 = transform.M32 = transform.M33 = transform.M34 = 7;
    transform.M43 = transform.M44 = 7;
    const Gfx::Matrix pixel = SkiaRenderer::PixelMatrix(transform, 100, 50);
    // Traced: sx = 50 * 0.5 = 25, kx = 50 * -0.25 = -12.5, tx = 50 * 0.1 + 50 = 55, ky = -25 *
    // 0.25 = -6.25, sy = -25 * 0.75 = -18.75, ty = -25 * -0.2 + 25 = 30.
    EXPECT_FLOAT_EQ(pixel.sx, 25);
    EXPECT_FLOAT_EQ(pixel.kx, -12.5f);
    EXPECT_FLOAT_EQ(pixel.tx, 55);
    EXPECT_FLOAT_EQ(pixel.ky, -6.25f);
    EXPECT_FLOAT_EQ(pixel.sy, -18.75f);
    EXPECT_FLOAT_EQ(pixel.ty, 30);

    // Under the engine's screen matrix of the target's size, design units are pixels.
    DrawQuad(Color::White(), Sprite());
    // The positions come out in vertex order, which is MakeQuad's corner order: top-left,
    // top-right, bottom-left, bottom-right.
    const auto& positions = canvas.VertexDraws.at(0).Positions;
    ASSERT_EQ(positions.size(), 4u);
    const float expected[4][2] = {{10, 10}, {30, 10}, {10, 20}, {30, 20}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(positions[i].x, expected[i][0], 1e-4) << i;
        EXPECT_NEAR(positions[i].y, expected[i][1], 1e-4) << i;
    }
    // The positions are transformed here: the canvas matrix is left alone.
    EXPECT_TRUE(canvas.VertexDraws.at(0).Matrix.IsIdentity());
}

// ---- checks ----

TEST_F(SkiaRendererTest, DrawTrianglesChecksInOrderBeforeDrawingOrTouchingBuffers) {
    // The disposed texture is made up front so that several cases can show which checks run before
    // disposal is noticed.
    auto disposed = MakeSolidTexture(2, 2, Rgba(0, 0, 0, 255));
    disposed->Dispose();
    // FakeTexture implements ITexture but is not a SkiaTexture, which drives the foreign-texture
    // case.
    Velvane::Testing::FakeTexture foreign(2, 2);
    // SetTarget with a null canvas pointer leaves the fresh renderer without a target.
    RecordingCanvas* noTarget = nullptr;

    struct Case {
        const char* name;
        bool target;
        ColorMode mode;
        BlendMode blend;
        Graphics::ITexture* texture;
        std::string expected;
    };
    const std::string outOfRange = "IndexOutOfRangeException: Index was outside the bounds of the array.";
    // The cases fix the check order: target, then a sprite's texture, then AlphaBlend on
    // primitives, then disposal, then ownership, then indices. The AlphaBlend rejection comes
    // before the texture is looked at, so even a disposed texture is not reported.
    const Case cases[] = {
        {"no target comes first", false, ColorMode::Sprite, BlendMode::AlphaBlend, nullptr,
         "InvalidOperationException: SetTarget must be called before drawing."},
        {"sprite without texture", true, ColorMode::Sprite, BlendMode::AlphaBlend, nullptr,
         "ArgumentException: Sprite draws need a texture. (Parameter 'state')"},
        {"primitive with AlphaBlend before a disposed texture", true, ColorMode::Primitive,
         BlendMode::AlphaBlend, disposed.get(),
         "NotSupportedException: Primitive draws with AlphaBlend have no premultiplied equivalent."},
        {"primitive with AlphaBlend and a live texture", true, ColorMode::Primitive, BlendMode::AlphaBlend,
         texture.get(),
         "NotSupportedException: Primitive draws with AlphaBlend have no premultiplied equivalent."},
        {"primitive with AlphaBlend and no texture", true, ColorMode::Primitive, BlendMode::AlphaBlend,
         nullptr, "NotSupportedException: Primitive draws with AlphaBlend have no premultiplied equivalent."},
        {"disposed texture before the index check", true, ColorMode::Sprite, BlendMode::NonPremultiplied,
         disposed.get(),
         "ObjectDisposedException: Cannot access a disposed object.\nObject name: 'SkiaTexture'."},
        {"texture of another renderer", true, ColorMode::Sprite, BlendMode::AlphaBlend, &foreign,
         "ArgumentException: The texture was not created by this renderer. (Parameter 'state')"},
        {"sprite index past the vertices", true, ColorMode::Sprite, BlendMode::Additive, texture.get(),
         outOfRange},
        {"primitive index past the vertices", true, ColorMode::Primitive, BlendMode::NonPremultiplied,
         nullptr, outOfRange},
    };
    // Index 4 of a four-vertex quad, in the second triangle.
    const std::vector<Vertex> quad = QuadVertices(0, 0, 10, 10, Color::White());
    // Index 4 equals the vertex count and sits in the second triangle, so only the index range
    // check can catch it.
    const std::vector<std::uint16_t> indices = {0, 1, 2, 1, 4, 2};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh renderer per case has empty buffer caches. Zero counts afterwards therefore show
        // that every check runs before any buffer is fetched.
        SkiaRenderer fresh;
        canvas.Clear();
        if (c.target) {
            fresh.SetTarget(&canvas, kWidth, kHeight);
        } else {
            fresh.SetTarget(noTarget, kWidth, kHeight);
        }
        // The aggregate order is texture, blend, sampler, colour mode and opacity; the sampler and
        // opacity stay fixed across cases.
        const DrawState state{c.texture, c.blend, SamplerMode::LinearClamp, c.mode, 1};
        EXPECT_EQ(FailureOf([&] { fresh.DrawTriangles(quad.data(), 4, indices.data(), 6, screen, state); }),
                  c.expected);
        EXPECT_TRUE(canvas.Journal.empty());
        EXPECT_EQ(fresh.CachedVertexBufferCount(), 0u);
        EXPECT_EQ(fresh.CachedIndexBufferCount(), 0u);
    }
}

TEST_F(SkiaRendererTest, AnIndexEqualToTheVertexCountFailsButTrailingIndicesAreNeverRead) {
    const std::vector<Vertex> triangle = {MakeVertex(0, 0, Color::White()), MakeVertex(10, 0, Color::White()),
                                          MakeVertex(0, 10, Color::White())};
    EXPECT_TRUE(Velvane::Testing::ThrowsWithMessage<IndexOutOfRangeException>(
        [&] {
            // Index 3 is the smallest out-of-range value for three vertices, so the bound is
            // exclusive.
            Draw(triangle, {0, 1, 3}, Sprite());
        },
        "Index was outside the bounds of the array."));
    EXPECT_TRUE(canvas.Journal.empty());

    // 4 indices: one whole triangle; the fourth, out of range, is not part of any triangle.
    Draw(triangle, {0, 1, 2, 99}, Sprite());
    ASSERT_EQ(canvas.VertexDraws.size(), 1u);
    // Only whole triangles are read: four indices give one triangle, and the trailing 99 is
    // dropped without a range check.
    EXPECT_EQ(canvas.VertexDraws[0].Indices, (std::vector<std::uint16_t>{0, 1, 2}));
}

TEST_F(SkiaRendererTest, NegativeCountsAndMissingArraysAreArgumentFailures) {
    const std::vector<Vertex> quad = QuadVertices(0, 0, 10, 10, Color::White());
    const std::uint16_t indices[6] = {0, 1, 2, 1, 3, 2};
    // Each call breaks exactly one argument, so these lines fix which parameter each message
    // names, not the order of the checks.
    EXPECT_EQ(FailureOf([&] { renderer.DrawTriangles(quad.data(), -1, indices, 6, screen, Sprite()); }),
              "ArgumentOutOfRangeException: Non-negative number required. (Parameter 'vertexCount')");
    EXPECT_EQ(FailureOf([&] { renderer.DrawTriangles(quad.data(), 4, indices, -3, screen, Sprite()); }),
              "ArgumentOutOfRangeException: Non-negative number required. (Parameter 'indexCount')");
    EXPECT_EQ(FailureOf([&] { renderer.DrawTriangles(quad.data(), 4, nullptr, 6, screen, Sprite()); }),
              "ArgumentNullException: Value cannot be null. (Parameter 'indices')");
    EXPECT_EQ(FailureOf([&] { renderer.DrawTriangles(nullptr, 4, indices, 6, screen, Sprite()); }),
              "ArgumentNullException: Value cannot be null. (Parameter 'vertices')");
    EXPECT_TRUE(canvas.Journal.empty());
}

TEST_F(SkiaRendererTest, NothingDrawsBeforeSetTargetAfterClearingItOrAfterDispose) {
    SkiaRenderer fresh;
    const std::string noTarget = "InvalidOperationException: SetTarget must be called before drawing.";
    EXPECT_EQ(FailureOf([&] {
                  fresh.DrawTriangles(QuadVertices(0, 0, 1, 1, Color::White()).data(), 4, kQuadIndices.data(),
                                      6, screen, Sprite());
              }),
              noTarget);
    fresh.SetTarget(&canvas, 10, 10);
    // A null canvas clears the target set on the line before.
    fresh.SetTarget(static_cast<Velvane::Gfx::Canvas*>(nullptr), 10, 10);
    // Without a target, EndAlphaMask still reports the empty mask stack rather than the missing
    // target.
    EXPECT_EQ(FailureOf([&] { fresh.EndAlphaMask(); }), "InvalidOperationException: Stack empty.");
    // DrawText reports the missing target before anything about the null face.
    EXPECT_EQ(FailureOf([&] { fresh.DrawText(nullptr, "x", 10, screen, Color::White()); }), noTarget);

    renderer.Dispose();
    // Disposing a second time must not throw; drawing afterwards reports the disposed renderer.
    renderer.Dispose();
    EXPECT_EQ(FailureOf([&] { DrawQuad(Color::White(), Sprite()); }),
              "ObjectDisposedException: Cannot access a disposed object.\nObject name: 'SkiaRenderer'.");
    EXPECT_TRUE(canvas.Journal.empty());
}

// ---- index counts and the triangle filter ----

TEST_F(SkiaRendererTest, TwoIndicesDrawNothingAndTouchNoBuffer) {
    // Two indices make no whole triangle, so no canvas call is made and no buffer is fetched.
    Draw(QuadVertices(0, 0, 10, 10, Color::White()), {0, 1}, Sprite());
    EXPECT_TRUE(canvas.Journal.empty());
    EXPECT_EQ(renderer.CachedVertexBufferCount(), 0u);
    EXPECT_EQ(renderer.CachedIndexBufferCount(), 0u);
}

TEST_F(SkiaRendererTest, SevenIndicesDrawTwoTriangles) {
    // Seven indices give 7 / 3 = 2 whole triangles, and the seventh index is dropped.
    Draw(QuadVertices(0, 0, 10, 10, Color::White()), {0, 1, 2, 1, 3, 2, 0}, Sprite());
    ASSERT_EQ(canvas.VertexDraws.size(), 1u);
    EXPECT_EQ(canvas.VertexDraws[0].Indices, (std::vector<std::uint16_t>{0, 1, 2, 1, 3, 2}));
    EXPECT_EQ(canvas.VertexDraws[0].Positions.size(), 4u);
}

TEST_F(SkiaRendererTest, TrianglesThroughANonFinitePositionAreSkippedWhileTheirNeighboursDraw) {
    struct Case {
        const char* name;
        float x;
        float y;
        Matrix4x4 transform;
    };
    Matrix4x4 huge = ScreenMatrix(kWidth, kHeight);
    // The screen matrix's M11 is the factor applied to x on its way to clip space. 1e20 times 1e30
    // overflows float to infinity in pixel space, although the design coordinate is finite.
    huge.M11 = 1e30f;  // finite in design units, infinite in pixels
    const Case cases[] = {
        {"x at infinity", kInf, 5, screen},
        {"y at minus infinity", 5, -kInf, screen},
        {"x not a number", kNaN, 5, screen},
        {"y not a number", 5, kNaN, screen},
        {"infinite only after the transform", 1e20f, 5, huge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        canvas.Clear();
        const std::vector<Vertex> vertices = {
            MakeVertex(0, 0, Color::White()), MakeVertex(10, 0, Color::White()),
            MakeVertex(0, 10, Color::White()), MakeVertex(0.5f, 0.5f, Color::White()),
            MakeVertex(c.x, c.y, Color::White())};
        // There are three triangles, and only the middle one uses vertex 4. The kept triangles
        // must stay in their original order.
        const std::vector<std::uint16_t> indices = {0, 1, 2, 1, 4, 2, 2, 1, 3};
        renderer.DrawTriangles(vertices.data(), 5, indices.data(), 9, c.transform, Sprite());
        ASSERT_EQ(canvas.VertexDraws.size(), 1u);
        EXPECT_EQ(canvas.VertexDraws[0].Indices, (std::vector<std::uint16_t>{0, 1, 2, 2, 1, 3}));
        // The unused vertex is parked at the origin rather than handed on as it is.
        EXPECT_EQ(canvas.VertexDraws[0].Positions.at(4).x, 0);
        EXPECT_EQ(canvas.VertexDraws[0].Positions.at(4).y, 0);
    }
}

TEST_F(SkiaRendererTest, ADrawWhoseTrianglesAreAllSkippedMakesNoCanvasCall) {
    // Both triangles pass through vertex 1 at infinity, so nothing remains to draw.
    Draw({MakeVertex(0, 0, Color::White()), MakeVertex(kInf, 0, Color::White()),
          MakeVertex(0, 10, Color::White())},
         {0, 1, 2, 2, 1, 0}, Sprite());
    EXPECT_TRUE(canvas.Journal.empty());
}

// ---- vertex colours ----

TEST_F(SkiaRendererTest, PrimitiveOpacityIsClampedAndNaNCountsAsZero) {
    struct Case {
        float opacity;
        Gfx::Color expected;  // 0xAARRGGBB sent to the canvas for vertex colour (200, 100, 50, 255)
    };
    // Traced for opacity 0.5: alpha 255 * 0.5 = 127.5 rounds to 128 (0x80), and red 200 * 0.5 =
    // 100 (0x64), green 50 (0x32), blue 25 (0x19). Plus infinity clamps to 1, while minus
    // infinity, NaN and -0.2 all clamp to 0.
    const Case cases[] = {
        {1.5f, 0xFFC86432u}, {1.0f, 0xFFC86432u}, {0.5f, 0x80643219u}, {-0.2f, 0},
        {kNaN, 0},           {-kInf, 0},          {kInf, 0xFFC86432u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opacity);
        DrawQuad(Color(200, 100, 50, 255), Primitive(c.opacity, texture.get()));
        EXPECT_EQ(LastColor(), c.expected);
    }
}

TEST_F(SkiaRendererTest, ColourProductsRoundHalfToEven) {
    // 5 * 0.5 = 2.5 -> 2, 7 * 0.5 = 3.5 -> 4, 1 * 0.5 -> 0, 3 * 0.5 = 1.5 -> 2.
    DrawQuad(Color(5, 7, 1, 3), Primitive(0.5f, texture.get()));
    // ColorSetARGB takes alpha first: alpha 2, red 2, green 4, blue 0, matching the rounded
    // products above.
    EXPECT_EQ(LastColor(), Gfx::ColorSetARGB(2, 2, 4, 0));
}

TEST_F(SkiaRendererTest, SpriteColoursArePremultipliedByTheirAlphaExceptWithAlphaBlend) {
    struct Case {
        const char* name;
        BlendMode blend;
        Color color;
        Gfx::Color expected;
    };
    // Premultiplying by alpha 128 turns each 255 channel into 128, giving 0x80808080. AlphaBlend
    // leaves the channels at 0xFF. The last case pins red to bits 16 to 23 of the canvas colour.
    const Case cases[] = {
        {"NonPremultiplied", BlendMode::NonPremultiplied, Color(255, 255, 255, 128), 0x80808080u},
        {"Additive", BlendMode::Additive, Color(255, 255, 255, 128), 0x80808080u},
        {"AlphaBlend keeps the colour", BlendMode::AlphaBlend, Color(255, 255, 255, 128), 0x80FFFFFFu},
        {"NonPremultiplied, transparent", BlendMode::NonPremultiplied, Color(255, 40, 7, 0), 0},
        {"NonPremultiplied, red in the lowest byte", BlendMode::NonPremultiplied, Color(255, 0, 0, 255),
         0xFFFF0000u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawState state = Sprite(c.blend);
        state.Opacity = 0.25f;  // sprite draws ignore the opacity: it is in their colours already
        DrawQuad(c.color, state);
        EXPECT_EQ(LastColor(), c.expected);
    }
}

TEST_F(SkiaRendererTest, UntexturedPrimitivesCarryTheirAlphaAsTextureCoordinateAndAreOpaque) {
    // Opacity 0.5 does not reach the vertex. The colour is sent with alpha 255, and u carries the
    // vertex alpha, 255 / 255 = 1, because the opacity is applied in the primitive shader instead.
    DrawQuad(Color(255, 0, 0, 255), Primitive(0.5f));
    const auto& draw = canvas.VertexDraws.back();
    EXPECT_EQ(draw.Colors.at(0), 0xFFFF0000u);
    EXPECT_EQ(draw.TexCoords.at(0).x, 1.0f);
    EXPECT_EQ(draw.TexCoords.at(0).y, 0.0f);

    DrawQuad(Color(10, 20, 30, 51), Primitive(1));
    // The channels 10, 20 and 30 become 0x0A, 0x14 and 0x1E under a forced alpha of 0xFF, while u
    // carries the vertex alpha as 51 / 255.
    EXPECT_EQ(canvas.VertexDraws.back().Colors.at(0), 0xFF0A141Eu);
    EXPECT_EQ(canvas.VertexDraws.back().TexCoords.at(0).x, 51.0f / 255.0f);
}

// ---- shaders and blending ----

TEST_F(SkiaRendererTest, ShaderAndBlendModeFollowTheState) {
    struct Case {
        const char* name;
        DrawState state;
        SamplerMode sampler;
        bool premultiply;
        Gfx::BlendMode blend;
    };
    // Only AlphaBlend sprites use the non-premultiplying shader. Primitives always sample with
    // LinearWrap, and Additive maps to Plus while the other modes map to SrcOver.
    const Case cases[] = {
        {"sprite, AlphaBlend", Sprite(BlendMode::AlphaBlend), SamplerMode::LinearClamp, false,
         Gfx::BlendMode::SrcOver},
        {"sprite, NonPremultiplied, wrap", Sprite(BlendMode::NonPremultiplied, SamplerMode::LinearWrap),
         SamplerMode::LinearWrap, true, Gfx::BlendMode::SrcOver},
        {"sprite, Additive", Sprite(BlendMode::Additive), SamplerMode::LinearClamp, true,
         Gfx::BlendMode::Plus},
        {"sprite, AlphaBlend, wrap", Sprite(BlendMode::AlphaBlend, SamplerMode::LinearWrap),
         SamplerMode::LinearWrap, false, Gfx::BlendMode::SrcOver},
        {"textured primitive", Primitive(0.5f, texture.get()), SamplerMode::LinearWrap, true,
         Gfx::BlendMode::SrcOver},
        {"additive textured primitive", Primitive(1, texture.get(), BlendMode::Additive),
         SamplerMode::LinearWrap, true, Gfx::BlendMode::Plus},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawQuad(Color::White(), c.state);
        const auto& draw = canvas.VertexDraws.back();
        EXPECT_EQ(draw.Shader, texture->Shader(c.sampler, c.premultiply));
        EXPECT_NE(draw.Shader, nullptr);
        EXPECT_EQ(draw.Blend, c.blend);
        // Each draw modulates the vertex colour with the shader under a white paint, so the paint
        // adds no tint.
        EXPECT_EQ(draw.ColorBlend, Gfx::BlendMode::Modulate);
        EXPECT_EQ(draw.PaintColor, Gfx::kColorWhite);
    }
    // Four different shaders, each made once.
    EXPECT_NE(texture->Shader(SamplerMode::LinearClamp, false),
              texture->Shader(SamplerMode::LinearClamp, true));
    // Unequal shaders show that the texture's cache is keyed on both the sampler and the
    // premultiply flag.
    EXPECT_NE(texture->Shader(SamplerMode::LinearClamp, false),
              texture->Shader(SamplerMode::LinearWrap, false));
    EXPECT_NE(texture->Shader(SamplerMode::LinearWrap, true),
              texture->Shader(SamplerMode::LinearClamp, true));
}

TEST_F(SkiaRendererTest, ThePrimitiveShaderIsRemadeOnlyWhenTheClampedOpacityChanges) {
    // Draws an untextured primitive at the given opacity and returns the shader the renderer used
    // for it.
    auto shaderAt = [&](float opacity) {
        DrawQuad(Color::White(), Primitive(opacity));
        return canvas.VertexDraws.back().Shader;
    };
    const Gfx::ShaderRef full = shaderAt(1);
    // 1.5 clamps to the same 1, so the previous shader is reused.
    EXPECT_EQ(shaderAt(1.5f), full);
    const Gfx::ShaderRef none = shaderAt(-0.2f);
    EXPECT_NE(none, full);
    // NaN and 0 both clamp to 0, the same as -0.2 before them, so the shader is not remade.
    EXPECT_EQ(shaderAt(kNaN), none);
    EXPECT_EQ(shaderAt(0), none);
    EXPECT_NE(shaderAt(0.5f), none);
    EXPECT_NE(shaderAt(1), full);  // only the last opacity is remembered
}

TEST_F(SkiaRendererTest, DisposingATextureReleasesItsShadersButKeepsItsSize) {
    // The texture's cache hands out the same shader on a repeat request with the same key.
    const Gfx::ShaderRef shader = texture->Shader(SamplerMode::LinearClamp, true);
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(texture->Shader(SamplerMode::LinearClamp, true), shader);
    texture->Dispose();
    texture->Dispose();
    EXPECT_TRUE(texture->IsDisposed());
    // After disposal, Shader and Image return null, while Width and Height still report 4.
    EXPECT_EQ(texture->Shader(SamplerMode::LinearClamp, true), nullptr);
    EXPECT_EQ(texture->Image(), nullptr);
    EXPECT_EQ(texture->Width(), 4);
    EXPECT_EQ(texture->Height(), 4);
}

// ---- buffer caches ----

TEST_F(SkiaRendererTest, DrawsOfOneSizeReuseTheCachedBuffers) {
    // One cache entry holds three parallel arrays, each exactly as long as the vertex count.
    SkiaRenderer::VertexBuffers& first = renderer.VertexBuffersFor(4);
    const Gfx::Point* positions = first.Positions.data();
    EXPECT_EQ(first.Positions.size(), 4u);
    EXPECT_EQ(first.TextureCoordinates.size(), 4u);
    EXPECT_EQ(first.Colors.size(), 4u);
    const std::uint16_t* indices = renderer.IndexBufferFor(6).data();

    // Both draws use 4 vertices and 6 indices, so each cache holds one entry and the array
    // addresses do not change.
    DrawQuad(Color::White(), Sprite());
    DrawQuad(Color(1, 2, 3, 4), Sprite());
    EXPECT_EQ(renderer.CachedVertexBufferCount(), 1u);
    EXPECT_EQ(renderer.CachedIndexBufferCount(), 1u);
    EXPECT_EQ(renderer.VertexBuffersFor(4).Positions.data(), positions);
    EXPECT_EQ(renderer.IndexBufferFor(6).data(), indices);
    // The canvas got copies: the first draw's colours survive the second.
    EXPECT_EQ(canvas.VertexDraws.at(0).Colors.at(0), Gfx::kColorWhite);
}

TEST_F(SkiaRendererTest, CountsBeyondTheSixtyFourthShareOneSetOfArraysThatOnlyGrows) {
    // Counts 1 through 64 each get their own cached entry in both caches.
    for (int count = 1; count <= 64; ++count) {
        renderer.VertexBuffersFor(count);
        renderer.IndexBufferFor(count);
    }
    EXPECT_EQ(renderer.CachedVertexBufferCount(), 64u);
    // This address is kept to show later that the shared arrays for larger counts leave the
    // per-count entries alone.
    const Gfx::Point* cached = renderer.VertexBuffersFor(7).Positions.data();

    // The largest size first: the smaller ones after it reuse its arrays, cut to their length.
    SkiaRenderer::VertexBuffers& a = renderer.VertexBuffersFor(90);
    // Requesting the largest size first grows the shared set to 90.
    EXPECT_EQ(a.Positions.size(), 90u);
    const Gfx::Point* first = a.Positions.data();
    SkiaRenderer::VertexBuffers& b = renderer.VertexBuffersFor(65);
    // 65 returns the same object with its arrays cut to 65 elements. The unchanged data pointer
    // shows that the storage stayed in place.
    EXPECT_EQ(&b, &a);
    EXPECT_EQ(b.Positions.data(), first);
    EXPECT_EQ(b.Positions.size(), 65u);
    EXPECT_EQ(b.TextureCoordinates.size(), 65u);
    EXPECT_EQ(b.Colors.size(), 65u);
    // Index buffers beyond 64 follow the same scheme: 96 first, then 66 reuses the same storage.
    const std::uint16_t* firstIndices = renderer.IndexBufferFor(96).data();
    const std::span<std::uint16_t> indices = renderer.IndexBufferFor(66);
    EXPECT_EQ(indices.size(), 66u);
    EXPECT_EQ(indices.data(), firstIndices);
    // Sizes above 64 add no cache entries, so both counts stay at 64.
    EXPECT_EQ(renderer.CachedVertexBufferCount(), 64u);
    EXPECT_EQ(renderer.CachedIndexBufferCount(), 64u);
    EXPECT_EQ(renderer.VertexBuffersFor(7).Positions.data(), cached);

    // Drawing with an uncached size works as any other.
    std::vector<Vertex> many(65, MakeVertex(1, 1, Color::White()));
    // Only vertices 0, 1 and 64 form the triangle; the rest just bring the count to 65.
    many[0] = MakeVertex(0, 0, Color::White());
    many[1] = MakeVertex(10, 0, Color::White());
    many[64] = MakeVertex(0, 10, Color::White());
    Draw(many, {0, 1, 64}, Sprite());
    ASSERT_EQ(canvas.VertexDraws.size(), 1u);
    // All 65 positions are handed to the canvas, including those no triangle uses.
    EXPECT_EQ(canvas.VertexDraws[0].Positions.size(), 65u);
}

// ---- alpha masks ----

TEST_F(SkiaRendererTest, AnAlphaMaskClipsToItsQuadOpensABoundedLayerAndEndsWithADstInDraw) {
    // The mask quad carries the colour (255, 0, 0, 10), yet the closing DstIn draw is checked for
    // all-white colours.
    auto mask = MakeSolidTexture(2, 2, Rgba(0, 0, 0, 128));
    const auto quad = MakeQuad(10, 10, 30, 20, Color(255, 0, 0, 10));
    renderer.BeginAlphaMask(quad, mask.get(), screen);
    // Beginning a mask saves, clips to the quad's path, and then opens a layer bounded by the
    // quad.
    EXPECT_EQ(canvas.Journal, (std::vector<std::string>{"save", "clip-path", "save-layer"}));
    ASSERT_EQ(canvas.Clips.size(), 1u);
    // Vertices 0, 1, 3, 2: around the quad.
    const float expected[4][2] = {{10, 10}, {30, 10}, {30, 20}, {10, 20}};
    ASSERT_EQ(canvas.Clips[0].Points.size(), 4u);
    // The clip path is a single contour starting at point 0.
    EXPECT_EQ(canvas.Clips[0].ContourStarts, (std::vector<int>{0}));
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(canvas.Clips[0].Points[i].x, expected[i][0], 1e-4) << i;
        EXPECT_NEAR(canvas.Clips[0].Points[i].y, expected[i][1], 1e-4) << i;
    }
    ASSERT_EQ(canvas.LayerBounds.size(), 1u);
    EXPECT_NEAR(canvas.LayerBounds[0].left, 10, 1e-4);
    EXPECT_NEAR(canvas.LayerBounds[0].top, 10, 1e-4);
    EXPECT_NEAR(canvas.LayerBounds[0].right, 30, 1e-4);
    EXPECT_NEAR(canvas.LayerBounds[0].bottom, 20, 1e-4);
    EXPECT_EQ(renderer.OpenAlphaMasks(), 1);
    // A depth of 2 comes from the plain save plus the layer.
    EXPECT_EQ(canvas.Depth(), 2);

    DrawQuad(Color(0, 255, 0, 255), Sprite());
    // Draws made while the mask is open land inside the layer.
    EXPECT_EQ(canvas.VertexDraws.back().Depth, 2);

    canvas.Clear();
    renderer.EndAlphaMask();
    // Ending draws the mask quad with DstIn, which keeps the layer in proportion to the mask's
    // alpha, then restores both levels.
    EXPECT_EQ(canvas.Journal, (std::vector<std::string>{"vertices", "restore", "restore"}));
    const auto& draw = canvas.VertexDraws.at(0);
    EXPECT_EQ(draw.Blend, Gfx::BlendMode::DstIn);
    EXPECT_EQ(draw.Colors, std::vector<Gfx::Color>(4, Gfx::kColorWhite));
    EXPECT_EQ(draw.Indices, (std::vector<std::uint16_t>{0, 1, 2, 1, 3, 2}));
    // The mask texture is sampled with LinearClamp and without premultiplying.
    EXPECT_EQ(draw.Shader, mask->Shader(SamplerMode::LinearClamp, false));
    // Vertex 3 is the bottom-right corner, so its texture coordinate is (1, 1).
    EXPECT_EQ(draw.TexCoords.at(3).x, 1);
    EXPECT_EQ(draw.TexCoords.at(3).y, 1);
    EXPECT_EQ(draw.Depth, 2);
    EXPECT_EQ(canvas.Depth(), 0);
    EXPECT_EQ(renderer.OpenAlphaMasks(), 0);

    // After the mask, colours and blending are the draw's own again.
    DrawQuad(Color(255, 0, 0, 128), Sprite());
    EXPECT_EQ(canvas.VertexDraws.back().Blend, Gfx::BlendMode::SrcOver);
    // 0x80FF0000 is the unpremultiplied AlphaBlend colour, which shows that no mask state leaks
    // into later draws.
    EXPECT_EQ(canvas.VertexDraws.back().Colors.at(0), 0x80FF0000u);
}

TEST_F(SkiaRendererTest, NestedMasksCloseInsideOut) {
    auto outer = MakeSolidTexture(2, 2, Rgba(0, 0, 0, 255));
    auto inner = MakeSolidTexture(2, 2, Rgba(0, 0, 0, 64));
    renderer.BeginAlphaMask(MakeQuad(0, 0, 50, 40, Color::White()), outer.get(), screen);
    renderer.BeginAlphaMask(MakeQuad(20, 10, 40, 30, Color::White()), inner.get(), screen);
    // Each open mask adds a save and a layer, so two masks give depth 4.
    EXPECT_EQ(canvas.Depth(), 4);
    EXPECT_EQ(renderer.OpenAlphaMasks(), 2);
    renderer.EndAlphaMask();
    renderer.EndAlphaMask();
    ASSERT_EQ(canvas.VertexDraws.size(), 2u);
    // The inner mask closes first, at depth 4, with its own texture's shader; the outer mask
    // follows at depth 2.
    EXPECT_EQ(canvas.VertexDraws[0].Shader, inner->Shader(SamplerMode::LinearClamp, false));
    EXPECT_EQ(canvas.VertexDraws[0].Depth, 4);
    // The first position belongs to the inner quad, whose left edge is at x = 20.
    EXPECT_NEAR(canvas.VertexDraws[0].Positions.at(0).x, 20, 1e-4);
    EXPECT_EQ(canvas.VertexDraws[1].Shader, outer->Shader(SamplerMode::LinearClamp, false));
    EXPECT_EQ(canvas.VertexDraws[1].Depth, 2);
    EXPECT_EQ(canvas.Depth(), 0);
}

TEST_F(SkiaRendererTest, EndAlphaMaskWithoutBeginFailsAndChangesNothing) {
    EXPECT_TRUE(Velvane::Testing::ThrowsWithMessage<InvalidOperationException>(
        [&] { renderer.EndAlphaMask(); }, "Stack empty."));
    // A failed EndAlphaMask makes no canvas call and leaves the depth at zero.
    EXPECT_TRUE(canvas.Journal.empty());
    EXPECT_EQ(canvas.Depth(), 0);
}

TEST_F(SkiaRendererTest, EndAlphaMaskRestoresBothSavesAlsoWhenTheMaskDrawFails) {
    auto mask = MakeSolidTexture(2, 2, Rgba(0, 0, 0, 255));
    renderer.BeginAlphaMask(MakeQuad(0, 0, 10, 10, Color::White()), mask.get(), screen);
    // Disposing the mask texture while the mask is open makes the closing DstIn draw throw.
    mask->Dispose();
    canvas.Clear();
    EXPECT_TRUE(Velvane::Testing::ThrowsWithMessage<ObjectDisposedException>(
        [&] { renderer.EndAlphaMask(); }, "Cannot access a disposed object.\nObject name: 'SkiaTexture'."));
    // Even so, both restores are made and the open-mask count falls to zero, so the canvas depth
    // returns to 0.
    EXPECT_EQ(canvas.Journal, (std::vector<std::string>{"restore", "restore"}));
    EXPECT_EQ(canvas.Depth(), 0);
    EXPECT_EQ(renderer.OpenAlphaMasks(), 0);

    // The mask flag went with it.
    DrawQuad(Color(255, 0, 0, 128), Sprite());
    EXPECT_EQ(canvas.VertexDraws.back().Blend, Gfx::BlendMode::SrcOver);
    EXPECT_EQ(canvas.VertexDraws.back().Colors.at(0), 0x80FF0000u);
}

TEST_F(SkiaRendererTest, BeginAlphaMaskChecksInOrder) {
    auto disposed = MakeSolidTexture(2, 2, Rgba(0, 0, 0, 255));
    disposed->Dispose();
    Velvane::Testing::FakeTexture foreign(2, 2);
    const auto four = MakeQuad(0, 0, 10, 10, Color::White());
    // Three vertices of a real quad reach the vertex-count check. The default span has no
    // vertices, which serves as the null quad.
    const std::span<const Vertex> three(four.data(), 3);
    const std::span<const Vertex> none;

    struct Case {
        const char* name;
        bool target;
        std::span<const Vertex> quad;
        Graphics::ITexture* texture;
        std::string expected;
    };
    // The order is target, quad, texture, disposal, vertex count, then ownership. A disposed
    // texture is therefore reported even with only three vertices.
    const Case cases[] = {
        {"no target", false, none, nullptr,
         "InvalidOperationException: SetTarget must be called before drawing."},
        {"no quad", true, none, nullptr, "ArgumentNullException: Value cannot be null. (Parameter 'quad')"},
        {"no texture", true, three, nullptr,
         "ArgumentNullException: Value cannot be null. (Parameter 'texture')"},
        {"disposed texture", true, three, disposed.get(),
         "ObjectDisposedException: Cannot access a disposed object.\nObject name: 'SkiaTexture'."},
        {"three vertices", true, three, texture.get(),
         "ArgumentException: An alpha mask requires four quad vertices. (Parameter 'quad')"},
        {"texture of another renderer", true, four, &foreign,
         "ArgumentException: The texture was not created by this renderer. (Parameter 'texture')"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkiaRenderer fresh;
        canvas.Clear();
        // Passing null as the canvas leaves the fresh renderer without a target for the first
        // case.
        fresh.SetTarget(c.target ? &canvas : nullptr, kWidth, kHeight);
        EXPECT_EQ(FailureOf([&] { fresh.BeginAlphaMask(c.quad, c.texture, screen); }), c.expected);
        EXPECT_TRUE(canvas.Journal.empty());
        // A failed begin must leave no mask open.
        EXPECT_EQ(fresh.OpenAlphaMasks(), 0);
    }
}

// ---- text ----

TEST_F(SkiaRendererTest, TextDrawsAtTheBaselineOriginUnderThePixelMatrix) {
    auto face = LoadFace();
    // A quarter turn about the origin, then the baseline origin at (12, 30) on the screen.
    const Matrix4x4 transform =
        Matrix4x4::CreateRotationZ(1.5707964f) * Matrix4x4::CreateTranslation(12, 30, 0) * screen;
    // Row-vector order applies the rotation first, then the translation, then the screen matrix.
    renderer.DrawText(face.get(), "Hello", 16, transform, Color(10, 20, 30, 40));
    // The text is drawn inside its own save and restore, around a concat of the pixel matrix.
    EXPECT_EQ(canvas.Journal, (std::vector<std::string>{"save", "concat", "string", "restore"}));
    // Design units are pixels under the screen matrix: x' = 12 - y, y' = 30 + x.
    const Gfx::Matrix& concat = canvas.Concats.at(0);
    EXPECT_NEAR(concat.sx, 0, 1e-5);
    EXPECT_NEAR(concat.kx, -1, 1e-5);
    EXPECT_NEAR(concat.tx, 12, 1e-4);
    EXPECT_NEAR(concat.ky, 1, 1e-5);
    EXPECT_NEAR(concat.sy, 0, 1e-5);
    EXPECT_NEAR(concat.ty, 30, 1e-4);
    const auto& text = canvas.StringDraws.at(0);
    EXPECT_EQ(text.Text, "Hello");
    // The string is drawn at (0, 0) because the baseline origin comes entirely from the concat.
    EXPECT_EQ(text.X, 0);
    EXPECT_EQ(text.Y, 0);
    EXPECT_EQ(text.Size, 16);
    EXPECT_EQ(text.Typeface, face->FontFor(16).GetTypeface().get());
    // (10, 20, 30, 40) is sent unpremultiplied as 0xAARRGGBB: alpha 0x28, then 0x0A, 0x14 and
    // 0x1E.
    EXPECT_EQ(text.Color, 0x280A141Eu);
    EXPECT_TRUE(text.AntiAlias);
    // The string is recorded at depth 1, inside the renderer's save.
    EXPECT_EQ(text.Depth, 1);
    EXPECT_EQ(canvas.Depth(), 0);

    canvas.Clear();
    renderer.DrawText(face.get(), "", 16, transform, Color::White());
    // Empty text makes no canvas call at all, not even the save.
    EXPECT_TRUE(canvas.Journal.empty());
}

TEST_F(SkiaRendererTest, DrawTextChecksInOrder) {
    auto face = LoadFace();
    // A second, separate face is loaded so that disposing it leaves the first usable.
    auto disposed = LoadFace();
    disposed->Dispose();
    // FakeFontFace implements IFontFace but is not a SkiaFontFace.
    Velvane::Testing::FakeFontFace foreign;

    struct Case {
        const char* name;
        bool target;
        Graphics::IFontFace* face;
        std::string expected;
    };
    const std::string notOurs =
        "ArgumentException: The font face was not created by this renderer. (Parameter 'face')";
    // A null face gets the same not-ours ArgumentException as a foreign one, not a null-argument
    // error.
    const Case cases[] = {
        {"no target", false, nullptr, "InvalidOperationException: SetTarget must be called before drawing."},
        {"no face", true, nullptr, notOurs},
        {"face of another renderer", true, &foreign, notOurs},
        {"disposed face", true, disposed.get(),
         "ObjectDisposedException: Cannot access a disposed object.\nObject name: 'SkiaFontFace'."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkiaRenderer fresh;
        canvas.Clear();
        fresh.SetTarget(c.target ? &canvas : nullptr, kWidth, kHeight);
        // Empty text is no excuse: the checks come first.
        EXPECT_EQ(FailureOf([&] { fresh.DrawText(c.face, "", 12, screen, Color::White()); }), c.expected);
        // Every failed check leaves the canvas untouched.
        EXPECT_TRUE(canvas.Journal.empty());
    }
}

}  // namespace
}  // namespace Pelmora2D::Rendering::Skia
