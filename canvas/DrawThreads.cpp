#include "canvas/DrawThreads.h"

#include <algorithm>
#include <thread>

namespace Velvane::Gfx {

int DrawThreads::DefaultCount() noexcept {
    const unsigned hardware = std::thread::hardware_concurrency();
    return std::clamp(static_cast<int>(hardware), 1, kMaxThreads);
}

DrawThreads::DrawThreads(int threads) : count_(std::clamp(threads, 1, kMaxThreads)) {}

DrawThreads::~DrawThreads() = default;

}  // namespace Velvane::Gfx
