/*
 * Wraps a decoded image as an engine texture and builds its sampling shaders lazily, one per pair
 * of sampler mode and premultiply choice, kept in four slots. Shader picks the slot, makes the
 * shader on first request while the texture is live, and returns the cached reference.
 * CreateShader maps texture coordinates 0..1 onto the image and, for the premultiplying variant,
 * blends the image with an alpha-filtered copy of itself. Dispose runs once, from the caller or
 * the destructor, and releases shaders and image while the size stays readable.
 */
#include "engine/rendering/skia/SkiaTexture.h"

#include <utility>

#include "canvas/ColorFilter.h"
#include "canvas/Image.h"
#include "engine/util/Exceptions.h"

namespace Pelmora2D::Rendering::Skia {

namespace Gfx = Velvane::Gfx;

SkiaTexture::SkiaTexture(std::shared_ptr<const Gfx::Image> image) : image_(std::move(image)) {
    if (image_ == nullptr) {
        throw ArgumentNullException("image");
    }
    // The size is taken here so Width and Height still answer after Dispose resets image_.
    width_ = image_->Width();
    height_ = image_->Height();
}

SkiaTexture::~SkiaTexture() {
    Dispose();
}

void SkiaTexture::Dispose() {
    if (disposed_) {
        return;
    }
    // The flag is set first, so the destructor's call after an explicit Dispose returns at once.
    disposed_ = true;
    for (Gfx::ShaderRef& shader : shaders_) {
        shader.reset();
    }
    image_.reset();
}

const Gfx::ShaderRef& SkiaTexture::Shader(Graphics::SamplerMode samplerMode, bool premultiply) {
    // Example: LinearWrap with premultiply gives slot 2 * 1 + 1 = 3; every other sampler mode
    // without premultiply gives slot 0.
    const std::size_t slot =
        2u * (samplerMode == Graphics::SamplerMode::LinearWrap ? 1u : 0u) + (premultiply ? 1u : 0u);
    Gfx::ShaderRef& shader = shaders_[slot];
    // After Dispose an empty slot stays null, so no shader is built over a released image.
    if (shader == nullptr && !disposed_) {
        shader = CreateShader(samplerMode, premultiply);
    }
    return shader;
}

Gfx::ShaderRef SkiaTexture::CreateShader(Graphics::SamplerMode samplerMode, bool premultiply) const {
    // Every sampler mode other than LinearWrap clamps.
    const Gfx::TileMode tile =
        samplerMode == Graphics::SamplerMode::LinearWrap ? Gfx::TileMode::Repeat : Gfx::TileMode::Clamp;
    // Texture coordinates are normalised: 0..1 spans the image.
    const Gfx::Matrix local =
        Gfx::Matrix::Scale(1.0f / static_cast<float>(width_), 1.0f / static_cast<float>(height_));
    // With an image 256 pixels wide, u = 0.5 lands on pixel column 128.
    Gfx::ShaderRef imageShader = Gfx::Shaders::MakeImage(image_, tile, tile, local);
    if (!premultiply) {
        return imageShader;
    }
    // Every output channel is the input alpha (a, premultiplied again to a^2 with alpha a); Modulate
    // with the plain image multiplies each texel by that.
    static constexpr float kAlphaEverywhere[20] = {
        0, 0, 0, 1, 0,  //
        0, 0, 0, 1, 0,  //
        0, 0, 0, 1, 0,  //
        0, 0, 0, 1, 0,
    };
    auto filter = Gfx::ColorFilter::MakeMatrix(std::span<const float, 20>(kAlphaEverywhere));
    Gfx::ShaderRef alpha = Gfx::Shaders::MakeWithColorFilter(imageShader, std::move(filter));
    // Both operands sample the same image with the same tiling, so every texel is multiplied by
    // its own filtered copy.
    return Gfx::Shaders::MakeBlend(Gfx::BlendMode::Modulate, std::move(imageShader), std::move(alpha));
}

}  // namespace Pelmora2D::Rendering::Skia
