#pragma once

#include <memory>

#include "canvas/Surface.h"
#include "engine/graphics/IRenderer.h"
#include "engine/rendering/skia/SkiaRenderer.h"

// How the renderer's tests and its benchmark set the renderer up: the font they draw text with, the
// draw states of sprites and primitives, and a raster target. Header only, so the benchmark (built
// without the tests) can use it too.
namespace Velvane::Testing {

// DejaVu Sans of the pinned Debian package.
inline constexpr const char* kDejaVuSansPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Texels tinted by the vertex colours, at full opacity.
inline Pelmora2D::Graphics::DrawState SpriteState(
    Pelmora2D::Graphics::ITexture* texture,
    Pelmora2D::Graphics::BlendMode blend = Pelmora2D::Graphics::BlendMode::AlphaBlend,
    Pelmora2D::Graphics::SamplerMode sampler = Pelmora2D::Graphics::SamplerMode::LinearClamp) {
    return {texture, blend, sampler, Pelmora2D::Graphics::ColorMode::Sprite, 1};
}

// Vertex colours (over the texture, tiled, when there is one) at the opacity.
inline Pelmora2D::Graphics::DrawState PrimitiveState(
    float opacity, Pelmora2D::Graphics::BlendMode blend = Pelmora2D::Graphics::BlendMode::NonPremultiplied,
    Pelmora2D::Graphics::ITexture* texture = nullptr) {
    return {texture, blend, Pelmora2D::Graphics::SamplerMode::LinearWrap,
            Pelmora2D::Graphics::ColorMode::Primitive, opacity};
}

// A raster of width x height pixels that the renderer draws into from now on; nullptr (and the
// renderer left as it was) when the canvas cannot make a raster of that size.
inline std::unique_ptr<Velvane::Gfx::Surface> TargetRaster(Pelmora2D::Rendering::Skia::SkiaRenderer& renderer,
                                                           int width, int height) {
    std::unique_ptr<Velvane::Gfx::Surface> surface = Velvane::Gfx::Surface::MakeRaster(width, height);
    if (surface) {
        renderer.SetTarget(surface->GetCanvas(), width, height);
    }
    return surface;
}

}  // namespace Velvane::Testing
