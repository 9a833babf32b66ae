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

    int Width() const noexcept { return bitmap_.Width(); }
    int Height() const noexcept { return bitmap_.Height(); }
    const std::uint32_t* Pixels() const noexcept {
        return reinterpret_cast<const std::uint32_t*>(bitmap_.Pixels());
    }
    std::uint32_t PixelAt(int x, int y) const noexcept { return bitmap_.PixelAt(x, y); }

    // A shader sampling this image bilinearly (no mipmaps). localMatrix maps image pixel space
    // into the drawing's local space; null when it cannot be inverted.
    std::shared_ptr<const Shader> MakeShader(TileMode tileX, TileMode tileY, const Matrix& localMatrix = {}) const;

private:
    explicit Image(Bitmap bitmap) : bitmap_(std::move(bitmap)) {}
    Bitmap bitmap_;
};

}  // namespace Velvane::Gfx
