#pragma once

#include <cstdint>
#include <memory>

#include "canvas/Bitmap.h"
#include "canvas/Matrix.h"
#include "canvas/TileMode.h"

// Immutable premultiplied RGBA8 pixels, shared by every shader that samples them.
namespace Velvane::Gfx {

class Shader;

class Image : public std::enable_shared_from_this<Image> {
public:
    // Largest width or height an image may have.
    static constexpr int kMaxDimension = 32768;

    // Takes the bitmap's pixels. Null when the bitmap is empty or larger than kMaxDimension.
    static std::shared_ptr<const Image> MakeFromBitmap(Bitmap bitmap);
    // Copies premultiplied pixels. Null when the view is empty, invalid or too large.
    static std::shared_ptr<const Image> MakeRasterCopy(const PixmapView& pixels);

    int Width() const noexcept { return width_; }
    int Height() const noexcept { return height_; }
    // Row y starts at Pixels() + y * Stride().
    const std::uint32_t* Pixels() const noexcept { return pixels_; }
    int Stride() const noexcept { return stride_; }
    std::uint32_t PixelAt(int x, int y) const noexcept {
        return pixels_[static_cast<std::size_t>(y) * stride_ + x];
    }

    // A shader sampling this image bilinearly (no mipmaps). localMatrix maps image pixel space
    // into the drawing's local space; null when it cannot be inverted.
    std::shared_ptr<const Shader> MakeShader(TileMode tileX, TileMode tileY,
                                             const Matrix& localMatrix = {}) const;

private:
    explicit Image(Bitmap bitmap);

    // Rows are kept an odd number of 64-byte cache lines apart: with a power-of-two row size
    // (an atlas 1024 pixels wide) every row of a texture column would fall into the same cache
    // set, and sampling a rotated sprite would keep evicting its own texels.
    Bitmap storage_;  // the bitmap as given when its row size suits, else a copy with padded rows
    const std::uint32_t* pixels_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int stride_ = 0;
};

}  // namespace Velvane::Gfx
