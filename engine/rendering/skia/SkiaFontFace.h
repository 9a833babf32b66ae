#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "canvas/text/Font.h"
#include "engine/graphics/IRenderer.h"

namespace Velvane::Gfx {
class Typeface;
}

namespace Pelmora2D::Rendering::Skia {

// A typeface and its fonts, one per size asked for, kept until the face is disposed. The typeface
// keeps its own copy of the font file's bytes for as long as it lives.
class SkiaFontFace final : public Graphics::IFontFace {
public:
    // No typeface: ArgumentNullException.
    explicit SkiaFontFace(std::shared_ptr<Velvane::Gfx::Typeface> typeface);
    ~SkiaFontFace() override;
    SkiaFontFace(const SkiaFontFace&) = delete;
    SkiaFontFace& operator=(const SkiaFontFace&) = delete;

    // Ascent (negative) and descent (positive) in pixels at size. ObjectDisposedException once
    // disposed.
    Graphics::FontMetrics GetMetrics(float size) override;
    // The advance width of the UTF-8 text at size, in pixels. ObjectDisposedException once disposed.
    float MeasureText(std::string_view text, float size) override;

    // Once: releases every font, then the typeface.
    void Dispose() override;
    bool IsDisposed() const override { return disposed_; }

    // The font of exactly that size (horizontal scale 1, no skew), made on first request. Sizes
    // compare as values: every NaN is one size, and so are 0 and -0. Not for a disposed face.
    const Velvane::Gfx::Font& FontFor(float size);

    // Number of sizes with a font made.
    std::size_t CachedFontCount() const noexcept { return fonts_.size(); }

private:
    void CheckNotDisposed() const;

    std::shared_ptr<Velvane::Gfx::Typeface> typeface_;
    std::unordered_map<std::uint32_t, Velvane::Gfx::Font> fonts_;  // by the size's normalised bits
    bool disposed_ = false;
};

}  // namespace Pelmora2D::Rendering::Skia
