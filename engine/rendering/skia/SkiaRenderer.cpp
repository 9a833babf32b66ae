/*
 * Draws the engine's triangles, alpha masks and text onto an ITargetCanvas, and makes textures and
 * font faces from streams. DrawTriangles checks its arguments and maps positions through
 * PixelMatrix. It fills per-vertex arrays cached by vertex count, drops triangles with a
 * non-finite corner, and draws one vertex set. Its paint's shader is the texture's or a primitive
 * shader made from the compiled runtime effect. BeginAlphaMask clips to the mask quad and opens a
 * layer; EndAlphaMask redraws the mask texture into that layer in DstIn mode and restores twice,
 * so masks must be ended in reverse order of beginning. SetTarget must come before drawing, and
 * Dispose makes later drawing throw.
 */
#include "engine/rendering/skia/SkiaRenderer.h"

#include <cmath>
#include <iterator>
#include <string>
#include <utility>

#include "canvas/Image.h"
#include "canvas/RuntimeEffect.h"
#include "canvas/Vertices.h"
#include "canvas/codec/Png.h"
#include "canvas/text/Typeface.h"
#include "engine/rendering/skia/SkiaFontFace.h"
#include "engine/rendering/skia/SkiaTexture.h"
#include "engine/util/Exceptions.h"
#include "engine/util/Numbers.h"

namespace Pelmora2D::Rendering::Skia {

namespace Gfx = Velvane::Gfx;
using Graphics::BlendMode;
using Graphics::ColorMode;
using Graphics::Vertex;

namespace {

constexpr const char* kNoTarget = "SetTarget must be called before drawing.";
constexpr const char* kTextureDisposed = "Cannot access a disposed object.\nObject name: 'SkiaTexture'.";
constexpr const char* kFaceDisposed = "Cannot access a disposed object.\nObject name: 'SkiaFontFace'.";
constexpr const char* kForeignTexture = "The texture was not created by this renderer.";
constexpr const char* kIndexOutOfRange = "Index was outside the bounds of the array.";
constexpr const char* kNegativeCount = "Non-negative number required.";

// The mask quad's two triangles: 0-1-2 and 1-3-2.
constexpr std::uint16_t kMaskIndices[6] = {0, 1, 2, 1, 3, 2};

// The engine's colour (red in the lowest byte) as the canvas's 0xAARRGGBB.
Gfx::Color ToCanvasColor(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) noexcept {
    // Example: r 0x11, g 0x22, b 0x33, a 0x80 give 0x80112233.
    return (a << 24) | (r << 16) | (g << 8) | b;
}

Gfx::Color ToCanvasColor(Graphics::Color c) noexcept {
    return ToCanvasColor(c.R(), c.G(), c.B(), c.A());
}

// channel * factor in single precision, rounded to nearest with ties to even. Factors lie in 0..1,
// so the result stays a channel value.
std::uint32_t ScaleChannel(std::uint8_t channel, float factor) noexcept {
    // Example: 200 * 0.5 is 100, 5 * 0.5 is 2.5 and rounds to 2, 7 * 0.5 is 3.5 and rounds to 4.
    const float product = static_cast<float>(channel) * factor;
    return static_cast<std::uint32_t>(Numbers::RoundHalfEvenToInt(product));
}

bool IsFinite(Gfx::Point p) noexcept {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// istreambuf_iterator reads raw characters to the end of the stream, skipping no whitespace.
std::vector<std::uint8_t> ReadAll(std::istream& stream) {
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(stream),
                                     std::istreambuf_iterator<char>());
}

}  // namespace

// Compiling the primitive shader here makes a rejected shader a constructor failure instead of a
// draw-time one; text is always drawn anti-aliased.
SkiaRenderer::SkiaRenderer() : drawPaint_(Gfx::kColorWhite) {
    textPaint_.SetAntiAlias(true);
    vertexBufferCache_.reserve(kMaxCachedSizes);
    indexBufferCache_.reserve(kMaxCachedSizes);
    maskStack_.reserve(8);
    Gfx::RuntimeEffect::Result compiled = Gfx::RuntimeEffect::MakeForShader(kPrimitiveShaderSource);
    if (compiled.effect == nullptr) {
        throw InvalidOperationException("Skia rejected the primitive shader: " + compiled.errorText);
    }
    primitiveEffect_ = std::move(compiled.effect);
}

SkiaRenderer::~SkiaRenderer() = default;

// Only the shaders and the effect are released; afterwards every drawing call, EndAlphaMask
// included through DrawTriangles, fails in CheckNotDisposed.
void SkiaRenderer::Dispose() {
    if (disposed_) {
        return;
    }
    disposed_ = true;
    drawPaint_.SetShader(nullptr);
    textPaint_.SetShader(nullptr);
    primitiveShader_.reset();
    primitiveEffect_.reset();
}

// A null canvas clears the target, so drawing throws until another is set; the single
// canvasTarget_ wrapper is reused for every real canvas.
void SkiaRenderer::SetTarget(Gfx::Canvas* canvas, int width, int height) {
    canvasTarget_.SetCanvas(canvas);
    SetTarget(canvas != nullptr ? &canvasTarget_ : static_cast<ITargetCanvas*>(nullptr), width, height);
}

void SkiaRenderer::SetTarget(ITargetCanvas* canvas, int width, int height) {
    target_ = canvas;
    targetWidth_ = width;
    targetHeight_ = height;
}

void SkiaRenderer::CheckNotDisposed() const {
    if (disposed_) {
        throw ObjectDisposedException("Cannot access a disposed object.\nObject name: 'SkiaRenderer'.");
    }
}

void SkiaRenderer::CheckTarget() const {
    CheckNotDisposed();
    if (target_ == nullptr) {
        throw InvalidOperationException(kNoTarget);
    }
}

// Uses only the 2D parts of the transform and flips y. Example: identity on an 800 by 600 target
// maps (-1, 1) to (0, 0) and (1, -1) to (800, 600).
Gfx::Matrix SkiaRenderer::PixelMatrix(const Matrix4x4& transform, int width, int height) noexcept {
    const float halfWidth = static_cast<float>(width) / 2;
    const float halfHeight = static_cast<float>(height) / 2;
    return Gfx::Matrix::Affine(halfWidth * transform.M11, halfWidth * transform.M21,
                               halfWidth * transform.M41 + halfWidth,  //
                               -halfHeight * transform.M12, -halfHeight * transform.M22,
                               -halfHeight * transform.M42 + halfHeight);
}

// Each vertex count gets its own arrays until kMaxCachedSizes counts are cached; a reference into
// the map stays valid, since rehashing does not move elements.
SkiaRenderer::VertexBuffers& SkiaRenderer::VertexBuffersFor(int count) {
    auto found = vertexBufferCache_.find(count);
    if (found != vertexBufferCache_.end()) {
        return found->second;
    }
    const auto size = static_cast<std::size_t>(count);
    if (vertexBufferCache_.size() < kMaxCachedSizes) {
        VertexBuffers fresh{std::vector<Gfx::Point>(size), std::vector<Gfx::Point>(size),
                            std::vector<Gfx::Color>(size)};
        return vertexBufferCache_.emplace(count, std::move(fresh)).first->second;
    }
    // Once the cache is full (a long session meets many sizes), one set of arrays serves every
    // other size: it only grows, so drawing stays free of allocation after the largest size.
    uncachedVertexBuffers_.Positions.resize(size);
    uncachedVertexBuffers_.TextureCoordinates.resize(size);
    uncachedVertexBuffers_.Colors.resize(size);
    return uncachedVertexBuffers_;
}

// Same scheme for the index array built when triangles are dropped; the span always has exactly
// count elements.
std::span<std::uint16_t> SkiaRenderer::IndexBufferFor(int count) {
    auto found = indexBufferCache_.find(count);
    if (found != indexBufferCache_.end()) {
        return found->second;
    }
    if (indexBufferCache_.size() < kMaxCachedSizes) {
        return indexBufferCache_.emplace(count, std::vector<std::uint16_t>(static_cast<std::size_t>(count)))
            .first->second;
    }
    uncachedIndexBuffer_.resize(static_cast<std::size_t>(count));
    return uncachedIndexBuffer_;
}

// Rebuilt only when the opacity differs from the last one; the comparison is exact, so any change,
// however small, rebuilds it.
const Gfx::ShaderRef& SkiaRenderer::PrimitiveShader(float opacity) {
    if (primitiveShader_ != nullptr && primitiveShaderOpacity_ == opacity) {
        return primitiveShader_;
    }
    primitiveShader_.reset();
    float uniforms[1] = {};
    uniforms[primitiveEffect_->FindUniform("opacity").value_or(0)] = opacity;
    primitiveShader_ = primitiveEffect_->MakeShader(uniforms);
    primitiveShaderOpacity_ = opacity;
    return primitiveShader_;
}

void SkiaRenderer::DrawTriangles(const Vertex* vertices, int vertexCount, const std::uint16_t* indices,
                                 int indexCount, const Matrix4x4& transform,
                                 const Graphics::DrawState& state) {
    CheckTarget();
    // Every check runs before any buffer or paint is written, so a rejected call draws nothing and
    // leaves no shader on the paint.
    if (state.Texture == nullptr && state.Mode == ColorMode::Sprite) {
        throw ArgumentException("Sprite draws need a texture.", "state");
    }
    if (state.Mode == ColorMode::Primitive && state.Blend == BlendMode::AlphaBlend) {
        throw NotSupportedException("Primitive draws with AlphaBlend have no premultiplied equivalent.");
    }
    SkiaTexture* texture = nullptr;
    if (state.Texture != nullptr) {
        if (state.Texture->IsDisposed()) {
            throw ObjectDisposedException(kTextureDisposed);
        }
        texture = dynamic_cast<SkiaTexture*>(state.Texture);
        if (texture == nullptr) {
            throw ArgumentException(kForeignTexture, "state");
        }
    }
    if (vertexCount < 0) {
        throw ArgumentOutOfRangeException("vertexCount", kNegativeCount);
    }
    if (indexCount < 0) {
        throw ArgumentOutOfRangeException("indexCount", kNegativeCount);
    }
    // Fewer than three indices form no triangle; this returns before the null checks, so null
    // pointers pass here.
    if (indexCount < 3) {
        return;
    }
    if (indices == nullptr) {
        throw ArgumentNullException("indices");
    }
    if (vertices == nullptr && vertexCount > 0) {
        throw ArgumentNullException("vertices");
    }
    // Only whole triangles are read; every index they use must name a vertex, checked before any
    // buffer is written.
    const int wholeIndices = indexCount - indexCount % 3;
    for (int i = 0; i < wholeIndices; ++i) {
        if (indices[i] >= vertexCount) {
            throw IndexOutOfRangeException(kIndexOutOfRange);
        }
    }

    // A NaN opacity counts as 0.
    float opacity = state.Opacity;
    // Clamped to 0..1: 1.5 gives 1 and -0.2 gives 0.
    if (!(opacity > 0)) {
        opacity = 0;
    } else if (opacity > 1) {
        opacity = 1;
    }
    // Every blend but AlphaBlend works with premultiplied colours.
    const bool premultiply = state.Blend != BlendMode::AlphaBlend;
    const bool primitive = state.Mode == ColorMode::Primitive;

    const Gfx::Matrix pixel = PixelMatrix(transform, targetWidth_, targetHeight_);
    VertexBuffers& buffers = VertexBuffersFor(vertexCount);
    Gfx::Point* positions = buffers.Positions.data();
    Gfx::Point* texCoords = buffers.TextureCoordinates.data();
    Gfx::Color* colors = buffers.Colors.data();
    bool allFinite = true;
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        positions[i] = pixel.Map(v.Position.X, v.Position.Y);
        allFinite = allFinite && IsFinite(positions[i]);
        const Graphics::Color c = v.Color;
        if (texture != nullptr) {
            texCoords[i] = {v.TextureCoordinate.X, v.TextureCoordinate.Y};
            // While a mask is drawn the vertex colours are white, so only the texture decides what
            // DstIn keeps of the layer.
            if (drawingMask_) {
                colors[i] = Gfx::kColorWhite;
            } else if (primitive) {
                colors[i] = ToCanvasColor(ScaleChannel(c.R(), opacity), ScaleChannel(c.G(), opacity),
                                          ScaleChannel(c.B(), opacity), ScaleChannel(c.A(), opacity));
            } else {
                // Premultiplied blends scale RGB by the vertex alpha (alpha 128 turns red 255 into
                // 128), while AlphaBlend keeps the colours as they are.
                const float factor = premultiply ? static_cast<float>(c.A()) / 255.0f : 1.0f;
                colors[i] = ToCanvasColor(ScaleChannel(c.R(), factor), ScaleChannel(c.G(), factor),
                                          ScaleChannel(c.B(), factor), c.A());
            }
        } else {
            // The opacity ramp reads the vertex alpha from u.
            texCoords[i] = {static_cast<float>(c.A()) / 255.0f, 0};
            // The alpha travels in the texture coordinate instead, so the vertex colour is made
            // opaque.
            colors[i] = ToCanvasColor(c.R(), c.G(), c.B(), 255);
        }
    }

    // Triangles with a corner that is not finite are left out, and such corners moved to the
    // origin; usually every corner is finite and the indices are drawn as they came.
    const std::uint16_t* drawnIndices = indices;
    int drawnCount = wholeIndices;
    if (!allFinite) {
        int surviving = 0;
        // Counted first so the index array is fetched at its exact size; when every triangle is
        // dropped, the call returns before any paint state changes.
        for (int t = 0; t + 2 < indexCount; t += 3) {
            surviving += IsFinite(positions[indices[t]]) && IsFinite(positions[indices[t + 1]]) &&
                         IsFinite(positions[indices[t + 2]]);
        }
        if (surviving == 0) {
            return;
        }
        std::span<std::uint16_t> kept = IndexBufferFor(3 * surviving);
        std::size_t next = 0;
        for (int t = 0; t + 2 < indexCount; t += 3) {
            if (IsFinite(positions[indices[t]]) && IsFinite(positions[indices[t + 1]]) &&
                IsFinite(positions[indices[t + 2]])) {
                kept[next++] = indices[t];
                kept[next++] = indices[t + 1];
                kept[next++] = indices[t + 2];
            }
        }
        // Dropped corners still go into the vertex set, so they get a finite value even though no
        // kept triangle uses them.
        for (int i = 0; i < vertexCount; ++i) {
            if (!IsFinite(positions[i])) {
                positions[i] = {0, 0};
            }
        }
        drawnIndices = kept.data();
        drawnCount = static_cast<int>(kept.size());
    }

    // Mask draws use DstIn, Additive becomes Plus, and every other blend SrcOver.
    drawPaint_.SetBlendMode(drawingMask_                         ? Gfx::BlendMode::DstIn
                            : state.Blend == BlendMode::Additive ? Gfx::BlendMode::Plus
                                                                 : Gfx::BlendMode::SrcOver);
    // The texture's shader gets the same premultiply choice the vertex colours were built with.
    drawPaint_.SetShader(texture != nullptr ? texture->Shader(state.Sampler, premultiply)
                                            : PrimitiveShader(opacity));

    // The shader is cleared whatever happens, so the paint never keeps a texture alive.
    struct ClearShader {
        Gfx::Paint& paint;
        ~ClearShader() { paint.SetShader(nullptr); }
    } clearShader{drawPaint_};

    const Gfx::Vertices::Ptr set = Gfx::Vertices::MakeCopy(Gfx::VertexMode::Triangles, vertexCount, positions,
                                                           texCoords, colors, drawnCount, drawnIndices);
    if (set == nullptr) {
        throw InvalidOperationException("Skia could not create the vertex set.");
    }
    // Modulate multiplies the shader's colour by the vertex colours, which carry the tint, the
    // opacity or the mask's white.
    target_->DrawVertices(*set, Gfx::BlendMode::Modulate, drawPaint_);
}

void SkiaRenderer::BeginAlphaMask(std::span<const Vertex> quad, Graphics::ITexture* texture,
                                  const Matrix4x4& transform) {
    CheckTarget();
    // Checked before the size, so an empty default span reports ArgumentNullException instead of a
    // wrong count.
    if (quad.data() == nullptr) {
        throw ArgumentNullException("quad");
    }
    if (texture == nullptr) {
        throw ArgumentNullException("texture");
    }
    if (texture->IsDisposed()) {
        throw ObjectDisposedException(kTextureDisposed);
    }
    if (quad.size() != 4) {
        throw ArgumentException("An alpha mask requires four quad vertices.", "quad");
    }
    if (dynamic_cast<SkiaTexture*>(texture) == nullptr) {
        throw ArgumentException(kForeignTexture, "texture");
    }

    const Gfx::Matrix pixel = PixelMatrix(transform, targetWidth_, targetHeight_);
    Gfx::Point corners[4];
    for (std::size_t i = 0; i < 4; ++i) {
        corners[i] = pixel.Map(quad[i].Position.X, quad[i].Position.Y);
    }
    maskPath_.Reset();
    // Corners go 0, 1, 3, 2 so the outline runs around the quad instead of crossing it, matching
    // the triangles 0-1-2 and 1-3-2 drawn at the end.
    maskPath_.MoveTo(corners[0].x, corners[0].y)
        .LineTo(corners[1].x, corners[1].y)
        .LineTo(corners[3].x, corners[3].y)
        .LineTo(corners[2].x, corners[2].y)
        .Close();

    // The vertices and transform are copied, so EndAlphaMask can redraw the mask after the
    // caller's quad is gone; the texture is kept only as a pointer.
    maskStack_.push_back({{quad[0], quad[1], quad[2], quad[3]}, texture, transform});
    // Save, clip, layer: the two Restores in EndAlphaMask undo them in reverse, first merging the
    // layer, then dropping the clip.
    target_->Save();
    target_->ClipPath(maskPath_);
    target_->SaveLayer(maskPath_.GetBounds());
    maskPath_.Reset();
}

void SkiaRenderer::EndAlphaMask() {
    // An unmatched end throws before anything is drawn or restored.
    if (maskStack_.empty()) {
        throw InvalidOperationException("Stack empty.");
    }
    const AlphaMask mask = maskStack_.back();
    maskStack_.pop_back();

    // Finish leaves mask mode and restores twice even when the mask draw throws, keeping saves and
    // restores paired on the target.
    struct Finish {
        SkiaRenderer& renderer;
        ~Finish() {
            renderer.drawingMask_ = false;
            if (renderer.target_ != nullptr) {
                renderer.target_->Restore();  // the layer, kept where the mask is opaque
                renderer.target_->Restore();  // the clip
            }
        }
    } finish{*this};

    drawingMask_ = true;
    // The mask is drawn as a sprite at full opacity with linear clamped sampling over the stored
    // quad and transform.
    const Graphics::DrawState state{mask.Texture, BlendMode::AlphaBlend, Graphics::SamplerMode::LinearClamp,
                                    ColorMode::Sprite, 1};
    DrawTriangles(mask.Quad.data(), 4, kMaskIndices, 6, mask.Transform, state);
}

void SkiaRenderer::DrawText(Graphics::IFontFace* face, std::string_view text, float size,
                            const Matrix4x4& transform, Graphics::Color color) {
    CheckTarget();
    auto* skiaFace = dynamic_cast<SkiaFontFace*>(face);
    if (skiaFace == nullptr) {
        throw ArgumentException("The font face was not created by this renderer.", "face");
    }
    if (skiaFace->IsDisposed()) {
        throw ObjectDisposedException(kFaceDisposed);
    }
    // Checked after the face, so a foreign or disposed face is reported even for empty text.
    if (text.empty()) {
        return;
    }
    const Gfx::Font& font = skiaFace->FontFor(size);
    textPaint_.SetColor(ToCanvasColor(color));
    target_->Save();
    // The text is drawn at the origin of the transformed space, so the transform alone places the
    // start of the baseline.
    target_->Concat(PixelMatrix(transform, targetWidth_, targetHeight_));
    target_->DrawString(text, 0, 0, font, textPaint_);
    target_->Restore();
}

std::shared_ptr<Graphics::ITexture> SkiaRenderer::CreateTexture(std::istream* stream) {
    if (stream == nullptr) {
        throw ArgumentNullException("stream");
    }
    // The whole stream is read before decoding, and only PNG data is opened.
    const std::vector<std::uint8_t> bytes = ReadAll(*stream);
    std::unique_ptr<Gfx::PngCodec> codec = Gfx::PngCodec::Open(bytes);
    if (codec == nullptr) {
        throw InvalidDataException("The stream is not a supported image.");
    }
    Gfx::Bitmap bitmap;
    if (!codec->Decode(&bitmap)) {
        throw InvalidDataException("The image could not be decoded.");
    }
    // A null image reports the same error as a failed decode.
    std::shared_ptr<const Gfx::Image> image = Gfx::Image::MakeFromBitmap(std::move(bitmap));
    if (image == nullptr) {
        throw InvalidDataException("The image could not be decoded.");
    }
    return std::make_shared<SkiaTexture>(std::move(image));
}

std::shared_ptr<Graphics::IFontFace> SkiaRenderer::CreateFontFace(std::istream* stream) {
    if (stream == nullptr) {
        throw ArgumentNullException("stream");
    }
    // The typeface keeps these bytes for its whole life: FreeType reads tables from them lazily.
    std::shared_ptr<Gfx::Typeface> typeface = Gfx::Typeface::MakeFromData(ReadAll(*stream), 0);
    if (typeface == nullptr) {
        throw InvalidDataException("The stream is not a supported font.");
    }
    return std::make_shared<SkiaFontFace>(std::move(typeface));
}

}  // namespace Pelmora2D::Rendering::Skia
