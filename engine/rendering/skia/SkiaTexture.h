#pragma once

#include <array>
#include <memory>

#include "canvas/Shader.h"
#include "engine/graphics/IRenderer.h"

namespace Velvane::Gfx {
class Image;
}

namespace Pelmora2D::Rendering::Skia {

// A decoded image and the shaders drawn from it. Shaders are made on first use, once per pair of
// sampler mode and premultiply choice, and kept until the texture is disposed.
class SkiaTexture final : public Graphics::ITexture {
public:
    // No image: ArgumentNullException.
    explicit SkiaTexture(std::shared_ptr<const Velvane::Gfx::Image> image);
    ~SkiaTexture() override;
    SkiaTexture(const SkiaTexture&) = delete;
    SkiaTexture& operator=(const SkiaTexture&) = delete;

    // The image's size in pixels (still answered after Dispose).
    int Width() const override { return width_; }
    int Height() const override { return height_; }

    // Once: releases the cached shaders and the image.
    void Dispose() override;
    bool IsDisposed() const override { return disposed_; }

    // Null once disposed.
    const std::shared_ptr<const Velvane::Gfx::Image>& Image() const noexcept { return image_; }

    // The shader sampling the image with texture coordinates 0..1 across it, bilinear, clamped or
    // repeated. With premultiply, the image is modulated by itself passed through a colour matrix
    // that puts the alpha into every channel; the matrix runs on unpremultiplied colour, so a texel
    // of straight colour c and alpha a comes out premultiplied as (c * a^3, a^2), that is colour
    // c * a at alpha a^2. Semi-transparent texels darken: the look the game's art was made for.
    // Null once disposed.
    const Velvane::Gfx::ShaderRef& Shader(Graphics::SamplerMode samplerMode, bool premultiply);

private:
    Velvane::Gfx::ShaderRef CreateShader(Graphics::SamplerMode samplerMode, bool premultiply) const;

    // Slot 2 * (sampler mode is LinearWrap) + premultiply.
    std::array<Velvane::Gfx::ShaderRef, 4> shaders_;
    std::shared_ptr<const Velvane::Gfx::Image> image_;
    int width_ = 0;
    int height_ = 0;
    bool disposed_ = false;
};

}  // namespace Pelmora2D::Rendering::Skia
