#include "canvas/Bitmap.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace Velvane::Gfx {

void Bitmap::Free::operator()(std::uint8_t* p) const noexcept { std::free(p); }

Bitmap::Bitmap(int width, int height) {
    width_ = width > 0 ? width : 0;
    height_ = height > 0 ? height : 0;
    std::size_t bytes = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4;
    if (bytes == 0) {
        width_ = height_ = 0;
        return;
    }
    std::size_t rounded = (bytes + 31) / 32 * 32;
    auto* p = static_cast<std::uint8_t*>(std::aligned_alloc(32, rounded));
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    std::memset(p, 0, rounded);
    data_.reset(p);
}

}  // namespace Velvane::Gfx
