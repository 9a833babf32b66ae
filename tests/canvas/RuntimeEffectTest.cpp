/*
 * Tests RuntimeEffect shaders: only the exact opacity-ramp source is accepted, its single uniform
 * is found by name, MakeShader wants exactly one float, shaders of equal uniforms compare the
 * same, and drawn geometry shows the ramp applied to interpolated vertex colours.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "canvas/Canvas.h"
#include "canvas/Paint.h"
#include "canvas/RuntimeEffect.h"
#include "tests/canvas/PixelTesting.h"

namespace Velvane::Gfx {
namespace {

using Testing::DrawMesh;
using Testing::MakeSurface;
using Testing::Mesh;
using Testing::PixelAt;
using Testing::PixelNear;
using Testing::Px;

// Alpha is the x texture coordinate times opacity, and grey is opacity times that alpha; the
// program is recognised by this exact text.
constexpr const char* kOpacityRamp =
    "uniform float opacity;half4 main(float2 p) { float a = p.x * opacity; float k = opacity * a; return "
    "half4(k, k, k, "
    "a); }";

TEST(RuntimeEffectTest, TheOpacityRampIsRecognisedAndOtherProgramsAreRejected) {
    auto ok = RuntimeEffect::MakeForShader(kOpacityRamp);
    ASSERT_NE(ok.effect, nullptr);
    EXPECT_TRUE(ok.errorText.empty());
    EXPECT_EQ(ok.effect->FindUniform("opacity"), 0u);
    EXPECT_EQ(ok.effect->FindUniform("alpha"), std::nullopt);
    EXPECT_EQ(ok.effect->UniformSize(), 1u);

    // Matching goes by the exact text, so each of these three is turned away with error text.
    const char* others[] = {
        "", "half4 main(float2 p) { return half4(1); }",
        "uniform float opacity; half4 main(float2 p) { float a = p.x * opacity; float k = opacity * "
        "a; return half4(k, k, k, a); }"};  // one extra space is another program
    for (const char* source : others) {
        SCOPED_TRACE(source);
        auto rejected = RuntimeEffect::MakeForShader(source);
        EXPECT_EQ(rejected.effect, nullptr);
        EXPECT_FALSE(rejected.errorText.empty());
    }
}

TEST(RuntimeEffectTest, MakeShaderNeedsExactlyOneUniform) {
    auto effect = RuntimeEffect::MakeForShader(kOpacityRamp).effect;
    const float two[] = {0.5f, 1};
    // UniformSize is 1, so an empty span and a two-float span are both the wrong size; only a span
    // of one float yields a shader.
    EXPECT_EQ(effect->MakeShader({}), nullptr);
    EXPECT_EQ(effect->MakeShader(two), nullptr);
    EXPECT_NE(effect->MakeShader(std::span<const float>(two, 1)), nullptr);
}

TEST(RuntimeEffectTest, ShadersOfEqualUniformsAreTheSame) {
    auto effect = RuntimeEffect::MakeForShader(kOpacityRamp).effect;
    const float half[] = {0.5f};
    const float third[] = {1.0f / 3};
    ShaderRef a = effect->MakeShader(half);
    // SameAs compares what the shaders compute rather than the objects: two shaders made
    // separately at 0.5 match, one at 1/3 does not, and a gradient never does.
    EXPECT_TRUE(a->SameAs(*effect->MakeShader(half)));
    EXPECT_FALSE(a->SameAs(*effect->MakeShader(third)));
    EXPECT_FALSE(
        a->SameAs(*Shaders::MakeLinearGradient({0, 0}, {1, 0}, kColorWhite, kColorWhite, TileMode::Clamp)));
}

TEST(RuntimeEffectTest, UntexturedGeometryGetsItsVertexColourTimesTheRamp) {
    // As untextured primitives draw: texture coordinate (alpha / 255, 0), colour with alpha 255,
    // modulated. Opaque red at opacity 0.5: a = 0.5, k = 0.25, premultiplied (0.25, 0, 0, 0.5).
    auto effect = RuntimeEffect::MakeForShader(kOpacityRamp).effect;
    const float opacity[] = {0.5f};
    Paint paint(kColorWhite);
    paint.SetShader(effect->MakeShader(opacity));
    Mesh mesh;
    mesh.positions = {{0, 0}, {4, 0}, {0, 4}, {4, 4}};
    // Every corner has u = 1, so a = 0.5 all over and the pixel at (2, 1) rounds to (64, 0, 0,
    // 128): 0.25 * 255 = 63.75 and 0.5 * 255 = 127.5.
    mesh.texCoords = {{1, 0}, {1, 0}, {1, 0}, {1, 0}};
    mesh.colors = {0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000};
    mesh.indices = {0, 1, 2, 1, 3, 2};
    auto surface = MakeSurface(4, 4);
    DrawMesh(*surface->GetCanvas(), mesh, paint);
    EXPECT_TRUE(PixelNear(PixelAt(*surface, 2, 1), Px(64, 0, 0, 128), 1));

    // Red with alpha 255 at the top, green with alpha 128 (u = 0.5) at the bottom: at row y the
    // weight of the bottom is t = (y + 0.5) / 4 for colour and u alike.
    mesh.texCoords = {{1, 0}, {1, 0}, {0.5f, 0}, {0.5f, 0}};
    mesh.colors = {0xFFFF0000, 0xFFFF0000, 0xFF00FF00, 0xFF00FF00};
    surface = MakeSurface(4, 4);
    DrawMesh(*surface->GetCanvas(), mesh, paint);
    // Rounds a unit value to the nearest byte, e.g. 0.25 gives 64.
    auto byte = [](double v) { return static_cast<unsigned>(std::lround(v * 255)); };
    for (int y = 0; y < 4; ++y) {
        // u falls from 1 to 0.5 as t grows, so a = u * 0.5; at y = 0, t = 0.125 gives a = 0.46875
        // and k = 0.234375, so red is about byte(0.875 * k) = 52, green 7 and alpha 120.
        const double t = (y + 0.5) / 4;
        const double a = (1 - t * 0.5) * 0.5;
        const double k = 0.5 * a;
        EXPECT_TRUE(PixelNear(PixelAt(*surface, 1, y), Px(byte((1 - t) * k), byte(t * k), 0, byte(a)), 1))
            << y;
    }
}

}  // namespace
}  // namespace Velvane::Gfx
