#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "canvas/Bitmap.h"
#include "canvas/Canvas.h"
#include "canvas/Image.h"
#include "canvas/Paint.h"
#include "canvas/Path.h"
#include "canvas/Shader.h"
#include "canvas/Vertices.h"
#include "tests/canvas/PixelTesting.h"

namespace Velvane::Gfx {
namespace {

using Testing::DrawMesh;
using Testing::MakeSurface;
using Testing::Mesh;
using Testing::PixelAt;
using Testing::PixelNear;
using Testing::Px;

// Blends one source colour onto one destination pixel and checks the formula of each mode.
TEST(CanvasBlendTest, EveryModeFollowsItsFormula) {
    struct Case {
        BlendMode mode;
        Color src;          // unpremultiplied
        std::uint32_t dst;  // premultiplied pixel
        std::uint32_t expected;
    };
    const Case cases[] = {
        // s + d (1 - sa): half-transparent red over opaque blue.
        {BlendMode::SrcOver, 0x80FF0000, Px(0, 0, 255, 255), Px(128, 0, 127, 255)},
        {BlendMode::SrcOver, 0x00FF0000, Px(10, 20, 30, 40), Px(10, 20, 30, 40)},
        // Plus saturates per channel instead of wrapping.
        {BlendMode::Plus, 0xFFC0C000, Px(100, 10, 0, 255), Px(255, 202, 0, 255)},
        {BlendMode::Plus, 0x80FF0000, Px(0, 0, 255, 200), Px(128, 0, 255, 255)},
        // d * sa: keeps the destination in proportion to the source's alpha.
        {BlendMode::DstIn, 0x40000000, Px(200, 100, 40, 200), Px(50, 25, 10, 50)},
        {BlendMode::DstIn, 0x00FFFFFF, Px(200, 100, 40, 200), Px(0, 0, 0, 0)},
        // s * d per channel.
        {BlendMode::Modulate, 0xFF808080, Px(200, 100, 40, 255), Px(100, 50, 20, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        auto surface = MakeSurface(2, 2, c.dst);
        Paint paint(c.src);
        paint.SetBlendMode(c.mode);
        surface->GetCanvas()->DrawRect(Rect::MakeWH(2, 2), paint);
        EXPECT_TRUE(PixelNear(PixelAt(*surface, 1, 1), c.expected, 1));
    }
}

// Pixels belong to a shape when their centres are inside; centres on a left or top edge are in,
// on a right or bottom edge out.
TEST(CanvasFillRuleTest, RectanglesTakeThePixelsWhoseCentresTheyHold) {
    auto surface = MakeSurface(6, 6);
    surface->GetCanvas()->DrawRect(Rect::MakeLTRB(0.5f, 1.4f, 3.5f, 3.6f), Paint(kColorWhite));
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            // Centres x + 0.5 in [0.5, 3.5): columns 0..2; y + 0.5 in [1.4, 3.6): rows 1..3.
            const bool inside = x <= 2 && y >= 1 && y <= 3;
            EXPECT_EQ(PixelAt(*surface, x, y), inside ? 0xFFFFFFFFu : 0u) << x << "," << y;
        }
    }
}

TEST(CanvasFillRuleTest, TrianglesSharingAnEdgeNeverDoubleBlendNorLeaveAGap) {
    // A fan of triangles around a centre, every edge shared, several of them running exactly
    // through pixel centres; Plus with alpha 100 shows double coverage as 200 and gaps as 0.
    const float c = 8;
    Mesh mesh;
    mesh.positions.push_back({c, c});
    const int spokes = 12;
    for (int i = 0; i <= spokes; ++i) {
        const float angle = static_cast<float>(i) * 6.2831853f / spokes;
        mesh.positions.push_back({c + 7.5f * std::cos(angle), c + 7.5f * std::sin(angle)});
    }
    // Extra shapes with edges through centres: a square split along its diagonal.
    const auto base = static_cast<std::uint16_t>(mesh.positions.size());
    for (Point p : {Point{16.5f, 0.5f}, Point{20.5f, 0.5f}, Point{20.5f, 4.5f}, Point{16.5f, 4.5f}}) {
        mesh.positions.push_back(p);
    }
    for (int i = 0; i < spokes; ++i) {
        mesh.indices.insert(mesh.indices.end(),
                            {0, static_cast<std::uint16_t>(1 + i), static_cast<std::uint16_t>(2 + i)});
    }
    mesh.indices.insert(mesh.indices.end(),
                        {base, static_cast<std::uint16_t>(base + 1), static_cast<std::uint16_t>(base + 2),
                         base, static_cast<std::uint16_t>(base + 2), static_cast<std::uint16_t>(base + 3)});
    auto surface = MakeSurface(24, 17);
    Paint paint(0x64FFFFFF);
    paint.SetBlendMode(BlendMode::Plus);
    DrawMesh(*surface->GetCanvas(), mesh, paint);
    int covered = 0;
    for (int y = 0; y < 17; ++y) {
        for (int x = 0; x < 24; ++x) {
            const unsigned a = PixelAt(*surface, x, y) >> 24;
            EXPECT_TRUE(a == 0 || a == 100) << x << "," << y << ": " << a;
            covered += a == 100;
        }
    }
    // The square's pixels: centres 16.5..19.5 by 0.5..3.5, all inside exactly once.
    for (int y = 0; y < 4; ++y) {
        for (int x = 16; x < 20; ++x) {
            EXPECT_EQ(PixelAt(*surface, x, y) >> 24, 100u) << x << "," << y;
        }
    }
    // No gap inside the fan: every pixel whose centre is well inside the polygon is covered.
    for (int y = 0; y < 17; ++y) {
        for (int x = 0; x < 16; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - c;
            const float dy = static_cast<float>(y) + 0.5f - c;
            if (dx * dx + dy * dy < 6.5f * 6.5f) {
                EXPECT_EQ(PixelAt(*surface, x, y) >> 24, 100u) << x << "," << y;
            }
        }
    }
    EXPECT_GT(covered, 100);
}

TEST(CanvasVerticesTest, ColoursArePremultipliedBeforeInterpolation) {
    // Opaque red on the left edge, transparent green on the right: halfway the colour is red at
    // half alpha (premultiplied interpolation), not a red-green mix.
    Mesh mesh;
    mesh.positions = {{0, 0}, {8, 0}, {0, 1}, {8, 1}};
    mesh.colors = {0xFFFF0000, 0x0000FF00, 0xFFFF0000, 0x0000FF00};
    mesh.indices = {0, 1, 2, 1, 3, 2};
    auto surface = MakeSurface(8, 1);
    DrawMesh(*surface->GetCanvas(), mesh, Paint());
    // Pixel 3's centre is at 3.5 / 8 of the way: alpha 1 - 0.4375.
    EXPECT_TRUE(PixelNear(PixelAt(*surface, 3, 0), Px(143, 0, 0, 143), 1));
    EXPECT_TRUE(PixelNear(PixelAt(*surface, 0, 0), Px(239, 0, 0, 239), 1));
    EXPECT_TRUE(PixelNear(PixelAt(*surface, 7, 0), Px(16, 0, 0, 16), 1));
}

TEST(CanvasVerticesTest, ThreeColoursInterpolateAcrossTheTriangle) {
    Mesh mesh;
    mesh.positions = {{0, 0}, {30, 0}, {0, 30}};
    mesh.colors = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
    mesh.indices = {0, 1, 2};
    auto surface = MakeSurface(30, 30);
    DrawMesh(*surface->GetCanvas(), mesh, Paint());
    // At centre (x + 0.5, y + 0.5) the weights are green x/30, blue y/30, red the rest.
    struct Probe {
        int x, y;
    };
    for (Probe p : {Probe{0, 0}, Probe{14, 0}, Probe{0, 14}, Probe{9, 9}, Probe{28, 0}, Probe{5, 20}}) {
        const float gx = (static_cast<float>(p.x) + 0.5f) / 30;
        const float by = (static_cast<float>(p.y) + 0.5f) / 30;
        const auto ch = [](float v) { return static_cast<unsigned>(std::lround(v * 255)); };
        EXPECT_TRUE(PixelNear(PixelAt(*surface, p.x, p.y), Px(ch(1 - gx - by), ch(gx), ch(by), 255), 1))
            << p.x << "," << p.y;
    }
    EXPECT_EQ(PixelAt(*surface, 20, 20), 0u);  // outside the hypotenuse
}

TEST(CanvasVerticesTest, TexturedTrianglesDrawnInOneSetMatchThemDrawnOneByOne) {
    // Textured quads in one vertex set are filled a pair of triangles at a time; every pixel
    // must come out as when each triangle is drawn by a call of its own. The quads are rotated
    // and slightly skewed (so their two triangles map the image a little differently), drawn
    // under rectangle and path clips, and some index orders make triangles overlap.
    std::vector<std::uint32_t> texels(37 * 29);
    std::uint32_t seed = 7;
    for (std::uint32_t& t : texels) {
        seed = seed * 1664525u + 1013904223u;
        const unsigned a = (seed >> 24) < 40 ? 0 : seed >> 24;
        t = Px(((seed >> 8) & 0xFF) * a / 255, ((seed >> 16) & 0xFF) * a / 255, a / 2, a);
    }
    Bitmap bitmap(37, 29);
    std::copy(texels.begin(), texels.end(), reinterpret_cast<std::uint32_t*>(bitmap.Pixels()));
    const auto image = Image::MakeFromBitmap(std::move(bitmap));
    struct Case {
        const char* name;
        BlendMode blend;
        Color color;
        std::vector<std::uint16_t> quad;  // the indices of one quad's two triangles
        int clip;                         // 0 none, 1 rectangle, 2 path
    };
    const Case cases[] = {
        {"srcover", BlendMode::SrcOver, 0xC0FFFFFF, {0, 1, 2, 1, 3, 2}, 0},
        {"plus, other diagonal", BlendMode::Plus, 0x80FFC080, {0, 1, 3, 0, 3, 2}, 0},
        {"rectangle clip", BlendMode::SrcOver, 0xFFFFFFFF, {0, 1, 2, 1, 3, 2}, 1},
        {"path clip", BlendMode::SrcOver, 0xFFFFFFFF, {0, 1, 2, 1, 3, 2}, 2},
        {"overlapping", BlendMode::SrcOver, 0x90FFFFFF, {0, 1, 3, 0, 1, 2}, 0},
        {"second first", BlendMode::Plus, 0xFFFFFFFF, {1, 3, 2, 0, 1, 2}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mesh mesh;
        for (int q = 0; q < 9; ++q) {
            const float angle = 0.37f * static_cast<float>(q) + 0.1f;
            const float cx = 9.3f + 17.1f * static_cast<float>(q % 3);
            const float cy = 8.7f + 15.9f * static_cast<float>(q / 3);
            const float half = 5.5f + static_cast<float>(q);
            const float corners[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1.15f}};
            const auto base = static_cast<std::uint16_t>(mesh.positions.size());
            for (const auto& k : corners) {
                const float dx = k[0] * half;
                const float dy = k[1] * half;
                mesh.positions.push_back({cx + dx * std::cos(angle) - dy * std::sin(angle),
                                          cy + dx * std::sin(angle) + dy * std::cos(angle)});
                mesh.texCoords.push_back({18.5f + k[0] * 17.3f, 14.5f + k[1] * 13.2f});
                mesh.colors.push_back(c.color);
            }
            for (std::uint16_t i : c.quad) {
                mesh.indices.push_back(static_cast<std::uint16_t>(base + i));
            }
        }
        Paint paint(kColorWhite);
        paint.SetShader(image->MakeShader(TileMode::Clamp, TileMode::Clamp));
        paint.SetBlendMode(c.blend);
        auto draw = [&](bool oneByOne) {
            auto surface = MakeSurface(52, 50, Px(20, 40, 60, 255));
            Canvas& canvas = *surface->GetCanvas();
            if (c.clip == 1) {
                canvas.ClipRect(Rect::MakeLTRB(3.5f, 6.2f, 44.7f, 41));
            } else if (c.clip == 2) {
                Path path;
                path.MoveTo(26, 0).LineTo(52, 25).LineTo(26, 50).LineTo(0, 25).Close();
                canvas.ClipPath(path);
            }
            if (!oneByOne) {
                DrawMesh(canvas, mesh, paint);
                return surface;
            }
            for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
                Mesh one = mesh;
                one.indices.assign(mesh.indices.begin() + static_cast<std::ptrdiff_t>(t),
                                   mesh.indices.begin() + static_cast<std::ptrdiff_t>(t + 3));
                DrawMesh(canvas, one, paint);
            }
            return surface;
        };
        const auto together = draw(false);
        const auto apart = draw(true);
        int differing = 0;
        int drawn = 0;
        for (int y = 0; y < 50; ++y) {
            for (int x = 0; x < 52; ++x) {
                differing += PixelAt(*together, x, y) != PixelAt(*apart, x, y);
                drawn += PixelAt(*apart, x, y) != Px(20, 40, 60, 255);
            }
        }
        EXPECT_EQ(differing, 0);
        EXPECT_GT(drawn, 400);
    }
}

TEST(CanvasVerticesTest, TrianglesWithAVertexAtInfinityOrNoAreaAreSkipped) {
    Mesh mesh;
    const float inf = INFINITY;
    mesh.positions = {{0, 0}, {4, 0}, {0, 4}, {inf, 0}, {2, 2}, {4, 4}};
    mesh.indices = {0, 1, 3, 0, 4, 5, 0, 1, 2};  // infinite, degenerate (collinear), normal
    auto surface = MakeSurface(4, 4);
    DrawMesh(*surface->GetCanvas(), mesh, Paint(kColorWhite));
    EXPECT_EQ(PixelAt(*surface, 0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(*surface, 3, 3), 0u);
    EXPECT_EQ(PixelAt(*surface, 3, 1), 0u);
}

TEST(CanvasMatrixTest, TranslateScaleAndConcatApplyToTheDrawingsOwnCoordinates) {
    auto surface = MakeSurface(8, 8);
    Canvas& canvas = *surface->GetCanvas();
    canvas.Translate(4, 2);
    canvas.Scale(2, 3);  // a unit square at (0, 0) now covers x 4..6, y 2..5
    EXPECT_EQ(canvas.GetTotalMatrix(), Matrix::Affine(2, 0, 4, 0, 3, 2));
    canvas.DrawRect(Rect::MakeWH(1, 1), Paint(kColorWhite));
    EXPECT_EQ(PixelAt(*surface, 4, 2), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(*surface, 5, 4), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(*surface, 6, 4), 0u);
    EXPECT_EQ(PixelAt(*surface, 4, 5), 0u);
    canvas.ResetMatrix();
    EXPECT_TRUE(canvas.GetTotalMatrix().IsIdentity());
    canvas.SetMatrix(Matrix::Translate(1, 1));
    canvas.Concat(Matrix::Scale(0.5f, 0.5f));
    EXPECT_EQ(canvas.GetTotalMatrix(), Matrix::Affine(0.5f, 0, 1, 0, 0.5f, 1));
}

TEST(CanvasClipTest, ClearReplacesOnlyThePixelsInsideTheClip) {
    auto surface = MakeSurface(4, 4, Px(1, 2, 3, 255));
    Canvas& canvas = *surface->GetCanvas();
    canvas.Save();
    canvas.ClipRect(Rect::MakeLTRB(1, 1, 3, 3));
    canvas.Clear(0x80FF0000);  // replaces, premultiplied: not blended over what was there
    canvas.Restore();
    EXPECT_EQ(PixelAt(*surface, 1, 1), Px(128, 0, 0, 128));
    EXPECT_EQ(PixelAt(*surface, 2, 2), Px(128, 0, 0, 128));
    EXPECT_EQ(PixelAt(*surface, 0, 0), Px(1, 2, 3, 255));
    EXPECT_EQ(PixelAt(*surface, 3, 2), Px(1, 2, 3, 255));
    canvas.Clear(kColorTransparent);
    EXPECT_EQ(PixelAt(*surface, 3, 3), 0u);
}

TEST(CanvasClipTest, ClipsIntersectAndRestoreBringsThemBack) {
    auto surface = MakeSurface(10, 10);
    Canvas& canvas = *surface->GetCanvas();
    EXPECT_EQ(canvas.Save(), 1);
    canvas.ClipRect(Rect::MakeLTRB(0, 0, 6, 6));
    canvas.Translate(2, 2);
    canvas.ClipRect(Rect::MakeLTRB(0, 0, 6, 6));  // device 2..8: the intersection is 2..6
    EXPECT_EQ(canvas.GetDeviceClipBounds(), IRect::MakeLTRB(2, 2, 6, 6));
    canvas.DrawPaint(Paint(kColorWhite));
    canvas.Restore();
    EXPECT_EQ(canvas.GetDeviceClipBounds(), IRect::MakeWH(10, 10));
    EXPECT_TRUE(canvas.GetTotalMatrix().IsIdentity());
    EXPECT_EQ(PixelAt(*surface, 2, 2), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(*surface, 5, 5), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(*surface, 6, 5), 0u);
    EXPECT_EQ(PixelAt(*surface, 1, 3), 0u);
}

TEST(CanvasClipTest, PathClipsFollowTheOutlineWithNonZeroWinding) {
    auto surface = MakeSurface(12, 12);
    Canvas& canvas = *surface->GetCanvas();
    // Two squares: the outer clockwise, the inner counter-clockwise (a hole), plus a separate
    // triangle.
    Path path;
    path.MoveTo(0, 0).LineTo(8, 0).LineTo(8, 8).LineTo(0, 8).Close();
    path.MoveTo(2, 2).LineTo(2, 6).LineTo(6, 6).LineTo(6, 2).Close();
    path.MoveTo(9, 0).LineTo(12, 0).LineTo(9, 3).Close();
    canvas.ClipPath(path);
    // The triangle's first row ends before x = 11.5: its hypotenuse is a right edge.
    EXPECT_EQ(canvas.GetDeviceClipBounds(), IRect::MakeLTRB(0, 0, 11, 8));
    canvas.DrawPaint(Paint(kColorWhite));
    EXPECT_EQ(PixelAt(*surface, 0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(*surface, 7, 7), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(*surface, 1, 4), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(*surface, 3, 3), 0u);  // hole
    EXPECT_EQ(PixelAt(*surface, 5, 5), 0u);
    EXPECT_EQ(PixelAt(*surface, 9, 0), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(*surface, 11, 2), 0u);  // beyond the triangle's diagonal
    EXPECT_EQ(PixelAt(*surface, 10, 9), 0u);
}

TEST(CanvasClipTest, SameDirectionContoursUniteAndRotatedRectanglesClipAsPolygons) {
    auto surface = MakeSurface(16, 16);
    Canvas& canvas = *surface->GetCanvas();
    Path path;
    path.MoveTo(0, 0).LineTo(6, 0).LineTo(6, 6).LineTo(0, 6).Close();
    path.MoveTo(3, 3).LineTo(9, 3).LineTo(9, 9).LineTo(3, 9).Close();
    canvas.Save();
    canvas.ClipPath(path);
    canvas.DrawPaint(Paint(kColorWhite));
    canvas.Restore();
    EXPECT_EQ(PixelAt(*surface, 4, 4), 0xFFFFFFFFu);  // covered twice, still inside
    EXPECT_EQ(PixelAt(*surface, 8, 8), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(*surface, 7, 1), 0u);

    // A rectangle under 45 degrees becomes a diamond.
    canvas.Clear(kColorTransparent);
    canvas.Translate(12, 8);
    canvas.Concat(Matrix::Affine(0.70710678f, -0.70710678f, 0, 0.70710678f, 0.70710678f, 0));
    canvas.ClipRect(Rect::MakeLTRB(-2, -2, 2, 2));
    canvas.ResetMatrix();
    canvas.DrawPaint(Paint(kColorWhite));
    EXPECT_EQ(PixelAt(*surface, 11, 7), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(*surface, 12, 6), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(*surface, 10, 6), 0u);  // outside a corner of the diamond
    EXPECT_EQ(PixelAt(*surface, 14, 10), 0u);
}

TEST(CanvasClipTest, ARectangleClipCutsAPathClipFromAnySide) {
    // A triangle below the diagonal x + y = 12, its first rows cut off by a rectangle: the rows
    // left keep their own runs.
    auto surface = MakeSurface(12, 12);
    Canvas& canvas = *surface->GetCanvas();
    Path triangle;
    triangle.MoveTo(0, 0).LineTo(12, 0).LineTo(0, 12).Close();
    canvas.ClipPath(triangle);
    canvas.ClipRect(Rect::MakeLTRB(0, 3, 12, 12));
    EXPECT_EQ(canvas.GetDeviceClipBounds().top, 3);
    canvas.DrawPaint(Paint(kColorWhite));
    EXPECT_EQ(PixelAt(*surface, 0, 2), 0u);
    EXPECT_EQ(PixelAt(*surface, 0, 3), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(*surface, 7, 3), 0xFFFFFFFFu);  // centre 7.5 + 3.5 < 12
    EXPECT_EQ(PixelAt(*surface, 9, 3), 0u);
    EXPECT_EQ(PixelAt(*surface, 3, 7), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(*surface, 5, 7), 0u);  // beyond the diagonal: 5.5 + 7.5 = 13
}

TEST(CanvasClipTest, AClipIsARectangleOnlyWhenEveryRowHoldsTheSameOneRun) {
    auto surface = MakeSurface(8, 8);
    Canvas& canvas = *surface->GetCanvas();
    // Two bars of the same width with empty rows between them.
    Path bars;
    bars.MoveTo(0, 0).LineTo(4, 0).LineTo(4, 2).LineTo(0, 2).Close();
    bars.MoveTo(0, 5).LineTo(4, 5).LineTo(4, 7).LineTo(0, 7).Close();
    // A staircase: its rows end alike but start apart.
    Path steps;
    steps.MoveTo(4, 0).LineTo(8, 0).LineTo(8, 4).LineTo(6, 4).LineTo(6, 2).LineTo(4, 2).Close();
    for (const Path* path : {&bars, &steps}) {
        canvas.Save();
        canvas.ClipPath(*path);
        canvas.DrawPaint(Paint(kColorWhite));
        canvas.Restore();
    }
    EXPECT_EQ(PixelAt(*surface, 1, 1), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(*surface, 1, 3), 0u);  // between the bars
    EXPECT_EQ(PixelAt(*surface, 1, 6), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(*surface, 5, 1), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(*surface, 5, 3), 0u);  // beside the lower step
    EXPECT_EQ(PixelAt(*surface, 7, 3), 0xFFFFFFFFu);
}

TEST(CanvasClipTest, AnEmptyOrInfiniteClipDrawsNothing) {
    auto surface = MakeSurface(4, 4);
    Canvas& canvas = *surface->GetCanvas();
    canvas.Save();
    canvas.ClipRect(Rect::MakeLTRB(3, 3, 1, 1));
    EXPECT_TRUE(canvas.GetDeviceClipBounds().IsEmpty());
    canvas.DrawPaint(Paint(kColorWhite));
    canvas.Restore();
    canvas.Save();
    Path path;
    path.MoveTo(0, 0).LineTo(INFINITY, 0).LineTo(0, 4);
    canvas.ClipPath(path);
    canvas.DrawPaint(Paint(kColorWhite));
    canvas.Clear(kColorWhite);
    canvas.Restore();
    EXPECT_EQ(PixelAt(*surface, 0, 0), 0u);
}

TEST(CanvasLayerTest, ALayerIsBoundedAndBlendedBackWithSrcOver) {
    auto surface = MakeSurface(8, 8, Px(0, 0, 255, 255));
    Canvas& canvas = *surface->GetCanvas();
    const Rect bounds = Rect::MakeLTRB(2, 2, 6, 6);
    EXPECT_EQ(canvas.SaveLayer(&bounds), 1);
    EXPECT_EQ(canvas.GetSaveCount(), 2);
    canvas.DrawPaint(Paint(0x80FF0000));  // only the layer's 4x4 pixels exist
    canvas.Restore();
    EXPECT_EQ(PixelAt(*surface, 1, 1), Px(0, 0, 255, 255));
    EXPECT_TRUE(PixelNear(PixelAt(*surface, 2, 2), Px(128, 0, 127, 255), 1));
    EXPECT_TRUE(PixelNear(PixelAt(*surface, 5, 5), Px(128, 0, 127, 255), 1));
    EXPECT_EQ(PixelAt(*surface, 6, 6), Px(0, 0, 255, 255));
}

TEST(CanvasLayerTest, DstInInsideALayerMasksOnlyTheLayer) {
    // The alpha-mask pattern: clip, layer, draw content, DstIn the mask, restore twice.
    auto surface = MakeSurface(8, 2, Px(0, 0, 255, 255));
    Canvas& canvas = *surface->GetCanvas();
    canvas.Save();
    canvas.ClipRect(Rect::MakeLTRB(0, 0, 6, 2));
    const Rect bounds = Rect::MakeLTRB(0, 0, 8, 2);
    canvas.SaveLayer(&bounds);
    canvas.DrawPaint(Paint(0xFFFF0000));
    // Mask: alpha falling from 255 at the left to 0 at the right, as vertex colours.
    Mesh mask;
    mask.positions = {{0, 0}, {8, 0}, {0, 2}, {8, 2}};
    mask.colors = {0xFFFFFFFF, 0x00FFFFFF, 0xFFFFFFFF, 0x00FFFFFF};
    mask.indices = {0, 1, 2, 1, 3, 2};
    Paint dstIn;
    dstIn.SetBlendMode(BlendMode::DstIn);
    DrawMesh(canvas, mask, dstIn);
    canvas.Restore();
    canvas.Restore();
    EXPECT_EQ(canvas.GetSaveCount(), 1);
    // Pixel 1: mask alpha 1 - 1.5/8 = 0.8125 -> red 207 over blue.
    EXPECT_TRUE(PixelNear(PixelAt(*surface, 1, 0), Px(207, 0, 48, 255), 1));
    EXPECT_TRUE(PixelNear(PixelAt(*surface, 5, 1), Px(80, 0, 175, 255), 1));
    // Clipped away: the background stays.
    EXPECT_EQ(PixelAt(*surface, 6, 0), Px(0, 0, 255, 255));
}

TEST(CanvasLayerTest, NestedLayersCompositeInOrderAndRestoreToCountUnwindsThem) {
    auto surface = MakeSurface(4, 1);
    Canvas& canvas = *surface->GetCanvas();
    canvas.SaveLayer(nullptr);
    canvas.DrawPaint(Paint(0x80FF0000));
    const Rect right = Rect::MakeLTRB(2, 0, 4, 1);
    canvas.SaveLayer(&right);
    canvas.DrawPaint(Paint(0xFF00FF00));
    Paint half(0x80000000);
    half.SetBlendMode(BlendMode::DstIn);
    canvas.DrawPaint(half);  // the inner layer becomes half-transparent green
    EXPECT_EQ(canvas.GetSaveCount(), 3);
    canvas.RestoreToCount(1);
    EXPECT_EQ(canvas.GetSaveCount(), 1);
    canvas.Restore();  // nothing left to restore
    EXPECT_EQ(canvas.GetSaveCount(), 1);
    EXPECT_TRUE(PixelNear(PixelAt(*surface, 0, 0), Px(128, 0, 0, 128), 1));
    // Green 128 over red 128: (64, 128, 0, 192).
    EXPECT_TRUE(PixelNear(PixelAt(*surface, 3, 0), Px(64, 128, 0, 192), 1));
}

// Bounds off whole pixels. A layer covers its bounds under the matrix rounded outwards to whole
// device pixels (within the clip); a rectangle or path clip and a DstIn mask take the pixels whose
// centres they hold, left and top edges in, right and bottom out. The alpha-mask rows follow the
// renderer: save, clip to the quad's path, a layer over the path's bounds, the content, the mask
// drawn DstIn, two restores. Every pixel of a 12 x 8 target is checked: red where the content
// shows, red at half alpha where the mask covers it, the blue background elsewhere.
TEST(CanvasLayerTest, BoundsOffWholePixelsRoundAsStated) {
    struct Quad {
        float left, top, right, bottom;
    };
    struct Case {
        const char* name;
        Matrix matrix;
        std::optional<Rect> clipRect;
        std::optional<Quad> clipPath;  // as the renderer's mask path: corners 0, 1, 3, 2
        int layer;                     // 0 none, 1 bounded by layerBounds, 2 no bounds, 3 the path's bounds
        Rect layerBounds;
        std::optional<Quad> mask;  // drawn DstIn with alpha 128
        IRect drawn;               // pixels showing the content
        IRect masked;              // of them, those the mask halves
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // x' = 12 - x, y' = 8 - y: the target turned about its centre.
    const Matrix kHalfTurn = Matrix::Affine(-1, 0, 12, 0, -1, 8);
    // A layer with bounds (drawn: the pixels it covers), a rectangle clip, a layer (bounded or
    // not) under a rectangle clip, the renderer's alpha mask.
    auto layer = [](const char* name, const Matrix& matrix, Rect bounds, IRect drawn) {
        return Case{name, matrix, {}, {}, 1, bounds, {}, drawn, {}};
    };
    auto clip = [](const char* name, Rect rect, IRect drawn) {
        return Case{name, {}, rect, {}, 0, {}, {}, drawn, {}};
    };
    auto clippedLayer = [](const char* name, Rect rect, std::optional<Rect> bounds, IRect drawn) {
        return Case{name, {}, rect, {}, bounds ? 1 : 2, bounds.value_or(Rect{}), {}, drawn, {}};
    };
    auto mask = [](const char* name, const Matrix& matrix, Quad path, Quad quad, IRect drawn, IRect masked) {
        return Case{name, matrix, {}, path, 3, {}, quad, drawn, masked};
    };
    const Quad maskPath{1.3f, 0.7f, 8.6f, 5.4f};
    const Case cases[] = {
        // 2.6 .. 7.4 rounds out to pixels 2..7 although centres 2.5 and 7.5 lie outside.
        layer("layer bounds round outwards", {}, Rect::MakeLTRB(2.6f, 1.4f, 7.4f, 5.6f),
              IRect::MakeLTRB(2, 1, 8, 6)),
        layer("layer bounds on pixel centres", {}, Rect::MakeLTRB(2.5f, 1.5f, 6.5f, 4.5f),
              IRect::MakeLTRB(2, 1, 7, 5)),
        // Device bounds 2.5 .. 7.5 x 1.25 .. 5.25, and 1.5 .. 4.5.
        layer("layer bounds under a fractional translation", Matrix::Translate(0.5f, 0.25f),
              Rect::MakeLTRB(2, 1, 7, 5), IRect::MakeLTRB(2, 1, 8, 6)),
        layer("layer bounds under a scale", Matrix::Scale(1.5f, 1.5f), Rect::MakeLTRB(1, 1, 3, 3),
              IRect::MakeLTRB(1, 1, 5, 5)),
        layer("layer bounds beyond the target keep to it", {}, Rect::MakeLTRB(-0.5f, -0.5f, 3.2f, 2.2f),
              IRect::MakeLTRB(0, 0, 4, 3)),
        layer("layer bounds not a number draw nothing", {}, Rect::MakeLTRB(nan, 1, 6, 5), IRect{}),
        // Device bounds 4.6 .. 9.4 x 2.4 .. 6.6: the corners swap sides, the rounding does not.
        layer("layer bounds under a half turn", kHalfTurn, Rect::MakeLTRB(2.6f, 1.4f, 7.4f, 5.6f),
              IRect::MakeLTRB(4, 2, 10, 7)),
        // The same rectangles as clips: centres 2.5 and 7.5 are out; on pixel centres, 2.5 on the
        // left edge is in and 6.5 on the right edge out.
        clip("a rectangle clip takes the centres it holds", Rect::MakeLTRB(2.6f, 1.4f, 7.4f, 5.6f),
             IRect::MakeLTRB(3, 1, 7, 6)),
        clip("a rectangle clip on pixel centres", Rect::MakeLTRB(2.5f, 1.5f, 6.5f, 4.5f),
             IRect::MakeLTRB(2, 1, 6, 4)),
        // The same device rectangle as above reached through a half turn: centres x 5.5 .. 8.5
        // and y 2.5 .. 6.5.
        Case{"a rectangle clip under a half turn", kHalfTurn, Rect::MakeLTRB(2.6f, 1.4f, 7.4f, 5.6f), {}, 0, {},
             {}, IRect::MakeLTRB(5, 2, 9, 7), {}},
        clippedLayer("a layer within a clip off whole pixels", Rect::MakeLTRB(3.5f, 2.5f, 6.5f, 4.5f),
                     Rect::MakeLTRB(0.2f, 0.2f, 11.8f, 7.8f), IRect::MakeLTRB(3, 2, 6, 4)),
        clippedLayer("a layer without bounds covers the clip", Rect::MakeLTRB(3.5f, 2.5f, 6.5f, 4.5f), {},
                     IRect::MakeLTRB(3, 2, 6, 4)),
        // The path's bounds round out to 1..8 x 0..5; the path keeps centres x 1.5 .. 8.5 and
        // y 1.5 .. 4.5 (0.5 lies above 0.7, 5.5 below 5.4).
        mask("an alpha mask over a fractional quad", {}, maskPath, maskPath, IRect::MakeLTRB(1, 1, 9, 5),
             IRect::MakeLTRB(1, 1, 9, 5)),
        // The mask holds centres x 3.5 .. 6.5 and y 1.5 .. 3.5 (4.5 on its bottom edge is out):
        // the rest of the clip keeps the content whole.
        mask("a mask narrower than its clip", {}, maskPath, Quad{2.6f, 1.5f, 7.5f, 4.5f},
             IRect::MakeLTRB(1, 1, 9, 5), IRect::MakeLTRB(3, 1, 7, 4)),
        // Device quad 1.55 .. 8.85 x 0.45 .. 5.15: centres x 2.5 .. 8.5, y 0.5 .. 4.5.
        mask("an alpha mask under a fractional translation", Matrix::Translate(0.25f, -0.25f), maskPath,
             maskPath, IRect::MakeLTRB(2, 0, 9, 5), IRect::MakeLTRB(2, 0, 9, 5)),
    };
    const std::uint32_t background = Px(0, 0, 255, 255);
    const std::uint32_t content = Px(255, 0, 0, 255);
    const std::uint32_t halved = Px(128, 0, 127, 255);  // red at alpha 128/255 over blue
    auto quadPath = [](const Quad& q) {
        Path path;
        path.MoveTo(q.left, q.top)
            .LineTo(q.right, q.top)
            .LineTo(q.right, q.bottom)
            .LineTo(q.left, q.bottom)
            .Close();
        return path;
    };
    auto inside = [](const IRect& r, int x, int y) {
        return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto surface = MakeSurface(12, 8, background);
        Canvas& canvas = *surface->GetCanvas();
        canvas.Save();
        canvas.Concat(c.matrix);
        if (c.clipRect) {
            canvas.ClipRect(*c.clipRect);
        }
        Path path;
        if (c.clipPath) {
            path = quadPath(*c.clipPath);
            canvas.ClipPath(path);
        }
        const Rect pathBounds = path.GetBounds();
        if (c.layer != 0) {
            canvas.SaveLayer(c.layer == 1 ? &c.layerBounds : c.layer == 3 ? &pathBounds : nullptr);
        }
        canvas.DrawPaint(Paint(0xFFFF0000));
        if (c.mask) {
            const Quad& q = *c.mask;
            Mesh quad;
            quad.positions = {{q.left, q.top}, {q.right, q.top}, {q.left, q.bottom}, {q.right, q.bottom}};
            quad.colors.assign(4, 0x80FFFFFF);
            quad.indices = {0, 1, 2, 1, 3, 2};
            Paint dstIn;
            dstIn.SetBlendMode(BlendMode::DstIn);
            DrawMesh(canvas, quad, dstIn);
        }
        canvas.RestoreToCount(1);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 12; ++x) {
                const std::uint32_t expected = inside(c.masked, x, y)  ? halved
                                               : inside(c.drawn, x, y) ? content
                                                                       : background;
                EXPECT_TRUE(PixelNear(PixelAt(*surface, x, y), expected, 1)) << x << "," << y;
            }
        }
    }
}

TEST(CanvasLayerTest, ALayerOutsideTheClipOrWithEmptyBoundsDrawsNothing) {
    auto surface = MakeSurface(4, 4);
    Canvas& canvas = *surface->GetCanvas();
    const Rect empty = Rect::MakeLTRB(2, 2, 2, 3);
    canvas.SaveLayer(&empty);
    canvas.DrawPaint(Paint(kColorWhite));
    canvas.Restore();
    const Rect outside = Rect::MakeLTRB(10, 10, 20, 20);
    canvas.SaveLayer(&outside);
    canvas.DrawPaint(Paint(kColorWhite));
    canvas.Restore();
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(PixelAt(*surface, x, y), 0u);
        }
    }
}

}  // namespace
}  // namespace Velvane::Gfx
