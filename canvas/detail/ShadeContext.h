#pragma once

#include <memory>
#include <vector>

#include "canvas/detail/Kernels.h"

// What shaders need while filling a run: the active kernel table and scratch colour spans for
// children (a blend shader shades one child into a borrowed span). The spans are kept, so a
// canvas stops allocating once its deepest shader has run.
namespace Velvane::Gfx::detail {

class ShadeContext {
public:
    const KernelTable& Kernels() const noexcept { return *kernels_; }
    void SetKernels(const KernelTable& kernels) noexcept { kernels_ = &kernels; }

    ColorSpan* Borrow() {
        if (depth_ == spans_.size()) {
            spans_.push_back(std::make_unique<ColorSpan>());
        }
        return spans_[depth_++].get();
    }
    void GiveBack() noexcept { --depth_; }

private:
    const KernelTable* kernels_ = &ActiveKernels();
    std::vector<std::unique_ptr<ColorSpan>> spans_;
    std::size_t depth_ = 0;
};

}  // namespace Velvane::Gfx::detail
