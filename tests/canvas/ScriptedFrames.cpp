/*
 * Turns short scripts into canvas calls for the frame-memo tests: Scene::Draw maps one letter and
 * number to one drawing step on a target of the script size, PlayOn feeds each call that
 * ForEachCall reads into it, and FirstDifference finds the first pixel where two views part. Scene
 * builds its atlas image and texture shader once, so every textured call of one Scene uses the
 * same shader. ScriptCases names scripts whose frames agree or part at chosen calls.
 */
#include "tests/canvas/ScriptedFrames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "canvas/Paint.h"
#include "canvas/Path.h"
#include "canvas/RuntimeEffect.h"
#include "canvas/Vertices.h"
#include "canvas/detail/Kernels.h"
#include "canvas/detail/ShadeContext.h"
#include "tests/canvas/PixelTesting.h"

namespace Velvane::Gfx::Testing {

namespace {

constexpr int kWidth = kScriptWidth;
constexpr int kHeight = kScriptHeight;

// A shader the canvas cannot compare: made outside it, it keeps the default answer.
class PlainColorShader final : public Shader {
public:
    // Ignores the matrix and position and fills all n pixels with one constant colour through the
    // active kernel table.
    void Shade(detail::ShadeContext& context, const Matrix&, int, int, int n,
               detail::ColorSpan* out) const override {
        context.Kernels().fillConstant({0.2f, 0.1f, 0.0f, 0.4f}, n, out);
    }
};

}  // namespace

// Every shader comes from one effect built on first use; the source must equal the accepted ramp
// text exactly, or the effect is null. Each call makes a new shader, yet equal opacities compare
// the same through SameAs.
ShaderRef MakeOpacityRamp(float opacity) {
    static const auto effect =
        RuntimeEffect::MakeForShader(
            "uniform float opacity;half4 main(float2 p) { float a = p.x * opacity; float k = opacity * a; "
            "return half4(k, k, k, a); }")
            .effect;
    const float uniforms[1] = {opacity};
    return effect->MakeShader(uniforms);
}

// Fills the 8 by 8 atlas with texels that vary with i, so neighbouring ones differ; e.g. i = 10
// gives v = 40 and Px(30, 215, 20, 148). Clamp on both axes makes coordinates past the edges
// repeat the border texels.
Scene::Scene() {
    Bitmap atlas(8, 8);
    auto* texels = reinterpret_cast<std::uint32_t*>(atlas.Pixels());
    for (int i = 0; i < 64; ++i) {
        const auto v = static_cast<unsigned>(i * 4);
        texels[i] = Px(v * 3 / 4, 255 - v, v / 2, 128 + v / 2);
    }
    image_ = Image::MakeFromBitmap(std::move(atlas));
    texture_ = image_->MakeShader(TileMode::Clamp, TileMode::Clamp, Matrix::Scale(1.0f / 8, 1.0f / 8));
}

// Makes one drawing step for the letter, with Save and Restore around the clipped, layered or
// moved ones, and lets n choose a small variation, so scripts can make frames that agree or part
// at a chosen call. An unknown letter fails the running test.
void Scene::Draw(Canvas& canvas, char kind, int n) const {
    switch (kind) {
        case 'C':
            // n alone sets the colour: C1 is ARGB(255, 10, 40, 190) and C2 is ARGB(255, 20, 40,
            // 180), so they are different clears.
            canvas.Clear(ColorSetARGB(255, 10 * n, 40, 200 - 10 * n));
            break;
        case 'W': {
            // Draws Q0 under the other kernel table, SSE2 going to AVX2 when AVX2 kernels exist
            // and any other table going to SSE2, then puts the previous table back; only the table
            // parts this call from Q0.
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
        case 'A':
        case 'U': {
            // Each step of n moves by one eighth of a pixel, e.g. n = 4 moves 0.5.
            const float shift = static_cast<float>(n) / 8;
            const float all = kind == 'Q' ? shift : 0;  // the second quad
            // Two quads of two triangles each: the first overhangs the target on every side, and
            // the second spans x from -3 to the width over the full height. Q moves the whole
            // second quad right, H moves only its bottom-right corner down, and A moves only the
            // first quad's top-left corner right.
            Point positions[8] = {
                {-2, -1},     {kWidth + 1, -1},  {-2, kHeight + 2},  {kWidth + 1, kHeight + 2},
                {all - 3, 0}, {kWidth + all, 0}, {all - 3, kHeight}, {kWidth + all, kHeight}};
            positions[7].y += kind == 'H' ? shift : 0;
            positions[0].x += kind == 'A' ? shift : 0;
            // The first quad samples the left half of the atlas and the second the right half; U
            // adds n / 2 to every u, so U1 moves by half the atlas.
            Point tex[8] = {{0, 0}, {0.5f, 0}, {0, 1}, {0.5f, 1}, {0.5f, 0}, {1, 0}, {0.5f, 1}, {1, 1}};
            for (Point& t : tex) {
                t.x += kind == 'U' ? static_cast<float>(n) / 2 : 0;
            }
            const Color colors[8] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF,
                                     0xA0FFFFFF, 0xA0FFFFFF, 0xA0FFFFFF, 0xA0FFFFFF};
            const std::uint16_t indices[12] = {0, 1, 2, 1, 3, 2, 4, 5, 6, 5, 7, 6};
            auto set = Vertices::MakeCopy(VertexMode::Triangles, 8, positions, tex, colors, 12, indices);
            Paint paint(kColorWhite);
            paint.SetShader(texture_);
            canvas.DrawVertices(*set, BlendMode::Modulate, paint);
            break;
        }
        case 'K': {
            canvas.Save();
            // The clip grows one pixel wider per step of n from 20, so K0 and K6 differ only in
            // the clip of an otherwise equal rectangle.
            canvas.ClipRect(Rect::MakeLTRB(0, 0, 20.0f + static_cast<float>(n), kHeight));
            canvas.DrawRect(Rect::MakeWH(kWidth, kHeight), Paint(0xB000C0FF));
            canvas.Restore();
            break;
        }
        case 'T':
        case 'N':
        case 'Y':
        case 'J': {
            const Point positions[4] = {
                {1, 1}, {kWidth - 2.0f, 2}, {3, kHeight - 1.0f}, {kWidth - 1.0f, kHeight - 3.0f}};
            // Only T changes a colour: it puts 20 * n into the second-lowest byte of the first
            // corner, so T9 puts 180 there.
            const Color colors[4] = {0x80FF0000 | (static_cast<Color>(kind == 'T' ? 20 * n : 0) << 8),
                                     0xC000FF00, 0x400000FF, 0xFFFFFFFF};
            // Four triangles over four corners: Y uses 6 + 3 * n indices (two triangles for Y0,
            // four for Y2), J uses all twelve with the last one 3 - n, so J1 changes only which
            // corner a triangle names, and the others use the first six.
            std::uint16_t indices[12] = {0, 1, 2, 1, 3, 2, 0, 3, 2, 0, 1, 3};
            indices[11] = static_cast<std::uint16_t>(kind == 'J' ? 3 - n : 3);
            const int indexCount = kind == 'Y' ? 6 + 3 * n : kind == 'J' ? 12 : 6;
            // N0 passes no colours at all, so N0 and N1 part only on whether the vertices carry
            // colours.
            const Color* colored = kind == 'N' && n == 0 ? nullptr : colors;
            auto set = Vertices::MakeCopy(VertexMode::Triangles, 4, positions, nullptr, colored, indexCount,
                                          indices);
            canvas.DrawVertices(*set, BlendMode::Modulate, Paint(0xFFFFFFFF));
            break;
        }
        case 'X': {
            const Point positions[4] = {
                {-2, -1}, {kWidth + 1, -1}, {-2, kHeight + 2}, {kWidth + 1, kHeight + 2}};
            const Point tex[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
            const std::uint16_t indices[6] = {0, 1, 2, 1, 3, 2};
            // X1 passes texture coordinates and X0 none, with the same textured paint.
            auto set = Vertices::MakeCopy(VertexMode::Triangles, 4, positions, n == 1 ? tex : nullptr,
                                          nullptr, 6, indices);
            Paint paint(kColorWhite);
            paint.SetShader(texture_);
            canvas.DrawVertices(*set, BlendMode::Modulate, paint);
            break;
        }
        case 'Z': {
            Point positions[12];
            Color colors[12];
            // Triangle i / 3 starts 10 pixels right of the one before; with no indices the count
            // is of corners, so Z3 passes 9, and n above 4 still draws four triangles.
            for (int i = 0; i < 12; ++i) {
                const float x = static_cast<float>(i / 3) * 10;
                positions[i] = i % 3 == 0   ? Point{x, 0}
                               : i % 3 == 1 ? Point{x + 12, 2}
                                            : Point{x + 2, kHeight};
                colors[i] = 0xD0FF4080;
            }
            const int count = 3 * std::min(n, 4);
            auto set =
                Vertices::MakeCopy(VertexMode::Triangles, count, positions, nullptr, colors, 0, nullptr);
            canvas.DrawVertices(*set, BlendMode::Modulate, Paint(kColorWhite));
            break;
        }
        case 'V': {
            // V pulls the bottom-right corner left by n pixels.
            const Point positions[4] = {{1, 1},
                                        {kWidth - 2.0f, 2},
                                        {3, kHeight - 1.0f},
                                        {kWidth - 1.0f - static_cast<float>(n), kHeight - 3.0f}};
            const Color colors[4] = {0x80FF0000, 0xC000FF00, 0x400000FF, 0xFFFFFFFF};
            const std::uint16_t indices[6] = {0, 1, 2, 1, 3, 2};
            auto set = Vertices::MakeCopy(VertexMode::Triangles, 4, positions, nullptr, colors, 6, indices);
            canvas.DrawVertices(*set, BlendMode::Modulate, Paint(kColorWhite));
            break;
        }
        case 'B': {
            Paint paint(0x9040A0FF);
            paint.SetBlendMode(n == 1 ? BlendMode::Plus : BlendMode::SrcOver);
            canvas.DrawRect(Rect::MakeXYWH(2, 1, 34, 20), paint);
            break;
        }
        case 'R':
            // R moves a 7 by 9 rectangle right by n pixels; after a whole clear it covers too
            // little for the memo to snapshot it.
            canvas.DrawRect(Rect::MakeXYWH(static_cast<float>(n), 4, 7, 9), Paint(0xC0FF8000));
            break;
        case 'G': {
            Paint paint(0xE0FFFFFF);
            // The gradient runs from (0, 0) to (n, 20) and repeats, so G3 and G4 are different
            // shaders of the same kind, both inside the same rectangle clip.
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
            // n moves the rectangle through the canvas matrix rather than through its own
            // coordinates, so M1 and M2 differ only in the matrix.
            canvas.Translate(static_cast<float>(n), 1.5f);
            canvas.DrawRect(Rect::MakeWH(30, 18), Paint(0x9040A0FF));
            canvas.Restore();
            break;
        case 'E': {
            Paint paint(kColorWhite);
            // Each call makes a new ramp shader at opacity n / 10, e.g. 0.5 for E5, so repeated E5
            // calls show whether equal shaders made afresh are matched.
            paint.SetShader(MakeOpacityRamp(static_cast<float>(n) / 10));
            // The long edge passes through the target's far corner, so every pixel centre lies
            // inside the triangle.
            const Point positions[3] = {{0, 0}, {kWidth * 2.0f, 0}, {0, kHeight * 2.0f}};
            const Point tex[3] = {{1, 0}, {0.3f, 0}, {0.6f, 0}};
            auto set = Vertices::MakeCopy(VertexMode::Triangles, 3, positions, tex, nullptr, 0, nullptr);
            canvas.DrawVertices(*set, BlendMode::Modulate, paint);
            break;
        }
        case 'L': {
            const Rect bounds = Rect::MakeLTRB(2, 2, 30, 20);
            // SaveLayer, the rectangle and Restore form one step, so a layer opens and closes
            // between the script's other calls.
            canvas.SaveLayer(&bounds);
            canvas.DrawRect(Rect::MakeLTRB(4, 4, 26, 18), Paint(0x80FFFF00));
            canvas.Restore();
            break;
        }
        case 'P': {
            Path triangle;
            // The clip is a triangle rather than a rectangle, so the rectangle under it is cut to
            // the path and not to the path's bounds.
            triangle.MoveTo(0, 0).LineTo(kWidth, 4).LineTo(6, kHeight).Close();
            canvas.Save();
            canvas.ClipPath(triangle);
            canvas.DrawRect(Rect::MakeWH(kWidth, kHeight), Paint(0x70FF00FF));
            canvas.Restore();
            break;
        }
        case 'O': {
            Paint paint(kColorWhite);
            // A new PlainColorShader on every call; the script that puts O straight after the
            // clear expects no restores at all.
            paint.SetShader(std::make_shared<PlainColorShader>());
            canvas.DrawPaint(paint);
            break;
        }
        case 'F':
            // A flush in mid-frame makes a canvas with a memo draw the calls it skipped before the
            // frame goes on.
            canvas.Flush();
            break;
        default:
            FAIL() << "unknown call " << kind;
    }
}

// Scans a's rows top to bottom and each row left to right, and returns the first unequal pixel as
// its position and both pixels, or an empty string when every pixel of a's size agrees.
std::string FirstDifference(const PixmapView& a, const PixmapView& b) {
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            if (a.Row(y)[x] != b.Row(y)[x]) {
                std::ostringstream text;
                text << "(" << x << ", " << y << "): " << PixelText(a.Row(y)[x]) << " instead of "
                     << PixelText(b.Row(y)[x]);
                return text.str();
            }
        }
    }
    return {};
}

// Hands each letter and number that ForEachCall reads from the script to Scene::Draw on one
// canvas, in order.
void PlayOn(Canvas& canvas, const Scene& scene, const std::string& script) {
    ForEachCall(script, [&](char c, int n) { scene.Draw(canvas, c, n); });
}

// Built on the first call and returned by reference, so every caller shares one list. Each case
// pairs a name and a script with whether the memo must restore and skip calls or must never
// restore; scripts that restore open their frames with a whole clear.
const std::vector<ScriptCase>& ScriptCases() {
    static const std::vector<ScriptCase> cases = {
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
        {"the first quad moves after the second drifted, and stays",
         "C1 Q1 | C1 Q2 | C1 Q3 | C1 A1 ! | C1 A1 ! | C1 A1 !", true},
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
        // Had the call under the triangle been kept, it would come back clipped to the triangle's
        // bounds when the frame parts after it.
        {"a clip that is not a rectangle, the frame parting after it",
         "C1 Q0 V0 P M1 | C1 Q0 V0 P M1 | C1 Q0 V0 P M1 ! | C1 Q0 V0 P R1 !", true},
        {"a shader that cannot be compared", "C1 Q0 V0 O | C1 Q0 V0 O | C1 Q0 V0 O ! | C1 O Q0 V0 !", true},
        {"nothing cacheable after the clear", "C1 O Q0 | C1 O Q0 | C1 O Q0 !", false},
        {"equal shaders made afresh", "C1 E5 Q0 | C1 E5 Q0 | C1 E5 Q0 ! | C1 E6 Q0 !", true},
        {"matrix and clip belong to a call", "C1 Q0 M1 G3 | C1 Q0 M1 G3 | C1 Q0 M2 G3 ! | C1 Q0 M2 G4 !",
         true},
        {"whole clears in a row open one frame", "C0 C1 Q0 V0 | C0 C1 Q0 V0 | C0 C1 Q0 V0 ! | C0 C1 Q0 V0 !",
         true},
        {"another kernel table", "C1 W V0 | C1 W V0 | C1 W V0 ! | C1 Q0 V0 | C1 W V0 !", true},
        {"drawing starts without a whole clear", "Q0 V0 | Q0 V0 | Q0 V0 !", false},
        // Calls alike in all but one thing, each frame's prefix kept: the one thing must part them.
        {"only the clip changes", "C1 Q0 K0 R1 | C1 Q0 K0 R1 | C1 Q0 K0 R1 ! | C1 Q0 K6 R1 ! | C1 Q0 K0 R1 !",
         true},
        {"only a corner's colour changes",
         "C1 Q0 T0 R1 | C1 Q0 T0 R1 | C1 Q0 T0 R1 ! | C1 Q0 T9 R1 ! | C1 Q0 T0 R1 !", true},
        {"the colours come and go",
         "C1 Q0 N0 R1 | C1 Q0 N0 R1 | C1 Q0 N0 R1 ! | C1 Q0 N1 R1 ! | C1 Q0 N0 R1 !", true},
        {"texture coordinates come and go",
         "C1 Q0 X0 R1 | C1 Q0 X0 R1 | C1 Q0 X0 R1 ! | C1 Q0 X1 R1 ! | C1 Q0 X0 R1 !", true},
        {"fewer triangles of the same corners",
         "C1 Q0 Z3 R1 | C1 Q0 Z3 R1 | C1 Q0 Z3 R1 ! | C1 Q0 Z1 R1 ! | C1 Q0 Z3 R1 !", true},
        {"fewer indices over the same corners",
         "C1 Q0 Y2 R1 | C1 Q0 Y2 R1 | C1 Q0 Y2 R1 ! | C1 Q0 Y0 R1 ! | C1 Q0 Y2 R1 !", true},
        {"only which corners the indices name changes",
         "C1 Q0 J0 R1 | C1 Q0 J0 R1 | C1 Q0 J0 R1 ! | C1 Q0 J1 R1 ! | C1 Q0 J0 R1 !", true},
        {"only the texture coordinates change",
         "C1 Q0 U0 R1 | C1 Q0 U0 R1 | C1 Q0 U0 R1 ! | C1 Q0 U1 R1 ! | C1 Q0 U0 R1 !", true},
        {"only the blend mode changes",
         "C1 Q0 B0 R1 | C1 Q0 B0 R1 | C1 Q0 B0 R1 ! | C1 Q0 B1 R1 ! | C1 Q0 B0 R1 !", true},
    };
    return cases;
}

}  // namespace Velvane::Gfx::Testing
