/*
 * Draws the four fixed scenes that TestScenes() lists, each into a 96x64 canvas using fixed
 * arithmetic alone, so every run paints the same pixels. Atlas and Checker build their images once
 * in function-local statics and share them across scenes and calls. DrawQuad turns a centre,
 * half-size, angle, texture rectangle and tint into a two-triangle indexed vertex set, and
 * DrawSprites draws every quad through it. DrawText depends on a loaded typeface and leaves just
 * its background when that load fails.
 */
#include "tests/canvas/TestScenes.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "canvas/ColorFilter.h"
#include "canvas/Image.h"
#include "canvas/Paint.h"
#include "canvas/Path.h"
#include "canvas/RuntimeEffect.h"
#include "canvas/Shader.h"
#include "canvas/Vertices.h"
#include "canvas/text/Font.h"
#include "tests/canvas/PixelTesting.h"
#include "tests/canvas/text/TestFonts.h"

namespace Velvane::Gfx::Testing {
namespace {

// A 4x4 atlas of 16-pixel cells, each a soft disc of its own colour on transparency.
std::shared_ptr<const Image> Atlas() {
    // The lambda runs once, at the first call, and every later call returns the same image.
    static const auto atlas = [] {
        Bitmap bitmap(64, 64);
        auto* px = reinterpret_cast<std::uint32_t*>(bitmap.Pixels());
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                // Cells are numbered row by row, so pixel (40, 20) lies in cell 1 * 4 + 2 = 6.
                const int cell = (y / 16) * 4 + x / 16;
                // Offsets are measured from the cell's centre at 8 to each pixel's centre: x = 16
                // gives dx = 0.5 - 8 = -7.5.
                const double dx = (x % 16) + 0.5 - 8;
                const double dy = (y % 16) + 0.5 - 8;
                const double d = std::sqrt(dx * dx + dy * dy);
                // Fully opaque within radius 5, then fading linearly to nothing at radius 8; d =
                // 6.5 gives a = 0.5.
                const double a = d < 5 ? 1 : d < 8 ? (8 - d) / 3 : 0;
                // Each channel maps a different residue of the cell number onto 60..255 with
                // integer maths: cell 1 gives 37 % 16 = 5, so r = 60 + 975 / 15 = 125.
                const unsigned r = static_cast<unsigned>(60 + 195 * ((cell * 37) % 16) / 15);
                const unsigned g = static_cast<unsigned>(60 + 195 * ((cell * 11 + 5) % 16) / 15);
                const unsigned b = static_cast<unsigned>(60 + 195 * ((cell * 7 + 9) % 16) / 15);
                // Colours are premultiplied by the coverage and rounded the same way as alpha, so
                // no channel exceeds the alpha.
                auto pm = [&](unsigned c) { return static_cast<unsigned>(std::lround(c * a)); };
                px[y * 64 + x] = Px(pm(r), pm(g), pm(b), static_cast<unsigned>(std::lround(255 * a)));
            }
        }
        return Image::MakeFromBitmap(std::move(bitmap));
    }();
    return atlas;
}

// A small checker with a gradient, for tiling.
std::shared_ptr<const Image> Checker() {
    // A 3x2 image mixing opaque, fully clear and partly transparent pixels, built once like the
    // atlas.
    static const auto checker = MakeImage(3, 2,
                                          {Px(255, 0, 0, 255), Px(0, 0, 0, 0), Px(40, 80, 120, 160),
                                           Px(0, 255, 0, 255), Px(0, 0, 128, 128), Px(255, 255, 255, 255)});
    return checker;
}

void DrawQuad(Canvas& canvas, const Paint& paint, Point center, float half, float angle, Rect tex,
              Color color) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    Point positions[4];
    // Corners run top-left, top-right, bottom-left, bottom-right, matching texCoords. The indices
    // split the square along the edge from vertex 1 to vertex 2.
    const float corners[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (int i = 0; i < 4; ++i) {
        const float dx = corners[i][0] * half;
        const float dy = corners[i][1] * half;
        // Each corner offset is rotated by angle about the centre; with angle 0 and half 4 the
        // corners are simply center ± 4.
        positions[i] = {center.x + dx * c - dy * s, center.y + dx * s + dy * c};
    }
    const Point texCoords[4] = {
        {tex.left, tex.top}, {tex.right, tex.top}, {tex.left, tex.bottom}, {tex.right, tex.bottom}};
    // One colour at every vertex makes the vertex colour a flat tint, which Modulate combines with
    // the paint's shader.
    const Color colors[4] = {color, color, color, color};
    const std::uint16_t indices[6] = {0, 1, 2, 1, 3, 2};
    auto vertices = Vertices::MakeCopy(VertexMode::Triangles, 4, positions, texCoords, colors, 6, indices);
    canvas.DrawVertices(*vertices, BlendMode::Modulate, paint);
}

void DrawSprites(Canvas& canvas) {
    Paint background(kColorWhite);
    background.SetShader(
        Shaders::MakeLinearGradient({0, 0}, {96, 64}, 0xFF203050, 0xFF8090A0, TileMode::Clamp));
    canvas.DrawPaint(background);
    Paint paint(kColorWhite);
    // Normalised texture coordinates, as the renderer sends them.
    paint.SetShader(
        Atlas()->MakeShader(TileMode::Clamp, TileMode::Clamp, Matrix::Scale(1.0f / 64, 1.0f / 64)));
    for (int i = 0; i < 40; ++i) {
        // 7 and 16 share no factor, so quads 0..15 use every cell once before the pattern repeats.
        const int cell = (i * 7) % 16;
        // A cell's column and row give its corner in normalised atlas space: cell 6 gives u = 0.5,
        // v = 0.25, and each cell spans 0.25.
        const float u = static_cast<float>(cell % 4) * 0.25f;
        const float v = static_cast<float>(cell / 4) * 0.25f;
        // Centres range over -2..97 and -3..66, so some quads overhang the canvas edges.
        const Point center{static_cast<float>((i * 29) % 100) - 2, static_cast<float>((i * 17) % 70) - 3};
        // Half-sizes step through 4, 7.3, 10.6, 13.9 and 17.2.
        const float half = 4 + static_cast<float>(i % 5) * 3.3f;
        const float angle = static_cast<float>(i) * 0.7f;
        // Alpha stays within 90..255 because the remainder is at most 165.
        const unsigned alpha = 90 + static_cast<unsigned>(i * 23) % 166;
        // Every third quad (i = 0, 3, 6, …) is added rather than blended over.
        paint.SetBlendMode(i % 3 == 0 ? BlendMode::Plus : BlendMode::SrcOver);
        DrawQuad(canvas, paint, center, half, angle, Rect::MakeLTRB(u, v, u + 0.25f, v + 0.25f),
                 ColorSetARGB(alpha, 255, 255, 255));
    }
    // The renderer's premultiplying shader (image times its alpha-spread self), additive.
    std::array<float, 20> alphaEverywhere{};
    for (int row = 0; row < 4; ++row) {
        // In a 4x5 row-major colour matrix, index row * 5 + 3 is the weight of input alpha in
        // output channel row, so every output channel becomes the input alpha.
        alphaEverywhere[row * 5 + 3] = 1;
    }
    auto plain = Atlas()->MakeShader(TileMode::Clamp, TileMode::Clamp, Matrix::Scale(1.0f / 64, 1.0f / 64));
    Paint premultiplying(kColorWhite);
    premultiplying.SetBlendMode(BlendMode::Plus);
    premultiplying.SetShader(
        Shaders::MakeBlend(BlendMode::Modulate, plain,
                           Shaders::MakeWithColorFilter(plain, ColorFilter::MakeMatrix(alphaEverywhere))));
    // The texture rectangle selects the atlas cell in column 2, row 1.
    DrawQuad(canvas, premultiplying, {20, 44}, 12, 0.9f, Rect::MakeLTRB(0.5f, 0.25f, 0.75f, 0.5f),
             0xC0FFFFFF);
    // Partial paint alpha and tinted vertex colours leave the fused path.
    paint.SetBlendMode(BlendMode::SrcOver);
    paint.SetColor(0xB0FFFFFF);
    DrawQuad(canvas, paint, {70, 40}, 14, 0.3f, Rect::MakeLTRB(0, 0, 0.25f, 0.25f), 0xFFFF8040);
}

void DrawShaders(Canvas& canvas) {
    canvas.Clear(0xFF101010);
    // A tiled, rotated checker.
    Paint tiled(kColorWhite);
    tiled.SetShader(
        Checker()->MakeShader(TileMode::Repeat, TileMode::Repeat,
                              Matrix::Concat(Matrix::Affine(2.6f, -1.5f, 5, 1.5f, 2.6f, 0), Matrix{})));
    canvas.DrawRect(Rect::MakeLTRB(0, 0, 48, 32), tiled);
    // The premultiplying texture shader of the renderer on a semi-transparent image, wrapping.
    std::array<float, 20> alphaEverywhere{};
    for (int row = 0; row < 4; ++row) {
        alphaEverywhere[row * 5 + 3] = 1;
    }
    // Unlike the sprite shaders, this one repeats horizontally but clamps vertically, at 0.7
    // scale.
    auto plain = Atlas()->MakeShader(TileMode::Repeat, TileMode::Clamp, Matrix::Scale(0.7f, 0.7f));
    Paint filtered(kColorWhite);
    filtered.SetShader(
        Shaders::MakeBlend(BlendMode::Modulate, plain,
                           Shaders::MakeWithColorFilter(plain, ColorFilter::MakeMatrix(alphaEverywhere))));
    canvas.DrawRect(Rect::MakeLTRB(48, 0, 96, 32), filtered);
    // Repeating gradient with a transparent end, SrcOver.
    Paint gradient(kColorWhite);
    gradient.SetShader(
        Shaders::MakeLinearGradient({0, 32}, {13, 45}, 0xFFFFD000, 0x000040FF, TileMode::Repeat));
    canvas.DrawRect(Rect::MakeLTRB(0, 32, 40, 64), gradient);
    // Vertex colours under the opacity ramp, as untextured primitives draw.
    auto effect =
        RuntimeEffect::MakeForShader(
            "uniform float opacity;half4 main(float2 p) { float a = p.x * opacity; float k = opacity * a; "
            "return half4(k, k, k, a); }")
            .effect;
    // One float per uniform, in declaration order: here only opacity.
    const float opacity[] = {0.8f};
    Paint ramp(kColorWhite);
    ramp.SetShader(effect->MakeShader(opacity));
    const Point positions[] = {{42, 34}, {94, 36}, {60, 62}, {90, 62}};
    const Point tex[] = {{1, 0}, {0.5f, 0}, {0.25f, 0}, {1, 0}};
    const Color colors[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    const std::uint16_t indices[] = {0, 1, 2, 1, 3, 2};
    auto vertices = Vertices::MakeCopy(VertexMode::Triangles, 4, positions, tex, colors, 6, indices);
    canvas.DrawVertices(*vertices, BlendMode::Modulate, ramp);
    // Plain vertex colours, Plus.
    Paint plus;
    plus.SetBlendMode(BlendMode::Plus);
    const Point tri[] = {{20, 20}, {70, 26}, {36, 60}};
    const Color triColors[] = {0x80FF0000, 0x8000FF00, 0x800000FF};
    // With no texture coordinates and no indices, the three positions form one triangle, and the
    // default paint adds the vertex colours under Plus.
    auto triangle = Vertices::MakeCopy(VertexMode::Triangles, 3, tri, nullptr, triColors, 0, nullptr);
    canvas.DrawVertices(*triangle, BlendMode::Modulate, plus);
}

void DrawMasks(Canvas& canvas) {
    canvas.Clear(0xFF305070);
    // A star-shaped path clip with a hole, a layer inside it masked by a DstIn gradient.
    Path star;
    for (int i = 0; i < 10; ++i) {
        // Ten points alternate between outer radius 30 and inner radius 12, each a tenth of a turn
        // apart, starting straight above the centre at (48, 2).
        const float r = i % 2 == 0 ? 30.0f : 12.0f;
        const float a = static_cast<float>(i) * 0.6283185f;
        const Point p{48 + r * std::sin(a), 32 - r * std::cos(a)};
        if (i == 0) {
            star.MoveTo(p.x, p.y);
        } else {
            star.LineTo(p.x, p.y);
        }
    }
    star.Close();
    star.MoveTo(44, 28).LineTo(44, 36).LineTo(52, 36).LineTo(52, 28).Close();  // reversed: a hole
    canvas.Save();
    canvas.ClipPath(star);
    const Rect bounds = Rect::MakeLTRB(10, 0, 90, 64);
    // The layer covers x 10..90, the full height, and everything drawn into it is confined by the
    // star clip when it is composited.
    canvas.SaveLayer(&bounds);
    Paint sprite(kColorWhite);
    sprite.SetShader(Atlas()->MakeShader(TileMode::Clamp, TileMode::Clamp, Matrix::Scale(1.5f, 1.5f)));
    canvas.DrawPaint(sprite);
    Paint mask(kColorWhite);
    // DstIn keeps the layer's pixels scaled by the gradient's alpha: full at x = 20, falling to
    // 0x20 of full at x = 80 and beyond.
    mask.SetBlendMode(BlendMode::DstIn);
    mask.SetShader(Shaders::MakeLinearGradient({20, 0}, {80, 0}, 0xFFFFFFFF, 0x20FFFFFF, TileMode::Clamp));
    canvas.DrawPaint(mask);
    // A nested layer under a rotated clip, cleared and drawn into.
    canvas.Save();
    canvas.Translate(48, 32);
    // About a 30 degree rotation about the translated origin, so the 40 by 12 clip below becomes a
    // tilted bar centred on (48, 32).
    canvas.Concat(Matrix::Affine(0.8660254f, -0.5f, 0, 0.5f, 0.8660254f, 0));
    canvas.ClipRect(Rect::MakeLTRB(-20, -6, 20, 6));
    // A layer with no bounds is cleared to half-transparent white, but only inside the rotated
    // clip.
    canvas.SaveLayer(nullptr);
    canvas.Clear(0x80FFFFFF);
    canvas.DrawRect(Rect::MakeLTRB(-10, -10, 10, 10), Paint(0xC0FF2000));
    // Restores unwind in reverse: the inner layer, the rotated save, the masked outer layer, then
    // the save holding the star clip.
    canvas.Restore();
    canvas.Restore();
    canvas.Restore();
    canvas.Restore();
    // Outside every clip again.
    canvas.DrawRect(Rect::MakeLTRB(2.5f, 2.5f, 12.25f, 60.75f), Paint(0x9000FF80));
}

void DrawText(Canvas& canvas) {
    // Clearing before the typeface check keeps the scene's pixels defined when the font cannot be
    // loaded.
    canvas.Clear(0xFFF0E8D0);
    // Loaded at the first draw and kept for every later one.
    static const auto typeface = LoadDejaVu();
    if (typeface == nullptr) {
        return;
    }
    const Font font(typeface, 15);
    canvas.DrawString("Velvane 0.5!", 3, 16, font, Paint(0xFF202020));
    // Additive, horizontally stretched and slanted, on a dark band.
    canvas.DrawRect(Rect::MakeLTRB(0, 46, 50, 64), Paint(0xFF202040));
    Paint plus(0x90FFC000);
    plus.SetBlendMode(BlendMode::Plus);
    canvas.DrawString("Plus", 3, 60, Font(typeface, 12, 1.3f, -0.25f), plus);
    canvas.Save();
    canvas.ClipRect(Rect::MakeLTRB(0, 20, 96, 44));
    canvas.Translate(8, 56);
    // Roughly a 20 degree rotation after moving the origin to (8, 56). The clip set before it
    // stays an axis-aligned band from y = 20 to 44.
    canvas.Concat(Matrix::Affine(0.9396926f, 0.3420201f, 0, -0.3420201f, 0.9396926f, 0));
    Paint gradient(kColorWhite);
    gradient.SetShader(Shaders::MakeLinearGradient({0, 0}, {80, 0}, 0xFF0040C0, 0xFFC04000, TileMode::Clamp));
    canvas.DrawString("rotated, clipped", 0, 0, Font(typeface, 13), gradient);
    canvas.Restore();
    canvas.Save();
    // With x negated, the string placed at x = -90 lands near device x = 90 and runs leftwards.
    canvas.Scale(-1, 1);
    canvas.DrawString("mirror", -90, 60, Font(typeface, 11), Paint(0xC0006000));
    canvas.Restore();
}

}  // namespace

const std::vector<TestScene>& TestScenes() {
    // Built once, so callers may keep the reference; this order is the order in which scenes are
    // listed.
    static const std::vector<TestScene> scenes = {
        {"sprites", &DrawSprites}, {"shaders", &DrawShaders}, {"masks", &DrawMasks}, {"text", &DrawText}};
    return scenes;
}

}  // namespace Velvane::Gfx::Testing
