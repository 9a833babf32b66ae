#pragma once

#include <memory>

#include "canvas/BlendMode.h"
#include "canvas/Color.h"
#include "canvas/Matrix.h"
#include "canvas/TileMode.h"

// Shaders give every pixel of a drawing its premultiplied colour from the pixel centre's position
// in the drawing's local space. They are immutable and shared: a canvas with draw threads runs a
// shader's Shade on several threads at once.
namespace Velvane::Gfx {

class ColorFilter;
class Image;
namespace detail {
struct ColorSpan;
struct ImageSampler;
class ShadeContext;
}  // namespace detail

class Shader {
public:
    virtual ~Shader() = default;
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    // The pipeline's entry: writes the colours of pixels (x + i, y), i < n <= detail::kChunk, into
    // out. deviceToLocal maps device pixel space into the shader's local space.
    virtual void Shade(detail::ShadeContext& context, const Matrix& deviceToLocal, int x, int y, int n,
                       detail::ColorSpan* out) const = 0;

    // For shaders the fused textured-span path can run: fills the sampling parameters under
    // deviceToLocal. True for plain image shaders, and for an image shader modulated by its own
    // colour through the matrix that spreads alpha over every channel (squareAlpha set). False
    // for every other shader.
    virtual bool GetImageSampler(const Matrix& deviceToLocal, detail::ImageSampler* out) const {
        (void)deviceToLocal;
        (void)out;
        return false;
    }

    // For the opacity ramp effect: its opacity, so runs can be drawn by the ramp's own kernel.
    // False for every other shader.
    virtual bool GetOpacityRamp(float* opacity) const noexcept {
        (void)opacity;
        return false;
    }

    // Whether other colours every pixel exactly as this shader does, under any mapping and down
    // the same drawing path, told from both shaders' parameters. Images are told by identity: a
    // shader holds its image, so two shaders holding one at the same address hold the same one.
    // False when this shader cannot tell, which is the default for shaders made elsewhere.
    virtual bool SameAs(const Shader& other) const noexcept {
        (void)other;
        return false;
    }

protected:
    Shader() = default;
};

using ShaderRef = std::shared_ptr<const Shader>;

namespace Shaders {

// Bilinear sampling of the image (no mipmaps); localMatrix maps image pixel space into local
// space. Null for a null image or a matrix that cannot be inverted.
ShaderRef MakeImage(std::shared_ptr<const Image> image, TileMode tileX, TileMode tileY,
                    const Matrix& localMatrix = {});

// The shader's colours passed through the filter. Null when either is null.
ShaderRef MakeWithColorFilter(ShaderRef shader, std::shared_ptr<const ColorFilter> filter);

// blend(mode, src colour, dst colour) per pixel. Null when either child is null.
ShaderRef MakeBlend(BlendMode mode, ShaderRef dst, ShaderRef src);

// Two colours (unpremultiplied) from p0 to p1, interpolated unpremultiplied. When p0 and p1
// coincide, Clamp shows c1 everywhere and Repeat the mix halfway between.
ShaderRef MakeLinearGradient(Point p0, Point p1, Color c0, Color c1, TileMode tileMode);

}  // namespace Shaders

}  // namespace Velvane::Gfx
