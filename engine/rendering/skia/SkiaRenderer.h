#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "canvas/Color.h"
#include "canvas/Matrix.h"
#include "canvas/Paint.h"
#include "canvas/Path.h"
#include "canvas/Shader.h"
#include "engine/graphics/IRenderer.h"
#include "engine/rendering/skia/CanvasTarget.h"
#include "engine/rendering/skia/ITargetCanvas.h"

namespace Velvane::Gfx {
class Canvas;
class RuntimeEffect;
}  // namespace Velvane::Gfx

namespace Pelmora2D::Rendering::Skia {

// The engine's renderer over our canvas. The host hands it each frame's canvas (already carrying
// the window's letterbox transform and clip) through SetTarget; positions are transformed into
// canvas pixels here, on the processor, so no matrix is pushed per draw.
//
// Colour handling (straight vertex colours, red in the lowest byte):
// - AlphaBlend draws take vertex colours as already premultiplied and sample the plain texture;
// - NonPremultiplied and Additive draws premultiply: sprite colours are multiplied by their alpha,
//   and the texture goes through SkiaTexture's premultiplying shader;
// - Primitive draws multiply every channel by the draw's opacity; untextured primitives are
//   coloured by the opacity-ramp runtime effect, fed the vertex alpha as texture coordinate u.
// The canvas premultiplies vertex colours once more before interpolating them. These are the
// conventions the game's art was made for, darkening of semi-transparent colours included.
//
// Memory: vertex and index arrays are kept per size (64 sizes each, then one shared set for any
// other size), texture shaders per texture, fonts per face and size, the primitive shader per run
// of equal opacities; the canvas reuses its vertex sets, so steady drawing does not allocate.
//
// Game thread only.
class SkiaRenderer final : public Graphics::IRenderer {
public:
    static constexpr const char* kPrimitiveShaderSource =
        "uniform float opacity;half4 main(float2 p) { float a = p.x * opacity; float k = opacity * a; "
        "return half4(k, k, k, a); }";
    static constexpr std::size_t kMaxCachedSizes = 64;

    // The positions, texture coordinates and colours (0xAARRGGBB) of one draw, all of one length.
    struct VertexBuffers {
        std::vector<Velvane::Gfx::Point> Positions;
        std::vector<Velvane::Gfx::Point> TextureCoordinates;
        std::vector<Velvane::Gfx::Color> Colors;
    };

    // InvalidOperationException when the canvas rejects the primitive shader.
    SkiaRenderer();
    ~SkiaRenderer() override;
    SkiaRenderer(const SkiaRenderer&) = delete;
    SkiaRenderer& operator=(const SkiaRenderer&) = delete;

    // The frame's canvas and its size in pixels; both stay until the next call. Null clears the
    // target, and drawing fails again until the next one. The canvas must outlive its use.
    void SetTarget(Velvane::Gfx::Canvas* canvas, int width, int height);
    void SetTarget(ITargetCanvas* canvas, int width, int height);

    // No stream: ArgumentNullException "stream". Bytes that are not a PNG: InvalidDataException
    // "The stream is not a supported image."; a PNG that does not decode: "The image could not be
    // decoded.".
    std::shared_ptr<Graphics::ITexture> CreateTexture(std::istream* stream) override;
    // No stream: ArgumentNullException "stream". Bytes without a font face at index 0:
    // InvalidDataException "The stream is not a supported font.".
    std::shared_ptr<Graphics::IFontFace> CreateFontFace(std::istream* stream) override;

    // Failures, in this order, all before anything is drawn or any buffer is touched:
    // InvalidOperationException without a target; ArgumentException ("state") for a sprite draw
    // without texture; NotSupportedException for a primitive draw with AlphaBlend;
    // ObjectDisposedException for a disposed texture; ArgumentException ("state") for a texture
    // another renderer type made; ArgumentOutOfRangeException for a negative count; then, when at
    // least one triangle's worth of indices is given, ArgumentNullException for a missing array and
    // IndexOutOfRangeException for an index of a whole triangle at or past vertexCount.
    // Triangles with a position that is not finite after transformation are left out.
    void DrawTriangles(const Graphics::Vertex* vertices, int vertexCount, const std::uint16_t* indices,
                       int indexCount, const Matrix4x4& transform, const Graphics::DrawState& state) override;

    // Clips to the quad (vertices 0, 1, 3, 2 in order) and opens a layer over its bounds; the
    // matching EndAlphaMask keeps the layer in proportion to the texture's alpha over the quad.
    // Adds two canvas saves. Failures, in order: no target; no quad (ArgumentNullException "quad");
    // no texture ("texture"); a disposed texture; a quad of other than four vertices
    // (ArgumentException "quad"); a texture another renderer type made (ArgumentException "texture").
    void BeginAlphaMask(std::span<const Graphics::Vertex> quad, Graphics::ITexture* texture,
                        const Matrix4x4& transform) override;
    // Draws the mask of the latest BeginAlphaMask with DstIn, then restores both saves, also when
    // the mask draw fails. Without an open mask: InvalidOperationException, nothing changed.
    void EndAlphaMask() override;

    // Failures: no target; a face that is not a SkiaFontFace, none included (ArgumentException
    // "face"); a disposed face. Empty text draws nothing.
    void DrawText(Graphics::IFontFace* face, std::string_view text, float size, const Matrix4x4& transform,
                  Graphics::Color color) override;

    // Releases the paints' shaders, the primitive shader and the effect. Drawing afterwards is an
    // ObjectDisposedException.
    void Dispose() override;
    bool IsDisposed() const noexcept { return disposed_; }

    // The affine map from a transform's clip square (-1..1, y up) to target pixels (y down).
    static Velvane::Gfx::Matrix PixelMatrix(const Matrix4x4& transform, int width, int height) noexcept;

    // The arrays for a vertex or index count: cached per count for the first 64 distinct counts;
    // beyond them one shared set, resized to the count (valid until the next call for an uncached
    // count).
    VertexBuffers& VertexBuffersFor(int count);
    std::span<std::uint16_t> IndexBufferFor(int count);
    std::size_t CachedVertexBufferCount() const noexcept { return vertexBufferCache_.size(); }
    std::size_t CachedIndexBufferCount() const noexcept { return indexBufferCache_.size(); }
    int OpenAlphaMasks() const noexcept { return static_cast<int>(maskStack_.size()); }

private:
    struct AlphaMask {
        std::array<Graphics::Vertex, 4> Quad;
        Graphics::ITexture* Texture = nullptr;
        Matrix4x4 Transform;
    };

    void CheckNotDisposed() const;
    void CheckTarget() const;
    const Velvane::Gfx::ShaderRef& PrimitiveShader(float opacity);

    std::shared_ptr<const Velvane::Gfx::RuntimeEffect> primitiveEffect_;
    Velvane::Gfx::Paint drawPaint_;
    Velvane::Gfx::Paint textPaint_;
    std::unordered_map<int, VertexBuffers> vertexBufferCache_;
    std::unordered_map<int, std::vector<std::uint16_t>> indexBufferCache_;
    Velvane::Gfx::ShaderRef primitiveShader_;
    ITargetCanvas* target_ = nullptr;
    std::vector<AlphaMask> maskStack_;
    float primitiveShaderOpacity_ = 0;
    int targetWidth_ = 0;
    int targetHeight_ = 0;
    bool drawingMask_ = false;

    bool disposed_ = false;
    CanvasTarget canvasTarget_;    // the adapter SetTarget(Gfx::Canvas*) points target_ at
    Velvane::Gfx::Path maskPath_;  // reused by every BeginAlphaMask
    // Arrays of counts beyond the cached ones, resized on every such call; they never shrink their
    // capacity.
    VertexBuffers uncachedVertexBuffers_;
    std::vector<std::uint16_t> uncachedIndexBuffer_;
};

}  // namespace Pelmora2D::Rendering::Skia
