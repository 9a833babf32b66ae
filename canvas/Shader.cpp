/*
 * Implements the built-in shaders and the Shaders factories that check their arguments and build
 * them. Each shader's Shade hands its parameters to a kernel from the context; the colour-filter
 * and blend shaders run their children first into the same span and then combine in place.
 * BlendShader recognises an image modulated by itself through the alpha-spreading matrix and
 * reports it as one image sampler, which is how the fused textured path finds it. SameAs compares
 * the parameters of two shaders of the same class, recursing into children.
 */
#include "canvas/Shader.h"

#include <cmath>
#include <utility>

#include "canvas/ColorFilter.h"
#include "canvas/Image.h"
#include "canvas/detail/SameBytes.h"
#include "canvas/detail/ShadeContext.h"

namespace Velvane::Gfx {
namespace {

class ImageShader final : public Shader {
public:
    ImageShader(std::shared_ptr<const Image> image, TileMode tileX, TileMode tileY,
                const Matrix& localToImage)
        : image_(std::move(image)), tileX_(tileX), tileY_(tileY), localToImage_(localToImage) {}

    void Shade(detail::ShadeContext& context, const Matrix& deviceToLocal, int x, int y, int n,
               detail::ColorSpan* out) const override {
        detail::ImageSampler s;
        // The sampler already describes the whole mapping, so Shade reuses GetImageSampler and the
        // plain and fused paths sample alike.
        GetImageSampler(deviceToLocal, &s);
        context.Kernels().sampleImage(s, x, y, n, out);
    }

    bool GetImageSampler(const Matrix& deviceToLocal, detail::ImageSampler* out) const override {
        out->pixels = image_->Pixels();
        out->width = image_->Width();
        out->height = image_->Height();
        out->stride = image_->Stride();
        // localToImage_ is the inverse of the localMatrix given to MakeImage, so composing it with
        // deviceToLocal takes a device pixel straight into image pixel space.
        out->deviceToImage = Matrix::Concat(localToImage_, deviceToLocal);
        out->tileX = tileX_;
        out->tileY = tileY_;
        return true;
    }

    bool SameAs(const Shader& other) const noexcept override {
        const auto* o = dynamic_cast<const ImageShader*>(&other);
        return o == this || (o != nullptr && o->image_ == image_ && o->tileX_ == tileX_ &&
                             o->tileY_ == tileY_ && detail::SameBytes(o->localToImage_, localToImage_));
    }

private:
    std::shared_ptr<const Image> image_;
    TileMode tileX_;
    TileMode tileY_;
    Matrix localToImage_;
};

class ColorFilterShader final : public Shader {
public:
    ColorFilterShader(ShaderRef shader, std::shared_ptr<const ColorFilter> filter)
        : shader_(std::move(shader)), filter_(std::move(filter)) {}

    void Shade(detail::ShadeContext& context, const Matrix& deviceToLocal, int x, int y, int n,
               detail::ColorSpan* out) const override {
        shader_->Shade(context, deviceToLocal, x, y, n, out);
        // The filter's matrix is applied in place to the n colours the child has just written into
        // out.
        context.Kernels().colorMatrix(filter_->Values().data(), n, out);
    }

    const Shader* Child() const noexcept { return shader_.get(); }
    const ColorFilter& Filter() const noexcept { return *filter_; }

    bool SameAs(const Shader& other) const noexcept override {
        // Even against itself the child has its say: a shader made elsewhere may not tell.
        const auto* o = dynamic_cast<const ColorFilterShader*>(&other);
        return o != nullptr && shader_->SameAs(*o->shader_) &&
               detail::SameBytes(filter_->Values(), o->filter_->Values());
    }

private:
    ShaderRef shader_;
    std::shared_ptr<const ColorFilter> filter_;
};

// The matrix that makes every channel the input's alpha.
bool SpreadsAlpha(const ColorFilter& filter) {
    const auto& m = filter.Values();
    // Values holds four rows of five (R, G, B, A inputs, then an offset); every row must read 0,
    // 0, 0, 1, 0, so an input (r, g, b, a) comes out as (a, a, a, a).
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 5; ++column) {
            if (m[row * 5 + column] != (column == 3 ? 1.0f : 0.0f)) {
                return false;
            }
        }
    }
    return true;
}

class BlendShader final : public Shader {
public:
    BlendShader(BlendMode mode, ShaderRef dst, ShaderRef src)
        : mode_(mode), dst_(std::move(dst)), src_(std::move(src)) {}

    void Shade(detail::ShadeContext& context, const Matrix& deviceToLocal, int x, int y, int n,
               detail::ColorSpan* out) const override {
        dst_->Shade(context, deviceToLocal, x, y, n, out);
        // A scratch span borrowed from the context for the length of this call takes the source
        // colours, while out keeps the destination's.
        const detail::ShadeContext::Borrowed src(context);
        src_->Shade(context, deviceToLocal, x, y, n, src.Span());
        context.Kernels().blendSpans(mode_, n, *src.Span(), out);
    }

    // An image modulated by the same image through the alpha-spreading matrix is one sample
    // (R, G, B, A) taken as (R A^2, G A^2, B A^2, A^2).
    bool GetImageSampler(const Matrix& deviceToLocal, detail::ImageSampler* out) const override {
        const auto* filtered = dynamic_cast<const ColorFilterShader*>(src_.get());
        // Fused only for Modulate with a colour-filter source over the very same dst object
        // (pointer identity, not SameAs), a filter that spreads alpha, and a dst that yields a
        // sampler; a sampler that already squares alpha is refused, since the one flag cannot
        // express squaring twice.
        if (mode_ != BlendMode::Modulate || filtered == nullptr || filtered->Child() != dst_.get() ||
            !SpreadsAlpha(filtered->Filter()) || !dst_->GetImageSampler(deviceToLocal, out) ||
            out->squareAlpha) {
            return false;
        }
        out->squareAlpha = true;
        return true;
    }

    // Whether the source is the destination through a colour filter: what the fused path looks for.
    bool FiltersItsDestination() const noexcept {
        const auto* filtered = dynamic_cast<const ColorFilterShader*>(src_.get());
        return filtered != nullptr && filtered->Child() == dst_.get();
    }

    bool SameAs(const Shader& other) const noexcept override {
        const auto* o = dynamic_cast<const BlendShader*>(&other);
        // FiltersItsDestination is compared as well: a blend whose source filters its own dst
        // object takes the fused path, while one with equal but separate children does not, and
        // SameAs promises the same drawing path.
        return o != nullptr && o->mode_ == mode_ && dst_->SameAs(*o->dst_) && src_->SameAs(*o->src_) &&
               FiltersItsDestination() == o->FiltersItsDestination();
    }

private:
    BlendMode mode_;
    ShaderRef dst_;
    ShaderRef src_;
};

class LinearGradientShader final : public Shader {
public:
    // t(q) = tx * q.x + ty * q.y + t0 for a local point q.
    LinearGradientShader(double tx, double ty, double t0, Color c0, Color c1, TileMode tile)
        : tx_(tx),
          ty_(ty),
          t0_(t0),
          c0_(UnpremultipliedColor4f(c0)),
          c1_(UnpremultipliedColor4f(c1)),
          tile_(tile) {}

    void Shade(detail::ShadeContext& context, const Matrix& deviceToLocal, int x, int y, int n,
               detail::ColorSpan* out) const override {
        const Matrix& m = deviceToLocal;
        detail::GradientSampler s;
        // With deviceToLocal giving q.x = sx X + kx Y + tx and q.y = ky X + sy Y + ty,
        // substituting into t(q) gives t = a X + b Y + c for a device pixel (X, Y); the
        // coefficients are formed in double and rounded to float once.
        s.t.a = static_cast<float>(tx_ * m.sx + ty_ * m.ky);
        s.t.b = static_cast<float>(tx_ * m.kx + ty_ * m.sy);
        s.t.c = static_cast<float>(tx_ * m.tx + ty_ * m.ty + t0_);
        s.c0 = c0_;
        s.c1 = c1_;
        s.tile = tile_;
        context.Kernels().linearGradient(s, x, y, n, out);
    }

    bool SameAs(const Shader& other) const noexcept override {
        const auto* o = dynamic_cast<const LinearGradientShader*>(&other);
        return o == this ||
               (o != nullptr && detail::SameBytes(o->tx_, tx_) && detail::SameBytes(o->ty_, ty_) &&
                detail::SameBytes(o->t0_, t0_) && detail::SameBytes(o->c0_, c0_) &&
                detail::SameBytes(o->c1_, c1_) && o->tile_ == tile_);
    }

private:
    double tx_;
    double ty_;
    double t0_;
    Color4f c0_;
    Color4f c1_;
    TileMode tile_;
};

}  // namespace

namespace Shaders {

ShaderRef MakeImage(std::shared_ptr<const Image> image, TileMode tileX, TileMode tileY,
                    const Matrix& localMatrix) {
    Matrix localToImage;
    // The shader maps local points into the image, so it keeps the inverse of localMatrix and
    // refuses a matrix that has none.
    if (image == nullptr || !localMatrix.Invert(&localToImage)) {
        return nullptr;
    }
    return std::make_shared<ImageShader>(std::move(image), tileX, tileY, localToImage);
}

ShaderRef MakeWithColorFilter(ShaderRef shader, std::shared_ptr<const ColorFilter> filter) {
    if (shader == nullptr || filter == nullptr) {
        return nullptr;
    }
    return std::make_shared<ColorFilterShader>(std::move(shader), std::move(filter));
}

ShaderRef MakeBlend(BlendMode mode, ShaderRef dst, ShaderRef src) {
    if (dst == nullptr || src == nullptr) {
        return nullptr;
    }
    return std::make_shared<BlendShader>(mode, std::move(dst), std::move(src));
}

ShaderRef MakeLinearGradient(Point p0, Point p1, Color c0, Color c1, TileMode tileMode) {
    const double dx = static_cast<double>(p1.x) - p0.x;
    const double dy = static_cast<double>(p1.y) - p0.y;
    const double length2 = dx * dx + dy * dy;
    // !(length2 > 0) is also true for NaN, so coincident or non-finite points all fall back to a
    // constant t.
    if (!(length2 > 0) || !std::isfinite(length2)) {
        // A constant t: 1 (the end colour) for Clamp, 0.5 (the mix) for Repeat.
        const double t = tileMode == TileMode::Clamp ? 1.0 : 0.5;
        return std::make_shared<LinearGradientShader>(0.0, 0.0, t, c0, c1, tileMode);
    }
    // t(q) = ((q - p0) . d) / |d|^2, which is 0 at p0 and 1 at p1; for p0 = (2, 0) and p1 = (4,
    // 0): d = (2, 0), length2 = 4, tx = 0.5, ty = 0, t0 = -1, so q.x = 3 gives t = 0.5.
    return std::make_shared<LinearGradientShader>(dx / length2, dy / length2,
                                                  -(p0.x * dx + p0.y * dy) / length2, c0, c1, tileMode);
}

}  // namespace Shaders

}  // namespace Velvane::Gfx
