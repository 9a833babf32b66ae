#include "canvas/Bitmap.h"

#include <cstdlib>
#include <cstring>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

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
    // Large pixel arrays (textures, frames) sit on 2 MiB pages where the system allows it: drawing
    // walks them a row at a time, every row on another 4 KiB page, and the address translations
    // would otherwise cost more than the pixels.
    constexpr std::size_t kHugePage = std::size_t{2} << 20;
    const bool huge = bytes >= kHugePage / 2;
    const std::size_t alignment = huge ? kHugePage : 32;
    std::size_t rounded = (bytes + alignment - 1) / alignment * alignment;
    auto* p = static_cast<std::uint8_t*>(std::aligned_alloc(alignment, rounded));
    if (p == nullptr) {
        throw std::bad_alloc();
    }
#ifdef __linux__
    if (huge) {
        madvise(p, rounded, MADV_HUGEPAGE);  // a hint: failure just leaves normal pages
    }
#endif
    std::memset(p, 0, rounded);
    data_.reset(p);
}

}  // namespace Velvane::Gfx
