#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

// Pixel storage of the canvas. One pixel format everywhere: 8-bit RGBA in memory order R, G, B, A
// (so a pixel read as a little-endian uint32 has red in the lowest byte), premultiplied alpha.
namespace Velvane::Gfx {

// A view of pixels owned by someone else (a window's framebuffer, a staging buffer, a Bitmap).
struct PixmapView {
    std::uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::size_t rowBytes = 0;  // at least width * 4

    std::uint32_t* Row(int y) const noexcept {
        return reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::size_t>(y) * rowBytes);
    }
};

// Copies rows top..bottom-1 of from over those of to, as wide as the narrower.
inline void CopyPixelRows(const PixmapView& to, const PixmapView& from, int top, int bottom) noexcept {
    const auto rowBytes = static_cast<std::size_t>(to.width < from.width ? to.width : from.width) * 4;
    for (int y = top; y < bottom; ++y) {
        std::memcpy(to.Row(y), from.Row(y), rowBytes);
    }
}

// Pixels owned by the bitmap, rows packed (rowBytes = width * 4), 32-byte aligned for SIMD loops.
class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height);  // zero-filled (transparent black); sizes below 0 count as 0

    int Width() const noexcept { return width_; }
    int Height() const noexcept { return height_; }
    std::size_t RowBytes() const noexcept { return static_cast<std::size_t>(width_) * 4; }
    bool Empty() const noexcept { return width_ == 0 || height_ == 0; }

    std::uint8_t* Pixels() noexcept { return data_.get(); }
    const std::uint8_t* Pixels() const noexcept { return data_.get(); }
    PixmapView View() noexcept { return {data_.get(), width_, height_, RowBytes()}; }

    std::uint32_t PixelAt(int x, int y) const noexcept {
        return reinterpret_cast<const std::uint32_t*>(data_.get())[static_cast<std::size_t>(y) * width_ + x];
    }

private:
    struct Free {
        void operator()(std::uint8_t* p) const noexcept;
    };
    std::unique_ptr<std::uint8_t[], Free> data_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace Velvane::Gfx
