// The canvas against itself. The input becomes a few frames of drawing calls (clips, saves, layers
// and masks with fractional bounds, transforms, sprite batches, primitives and any triangles,
// images under every shader the renderer makes, text, clears), each frame often repeating the
// previous one's opening and parting from it at some call. The frames are drawn by the plain path
// (one thread, no frame memo, every call as made) and by every short-cut that promises its pixels:
// the frame memo, the draw threads' bands (cut as thin as one row, vertex calls prepared in parts),
// both together, the other kernel table, the opacity ramp through the kernels' stages rather than
// its fused kernel, and vertex calls cut into a call for each triangle (pairs of triangles then
// never share the fused pass). Wherever the pixels are read, every configuration must hold the
// plain path's pixels byte for byte; a difference aborts with the frame, the configuration, the
// first differing pixel and the frames' calls.
#include <algorithm>
#include <array>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "canvas/Bitmap.h"
#include "canvas/Canvas.h"
#include "canvas/ColorFilter.h"
#include "canvas/DrawThreads.h"
#include "canvas/FrameMemo.h"
#include "canvas/Image.h"
#include "canvas/Paint.h"
#include "canvas/Path.h"
#include "canvas/RuntimeEffect.h"
#include "canvas/Shader.h"
#include "canvas/Vertices.h"
#include "canvas/detail/Kernels.h"
#include "canvas/detail/ShadeContext.h"
#include "canvas/text/Font.h"
#include "canvas/text/Typeface.h"
#include "fuzz/CanvasDifferentialInput.h"

using namespace Velvane::Gfx;
using FuzzInput::Call;
using FuzzInput::Reader;

namespace {

// Small targets keep an input quick: up to 96 x 64 pixels, up to 4 frames of up to 40 calls.
constexpr int kMaxWidth = 96;
// Each pixel dimension is drawn from a byte: the width runs from 8 to this bound and the height
// from 4 to the next one.
constexpr int kMaxHeight = 64;
// New calls read at one time: the whole first frame, or the calls a later frame adds after its
// kept and tweaked calls.
constexpr std::size_t kMaxNewCalls = 24;
// A later frame can hold kept calls, a tweaked call, new calls and the previous frame's remainder,
// so it can pass this cap; the excess is cut off after the frame is built.
constexpr std::size_t kMaxFrameCalls = 40;
// A sprite call carries 1 to 8 quads, taken as 1 + byte % 8.
constexpr int kMaxQuads = 8;
// A primitive or triangle call has 3 to 12 vertices, taken as 3 + byte % 10.
constexpr int kMaxTriangleVertices = 12;

// ---- what the calls draw with: made once ----

// A shader made outside the canvas: the frame memo cannot compare it with another.
class UncomparableShader final : public Shader {
public:
    // Ignores the matrix and shades only by device position, so the colour repeats every 8
    // diagonal steps; at (3, 6), (3 + 6) & 7 = 1 gives shade 0.125 and red 0.0375.
    void Shade(detail::ShadeContext& context, const Matrix&, int x, int y, int n,
               detail::ColorSpan* out) const override {
        const float shade = static_cast<float>((x + y) & 7) / 8.0f;
        // The colour is the same for the whole span: only the span's starting x and y pick it, not
        // each pixel.
        context.Kernels().fillConstant({0.3f * shade, 0.1f, 0.2f, 0.5f}, n, out);
    }
};

// The opacity ramp as any other shader: its colours go through the kernels' stages one by one
// (ramp, times the vertex colours, times the paint's alpha, blended), where the ramp shader itself
// takes the fused kernel that must give the same pixels.
class StagedRampShader final : public Shader {
public:
    // Keeps the opacity that RoutedPaint read back from the ramp shader it replaces.
    explicit StagedRampShader(float opacity) : opacity_(opacity) {}
    void Shade(detail::ShadeContext& context, const Matrix& deviceToLocal, int x, int y, int n,
               detail::ColorSpan* out) const override {
        // Calls the kernel table's staged ramp with the same device-to-local matrix the canvas
        // hands the fused shader, so the two are compared on identical inputs.
        context.Kernels().opacityRamp(deviceToLocal, opacity_, x, y, n, out);
    }

private:
    // The ramp's uniform: the factor on the local x that gives alpha, and again on that alpha for
    // the grey channels.
    float opacity_;
};

// Images of the sizes and alphas sprites come in: one texel (never fused), 2x2 (the least the
// fused path takes), an odd 5x3, an 8x8 with transparent texels, a 16x16 atlas.
const std::vector<std::shared_ptr<const Image>>& Images() {
    // Built on first use and kept for the whole process, so every input and every configuration
    // draws the same images.
    static const std::vector<std::shared_ptr<const Image>> images = [] {
        struct Size {
            int width, height;
        };
        const Size sizes[] = {{1, 1}, {2, 2}, {5, 3}, {8, 8}, {16, 16}};
        std::vector<std::shared_ptr<const Image>> made;
        // A fixed seed, advanced by the same linear step for each texel, so the texel values are
        // identical on every run.
        std::uint32_t seed = 12345;
        for (const Size& s : sizes) {
            Bitmap bitmap(s.width, s.height);
            // The texels are written as consecutive 32-bit words, index i running over width times
            // height.
            auto* texels = reinterpret_cast<std::uint32_t*>(bitmap.Pixels());
            for (int i = 0; i < s.width * s.height; ++i) {
                // Advances the seed; its top byte then gives alpha, and three other bytes give the
                // channels.
                seed = seed * 1664525u + 1013904223u;
                // The alpha comes from the top byte; the two branches below can override it for
                // the 8x8 and 16x16 images.
                unsigned a = seed >> 24;
                // Only the 8x8 image has width 8: its texels 0, 5, 10 and so on get alpha 0; on
                // the 16x16 image texels 0, 3, 6 and so on get alpha 255.
                if (s.width == 8 && (i % 5) == 0) {
                    a = 0;
                } else if (s.width == 16 && (i % 3) == 0) {
                    a = 255;
                }
                // Each channel is scaled by alpha, so it never exceeds alpha: a premultiplied
                // texel. With a channel byte of 200 and alpha 128, 200 * 128 / 255 gives 100 in
                // integer division.
                const unsigned r = ((seed >> 8) & 0xFF) * a / 255;
                const unsigned g = ((seed >> 16) & 0xFF) * a / 255;
                const unsigned b = (seed & 0xFF) * a / 255;
                // Red in the lowest byte, then green, blue, and alpha in the highest.
                texels[i] = r | (g << 8) | (b << 16) | (a << 24);
            }
            // The bitmap is moved into the image, so the vector owns each image's texels.
            made.push_back(Image::MakeFromBitmap(std::move(bitmap)));
        }
        return made;
    }();
    return images;
}

const std::shared_ptr<const RuntimeEffect>& RampEffect() {
    // The effect is compiled once and reused; Ramp makes each shader from it with one float
    // uniform.
    static const auto effect =
        RuntimeEffect::MakeForShader(
            "uniform float opacity;half4 main(float2 p) { float a = p.x * opacity; float k = opacity * a; "
            "return half4(k, k, k, a); }")
            .effect;
    // A reference to the static is handed out, so every ramp shader shares the one effect.
    return effect;
}

// One uniform, the opacity; AnyImageShader is not involved, only ReadPaint case 9 and
// ReadPrimitives call this.
ShaderRef Ramp(float opacity) {
    const float uniforms[1] = {opacity};
    // MakeShader receives a pointer to the local array, which it reads during this call.
    return RampEffect()->MakeShader(uniforms);
}

// The system's DejaVu Sans, which the project's set-up installs; without it, text calls draw
// nothing (alike in every configuration).
const std::shared_ptr<Typeface>& Face() {
    // Read once; a missing or unreadable file gives an empty byte vector and so a null face.
    static const std::shared_ptr<Typeface> face = [] {
        std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
        // A null face makes text calls draw nothing, the same in every configuration, so
        // comparisons still hold.
        return bytes.empty() ? nullptr : Typeface::MakeFromData(std::move(bytes));
    }();
    return face;
}

// The renderer's texture shader: clamped or repeated over texture coordinates 0..1, modulated by
// its own alpha when the draw premultiplies.
ShaderRef TextureShader(int image, bool repeat, bool premultiply) {
    // Callers pass image as a value modulo Images().size(), so the index is always in range.
    const auto& img = Images()[static_cast<std::size_t>(image)];
    const TileMode tile = repeat ? TileMode::Repeat : TileMode::Clamp;
    // Scaling by one over the image size makes the image span 0..1 in local space, so a texture
    // coordinate of 1 reaches the image's far edge whatever its size.
    ShaderRef plain = Shaders::MakeImage(
        img, tile, tile,
        Matrix::Scale(1.0f / static_cast<float>(img->Width()), 1.0f / static_cast<float>(img->Height())));
    // Without premultiplying, the image shader is used alone.
    if (!premultiply) {
        return plain;
    }
    // A fixed 4x5 colour matrix applied to the same image; its result is blended with the plain
    // shader by Modulate below, giving the own-alpha modulation the comment above names.
    static const float kSpread[20] = {0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
    ShaderRef filtered = Shaders::MakeWithColorFilter(plain, ColorFilter::MakeMatrix(kSpread));
    // Both operands wrap the same plain shader, so each texel meets its own filtered self.
    return Shaders::MakeBlend(BlendMode::Modulate, plain, filtered);
}

// Names the only four blend modes this file sets; any other mode prints as "?".
const char* BlendName(BlendMode mode) {
    switch (mode) {
        case BlendMode::SrcOver:
            return "SrcOver";
        case BlendMode::Plus:
            return "Plus";
        case BlendMode::DstIn:
            return "DstIn";
        case BlendMode::Modulate:
            return "Modulate";
    }
    return "?";
}

// Nine significant digits are enough to print any float exactly, so a printed call can be typed
// back in and give the same bits.
std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
    return text;
}

// Prints eight hex digits with a 0x prefix, eleven characters, which fit the sixteen-byte buffer
// with its terminator.
std::string Hex(std::uint32_t v) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08" PRIx32, v);
    return text;
}

// ---- calls ----

// One decoded call, with everything it draws with made: copies of a frame share them, so a
// repeated call hands the canvas the same shaders and equal arrays.
struct DrawCall {
    // End is what a default call is; Apply draws nothing for it.
    Call kind = Call::End;
    std::uint32_t color = 0;
    // Translate offsets, Scale factors, or the text's x and y, depending on kind.
    float a = 0, b = 0;  // offsets, factors, text position
    Matrix matrix;
    // For SaveLayer, true means no bounds; for SetMatrix, true means ResetMatrix.
    bool flag = false;  // SaveLayer without bounds, SetMatrix resetting
    Rect rect;
    Path path;
    Paint paint;
    // The paint as printed in a failure report; Tweak appends what it changed.
    std::string paintText;
    // The colour mode between vertex colours and the shader; only ReadTriangles sets something
    // other than Modulate.
    BlendMode colorMode = BlendMode::Modulate;
    std::vector<Point> positions;
    std::vector<Point> texCoords;
    std::vector<Color> colors;
    std::vector<std::uint16_t> indices;
    // These flags decide whether the matching arrays reach the vertices; arrays can be filled
    // while their flag is false, as for unindexed sprites without colours.
    bool hasTexCoords = false, hasColors = false, hasIndices = false;
    // Made from the arrays by MakeVertices; a copied DrawCall shares this pointer, so a kept call
    // hands every frame the same vertices.
    std::shared_ptr<const Vertices> vertices;
    std::string text;
    Font font;
    // RestoreToCount's target, from 1 to 4.
    int count = 0;

    // Must be called again after any change to the arrays, since the canvas sees only the copy
    // made here, not the vectors.
    void MakeVertices() {
        auto made =
            Vertices::MakeCopy(VertexMode::Triangles, static_cast<int>(positions.size()), positions.data(),
                               hasTexCoords ? texCoords.data() : nullptr, hasColors ? colors.data() : nullptr,
                               static_cast<int>(indices.size()), hasIndices ? indices.data() : nullptr);
        // The deleter Vertices::Recycle, not plain delete, is used when the last copy of the call
        // lets the vertices go.
        vertices = std::shared_ptr<const Vertices>(made.release(), Vertices::Recycle{});
    }

    // Prints the call as the canvas sees it, used only in failure reports.
    std::string Describe() const;
};

// Prints positions always, and the texture coordinates, colours and indices only when their flags
// put them into the vertices.
std::string DescribeVertices(const DrawCall& c) {
    std::ostringstream s;
    s << " mode " << BlendName(c.colorMode) << " positions {";
    for (const Point& p : c.positions) {
        s << "{" << Number(p.x) << ", " << Number(p.y) << "} ";
    }
    s << "}";
    if (c.hasTexCoords) {
        s << " tex {";
        for (const Point& p : c.texCoords) {
            s << "{" << Number(p.x) << ", " << Number(p.y) << "} ";
        }
        s << "}";
    }
    if (c.hasColors) {
        s << " colors {";
        for (Color k : c.colors) {
            s << Hex(k) << " ";
        }
        s << "}";
    }
    if (c.hasIndices) {
        s << " indices {";
        for (std::uint16_t i : c.indices) {
            s << i << " ";
        }
        s << "}";
    }
    return s.str();
}

std::string DescribeRect(const Rect& r) {
    return "LTRB(" + Number(r.left) + ", " + Number(r.top) + ", " + Number(r.right) + ", " +
           Number(r.bottom) + ")";
}

// Each case names the canvas calls that Apply makes, so MaskBegin and MaskEnd print as the
// sequence they stand for.
std::string DrawCall::Describe() const {
    switch (kind) {
        case Call::End:
            return "end";
        case Call::Clear:
            return "Clear(" + Hex(color) + ")";
        case Call::Save:
            return "Save()";
        case Call::Restore:
            return "Restore()";
        case Call::SaveLayer:
            // A SaveLayer with no bounds prints as null, matching the nullptr Apply passes.
            return flag ? "SaveLayer(null)" : "SaveLayer(" + DescribeRect(rect) + ")";
        case Call::Translate:
            return "Translate(" + Number(a) + ", " + Number(b) + ")";
        case Call::Scale:
            return "Scale(" + Number(a) + ", " + Number(b) + ")";
        case Call::Concat:
        case Call::SetMatrix:
            // SetMatrix with its flag set resets the matrix; its offsets were still read but are
            // not used.
            if (kind == Call::SetMatrix && flag) {
                return "ResetMatrix()";
            }
            return std::string(kind == Call::Concat ? "Concat" : "SetMatrix") + "(Affine(" +
                   Number(matrix.sx) + ", " + Number(matrix.kx) + ", " + Number(matrix.tx) + ", " +
                   Number(matrix.ky) + ", " + Number(matrix.sy) + ", " + Number(matrix.ty) + "))";
        case Call::ClipRect:
            return "ClipRect(" + DescribeRect(rect) + ")";
        case Call::ClipPath:
        case Call::MaskBegin: {
            std::string s = kind == Call::ClipPath ? "ClipPath(" : "MaskBegin: Save, ClipPath(";
            // Each contour runs from its start to the next contour's start, so ContourStart is
            // read one past the last contour for the end of the final one.
            for (int c = 0; c < path.ContourCount(); ++c) {
                s += "contour{";
                for (int i = path.ContourStart(c); i < path.ContourStart(c + 1); ++i) {
                    const Point& p = path.Points()[static_cast<std::size_t>(i)];
                    s += "{" + Number(p.x) + ", " + Number(p.y) + "} ";
                }
                s += "} ";
            }
            // MaskBegin prints as the Save, ClipPath and bounded SaveLayer that Apply makes.
            return s + (kind == Call::MaskBegin ? "), SaveLayer(path bounds)" : ")");
        }
        case Call::DrawPaint:
            return "DrawPaint(" + paintText + ")";
        case Call::DrawRect:
            return "DrawRect(" + DescribeRect(rect) + ", " + paintText + ")";
        case Call::Sprites:
        case Call::Primitives:
        case Call::Triangles:
        case Call::MaskEnd:
            // All vertex calls print the same way; MaskEnd also shows the two restores that follow
            // its draw.
            return std::string(kind == Call::MaskEnd ? "MaskEnd: DrawVertices(" : "DrawVertices(") +
                   paintText + DescribeVertices(*this) +
                   (kind == Call::MaskEnd ? "), Restore, Restore" : ")");
        case Call::Text:
            return "DrawString(\"" + text + "\", " + Number(a) + ", " + Number(b) + ", size " +
                   Number(font.Size()) + " scaleX " + Number(font.ScaleX()) + " skewX " +
                   Number(font.SkewX()) + ", " + paintText + ")";
        case Call::Read:
            return "read the pixels";
        case Call::SwitchKernels:
            return "switch the kernel table";
        case Call::RestoreToCount:
            // count was set only for this kind, 1 to 4.
            return "RestoreToCount(" + std::to_string(count) + ")";
        case Call::kCount:
            break;
    }
    return "?";
}

// Four of the eight slots are SrcOver and two are Plus, so SrcOver is the most frequent; byte 12
// gives 12 % 8 = 4, Plus.
BlendMode PaintBlend(std::uint8_t b) {
    constexpr BlendMode kModes[8] = {BlendMode::SrcOver,  BlendMode::SrcOver, BlendMode::SrcOver,
                                     BlendMode::SrcOver,  BlendMode::Plus,    BlendMode::DstIn,
                                     BlendMode::Modulate, BlendMode::Plus};
    // Only the byte modulo 8 matters, so every byte value maps to one of the eight slots.
    return kModes[b % 8];
}

// An image shader of any tiling under a local matrix: the renderer's 1/size scale, a whole-pixel
// shift (the fused path's unit case), an enlargement, or a turn.
ShaderRef AnyImageShader(Reader& r, std::string* text) {
    // Four bytes are always read, whatever the kind, so the bytes that follow are consumed at the
    // same place for every matrix kind.
    const int image = r.Byte() % static_cast<int>(Images().size());
    const std::uint8_t tiles = r.Byte();
    const std::uint8_t kind = r.Byte();
    const std::uint8_t p = r.Byte();
    const auto& img = Images()[static_cast<std::size_t>(image)];
    // Bit 1 repeats horizontally and bit 2 vertically; a clear bit clamps.
    const TileMode tileX = (tiles & 1) != 0 ? TileMode::Repeat : TileMode::Clamp;
    const TileMode tileY = (tiles & 2) != 0 ? TileMode::Repeat : TileMode::Clamp;
    Matrix local;
    // With p = 53: kind 1 shifts by (53 % 16 - 8, 53 / 16 - 8) = (-3, -5); kind 2 scales by (1 + 5
    // / 4, 1 + 3 / 4) = (2.25, 1.75).
    switch (kind % 5) {
        case 0:
            local = Matrix::Scale(1.0f / static_cast<float>(img->Width()),
                                  1.0f / static_cast<float>(img->Height()));
            break;
        case 1:
            local = Matrix::Translate(static_cast<float>(p % 16) - 8, static_cast<float>(p / 16) - 8);
            break;
        case 2:
            local = Matrix::Scale(1 + static_cast<float>(p % 16) / 4, 1 + static_cast<float>(p / 16) / 4);
            break;
        case 3: {
            // p spreads over one full turn in 256 steps; the turn is scaled by 3 and shifted by
            // (2, 1).
            const float angle = static_cast<float>(p) * 6.2831853f / 256;
            local = Matrix::Affine(3 * std::cos(angle), -3 * std::sin(angle), 2, 3 * std::sin(angle),
                                   3 * std::cos(angle), 1);
            break;
        }
        default:
            // An image shrunk to a speck: texel positions run far beyond the fused path's fixed point.
            local = Matrix::Scale(1.0f / (1 + static_cast<float>(p) * 256),
                                  1.0f / (1 + static_cast<float>(p) * 64));
            break;
    }
    *text = "image " + std::to_string(image) + (tileX == TileMode::Repeat ? " repeat" : " clamp") +
            (tileY == TileMode::Repeat ? "/repeat" : "/clamp") + " local Affine(" + Number(local.sx) + ", " +
            Number(local.kx) + ", " + Number(local.tx) + ", " + Number(local.ky) + ", " + Number(local.sy) +
            ", " + Number(local.ty) + ")";
    return Shaders::MakeImage(img, tileX, tileY, local);
}

// Any paint: a colour, a blend mode, and a shader of every kind the canvas has.
void ReadPaint(Reader& r, DrawCall& c) {
    // Twelve kinds: 4 and 5 give an image, 6 a premultiplied texture, 7 a colour matrix over an
    // image, 8 a gradient, 9 a ramp, 10 the uncomparable shader; 0 to 3 and 11 leave no shader.
    const std::uint8_t shaderKind = r.Byte() % 12;
    const BlendMode blend = PaintBlend(r.Byte());
    const std::uint32_t color = r.Color();
    // The colour is read before the shader's bytes, so every kind starts with the same two header
    // bytes and a colour.
    c.paint = Paint(color);
    c.paint.SetBlendMode(blend);
    std::string shaderText;
    ShaderRef shader;
    switch (shaderKind) {
        case 4:
        case 5:
            shader = AnyImageShader(r, &shaderText);
            break;
        case 6: {
            const std::uint8_t t = r.Byte();
            const int image = t % static_cast<int>(Images().size());
            shader = TextureShader(image, (t & 8) != 0, true);
            shaderText =
                "texture " + std::to_string(image) + ((t & 8) != 0 ? " repeat" : " clamp") + " premultiplied";
            break;
        }
        case 7: {
            std::string inner;
            ShaderRef image = AnyImageShader(r, &inner);
            float values[20];
            shaderText = "colour matrix {";
            for (float& v : values) {
                // Each of the twenty entries runs from -2 to just under 2 in steps of 1/64, so
                // colours can go negative or past 1 before clamping.
                v = static_cast<float>(r.Byte() - 128) / 64.0f;
                shaderText += Number(v) + " ";
            }
            shaderText += "} of " + inner;
            shader = Shaders::MakeWithColorFilter(image, ColorFilter::MakeMatrix(values));
            break;
        }
        case 8: {
            const Point p0{r.Coordinate(), r.Coordinate()};
            const Point p1{r.Coordinate(), r.Coordinate()};
            const std::uint32_t c0 = r.Color();
            const std::uint32_t c1 = r.Color();
            const TileMode tile = (r.Byte() & 1) != 0 ? TileMode::Repeat : TileMode::Clamp;
            shader = Shaders::MakeLinearGradient(p0, p1, c0, c1, tile);
            shaderText = "gradient {" + Number(p0.x) + ", " + Number(p0.y) + "} " + Hex(c0) + " to {" +
                         Number(p1.x) + ", " + Number(p1.y) + "} " + Hex(c1) +
                         (tile == TileMode::Repeat ? " repeat" : " clamp");
            break;
        }
        case 9: {
            // Bytes over 200 give an opacity above 1, up to 1.275, pushing the ramp's grey past
            // its alpha.
            const float opacity = static_cast<float>(r.Byte()) / 200.0f;
            shader = Ramp(opacity);
            shaderText = "ramp " + Number(opacity);
            break;
        }
        case 10:
            // A new shader object per call, so even a repeated call hands the memo a shader it
            // cannot match.
            shader = std::make_shared<UncomparableShader>();
            shaderText = "uncomparable";
            break;
        default:
            break;
    }
    // A null shader is also set, so kinds 0 to 3 and 11 draw with the colour alone.
    c.paint.SetShader(shader);
    // The shader's text is appended only when there is a shader.
    c.paintText = "paint{" + Hex(color) + " " + BlendName(blend) + (shader ? ", " + shaderText : "") + "}";
}

Rect ReadRect(Reader& r) {
    const float x = r.Coordinate();
    const float y = r.Coordinate();
    // Position from two coordinates and size from two extents, read in that order.
    return Rect::MakeXYWH(x, y, r.Extent(), r.Extent());
}

// Textured quads as a sprite batch sends them: a sub-rectangle of the texture each, one colour a
// quad (or a colour a corner), corners slightly off a rectangle when asked.
void ReadSprites(Reader& r, DrawCall& c) {
    const int quads = 1 + r.Byte() % kMaxQuads;
    const std::uint8_t layout = r.Byte();
    const std::uint8_t texture = r.Byte();
    // Bits 0x20 and 0x40 both set give DstIn; 0x20 alone gives Plus; 0x40 alone or neither gives
    // SrcOver.
    const BlendMode blend = (texture & 0x60) == 0x60 ? BlendMode::DstIn
                            : (texture & 0x20) != 0  ? BlendMode::Plus
                                                     : BlendMode::SrcOver;
    const int image = texture % static_cast<int>(Images().size());
    c.paint = Paint(kColorWhite);
    // Bit 8 repeats the texture and bit 16 premultiplies it by its own alpha.
    c.paint.SetShader(TextureShader(image, (texture & 8) != 0, (texture & 16) != 0));
    c.paint.SetBlendMode(blend);
    c.paintText = std::string("paint{white ") + BlendName(blend) + ", texture " + std::to_string(image) +
                  ((texture & 8) != 0 ? " repeat" : " clamp") +
                  ((texture & 16) != 0 ? " premultiplied" : "") + "}";
    c.hasTexCoords = true;
    // Colours go into the vertices unless bit 8 is set; indices unless the low two bits are 2.
    c.hasColors = (layout & 8) == 0;
    c.hasIndices = (layout & 3) != 2;
    for (int q = 0; q < quads; ++q) {
        const float x = r.Coordinate();
        const float y = r.Coordinate();
        const float w = r.Extent();
        const float h = r.Extent();
        const float u0 = static_cast<float>(r.Byte()) / 255.0f;
        const float v0 = static_cast<float>(r.Byte()) / 255.0f;
        const float u1 = static_cast<float>(r.Byte()) / 255.0f;
        const float v1 = static_cast<float>(r.Byte()) / 255.0f;
        const std::uint32_t color = r.Color();
        // Corners in the order top-left, top-right, bottom-left, bottom-right, the order the index
        // rows and texture corners below assume.
        Point corners[4] = {{x, y}, {x + w, y}, {x, y + h}, {x + w, y + h}};
        if ((layout & 16) != 0) {
            for (Point& p : corners) {
                // With bit 16, each corner is moved by up to 2 pixels either way in steps of 1/64,
                // so the quad is no longer a rectangle.
                p.x += static_cast<float>(r.Byte() - 128) / 64.0f;
                p.y += static_cast<float>(r.Byte() - 128) / 64.0f;
            }
        }
        const Point tex[4] = {{u0, v0}, {u1, v0}, {u0, v1}, {u1, v1}};
        Color colors[4] = {color, color, color, color};
        if ((layout & 4) != 0) {
            // With bit 4, the three other corners get the quad's colour XORed with 1, 2 and 3
            // times a fixed mask, so each corner differs.
            for (int k = 1; k < 4; ++k) {
                colors[k] = color ^ (0x00305070u * static_cast<std::uint32_t>(k));
            }
        }
        // Row 0 splits the quad on the top-right to bottom-left diagonal, row 1 on the other
        // diagonal, and row 3 uses row 0's diagonal with each triangle wound the other way; row 2
        // is used only unindexed.
        static constexpr std::uint16_t kOrders[4][6] = {
            {0, 1, 2, 1, 3, 2}, {0, 1, 3, 0, 3, 2}, {0, 1, 2, 1, 3, 2}, {2, 1, 0, 2, 3, 1}};
        const std::uint16_t* order = kOrders[layout & 3];
        if (c.hasIndices) {
            // At most 8 quads of 4 vertices, so base stays under 32 and fits 16 bits.
            const auto base = static_cast<std::uint16_t>(c.positions.size());
            for (int k = 0; k < 4; ++k) {
                c.positions.push_back(corners[k]);
                c.texCoords.push_back(tex[k]);
                c.colors.push_back(colors[k]);
            }
            for (int k = 0; k < 6; ++k) {
                c.indices.push_back(static_cast<std::uint16_t>(base + order[k]));
            }
        } else {
            // Unindexed, each quad becomes six vertices in index order, so shared corners are
            // written twice.
            for (int k = 0; k < 6; ++k) {
                c.positions.push_back(corners[order[k]]);
                c.texCoords.push_back(tex[order[k]]);
                c.colors.push_back(colors[order[k]]);
            }
        }
    }
}

// Untextured triangles as the renderer's primitive drawers send them: opaque vertex colours, the
// colour's alpha as the first texture coordinate, and the opacity ramp shader.
void ReadPrimitives(Reader& r, DrawCall& c) {
    // 3 to 12 vertices and 1 to 8 triangles, whose indices may repeat a vertex.
    const int vertices = 3 + r.Byte() % (kMaxTriangleVertices - 2);
    const int triangles = 1 + r.Byte() % 8;
    // Opacity from 0 to 1, unlike ReadPaint's ramp, which can exceed 1.
    const float opacity = static_cast<float>(r.Byte()) / 255.0f;
    const BlendMode blend = (r.Byte() & 1) != 0 ? BlendMode::Plus : BlendMode::SrcOver;
    c.paint = Paint(kColorWhite);
    c.paint.SetShader(Ramp(opacity));
    c.paint.SetBlendMode(blend);
    c.paintText = std::string("paint{white ") + BlendName(blend) + ", ramp " + Number(opacity) + "}";
    c.hasTexCoords = c.hasColors = c.hasIndices = true;
    for (int i = 0; i < vertices; ++i) {
        c.positions.push_back({r.Coordinate(), r.Coordinate()});
        const std::uint32_t color = r.Color();
        // The vertex colour is made opaque and its alpha moves to the texture x: 0x80FF0000
        // becomes 0xFFFF0000 with x = 128/255.
        c.colors.push_back(color | 0xFF000000u);
        c.texCoords.push_back({static_cast<float>(color >> 24) / 255.0f, 0});
    }
    for (int i = 0; i < 3 * triangles; ++i) {
        // Any vertex can serve any corner, so triangles can be degenerate or repeat.
        c.indices.push_back(static_cast<std::uint16_t>(r.Byte() % vertices));
    }
}

// Any triangles under any paint and colour mode.
void ReadTriangles(Reader& r, DrawCall& c) {
    const int vertices = 3 + r.Byte() % (kMaxTriangleVertices - 2);
    const std::uint8_t flags = r.Byte();
    // Bits 1, 2 and 4 switch on texture coordinates, colours and indices.
    c.hasTexCoords = (flags & 1) != 0;
    c.hasColors = (flags & 2) != 0;
    c.hasIndices = (flags & 4) != 0;
    constexpr BlendMode kColorModes[4] = {BlendMode::Modulate, BlendMode::SrcOver, BlendMode::Plus,
                                          BlendMode::DstIn};
    // When bits 0x10 and 0x20 are both clear the mode is Modulate; otherwise bits 6 and 7 pick it,
    // which can also give Modulate.
    c.colorMode = (flags & 0x30) == 0 ? BlendMode::Modulate : kColorModes[(flags >> 6) & 3];
    ReadPaint(r, c);
    // The placement byte is read only when there are texture coordinates, so other inputs do not
    // spend it.
    const std::uint8_t texturePlacement = c.hasTexCoords ? r.Byte() : 0;
    for (int i = 0; i < vertices; ++i) {
        c.positions.push_back({r.Coordinate(), r.Coordinate()});
        if (c.hasTexCoords && texturePlacement >= 128) {
            // The positions themselves, shifted by whole units: with a whole-pixel image shift, a
            // 1:1 mapping (the fused path's straight texel case).
            const auto shift = static_cast<float>(texturePlacement % 8) - 4;
            c.texCoords.push_back({c.positions.back().x + shift, c.positions.back().y - shift});
        } else if (c.hasTexCoords) {
            // Read coordinates divided by 16 keep texture coordinates small next to positions.
            c.texCoords.push_back({r.Coordinate() / 16, r.Coordinate() / 16});
        }
        if (c.hasColors) {
            c.colors.push_back(r.Color());
        }
    }
    if (c.hasIndices) {
        const int triangles = 1 + r.Byte() % 8;
        // Bit 8 adds one index past the whole triangles: 2 triangles give 7 indices.
        for (int i = 0; i < 3 * triangles + (flags & 8 ? 1 : 0); ++i) {
            c.indices.push_back(static_cast<std::uint16_t>(r.Byte() % vertices));
        }
    }
}

DrawCall ReadCall(Reader& r) {
    DrawCall c;
    // The kind is any byte modulo the number of kinds, so End, and the kCount value if the modulus
    // reaches it, can also come out.
    c.kind = static_cast<Call>(r.Byte() % FuzzInput::kCallKinds);
    switch (c.kind) {
        case Call::End:
        case Call::Save:
        case Call::Restore:
        case Call::Read:
        case Call::SwitchKernels:
        case Call::kCount:
            break;
        case Call::Clear:
            c.color = r.Color();
            break;
        case Call::SaveLayer:
            // The low bit picks unbounded; only a bounded layer reads a rectangle.
            c.flag = (r.Byte() & 1) != 0;
            if (!c.flag) {
                c.rect = ReadRect(r);
            }
            break;
        case Call::Translate:
            c.a = r.Offset();
            c.b = r.Offset();
            break;
        case Call::Scale:
            c.a = r.Factor();
            c.b = r.Factor();
            break;
        case Call::Concat: {
            // A turn of byte/256 of a circle, scaled by one factor on both axes, plus an offset.
            const float angle = static_cast<float>(r.Byte()) * 6.2831853f / 256;
            const float factor = r.Factor();
            const float dx = r.Offset();
            const float dy = r.Offset();
            c.matrix = Matrix::Affine(factor * std::cos(angle), -factor * std::sin(angle), dx,
                                      factor * std::sin(angle), factor * std::cos(angle), dy);
            break;
        }
        case Call::SetMatrix:
            // Both offsets are read even when the flag resets the matrix, so a call's byte count
            // does not depend on the flag.
            c.flag = (r.Byte() & 1) != 0;
            c.matrix = Matrix::Translate(r.Offset(), r.Offset());
            break;
        case Call::ClipRect:
            c.rect = ReadRect(r);
            break;
        case Call::ClipPath: {
            // 3 to 8 points; a second MoveTo at index split starts a new contour, so split 0 gives
            // one contour and 5 points with split 2 give contours of 2 and 3 points.
            const int points = 3 + r.Byte() % 6;
            const int split = r.Byte() % points;
            for (int i = 0; i < points; ++i) {
                const float x = r.Coordinate();
                const float y = r.Coordinate();
                if (i == 0 || i == split) {
                    c.path.MoveTo(x, y);
                } else {
                    c.path.LineTo(x, y);
                }
            }
            c.path.Close();
            break;
        }
        case Call::DrawPaint:
            ReadPaint(r, c);
            break;
        case Call::DrawRect:
            c.rect = ReadRect(r);
            ReadPaint(r, c);
            break;
        case Call::Sprites:
            ReadSprites(r, c);
            // The vertices are made here, once, so every configuration and every kept copy draws
            // the same object.
            c.MakeVertices();
            break;
        case Call::Primitives:
            ReadPrimitives(r, c);
            c.MakeVertices();
            break;
        case Call::Triangles:
            ReadTriangles(r, c);
            c.MakeVertices();
            break;
        case Call::Text: {
            static constexpr const char* kPieces[8] = {"A", "Vw", "g", "i.", "l,", "\xC3\x85", " ", "W"};
            // 1 to 6 pieces, each chosen from the eight strings by a byte.
            const int pieces = 1 + r.Byte() % 6;
            for (int i = 0; i < pieces; ++i) {
                c.text += kPieces[r.Byte() % 8];
            }
            c.a = r.Coordinate();
            c.b = r.Coordinate();
            const std::uint8_t size = r.Byte();
            const std::uint8_t shape = r.Byte();
            // Bit 1 sets a horizontal scale of 0.5 + (shape >> 4) / 8, from 0.5 to 2.375; shape
            // 0x31 gives 0.875.
            const float scaleX = (shape & 1) != 0 ? 0.5f + static_cast<float>(shape >> 4) / 8 : 1.0f;
            const float skewX = (shape & 2) != 0 ? -0.25f : 0.0f;
            // Size 4 + byte/10, from 4 to 29.5; Face may be null, and then the text draws nothing.
            c.font = Font(Face(), 4 + static_cast<float>(size) / 10, scaleX, skewX);
            ReadPaint(r, c);
            break;
        }
        case Call::MaskBegin: {
            const Point corners[4] = {{r.Coordinate(), r.Coordinate()},
                                      {r.Coordinate(), r.Coordinate()},
                                      {r.Coordinate(), r.Coordinate()},
                                      {r.Coordinate(), r.Coordinate()}};
            // Corners 0, 1, 3, 2 go around a quad whose corners were read as top-left, top-right,
            // bottom-left, bottom-right, the order the sprite quads use.
            c.path.MoveTo(corners[0].x, corners[0].y)
                .LineTo(corners[1].x, corners[1].y)
                .LineTo(corners[3].x, corners[3].y)
                .LineTo(corners[2].x, corners[2].y)
                .Close();
            break;
        }
        // MaskEnd draws a DstIn texture quad over four read positions and Apply then restores
        // twice, popping what a MaskBegin pushed.
        case Call::MaskEnd: {
            const int image = r.Byte() % static_cast<int>(Images().size());
            c.paint = Paint(kColorWhite);
            c.paint.SetShader(TextureShader(image, false, false));
            c.paint.SetBlendMode(BlendMode::DstIn);
            c.paintText = "paint{white DstIn, texture " + std::to_string(image) + " clamp}";
            c.hasTexCoords = c.hasColors = c.hasIndices = true;
            const Point tex[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
            for (const Point& t : tex) {
                c.positions.push_back({r.Coordinate(), r.Coordinate()});
                c.texCoords.push_back(t);
                c.colors.push_back(kColorWhite);
            }
            // Two triangles of the four corners, split as in the sprites' first index row.
            c.indices = {0, 1, 2, 1, 3, 2};
            c.MakeVertices();
            break;
        }
        case Call::RestoreToCount:
            // A target depth of 1 to 4 saves.
            c.count = 1 + r.Byte() % 4;
            break;
    }
    return c;
}

// The call at a frame's part point, changed a little: a vertex moved, recoloured or given other
// texture coordinates (the first triangles then stay alike, the frame memo's partial snapshot), a
// paint's colour or blend changed, a rectangle's edge or a text moved. Other calls are read anew.
DrawCall Tweak(const DrawCall& call, Reader& r) {
    // The copy shares the original's vertices until MakeVertices replaces them below, so the
    // previous frame's call is never changed.
    DrawCall c = call;
    const std::uint8_t what = r.Byte();
    const bool painted = c.kind == Call::DrawPaint || c.kind == Call::DrawRect || c.kind == Call::Text ||
                         c.vertices != nullptr;
    // A paint tweak takes 2 of 8 values of what: 6 flips alpha bits of the colour, 7 picks another
    // blend.
    if (painted && what % 8 >= 6) {
        if (what % 8 == 6) {
            // The byte is shifted into the top eight bits, so only alpha changes; byte 0 leaves
            // the colour as it was.
            c.paint.SetColor(c.paint.GetColor() ^ (static_cast<std::uint32_t>(r.Byte()) << 24));
        } else {
            c.paint.SetBlendMode(PaintBlend(r.Byte()));
        }
        c.paintText +=
            " (tweaked to " + Hex(c.paint.GetColor()) + " " + BlendName(c.paint.GetBlendMode()) + ")";
        return c;
    }
    // Every vertex call counts as painted, so here what % 8 runs only from 0 to 5.
    if (c.vertices != nullptr && !c.positions.empty()) {
        // The vertex is chosen once and used by the position, colour and texture cases.
        const std::size_t i = r.Byte() % c.positions.size();
        switch (what % 8) {
            case 0:
            case 1:
                // Cases 0 and 1 both move the vertex by up to 2 pixels on each axis.
                c.positions[i].x += static_cast<float>(r.Byte() - 128) / 64.0f;
                c.positions[i].y += static_cast<float>(r.Byte() - 128) / 64.0f;
                break;
            case 2:
                if (c.hasColors) {
                    c.colors[i] = r.Color();
                }
                break;
            case 3:
                if (c.hasTexCoords) {
                    // Moves only the texture x, by up to half a unit.
                    c.texCoords[i].x += static_cast<float>(r.Byte() - 128) / 256.0f;
                }
                break;
            case 4:
                // Every vertex from i on shifted by whole pixels: the quads after a point move.
                for (std::size_t k = i; k < c.positions.size(); ++k) {
                    // what >> 4 gives 0 to 15 pixels; 0 leaves the call unchanged, so the memo can
                    // still match it.
                    c.positions[k].x += static_cast<float>(what >> 4);
                }
                break;
            default:
                // With bit 0x80, an indexed call drops its last three indices, which may be the
                // leftover index together with two of the last triangle's.
                if ((what & 0x80) != 0 && c.hasIndices && c.indices.size() > 3) {
                    c.indices.resize(c.indices.size() - 3);  // one triangle fewer
                } else if ((what & 0x80) != 0 && !c.hasIndices && c.positions.size() > 3) {
                    // Unindexed, the last three vertices go, and the unused arrays are emptied,
                    // since their flags keep them out of the vertices.
                    const std::size_t n = c.positions.size() - 3;
                    c.positions.resize(n);
                    c.texCoords.resize(c.hasTexCoords ? n : 0);
                    c.colors.resize(c.hasColors ? n : 0);
                } else {
                    // The last vertex moved: only the last triangle changes.
                    c.positions.back().y += static_cast<float>(r.Byte() - 128) / 32.0f;
                }
                break;
        }
        // The vertices are rebuilt from the changed arrays; only this copy sees them.
        c.MakeVertices();
        return c;
    }
    switch (c.kind) {
        case Call::DrawRect:
        case Call::ClipRect:
        case Call::SaveLayer:
            // Moves the right edge by up to 2 pixels.
            c.rect.right += static_cast<float>(r.Byte() - 128) / 64.0f;
            return c;
        case Call::Clear:
            // An XOR with a read colour; a colour of 0 leaves the clear as it was.
            c.color ^= r.Color();
            return c;
        case Call::Text:
            // Moves the text right by 0 to just under 4 pixels.
            c.a += static_cast<float>(r.Byte()) / 64.0f;
            return c;
        case Call::Translate:
            c.a += static_cast<float>(r.Byte() - 128) / 256.0f;
            return c;
        default:
            // Any other call is replaced by a freshly read one, which can be of any kind, End
            // included.
            return ReadCall(r);
    }
}

// Reads new calls up to End, at most limit of them.
void ReadNewCalls(Reader& r, std::vector<DrawCall>& calls, std::size_t limit) {
    // Stops at the limit, at the end of the input, or at End, which is dropped.
    for (std::size_t n = 0; n < limit && !r.Empty(); ++n) {
        DrawCall c = ReadCall(r);
        if (c.kind == Call::End) {
            return;
        }
        calls.push_back(std::move(c));
    }
}

// ---- drawing them ----

// How a configuration hands the calls to its canvas.
enum class Route {
    // Each call as built, the route the plain configuration uses.
    AsMade,        // every call as it was made
    // Only paints whose shader reports an opacity ramp are changed; others draw as made.
    StagedRamp,    // the opacity ramp through the kernels' stages rather than its fused kernel
    // Only vertex calls are split; other calls draw as made.
    EachTriangle,  // a vertex call as one call for each of its triangles
};

// The paint as the route draws with it.
Paint RoutedPaint(const Paint& paint, Route route) {
    // GetOpacityRamp tells whether the shader is the ramp and writes its opacity; when it is not,
    // the paint is returned untouched.
    float opacity = 0;
    if (route != Route::StagedRamp || paint.GetShader() == nullptr ||
        !paint.GetShader()->GetOpacityRamp(&opacity)) {
        return paint;
    }
    Paint staged = paint;
    // Only the shader changes; colour and blend stay, so the fused and staged paths get the same
    // inputs.
    staged.SetShader(std::make_shared<StagedRampShader>(opacity));
    return staged;
}

// The vertex call, as the route makes it.
void DrawVerticesRouted(const DrawCall& c, BlendMode mode, const Paint& paint, Route route, Canvas& canvas) {
    // Apply calls this only for vertex kinds, which always carry vertices.
    if (c.vertices == nullptr) {
        return;
    }
    if (route != Route::EachTriangle) {
        canvas.DrawVertices(*c.vertices, mode, paint);
        return;
    }
    const Vertices& v = *c.vertices;
    // Whole triangles only: ten indices give three calls, and a leftover index is not drawn.
    const int triangles = (v.Indices() != nullptr ? v.IndexCount() : v.VertexCount()) / 3;
    for (int t = 0; t < triangles; ++t) {
        Vertices::Ptr one;
        if (v.Indices() != nullptr) {
            // Indexed, each call copies all the vertices and three of the indices, so every index
            // stays valid.
            one = Vertices::MakeCopy(VertexMode::Triangles, v.VertexCount(), v.Positions(), v.TexCoords(),
                                     v.Colors(), 3, v.Indices() + 3 * t);
        } else {
            // Unindexed, each call takes the three vertices of its own triangle and their matching
            // texture coordinates and colours.
            one = Vertices::MakeCopy(VertexMode::Triangles, 3, v.Positions() + 3 * t,
                                     v.TexCoords() != nullptr ? v.TexCoords() + 3 * t : nullptr,
                                     v.Colors() != nullptr ? v.Colors() + 3 * t : nullptr, 0, nullptr);
        }
        // Each triangle is drawn under the same mode and paint, one call at a time, so no two
        // share a pass.
        canvas.DrawVertices(*one, mode, paint);
    }
}

void Apply(const DrawCall& c, Canvas& canvas, Route route) {
    // The routed paint is made for every call, though only drawing calls use it.
    const Paint paint = RoutedPaint(c.paint, route);
    switch (c.kind) {
        case Call::End:
        case Call::Read:
        case Call::SwitchKernels:
        case Call::kCount:
            break;
        case Call::Clear:
            canvas.Clear(c.color);
            break;
        case Call::Save:
            canvas.Save();
            break;
        case Call::Restore:
            canvas.Restore();
            break;
        case Call::SaveLayer:
            canvas.SaveLayer(c.flag ? nullptr : &c.rect);
            break;
        case Call::Translate:
            canvas.Translate(c.a, c.b);
            break;
        case Call::Scale:
            canvas.Scale(c.a, c.b);
            break;
        case Call::Concat:
            canvas.Concat(c.matrix);
            break;
        case Call::SetMatrix:
            if (c.flag) {
                canvas.ResetMatrix();
            } else {
                canvas.SetMatrix(c.matrix);
            }
            break;
        case Call::ClipRect:
            canvas.ClipRect(c.rect);
            break;
        case Call::ClipPath:
            canvas.ClipPath(c.path);
            break;
        case Call::DrawPaint:
            canvas.DrawPaint(paint);
            break;
        case Call::DrawRect:
            canvas.DrawRect(c.rect, paint);
            break;
        case Call::Sprites:
        case Call::Primitives:
        case Call::Triangles:
            DrawVerticesRouted(c, c.colorMode, paint, route, canvas);
            break;
        case Call::Text:
            canvas.DrawString(c.text, c.a, c.b, c.font, paint);
            break;
        case Call::MaskBegin: {
            // Save, clip to the quad, then a layer bounded by the quad's bounds: MaskEnd's DstIn
            // draw keeps the layer's content only where the texture has alpha, and its two
            // restores composite the layer and drop the clip.
            canvas.Save();
            canvas.ClipPath(c.path);
            const Rect bounds = c.path.GetBounds();
            canvas.SaveLayer(&bounds);
            break;
        }
        case Call::MaskEnd:
            // MaskEnd always uses Modulate for its vertex colours, which are all white.
            DrawVerticesRouted(c, BlendMode::Modulate, paint, route, canvas);
            canvas.Restore();
            canvas.Restore();
            break;
        case Call::RestoreToCount:
            canvas.RestoreToCount(c.count);
            break;
    }
}

// ---- the configurations ----

// Threads made once: starting workers for every input would cost more than drawing it. Two sets,
// as a set serves one canvas at a time; three threads each (two workers).
DrawThreads& FirstThreads() {
    // Made with new and never deleted, so the threads and their counts last across inputs;
    // "threads so far" reports them summed over the run.
    static DrawThreads* threads = new DrawThreads(3);
    return *threads;
}
DrawThreads& SecondThreads() {
    // A second set, since the draw threads and memo configuration needs its own.
    static DrawThreads* threads = new DrawThreads(3);
    return *threads;
}

// One way of drawing the frames, with its own pixels, canvas and optional memo.
struct Configuration {
    std::string name;
    // Set together with frameMemo; the memo is made only when this is true.
    bool memo = false;
    // Null for one thread; otherwise one of the two shared sets.
    DrawThreads* threads = nullptr;
    // Draws every call with the kernel table opposite to the one the others use.
    bool otherKernels = false;
    Route route = Route::AsMade;
    // Pixels outlive canvases: a new canvas drawn over them keeps what earlier frames left.
    Bitmap pixels;
    std::unique_ptr<FrameMemo> frameMemo;
    std::unique_ptr<Canvas> canvas;

    void MakeCanvas() {
        // The old canvas goes first, so its thread set is free before the new canvas takes it.
        canvas.reset();
        canvas = std::make_unique<Canvas>(pixels.View());
        // A null memo or null threads give the plain behaviour for that part.
        canvas->SetFrameMemo(frameMemo.get());
        canvas->SetDrawThreads(threads);
    }
};

detail::Isa Other(detail::Isa isa) {
    // Toggles between the two tables; with only one table, the caller keeps isa as it is.
    return isa == detail::Isa::Avx2 ? detail::Isa::Sse2 : detail::Isa::Avx2;
}

struct Frame {
    std::vector<DrawCall> calls;
    // A later frame with the unread flag is compared only if it is the last.
    bool read = true;  // the pixels are read at its end
};

struct Run {
    std::vector<Frame> frames;
    // Compare measures every other configuration against the first.
    std::vector<Configuration> configurations;  // the first is the plain path
    // Recorded so a failure report can state the table and the run can restore it at the end.
    detail::Isa startIsa = detail::Isa::Sse2;

    [[noreturn]] void Fail(std::size_t frame, const std::string& where, const Configuration& c, int x,
                           int y) const {
        // The plain configuration's pixel is printed next to the differing one.
        const Configuration& plain = configurations.front();
        std::fprintf(
            stderr,
            "canvas differential: frame %zu, %s, configuration \"%s\": first differing pixel (%d, %d) is "
            "%s, the plain one-thread path drew %s\n",
            frame, where.c_str(), c.name.c_str(), x, y, Hex(c.pixels.PixelAt(x, y)).c_str(),
            Hex(plain.pixels.PixelAt(x, y)).c_str());
        std::fprintf(stderr, "target %dx%d, kernel table at the start: %s\n", plain.pixels.Width(),
                     plain.pixels.Height(), startIsa == detail::Isa::Avx2 ? "AVX2" : "SSE2");
        // Prints every frame up to and including the failing one, with its calls numbered as Apply
        // received them.
        for (std::size_t f = 0; f <= frame && f < frames.size(); ++f) {
            std::fprintf(stderr, "frame %zu:\n", f);
            for (std::size_t i = 0; i < frames[f].calls.size(); ++i) {
                std::fprintf(stderr, "  [%zu] %s\n", i, frames[f].calls[i].Describe().c_str());
            }
            if (!frames[f].read) {
                std::fprintf(stderr, "  (not read at its end)\n");
            }
        }
        // Aborts, so the fuzzer keeps the input as a crash.
        std::abort();
    }

    void Compare(std::size_t frame, const std::string& where) {
        for (Configuration& c : configurations) {
            // Every canvas is flushed first, since calls can be held back by the threads or the
            // memo until a flush.
            c.canvas->Flush();
        }
        const Bitmap& plain = configurations.front().pixels;
        for (std::size_t k = 1; k < configurations.size(); ++k) {
            const Bitmap& other = configurations[k].pixels;
            // A whole-buffer compare first; the pixel loop runs only on a mismatch, to find the
            // first differing pixel in row order.
            if (std::memcmp(plain.Pixels(), other.Pixels(),
                            plain.RowBytes() * static_cast<std::size_t>(plain.Height())) == 0) {
                continue;
            }
            for (int y = 0; y < plain.Height(); ++y) {
                for (int x = 0; x < plain.Width(); ++x) {
                    if (plain.PixelAt(x, y) != other.PixelAt(x, y)) {
                        Fail(frame, where, configurations[k], x, y);
                    }
                }
            }
        }
    }
};

// Names a thread configuration by its least band height and its vertex part size.
std::string SplitName(int minBandRows, int part) {
    return "bands of " + std::to_string(minBandRows) + "+ rows, vertex parts of " + std::to_string(part);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Reader r(data, size);
    // Width 8 + byte % 89, 8 to 96; height 4 + byte % 61, 4 to 64.
    const int width = 8 + r.Byte() % (kMaxWidth - 7);
    const int height = 4 + r.Byte() % (kMaxHeight - 3);
    const std::uint8_t flags = r.Byte();
    // (flags & 3) % 3 maps 0, 1, 2, 3 to 0, 1, 2, 0, giving 2 to 4 frames.
    const int frameCount = 2 + (flags & 3) % 3;
    // The first choice is the thread planner's own part size; the others cut vertex calls into
    // parts of 1 to 3.
    constexpr int kParts[4] = {DrawThreads::kPlanPartSize, 1, 2, 3};
    const std::uint8_t splitA = r.Byte();
    const std::uint8_t splitB = r.Byte();
    // Bands of at least 1 to 4 rows; bits 2 and 3 of the same byte choose the part size.
    const int rowsA = 1 + splitA % 4;
    const int partA = kParts[(splitA >> 2) % 4];
    const int rowsB = 1 + splitB % 4;
    const int partB = kParts[(splitB >> 2) % 4];

    Run run;
    // The table active on entry, restored at the end so the next input starts the same way.
    run.startIsa = detail::ActiveKernels().isa;
    // Two tables exist only when the AVX2 one is available; otherwise the other-table
    // configuration and kernel switches are skipped.
    const bool twoTables = detail::Avx2Kernels() != nullptr;

    // The frames: the first read whole, each later one from how it follows the one before.
    for (int f = 0; f < frameCount; ++f) {
        Frame frame;
        std::vector<DrawCall>& calls = frame.calls;
        if (f == 0) {
            // Unless the flag says otherwise, the first frame opens with a fixed opaque clear.
            if ((flags & FuzzInput::kNoOpeningClear) == 0) {
                DrawCall clear;
                clear.kind = Call::Clear;
                clear.color = 0xFF203040u;
                calls.push_back(clear);
            }
            ReadNewCalls(r, calls, kMaxNewCalls);
        } else {
            const std::vector<DrawCall>& before = run.frames.back().calls;
            const std::uint8_t follow = r.Byte();
            std::size_t keep = before.size();
            // Only with both bits of kPartsEarly does the frame part from the previous one early,
            // at 0 to all of its calls; otherwise it keeps them all.
            if ((follow & FuzzInput::kPartsEarly) == FuzzInput::kPartsEarly) {
                keep = r.Byte() % (before.size() + 1);
            }
            // The kept prefix is copied, so its calls share vertices and shaders with the frame
            // before.
            calls.assign(before.begin(), before.begin() + static_cast<std::ptrdiff_t>(keep));
            // The call at the part point is replaced by a tweaked copy, and keep moves past it so
            // the resumed calls skip it.
            if ((follow & FuzzInput::kTweaksPart) != 0 && keep < before.size()) {
                calls.push_back(Tweak(before[keep], r));
                ++keep;
            }
            ReadNewCalls(r, calls, kMaxNewCalls);
            // Resuming appends the previous frame's calls after the part point, so the frame ends
            // as the one before did.
            if ((follow & FuzzInput::kResumes) != 0 && keep < before.size()) {
                calls.insert(calls.end(), before.begin() + static_cast<std::ptrdiff_t>(keep), before.end());
            }
            // Only later frames can be unread; the first is always read at its end.
            frame.read = (follow & FuzzInput::kUnread) == 0;
        }
        if (calls.size() > kMaxFrameCalls) {
            // The cap cuts from the end, so resumed calls are the first to go.
            calls.resize(kMaxFrameCalls);
        }
        run.frames.push_back(std::move(frame));
    }

    // The plain path first; the others against it.
    FirstThreads().SetSplitLimits(rowsA, 0, partA);
    SecondThreads().SetSplitLimits(rowsB, 0, partB);
    // Each configuration gets its own bitmap of the input's size, and a memo when asked.
    auto add = [&](std::string name, bool memo, DrawThreads* threads, bool otherKernels,
                   Route route = Route::AsMade) {
        Configuration c;
        c.name = std::move(name);
        c.memo = memo;
        c.threads = threads;
        c.otherKernels = otherKernels;
        c.route = route;
        c.pixels = Bitmap(width, height);
        if (memo) {
            c.frameMemo = std::make_unique<FrameMemo>();
        }
        run.configurations.push_back(std::move(c));
    };
    // Added first, as Compare takes the front configuration as the reference.
    add("plain", false, nullptr, false);
    add("frame memo", true, nullptr, false);
    add("draw threads, " + SplitName(rowsA, partA), false, &FirstThreads(), false);
    add("frame memo and draw threads, " + SplitName(rowsB, partB), true, &SecondThreads(), false);
    if (twoTables) {
        // Only when two tables exist, so Other has a different table to give.
        add("the other kernel table", false, nullptr, true);
    }
    add("the opacity ramp through the kernels' stages", false, nullptr, false, Route::StagedRamp);
    add("a call for each triangle", false, nullptr, false, Route::EachTriangle);

    // The shared current table; SwitchKernels flips it for every configuration at once.
    detail::Isa isa = run.startIsa;
    for (std::size_t f = 0; f < run.frames.size(); ++f) {
        for (Configuration& c : run.configurations) {
            // Canvases persist across frames unless the flag asks for new ones, so the memo and
            // thread state see consecutive frames on the same canvas.
            if (f == 0 || (flags & FuzzInput::kNewCanvasEachFrame) != 0) {
                c.MakeCanvas();
            }
            // A host reset before each frame: back to one save and an identity matrix.
            if ((flags & FuzzInput::kHostResetEachFrame) != 0) {
                c.canvas->RestoreToCount(1);
                c.canvas->ResetMatrix();
            }
        }
        const std::vector<DrawCall>& calls = run.frames[f].calls;
        for (std::size_t i = 0; i < calls.size(); ++i) {
            const DrawCall& call = calls[i];
            if (call.kind == Call::Read) {
                // Compare's flushes run under the shared current table.
                detail::SelectKernels(isa);
                run.Compare(f, "a read at call " + std::to_string(i));
            } else if (call.kind == Call::SwitchKernels) {
                // Without two tables the switch does nothing, and the other-table configuration
                // does not exist.
                isa = twoTables ? Other(isa) : isa;
            } else {
                for (Configuration& c : run.configurations) {
                    // The table is global, so it is selected before each configuration's call: the
                    // opposite one for the other-table configuration and the shared one for the
                    // rest.
                    detail::SelectKernels(c.otherKernels ? Other(isa) : isa);
                    Apply(call, *c.canvas, c.route);
                }
            }
        }
        // The shared table again before the frame's end compare and its flushes.
        detail::SelectKernels(isa);
        if (run.frames[f].read) {
            run.Compare(f, "the frame's end");
        }
    }
    // Always compares after the last frame, even when that frame is marked unread.
    run.Compare(run.frames.size() - 1, "the last frame's end");
    // Only when the environment variable is set does the run print how often the memo and threads
    // took part.
    if (std::getenv("CANVAS_DIFFERENTIAL_COUNTS") != nullptr) {
        // How much the short-cuts took part, for whoever checks that the seeds reach them.
        for (const Configuration& c : run.configurations) {
            if (c.frameMemo != nullptr) {
                const FrameMemo::Counts& m = c.frameMemo->GetCounts();
                std::fprintf(stderr, "%s: %lld snapshots, %lld restores, %lld calls skipped, %lld replayed\n",
                             c.name.c_str(), m.snapshots, m.restores, m.skippedCalls, m.replayedCalls);
            }
        }
        for (DrawThreads* t : {&FirstThreads(), &SecondThreads()}) {
            const DrawThreads::Counts& k = t->GetCounts();
            std::fprintf(stderr,
                         "threads so far: %lld held, %lld flushes, %lld banded, %lld bands, %lld plans\n",
                         k.heldCalls, k.flushes, k.bandedFlushes, k.bands, k.threadedPlans);
        }
    }
    // The canvases are destroyed here, which frees the shared thread sets for the next input.
    for (Configuration& c : run.configurations) {
        c.canvas.reset();
    }
    // Leaves the global table as it was found, whatever SwitchKernels did.
    detail::SelectKernels(run.startIsa);
    return 0;
}
