#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "canvas/Canvas.h"
#include "canvas/FrameMemo.h"
#include "canvas/Image.h"
#include "canvas/Paint.h"
#include "canvas/Path.h"
#include "canvas/RuntimeEffect.h"
#include "canvas/Shader.h"
#include "canvas/Surface.h"
#include "canvas/Vertices.h"
#include "canvas/detail/Kernels.h"
#include "canvas/detail/ShadeContext.h"
#include "tests/canvas/PixelTesting.h"

namespace Velvane::Gfx {
namespace {

using Testing::Px;

constexpr int kWidth = 40;
constexpr int kHeight = 24;

// A shader the canvas cannot compare: made outside it, it keeps the default answer.
class PlainColorShader final : public Shader {
public:
    void Shade(detail::ShadeContext& context, const Matrix&, int, int, int n,
               detail::ColorSpan* out) const override {
        context.Kernels().fillConstant({0.2f, 0.1f, 0.0f, 0.4f}, n, out);
    }
};

// Draws the calls of a little script onto a canvas. Frames are separated by '|'; each call is a
// letter and a number that varies it:
//   C<n>  Clear of the whole target with colour n
//   Q<n>  one vertex draw of two textured quads over the target, the second shifted by n/8 pixel
//   H<n>  the same draw, only the second quad's last corner moved down by n/8 pixel: the quad's
//         first triangle stays, its second (drawn together with it in one frame) changes
//   A<n>  the same draw, only the first quad's first corner moved right by n/8 pixel
//   V<n>  colour-interpolated triangles over most of the target, a corner moved by n
//   R<n>  a small rectangle at x = n
//   G<n>  a gradient painted within a rectangular clip, its end at n
//   M<n>  a large rectangle drawn under a translation by n
//   E<n>  the opacity ramp at opacity n/10, its shader made afresh for every call
//   W     Q0 drawn with the other kernel table (the process-wide one switched for it)
//   L     a layer with a rectangle in it
//   P     a rectangle under a clip that is not a rectangle
//   O     a paint of a shader the canvas cannot compare
//   F     the canvas flushed
class Scene {
public:
    Scene() {
        Bitmap atlas(8, 8);
        auto* texels = reinterpret_cast<std::uint32_t*>(atlas.Pixels());
        for (int i = 0; i < 64; ++i) {
            const auto v = static_cast<unsigned>(i * 4);
            texels[i] = Px(v * 3 / 4, 255 - v, v / 2, 128 + v / 2);
        }
        image_ = Image::MakeFromBitmap(std::move(atlas));
        texture_ = image_->MakeShader(TileMode::Clamp, TileMode::Clamp, Matrix::Scale(1.0f / 8, 1.0f / 8));
        effect_ =
            RuntimeEffect::MakeForShader(
                "uniform float opacity;half4 main(float2 p) { float a = p.x * opacity; float k = opacity * "
                "a; return half4(k, k, k, a); }")
                .effect;
    }

    void Draw(Canvas& canvas, char kind, int n) const {
        switch (kind) {
            case 'C':
                canvas.Clear(ColorSetARGB(255, 10 * n, 40, 200 - 10 * n));
                break;
            case 'W': {
                const detail::Isa before = detail::ActiveKernels().isa;
                detail::SelectKernels(before == detail::Isa::Sse2 && detail::Avx2Kernels() != nullptr
                                          ? detail::Isa::Avx2
                                          : detail::Isa::Sse2);
                Draw(canvas, 'Q', 0);
                detail::SelectKernels(before);
                break;
            }
            case 'Q':
            case 'H':
            case 'A': {
                const float shift = static_cast<float>(n) / 8;
                const float all = kind == 'Q' ? shift : 0;  // the second quad
                Point positions[8] = {
                    {-2, -1},     {kWidth + 1, -1},  {-2, kHeight + 2},  {kWidth + 1, kHeight + 2},
                    {all - 3, 0}, {kWidth + all, 0}, {all - 3, kHeight}, {kWidth + all, kHeight}};
                positions[7].y += kind == 'H' ? shift : 0;
                positions[0].x += kind == 'A' ? shift : 0;
                const Point tex[8] = {{0, 0},    {0.5f, 0}, {0, 1},    {0.5f, 1},
                                      {0.5f, 0}, {1, 0},    {0.5f, 1}, {1, 1}};
                const Color colors[8] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF,
                                         0xA0FFFFFF, 0xA0FFFFFF, 0xA0FFFFFF, 0xA0FFFFFF};
                const std::uint16_t indices[12] = {0, 1, 2, 1, 3, 2, 4, 5, 6, 5, 7, 6};
                auto set = Vertices::MakeCopy(VertexMode::Triangles, 8, positions, tex, colors, 12, indices);
                Paint paint(kColorWhite);
                paint.SetShader(texture_);
                canvas.DrawVertices(*set, BlendMode::Modulate, paint);
                break;
            }
            case 'V': {
                const Point positions[4] = {{1, 1},
                                            {kWidth - 2.0f, 2},
                                            {3, kHeight - 1.0f},
                                            {kWidth - 1.0f - static_cast<float>(n), kHeight - 3.0f}};
                const Color colors[4] = {0x80FF0000, 0xC000FF00, 0x400000FF, 0xFFFFFFFF};
                const std::uint16_t indices[6] = {0, 1, 2, 1, 3, 2};
                auto set =
                    Vertices::MakeCopy(VertexMode::Triangles, 4, positions, nullptr, colors, 6, indices);
                canvas.DrawVertices(*set, BlendMode::Modulate, Paint(kColorWhite));
                break;
            }
            case 'R':
                canvas.DrawRect(Rect::MakeXYWH(static_cast<float>(n), 4, 7, 9), Paint(0xC0FF8000));
                break;
            case 'G': {
                Paint paint(0xE0FFFFFF);
                paint.SetShader(Shaders::MakeLinearGradient({0, 0}, {static_cast<float>(n), 20}, 0xFF00FF00,
                                                            0x200000FF, TileMode::Repeat));
                canvas.Save();
                canvas.ClipRect(Rect::MakeLTRB(5, 3, 33, 20));
                canvas.DrawPaint(paint);
                canvas.Restore();
                break;
            }
            case 'M':
                canvas.Save();
                canvas.Translate(static_cast<float>(n), 1.5f);
                canvas.DrawRect(Rect::MakeWH(30, 18), Paint(0x9040A0FF));
                canvas.Restore();
                break;
            case 'E': {
                const float opacity[1] = {static_cast<float>(n) / 10};
                Paint paint(kColorWhite);
                paint.SetShader(effect_->MakeShader(opacity));
                const Point positions[3] = {{0, 0}, {kWidth * 2.0f, 0}, {0, kHeight * 2.0f}};
                const Point tex[3] = {{1, 0}, {0.3f, 0}, {0.6f, 0}};
                auto set = Vertices::MakeCopy(VertexMode::Triangles, 3, positions, tex, nullptr, 0, nullptr);
                canvas.DrawVertices(*set, BlendMode::Modulate, paint);
                break;
            }
            case 'L': {
                const Rect bounds = Rect::MakeLTRB(2, 2, 30, 20);
                canvas.SaveLayer(&bounds);
                canvas.DrawRect(Rect::MakeLTRB(4, 4, 26, 18), Paint(0x80FFFF00));
                canvas.Restore();
                break;
            }
            case 'P': {
                Path triangle;
                triangle.MoveTo(0, 0).LineTo(kWidth, 4).LineTo(6, kHeight).Close();
                canvas.Save();
                canvas.ClipPath(triangle);
                canvas.DrawRect(Rect::MakeWH(kWidth, kHeight), Paint(0x70FF00FF));
                canvas.Restore();
                break;
            }
            case 'O': {
                Paint paint(kColorWhite);
                paint.SetShader(std::make_shared<PlainColorShader>());
                canvas.DrawPaint(paint);
                break;
            }
            case 'F':
                canvas.Flush();
                break;
            default:
                FAIL() << "unknown call " << kind;
        }
    }

private:
    std::shared_ptr<const Image> image_;
    ShaderRef texture_;
    std::shared_ptr<const RuntimeEffect> effect_;
};

// The first pixel where a and b differ, or an empty text.
std::string FirstDifference(const PixmapView& a, const PixmapView& b) {
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            if (a.Row(y)[x] != b.Row(y)[x]) {
                std::ostringstream text;
                text << "(" << x << ", " << y << "): " << Testing::PixelText(a.Row(y)[x]) << " instead of "
                     << Testing::PixelText(b.Row(y)[x]);
                return text.str();
            }
        }
    }
    return {};
}

// Calls f(letter, number) for each call of the script, and f('!', 0) for each '!'.
template <class F>
void ForEachCall(const std::string& script, F&& f) {
    for (std::size_t i = 0; i < script.size(); ++i) {
        const char c = script[i];
        if (c == ' ' || c == '|') {
            continue;
        }
        int n = 0;
        while (i + 1 < script.size() && script[i + 1] >= '0' && script[i + 1] <= '9') {
            n = n * 10 + (script[++i] - '0');
        }
        f(c, n);
    }
}

// Plays the calls of a script (no '!') on the canvas.
void PlayOn(Canvas& canvas, const Scene& scene, const std::string& script) {
    ForEachCall(script, [&](char c, int n) { scene.Draw(canvas, c, n); });
}

// Plays the script on a surface with its memo and on one without; '!' compares their pixels.
// Returns the memo's figures.
FrameMemo::Counts Play(const std::string& script) {
    const Scene scene;
    auto memoized = Surface::MakeRaster(kWidth, kHeight);
    auto plain = Surface::MakeRaster(kWidth, kHeight);
    plain->GetCanvas()->SetFrameMemo(nullptr);
    const FrameMemo* memo = memoized->GetCanvas()->GetFrameMemo();
    EXPECT_NE(memo, nullptr);
    int check = 0;
    ForEachCall(script, [&](char c, int n) {
        if (c == '!') {
            EXPECT_EQ(FirstDifference(memoized->PeekPixels(), plain->PeekPixels()), "")
                << "check " << ++check;
            return;
        }
        scene.Draw(*memoized->GetCanvas(), c, n);
        scene.Draw(*plain->GetCanvas(), c, n);
    });
    EXPECT_EQ(FirstDifference(memoized->PeekPixels(), plain->PeekPixels()), "") << "at the end";
    return memo != nullptr ? memo->GetCounts() : FrameMemo::Counts{};
}

TEST(FrameMemoTest, FramesComeOutAsDrawnInFull) {
    struct Case {
        const char* name;
        const char* script;
        bool restores;  // the memo must have put a snapshot back at least once
    };
    const Case cases[] = {
        {"identical frames", "C1 Q0 R1 ! | C1 Q0 R1 ! | C1 Q0 R1 ! | C1 Q0 R1 !", true},
        {"identical frames, never read between", "C1 Q0 V0 R3 | C1 Q0 V0 R3 | C1 Q0 V0 R3 | C1 Q0 V0 R3",
         true},
        {"the opening grows", "C1 Q0 | C1 Q0 | C1 Q0 ! | C1 Q0 V0 ! | C1 Q0 V0 R2 | C1 Q0 V0 R2 V0 !", true},
        {"the opening shrinks", "C1 Q0 V0 M1 | C1 Q0 V0 M1 | C1 Q0 V0 M1 ! | C1 Q0 | C1 Q0 ! | C1 Q0 V0 M1 !",
         true},
        {"a shorter frame is followed by the longer one unread",
         "C1 Q0 V0 M1 | C1 Q0 V0 M1 | C1 Q0 V0 M1 | C1 Q0 | C1 Q0 V0 M1 | C1 Q0 V0 M1 !", true},
        {"the first call differs", "C1 Q0 V0 | C1 Q0 V0 | C1 Q0 V0 | C2 Q0 V0 ! | C2 Q0 V0 | C2 Q0 V0 !",
         true},
        {"a call in the middle changes every frame",
         "C1 Q0 V0 R1 M0 | C1 Q0 V0 R2 M0 | C1 Q0 V0 R3 M0 ! | "
         "C1 Q0 V0 R4 M0 | C1 Q0 V0 R5 M0 !",
         true},
        {"the second quad of a draw drifts", "C1 Q1 R1 | C1 Q2 R1 | C1 Q3 R1 ! | C1 Q4 R1 | C1 Q5 R1 !",
         true},
        {"one corner of the second quad moves", "C1 H1 V0 | C1 H2 V0 | C1 H3 V0 ! | C1 H4 V0 | C1 H5 V0 !",
         true},
        {"the first quad moves after the second drifted", "C1 Q1 | C1 Q2 | C1 Q3 | C1 A1 ! | C1 Q4 !", true},
        {"another kind of call where the drifting draw was", "C1 Q1 | C1 Q2 | C1 Q3 | C1 R1 ! | C1 Q4 !",
         true},
        {"the drift stops and starts", "C1 Q1 | C1 Q2 | C1 Q3 | C1 Q3 | C1 Q3 ! | C1 Q3 | C1 Q4 ! | C1 Q5 !",
         true},
        {"a read while calls are skipped",
         "C1 Q0 V0 M2 | C1 Q0 V0 M2 | C1 Q0 V0 M2 | C1 Q0 ! V0 ! M2 ! | C1 Q0 V0 M2", true},
        {"a flush while calls are skipped",
         "C1 Q0 V0 M2 | C1 Q0 V0 M2 | C1 Q0 V0 M2 | C1 F Q0 V0 M2 | C1 Q0 V0 M2 !", true},
        {"a shorter frame read at its end", "C1 Q0 V0 M1 | C1 Q0 V0 M1 | C1 Q0 V0 M1 | C1 Q0 !", true},
        {"text-like interruptions: a layer", "C1 Q0 V0 L M1 | C1 Q0 V0 L M1 | C1 Q0 V0 L M1 ! | C1 Q0 L V0 !",
         true},
        {"a clip that is not a rectangle", "C1 Q0 V0 P M1 | C1 Q0 V0 P M1 | C1 Q0 V0 P M1 ! | C1 Q0 P !",
         true},
        {"a shader that cannot be compared", "C1 Q0 V0 O | C1 Q0 V0 O | C1 Q0 V0 O ! | C1 O Q0 V0 !", true},
        {"nothing cacheable after the clear", "C1 O Q0 | C1 O Q0 | C1 O Q0 !", false},
        {"equal shaders made afresh", "C1 E5 Q0 | C1 E5 Q0 | C1 E5 Q0 ! | C1 E6 Q0 !", true},
        {"matrix and clip belong to a call", "C1 Q0 M1 G3 | C1 Q0 M1 G3 | C1 Q0 M2 G3 ! | C1 Q0 M2 G4 !",
         true},
        {"whole clears in a row open one frame", "C0 C1 Q0 V0 | C0 C1 Q0 V0 | C0 C1 Q0 V0 ! | C0 C1 Q0 V0 !",
         true},
        {"another kernel table", "C1 W V0 | C1 W V0 | C1 W V0 ! | C1 Q0 V0 | C1 W V0 !", true},
        {"drawing starts without a whole clear", "Q0 V0 | Q0 V0 | Q0 V0 !", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FrameMemo::Counts counts = Play(c.script);
        if (c.restores) {
            EXPECT_GT(counts.restores, 0);
            EXPECT_GT(counts.skippedCalls, 0);
        } else {
            EXPECT_EQ(counts.restores, 0);
        }
    }
}

// The pixels the script leaves on a canvas without memo.
Bitmap Expected(const Scene& scene, const std::string& script) {
    Bitmap pixels(kWidth, kHeight);
    Canvas canvas(pixels.View());
    PlayOn(canvas, scene, script);
    return pixels;
}

constexpr const char* kWarm = "C1 Q0 V0 M1 | C1 Q0 V0 M1 | C1 Q0 V0 M1 | ";

TEST(FrameMemoTest, AnotherTargetStartsAfreshAndTheSameOneCarriesOn) {
    struct Case {
        const char* name;
        int width, height;
        bool samePixels;  // the next canvas draws into the first one's memory
    };
    const Case cases[] = {
        {"the same pixels under a new canvas", kWidth, kHeight, true},
        {"other pixels of the same size", kWidth, kHeight, false},
        {"a wider target", kWidth + 8, kHeight, false},
        {"a shorter target", kWidth, kHeight - 4, false},
    };
    const Scene scene;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameMemo memo;
        Bitmap first(kWidth, kHeight);
        auto canvas = std::make_unique<Canvas>(first.View());
        canvas->SetFrameMemo(&memo);
        PlayOn(*canvas, scene, std::string(kWarm) + "C1 Q0 V0 M1");
        ASSERT_GT(memo.SnapshotCalls(), 0);
        canvas.reset();

        Bitmap second(c.width, c.height);
        Bitmap& pixels = c.samePixels ? first : second;
        Canvas next(pixels.View());
        next.SetFrameMemo(&memo);
        EXPECT_EQ(memo.KeptCalls() > 0, c.samePixels);
        EXPECT_EQ(memo.SnapshotCalls() > 0, c.samePixels);
        const long long restores = memo.GetCounts().restores;
        PlayOn(next, scene, "C1 Q0 V0 M1 | C1 Q0 V0 M1");
        next.Flush();
        EXPECT_EQ(memo.GetCounts().restores > restores, c.samePixels);
        if (c.width == kWidth && c.height == kHeight) {
            EXPECT_EQ(FirstDifference(pixels.View(), Expected(scene, "C1 Q0 V0 M1").View()), "");
        }
    }
}

TEST(FrameMemoTest, AnAbandonedSurfaceLeavesNothingBehind) {
    const Scene scene;
    Bitmap pixels(kWidth, kHeight);
    FrameMemo memo;
    auto lost = Surface::MakeRasterDirect(pixels.View());
    lost->GetCanvas()->SetFrameMemo(&memo);
    PlayOn(*lost->GetCanvas(), scene, std::string(kWarm) + "C1 Q0 V0 M1 | C1 Q0");
    ASSERT_GT(memo.SnapshotCalls(), 0);
    lost->Abandon();
    lost.reset();
    EXPECT_EQ(memo.KeptCalls(), 0);
    EXPECT_EQ(memo.SnapshotCalls(), 0);

    // The surface made again over the same memory draws everything anew.
    const long long skipped = memo.GetCounts().skippedCalls;
    auto remade = Surface::MakeRasterDirect(pixels.View());
    remade->GetCanvas()->SetFrameMemo(&memo);
    PlayOn(*remade->GetCanvas(), scene, "C1 Q0 V0 M1");
    remade->Flush();
    EXPECT_EQ(FirstDifference(pixels.View(), Expected(scene, "C1 Q0 V0 M1").View()), "");
    EXPECT_EQ(memo.GetCounts().skippedCalls, skipped);
}

TEST(FrameMemoTest, CallerOwnedPixelsAreUpToDateAfterFlushAndWhenTheCanvasGoes) {
    const Scene scene;
    const std::string frames = std::string(kWarm) + "C1 Q0 V0 M1 | C1 Q0";  // ends among skipped calls
    Bitmap expected = Expected(scene, frames);
    for (bool flush : {true, false}) {
        SCOPED_TRACE(flush ? "flushed" : "canvas destroyed");
        Bitmap pixels(kWidth, kHeight);
        FrameMemo memo;
        {
            Canvas canvas(pixels.View());
            canvas.SetFrameMemo(&memo);
            PlayOn(canvas, scene, frames);
            EXPECT_GT(memo.GetCounts().skippedCalls, 0);
            if (flush) {
                canvas.Flush();
                EXPECT_EQ(FirstDifference(pixels.View(), expected.View()), "");
            }
        }
        EXPECT_EQ(FirstDifference(pixels.View(), expected.View()), "");
    }
}

TEST(FrameMemoTest, ACallTooLargeToKeepEndsTheOpening) {
    // Tiny triangles, more than the memo keeps copies of.
    constexpr int kVertices = 65535;
    std::vector<Point> positions(kVertices);
    std::vector<Point> texCoords(kVertices, Point{0.5f, 0.5f});
    std::vector<Color> colors(kVertices);
    for (int i = 0; i < kVertices; ++i) {
        const float x = static_cast<float>(i % 37);
        const float y = static_cast<float>((i / 3) % 23);
        positions[i] = {x + static_cast<float>(i % 3 == 1), y + static_cast<float>(i % 3 == 2) * 1.5f};
        colors[i] = 0x30FFFFFF + static_cast<Color>(i % 251);
    }
    auto large = Vertices::MakeCopy(VertexMode::Triangles, kVertices, positions.data(), texCoords.data(),
                                    colors.data(), 0, nullptr);
    ASSERT_GT(kVertices * (2 * sizeof(Point) + sizeof(Color)), FrameMemo::kMaxRecordedBytes);

    const Scene scene;
    auto memoized = Surface::MakeRaster(kWidth, kHeight);
    auto plain = Surface::MakeRaster(kWidth, kHeight);
    plain->GetCanvas()->SetFrameMemo(nullptr);
    const FrameMemo& memo = *memoized->GetCanvas()->GetFrameMemo();
    for (int frame = 0; frame < 4; ++frame) {
        for (Surface* surface : {memoized.get(), plain.get()}) {
            PlayOn(*surface->GetCanvas(), scene, "C1 Q0");
            surface->GetCanvas()->DrawVertices(*large, BlendMode::Modulate, Paint(kColorWhite));
            PlayOn(*surface->GetCanvas(), scene, "V0");
        }
    }
    EXPECT_EQ(memo.KeptCalls(), 2);
    EXPECT_LE(memo.KeptBytes(), FrameMemo::kMaxRecordedBytes);
    EXPECT_GT(memo.GetCounts().restores, 0);
    EXPECT_EQ(FirstDifference(memoized->PeekPixels(), plain->PeekPixels()), "");
}

TEST(FrameMemoTest, ASnapshotIsTakenOnlyWhenItSavesEnough) {
    // A small rectangle after the clear covers too little to be worth a copy of the target.
    auto surface = Surface::MakeRaster(kWidth, kHeight);
    const Scene scene;
    PlayOn(*surface->GetCanvas(), scene, "C1 R2 | C1 R2 | C1 R2 | C1 R2");
    const FrameMemo& memo = *surface->GetCanvas()->GetFrameMemo();
    EXPECT_EQ(memo.GetCounts().snapshots, 0);
    EXPECT_EQ(memo.GetCounts().skippedCalls, 0);
}

}  // namespace
}  // namespace Velvane::Gfx
