/*
 * Builds immutable images from bitmaps or pixel views, spacing each row an odd number of 64-byte
 * lines apart by copying into padded rows when needed; the private constructor is reached only
 * through the shared_ptr factories, which is what lets MakeShader call shared_from_this.
 */
#include "canvas/Image.h"

#include <cstring>

#include "canvas/Shader.h"

namespace Velvane::Gfx {

Image::Image(Bitmap bitmap) : width_(bitmap.Width()), height_(bitmap.Height()) {
    constexpr int kLinePixels = 16;  // 64 bytes
    const int lines = (width_ + kLinePixels - 1) / kLinePixels;
    if (width_ % kLinePixels == 0 && lines % 2 == 1) {
        storage_ = std::move(bitmap);
        stride_ = width_;
    } else {
        // An even line count is rounded up by one: 1024 pixels make 64 lines, so the stride is 65
        // * 16 = 1040 pixels; 40 pixels make 3 lines, giving 48.
        stride_ = (lines + (lines % 2 == 0 ? 1 : 0)) * kLinePixels;
        storage_ = Bitmap(stride_, height_);
        for (int y = 0; y < height_; ++y) {
            std::memcpy(storage_.Pixels() + y * storage_.RowBytes(), bitmap.Pixels() + y * bitmap.RowBytes(),
                        bitmap.RowBytes());
        }
    }
    pixels_ = reinterpret_cast<const std::uint32_t*>(storage_.Pixels());
}

std::shared_ptr<const Image> Image::MakeFromBitmap(Bitmap bitmap) {
    if (bitmap.Empty() || bitmap.Width() > kMaxDimension || bitmap.Height() > kMaxDimension) {
        return nullptr;
    }
    return std::shared_ptr<const Image>(new Image(std::move(bitmap)));
}

std::shared_ptr<const Image> Image::MakeRasterCopy(const PixmapView& pixels) {
    if (pixels.pixels == nullptr || pixels.width <= 0 || pixels.height <= 0 || pixels.width > kMaxDimension ||
        pixels.height > kMaxDimension || pixels.rowBytes < static_cast<std::size_t>(pixels.width) * 4) {
        return nullptr;
    }
    Bitmap copy(pixels.width, pixels.height);
    // Rows are copied one at a time because the view's rowBytes may be larger than the copy's.
    for (int y = 0; y < pixels.height; ++y) {
        std::memcpy(copy.Pixels() + static_cast<std::size_t>(y) * copy.RowBytes(), pixels.Row(y),
                    copy.RowBytes());
    }
    return MakeFromBitmap(std::move(copy));
}

std::shared_ptr<const Shader> Image::MakeShader(TileMode tileX, TileMode tileY,
                                                const Matrix& localMatrix) const {
    return Shaders::MakeImage(shared_from_this(), tileX, tileY, localMatrix);
}

}  // namespace Velvane::Gfx
