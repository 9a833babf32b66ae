/*
 * Creates raster surfaces over owned or caller-owned RGBA8 pixels and wires each one to its
 * canvas. The constructor hands the canvas the surface's abandoned flag and, for owned storage
 * only, a frame memo. ReadPixels and PeekPixels flush the canvas before touching the pixels, so
 * pending drawing lands first.
 */
#include "canvas/Surface.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "canvas/FrameMemo.h"

namespace Velvane::Gfx {

namespace {

bool ValidView(const PixmapView& v) noexcept {
    // Four bytes per pixel, so a rowBytes below width * 4 would make rows overlap.
    return v.pixels != nullptr && v.width > 0 && v.height > 0 &&
           v.rowBytes >= static_cast<std::size_t>(v.width) * 4;
}

// Sizes whose pixel offsets fit comfortably in the canvas's int arithmetic.
constexpr int kMaxSurfaceDimension = 1 << 15;

}  // namespace

Surface::Surface(Bitmap storage, const PixmapView& pixels)
    : storage_(std::move(storage)), pixels_(pixels), canvas_(std::make_unique<Canvas>(pixels)) {
    // The canvas keeps a pointer to this flag, so Abandon on the surface reaches it without any
    // call into the canvas.
    canvas_->abandoned_ = &abandoned_;
    // Members are destroyed in reverse order, so canvas_ goes before memo_ and storage_, both of
    // which it points into.
    if (!storage_.Empty()) {
        memo_ = std::make_unique<FrameMemo>();
        canvas_->SetFrameMemo(memo_.get());
    }
}

Surface::~Surface() = default;

void Surface::Flush() {
    canvas_->Flush();
}

std::unique_ptr<Surface> Surface::MakeRaster(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxSurfaceDimension || height > kMaxSurfaceDimension) {
        return nullptr;
    }
    Bitmap storage;
    try {
        storage = Bitmap(width, height);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    PixmapView view = storage.View();
    return std::unique_ptr<Surface>(new Surface(std::move(storage), view));
}

std::unique_ptr<Surface> Surface::MakeRasterDirect(const PixmapView& pixels) {
    if (!ValidView(pixels) || pixels.width > kMaxSurfaceDimension || pixels.height > kMaxSurfaceDimension) {
        return nullptr;
    }
    return std::unique_ptr<Surface>(new Surface(Bitmap(), pixels));
}

bool Surface::ReadPixels(const PixmapView& dst, int srcX, int srcY) const {
    if (abandoned_ || !ValidView(dst)) {
        return false;
    }
    canvas_->Flush();
    // The source rectangle in surface pixels, in 64 bits so huge offsets cannot overflow.
    const long long left = std::max<long long>(srcX, 0);
    const long long top = std::max<long long>(srcY, 0);
    const long long right = std::min<long long>(static_cast<long long>(srcX) + dst.width, pixels_.width);
    const long long bottom = std::min<long long>(static_cast<long long>(srcY) + dst.height, pixels_.height);
    if (left >= right || top >= bottom) {
        return false;
    }
    const std::size_t bytes = static_cast<std::size_t>(right - left) * 4;
    for (long long y = top; y < bottom; ++y) {
        const std::uint32_t* from = pixels_.Row(static_cast<int>(y)) + left;
        std::uint32_t* to = dst.Row(static_cast<int>(y - srcY)) + (left - srcX);
        std::memcpy(to, from, bytes);
    }
    return true;
}

PixmapView Surface::PeekPixels() const {
    if (abandoned_) {
        return {};
    }
    canvas_->Flush();
    return pixels_;
}

}  // namespace Velvane::Gfx
