#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <span>
#include <string_view>

#include "engine/graphics/BlendMode.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/SamplerMode.h"
#include "engine/graphics/Vertex.h"
#include "engine/util/Matrix4x4.h"

namespace Pelmora2D::Graphics {

// A texture made by the renderer; shared by the content manager's cache and the sprites cut from
// it. Using a disposed texture in a draw is an ObjectDisposedException.
class ITexture {
public:
    virtual ~ITexture() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void Dispose() = 0;
    virtual bool IsDisposed() const = 0;
};

// Ascent is negative (above the baseline), descent positive, in pixels at the requested size.
struct FontMetrics {
    float Ascent = 0;
    float Descent = 0;
};

// A typeface made by the renderer.
class IFontFace {
public:
    virtual ~IFontFace() = default;
    virtual FontMetrics GetMetrics(float size) = 0;
    // The advance width of text at size, in pixels.
    virtual float MeasureText(std::string_view text, float size) = 0;
    virtual void Dispose() = 0;
    virtual bool IsDisposed() const = 0;
};

enum class ColorMode : std::int32_t {
    Sprite = 0,     // textured quads of the sprite batcher; a texture is required
    Primitive = 1,  // self-drawn geometry; texture optional
};

// How a run of triangles is drawn.
struct DrawState {
    ITexture* Texture = nullptr;
    BlendMode Blend = BlendMode::AlphaBlend;
    SamplerMode Sampler = SamplerMode::LinearClamp;
    ColorMode Mode = ColorMode::Sprite;
    float Opacity = 1;  // extra opacity of primitive draws, clamped to 0..1 by the renderer
};

// Everything the engine draws goes through this interface. A transform takes design coordinates to
// -1..1 on both axes, y pointing up (row-vector 4 x 4; only M11, M12, M21, M22, M41, M42 are used).
class IRenderer {
public:
    virtual ~IRenderer() = default;

    // Decodes an image; no stream is an ArgumentNullException, bytes that are not an image an
    // InvalidDataException.
    virtual std::shared_ptr<ITexture> CreateTexture(std::istream* stream) = 0;
    // Loads a typeface; the same failures as CreateTexture.
    virtual std::shared_ptr<IFontFace> CreateFontFace(std::istream* stream) = 0;

    // An indexed triangle list: only the first vertexCount vertices and indexCount indices count.
    virtual void DrawTriangles(const Vertex* vertices, int vertexCount, const std::uint16_t* indices, int indexCount,
                               const Matrix4x4& transform, const DrawState& state) = 0;
    // Until the matching EndAlphaMask, what is drawn is masked by the texture's alpha over quad
    // (four vertices). Masks nest.
    virtual void BeginAlphaMask(std::span<const Vertex> quad, ITexture* texture, const Matrix4x4& transform) = 0;
    virtual void EndAlphaMask() = 0;
    // One line of text, left-aligned, baseline origin at (0, 0) of the transform.
    virtual void DrawText(IFontFace* face, std::string_view text, float size, const Matrix4x4& transform,
                          Color color) = 0;

    virtual void Dispose() = 0;
};

}  // namespace Pelmora2D::Graphics
