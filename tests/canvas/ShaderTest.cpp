#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <span>
#include <stdexcept>

#include "canvas/ColorFilter.h"
#include "canvas/Image.h"
#include "canvas/Shader.h"
#include "canvas/detail/Kernels.h"
#include "canvas/detail/ShadeContext.h"
#include "tests/canvas/PixelTesting.h"

namespace Velvane::Gfx {
namespace {

using Testing::MakeImage;
using Testing::MakeSurface;
using Testing::PixelAt;
using Testing::PixelNear;
using Testing::Px;

constexpr std::uint32_t kA = Px(255, 0, 0, 255);
constexpr std::uint32_t kB = Px(0, 255, 0, 255);
constexpr std::uint32_t kC = Px(0, 0, 255, 255);
constexpr std::uint32_t kD = Px(128, 128, 0, 128);

// Image shaders reach the pixels through two routes: the fused 16-bit span (a plain image with
// SrcOver or Plus) and the general float pipeline (any other combination). Both must sample alike,
// so the image tests run through each: the general route is forced by modulating with white.
enum class Route { Fused, General };

ShaderRef Routed(ShaderRef image, Route route) {
    if (route == Route::Fused) {
        return image;
    }
    ShaderRef white = Shaders::MakeLinearGradient({0, 0}, {1, 0}, kColorWhite, kColorWhite, TileMode::Clamp);
    return Shaders::MakeBlend(BlendMode::Modulate, image, white);
}

class ImageShaderTest : public ::testing::TestWithParam<Route> {
protected:
    // Fills a surface through the shader and returns it.
    std::unique_ptr<Surface> Fill(int width, int height, ShaderRef shader, Color paintColor = kColorWhite) {
        auto surface = MakeSurface(width, height);
        Paint paint(paintColor);
        paint.SetShader(Routed(std::move(shader), GetParam()));
        surface->GetCanvas()->DrawPaint(paint);
        return surface;
    }
};

TEST_P(ImageShaderTest, TileModesClampOrRepeatEachAxis) {
    // A 2x2 image [A B; C D] moved to (1, 1): pixel centres fall on texel centres.
    auto image = MakeImage(2, 2, {kA, kB, kC, kD});
    struct Case {
        TileMode x, y;
        std::uint32_t at00, at30, at03, at33;
    };
    const Case cases[] = {
        {TileMode::Clamp, TileMode::Clamp, kA, kB, kC, kD},
        {TileMode::Repeat, TileMode::Repeat, kD, kC, kB, kA},
        {TileMode::Repeat, TileMode::Clamp, kB, kA, kD, kC},
        {TileMode::Clamp, TileMode::Repeat, kC, kD, kA, kB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.x) << static_cast<int>(c.y));
        auto surface = Fill(4, 4, image->MakeShader(c.x, c.y, Matrix::Translate(1, 1)));
        EXPECT_EQ(PixelAt(*surface, 1, 1), kA);
        EXPECT_EQ(PixelAt(*surface, 2, 2), kD);
        EXPECT_EQ(PixelAt(*surface, 0, 0), c.at00);
        EXPECT_EQ(PixelAt(*surface, 3, 0), c.at30);
        EXPECT_EQ(PixelAt(*surface, 0, 3), c.at03);
        EXPECT_EQ(PixelAt(*surface, 3, 3), c.at33);
    }
}

TEST_P(ImageShaderTest, BilinearSamplingWeighsTheTexelsAroundEachPixelCentre) {
    // Black and white columns stretched 4 times: pixel x samples u = (x + 0.5) / 4, between
    // texel centres 0.5 and 1.5, clamped outside them.
    auto image =
        MakeImage(2, 2, {Px(0, 0, 0, 255), Px(255, 255, 255, 255), Px(0, 0, 0, 255), Px(255, 255, 255, 255)});
    auto surface = Fill(8, 1, image->MakeShader(TileMode::Clamp, TileMode::Clamp, Matrix::Scale(4, 1)));
    const unsigned expected[8] = {0, 0, 32, 96, 159, 223, 255, 255};
    for (int x = 0; x < 8; ++x) {
        const unsigned v = expected[x];
        EXPECT_TRUE(PixelNear(PixelAt(*surface, x, 0), Px(v, v, v, 255))) << x;
    }
    // The same vertically, with the image's rows.
    auto rows =
        MakeImage(2, 2, {Px(0, 0, 0, 255), Px(0, 0, 0, 255), Px(255, 255, 255, 255), Px(255, 255, 255, 255)});
    auto tall = Fill(1, 8, rows->MakeShader(TileMode::Clamp, TileMode::Clamp, Matrix::Scale(1, 4)));
    for (int y = 0; y < 8; ++y) {
        const unsigned v = expected[y];
        EXPECT_TRUE(PixelNear(PixelAt(*tall, 0, y), Px(v, v, v, 255))) << y;
    }
}

TEST_P(ImageShaderTest, TheLocalMatrixPlacesTheImage) {
    // A quarter turn: image (x, y) lands at local (2 - y, x).
    auto image = MakeImage(2, 2, {kA, kB, kC, kD});
    auto surface =
        Fill(2, 2, image->MakeShader(TileMode::Clamp, TileMode::Clamp, Matrix::Affine(0, -1, 2, 1, 0, 0)));
    EXPECT_EQ(PixelAt(*surface, 1, 0), kA);
    EXPECT_EQ(PixelAt(*surface, 1, 1), kB);
    EXPECT_EQ(PixelAt(*surface, 0, 0), kC);
    EXPECT_EQ(PixelAt(*surface, 0, 1), kD);
}

TEST_P(ImageShaderTest, ThePaintsAlphaScalesTheImage) {
    auto image = MakeImage(2, 2, {kA, kA, kA, kA});
    auto surface = Fill(2, 2, image->MakeShader(TileMode::Clamp, TileMode::Clamp), 0x80FFFFFF);
    EXPECT_TRUE(PixelNear(PixelAt(*surface, 1, 1), Px(128, 0, 0, 128), 1));
}

INSTANTIATE_TEST_SUITE_P(Routes, ImageShaderTest, ::testing::Values(Route::Fused, Route::General),
                         [](const auto& route) { return route.param == Route::Fused ? "Fused" : "General"; });

TEST(ImageShaderFactoryTest, NullImageOrSingularLocalMatrixGiveNoShader) {
    auto image = MakeImage(1, 1, {kA});
    EXPECT_EQ(Shaders::MakeImage(nullptr, TileMode::Clamp, TileMode::Clamp), nullptr);
    EXPECT_EQ(image->MakeShader(TileMode::Clamp, TileMode::Clamp, Matrix::Scale(0, 1)), nullptr);
    EXPECT_NE(image->MakeShader(TileMode::Clamp, TileMode::Clamp), nullptr);
    EXPECT_EQ(
        Shaders::MakeBlend(BlendMode::Modulate, nullptr, image->MakeShader(TileMode::Clamp, TileMode::Clamp)),
        nullptr);
    EXPECT_EQ(Shaders::MakeWithColorFilter(image->MakeShader(TileMode::Clamp, TileMode::Clamp), nullptr),
              nullptr);
}

TEST(ImageShaderEdgeTest, OnePixelImagesAndFarCoordinatesStayInsideTheImage) {
    // A 1x1 image cannot use the fused span; far-away and repeated coordinates must still read
    // only its one texel.
    auto dot = MakeImage(1, 1, {kD});
    for (TileMode mode : {TileMode::Clamp, TileMode::Repeat}) {
        auto surface = MakeSurface(3, 3);
        Paint paint;
        paint.SetShader(dot->MakeShader(mode, mode, Matrix::Translate(-1e9f, 3e8f)));
        paint.SetColor(kColorWhite);
        surface->GetCanvas()->DrawPaint(paint);
        EXPECT_EQ(PixelAt(*surface, 2, 1), kD);
    }
}

std::uint32_t DrawOnePixel(ShaderRef shader) {
    auto surface = MakeSurface(1, 1);
    Paint paint(kColorWhite);
    paint.SetShader(std::move(shader));
    surface->GetCanvas()->DrawPaint(paint);
    return PixelAt(*surface, 0, 0);
}

TEST(ColorFilterTest, TheMatrixWorksOnUnpremultipliedColour) {
    // Every output channel = input alpha: a half-transparent texel becomes grey a * a, alpha a.
    std::array<float, 20> alphaEverywhere{};
    for (int row = 0; row < 4; ++row) {
        alphaEverywhere[row * 5 + 3] = 1;
    }
    auto texel = MakeImage(1, 1, {Px(64, 32, 0, 128)});
    auto filtered = Shaders::MakeWithColorFilter(texel->MakeShader(TileMode::Clamp, TileMode::Clamp),
                                                 ColorFilter::MakeMatrix(alphaEverywhere));
    EXPECT_TRUE(PixelNear(DrawOnePixel(filtered), Px(64, 64, 64, 128), 1));

    // Red and blue swapped, red offset by 0.2 (offsets are in 0..1 units), clamped to 1.
    const std::array<float, 20> swap = {0, 0, 1, 0, 0.2f,  //
                                        0, 1, 0, 0, 0,     //
                                        1, 0, 0, 0, 0,     //
                                        0, 0, 0, 1, 0};
    auto opaque = MakeImage(1, 1, {Px(255, 100, 0, 255)});
    auto swapped = Shaders::MakeWithColorFilter(opaque->MakeShader(TileMode::Clamp, TileMode::Clamp),
                                                ColorFilter::MakeMatrix(swap));
    EXPECT_TRUE(PixelNear(DrawOnePixel(swapped), Px(51, 100, 255, 255), 1));
}

TEST(BlendShaderTest, ModulateMultipliesTheTwoShadersAndDarkensSemiTransparentTexels) {
    auto a = MakeImage(1, 1, {Px(200, 100, 50, 255)});
    auto b = MakeImage(1, 1, {Px(128, 128, 64, 128)});
    auto product = Shaders::MakeBlend(BlendMode::Modulate, a->MakeShader(TileMode::Clamp, TileMode::Clamp),
                                      b->MakeShader(TileMode::Clamp, TileMode::Clamp));
    EXPECT_TRUE(PixelNear(DrawOnePixel(product), Px(100, 50, 13, 128), 1));

    // The renderer's premultiplying texture shader: the texel modulated by its own alpha spread
    // over every channel through the colour matrix: (r a^2, g a^2, b a^2, a^2) for premultiplied r.
    std::array<float, 20> alphaEverywhere{};
    for (int row = 0; row < 4; ++row) {
        alphaEverywhere[row * 5 + 3] = 1;
    }
    auto texel = MakeImage(1, 1, {Px(200, 100, 50, 200)});
    auto plain = texel->MakeShader(TileMode::Clamp, TileMode::Clamp);
    auto shader =
        Shaders::MakeBlend(BlendMode::Modulate, plain,
                           Shaders::MakeWithColorFilter(plain, ColorFilter::MakeMatrix(alphaEverywhere)));
    const double alpha = 200.0 / 255;
    auto channel = [&](double premultiplied) {
        return static_cast<unsigned>(std::lround(premultiplied / 255 * alpha * alpha * 255));
    };
    EXPECT_TRUE(PixelNear(
        DrawOnePixel(shader),
        Px(channel(200), channel(100), channel(50), static_cast<unsigned>(std::lround(alpha * alpha * 255))),
        1));
}

TEST(BlendShaderTest, AnImageModulatedByItsOwnSpreadAlphaTakesTheFusedPathAlike) {
    // The renderer's premultiplying texture shader: the canvas recognises it when both children
    // are the same image shader and draws it in its fused span. A second, equal image shader
    // object keeps the general float route. They agree within a rounding step, amplified up to
    // 3 levels where the squared alpha steepens a sharp edge between texels.
    std::array<float, 20> alphaEverywhere{};
    for (int row = 0; row < 4; ++row) {
        alphaEverywhere[row * 5 + 3] = 1;
    }
    auto image = MakeImage(
        3, 3,
        {Px(200, 100, 50, 200), Px(0, 0, 0, 0), Px(255, 255, 255, 255), Px(10, 60, 20, 90),
         Px(128, 0, 128, 128), Px(30, 30, 30, 40), Px(0, 250, 0, 255), Px(70, 80, 90, 100), Px(1, 2, 3, 4)});
    const Matrix local = Matrix::Affine(2.1f, 0.7f, 1, -0.6f, 1.9f, 4);
    auto plain = image->MakeShader(TileMode::Clamp, TileMode::Clamp, local);
    auto fused =
        Shaders::MakeBlend(BlendMode::Modulate, plain,
                           Shaders::MakeWithColorFilter(plain, ColorFilter::MakeMatrix(alphaEverywhere)));
    auto general = Shaders::MakeBlend(
        BlendMode::Modulate, plain,
        Shaders::MakeWithColorFilter(image->MakeShader(TileMode::Clamp, TileMode::Clamp, local),
                                     ColorFilter::MakeMatrix(alphaEverywhere)));
    for (BlendMode mode : {BlendMode::SrcOver, BlendMode::Plus}) {
        auto a = MakeSurface(10, 10, Px(20, 40, 60, 255));
        auto b = MakeSurface(10, 10, Px(20, 40, 60, 255));
        Paint paint(0xC0FFFFFF);
        paint.SetBlendMode(mode);
        paint.SetShader(fused);
        a->GetCanvas()->DrawRect(Rect::MakeWH(10, 10), paint);
        paint.SetShader(general);
        b->GetCanvas()->DrawRect(Rect::MakeWH(10, 10), paint);
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 10; ++x) {
                ASSERT_TRUE(PixelNear(PixelAt(*a, x, y), PixelAt(*b, x, y), 3)) << x << "," << y;
            }
        }
    }
}

// Only that very shape is one sample: modulated by another image's spread alpha, or through a
// matrix that is not the spreading one, the composition is worked out as it is written.
TEST(BlendShaderTest, AnythingElseModulatedByAFilteredImageIsComposedAsWritten) {
    std::array<float, 20> alphaEverywhere{};
    for (int row = 0; row < 4; ++row) {
        alphaEverywhere[row * 5 + 3] = 1;
    }
    std::array<float, 20> alphaHalved = alphaEverywhere;
    alphaHalved[18] = 0.5f;
    // Of one colour each, and large enough for the fused span.
    const std::uint32_t t = Px(200, 100, 50, 200);
    const std::uint32_t o = Px(0, 0, 0, 128);
    auto texel = MakeImage(2, 2, {t, t, t, t});
    auto other = MakeImage(2, 2, {o, o, o, o});
    auto plain = texel->MakeShader(TileMode::Clamp, TileMode::Clamp);
    struct Case {
        const char* name;
        ShaderRef filtered;
        std::array<float, 20> matrix;
        std::uint32_t expected;
    };
    // Premultiplied (200, 100, 50, 200) times the filter's output premultiplied:
    // another image's alpha a = 128/255 gives (a^2, a^2, a^2, a), so (50, 25, 13, 100);
    // the image's own a = 200/255 through the halved alpha row gives (a^2/2, a^2/2, a^2/2, a/2),
    // so (62, 31, 15, 78).
    const Case cases[] = {
        {"another image's spread alpha", other->MakeShader(TileMode::Clamp, TileMode::Clamp), alphaEverywhere,
         Px(50, 25, 13, 100)},
        {"its own alpha, the alpha row halved", plain, alphaHalved, Px(62, 31, 15, 78)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto shader =
            Shaders::MakeBlend(BlendMode::Modulate, plain,
                               Shaders::MakeWithColorFilter(c.filtered, ColorFilter::MakeMatrix(c.matrix)));
        EXPECT_TRUE(PixelNear(DrawOnePixel(shader), c.expected, 1)) << "painted";
        // A rectangle may take the fused span of an image, as sprites do.
        auto surface = MakeSurface(1, 1);
        Paint paint(kColorWhite);
        paint.SetShader(shader);
        surface->GetCanvas()->DrawRect(Rect::MakeWH(1, 1), paint);
        EXPECT_TRUE(PixelNear(PixelAt(*surface, 0, 0), c.expected, 1)) << "in a rectangle";
    }
}

// A child shader that notes the span it is handed to shade into, and fails when made to.
class NotingShader final : public Shader {
public:
    explicit NotingShader(bool fails) : fails_(fails) {}
    void Shade(detail::ShadeContext& context, const Matrix&, int, int, int n,
               detail::ColorSpan* out) const override {
        handed = out;
        if (fails_) {
            throw std::runtime_error("no colour");
        }
        context.Kernels().fillConstant({1, 1, 1, 1}, n, out);
    }
    mutable const detail::ColorSpan* handed = nullptr;

private:
    bool fails_;
};

// A blend shades its source into a span borrowed from the canvas's scratch storage; a source that
// throws must not keep it, or every failure on a long-lived canvas would leave another span taken.
TEST(BlendShaderTest, ASourceThatFailsGivesItsScratchSpanBack) {
    const ShaderRef white =
        Shaders::MakeLinearGradient({0, 0}, {1, 0}, kColorWhite, kColorWhite, TileMode::Clamp);
    const auto failing = std::make_shared<NotingShader>(true);
    const auto working = std::make_shared<NotingShader>(false);
    detail::ShadeContext context;
    detail::ColorSpan out;
    for (int attempt = 0; attempt < 3; ++attempt) {
        EXPECT_THROW(
            Shaders::MakeBlend(BlendMode::Modulate, white, failing)->Shade(context, Matrix{}, 0, 0, 4, &out),
            std::runtime_error);
    }
    Shaders::MakeBlend(BlendMode::Modulate, white, working)->Shade(context, Matrix{}, 0, 0, 4, &out);
    ASSERT_NE(failing->handed, nullptr);
    EXPECT_EQ(working->handed, failing->handed) << "the span the failed shading took is free again";
}

TEST(LinearGradientTest, TwoColoursMixUnpremultipliedAndTileOutside) {
    struct Case {
        TileMode tile;
        Color c1;
        int x;
        std::uint32_t expected;
    };
    const Case cases[] = {
        // Red to blue over x 0..4: pixel x at t = (x + 0.5) / 4.
        {TileMode::Clamp, 0xFF0000FF, 0, Px(223, 0, 32, 255)},
        {TileMode::Clamp, 0xFF0000FF, 2, Px(96, 0, 159, 255)},
        {TileMode::Clamp, 0xFF0000FF, 5, Px(0, 0, 255, 255)},
        {TileMode::Repeat, 0xFF0000FF, 5, Px(159, 0, 96, 255)},  // t = 1.375 -> 0.375
        // Towards transparent blue: colour and alpha mix apart, then premultiply.
        {TileMode::Clamp, 0x000000FF, 1, Px(100, 0, 60, 159)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        auto surface = MakeSurface(6, 1);
        Paint paint(kColorWhite);
        paint.SetShader(Shaders::MakeLinearGradient({0, 0}, {4, 0}, 0xFFFF0000, c.c1, c.tile));
        surface->GetCanvas()->DrawPaint(paint);
        EXPECT_TRUE(PixelNear(PixelAt(*surface, c.x, 0), c.expected, 1));
    }
}

TEST(LinearGradientTest, CoincidentEndsShowTheEndColour) {
    auto shader = Shaders::MakeLinearGradient({2, 2}, {2, 2}, 0xFFFF0000, 0xFF0000FF, TileMode::Clamp);
    EXPECT_EQ(DrawOnePixel(shader), Px(0, 0, 255, 255));
}

// Shaders tell from their parameters whether another one colours every pixel alike; images by
// identity, children and filters by value, and the image-modulated-by-itself form by its shape.
TEST(ShaderSameAsTest, ShadersOfEqualParametersAreTheSame) {
    auto image = MakeImage(2, 1, {kA, kB});
    auto twin = MakeImage(2, 1, {kA, kB});  // equal pixels, another image
    const Matrix half = Matrix::Scale(0.5f, 0.5f);
    ShaderRef plain = Shaders::MakeImage(image, TileMode::Clamp, TileMode::Clamp, half);
    static constexpr float kSpread[20] = {0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
    auto filter = ColorFilter::MakeMatrix(std::span<const float, 20>(kSpread));
    auto filterAgain = ColorFilter::MakeMatrix(std::span<const float, 20>(kSpread));
    static constexpr float kHalved[20] = {0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0.5f, 0};
    auto otherFilter = ColorFilter::MakeMatrix(std::span<const float, 20>(kHalved));
    auto squared = [&](const ShaderRef& base, const ShaderRef& filtered) {
        return Shaders::MakeBlend(BlendMode::Modulate, base, Shaders::MakeWithColorFilter(filtered, filter));
    };
    auto gradient = [](float x, Color end) {
        return Shaders::MakeLinearGradient({0, 0}, {x, 1}, kColorBlack, end, TileMode::Repeat);
    };
    ShaderRef plainAgain = Shaders::MakeImage(image, TileMode::Clamp, TileMode::Clamp, half);
    struct Case {
        const char* name;
        ShaderRef a, b;
        bool same;
    };
    const Case cases[] = {
        {"itself", plain, plain, true},
        {"made again alike", plain, plainAgain, true},
        {"another image of equal pixels", plain,
         Shaders::MakeImage(twin, TileMode::Clamp, TileMode::Clamp, half), false},
        {"another tile mode", plain, Shaders::MakeImage(image, TileMode::Repeat, TileMode::Clamp, half),
         false},
        {"another local matrix", plain, Shaders::MakeImage(image, TileMode::Clamp, TileMode::Clamp), false},
        {"a squared image made again", squared(plain, plain), squared(plainAgain, plainAgain), true},
        {"squared, the filtered child another copy", squared(plain, plain), squared(plain, plainAgain),
         false},
        {"a squared image against the plain one", squared(plain, plain), plain, false},
        {"filtered through equal matrices", Shaders::MakeWithColorFilter(plain, filter),
         Shaders::MakeWithColorFilter(plain, filterAgain), true},
        {"filtered through other matrices", Shaders::MakeWithColorFilter(plain, filter),
         Shaders::MakeWithColorFilter(plain, otherFilter), false},
        {"gradients alike", gradient(3, kColorWhite), gradient(3, kColorWhite), true},
        {"gradients of other ends", gradient(3, kColorWhite), gradient(4, kColorWhite), false},
        {"gradients of other colours", gradient(3, kColorWhite), gradient(3, 0xFF00FF00), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.a, nullptr);
        ASSERT_NE(c.b, nullptr);
        EXPECT_EQ(c.a->SameAs(*c.b), c.same);
        EXPECT_EQ(c.b->SameAs(*c.a), c.same);
    }
}

}  // namespace
}  // namespace Velvane::Gfx
