#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "canvas/detail/Kernels.h"

// What shaders need while filling a run: the active kernel table and scratch colour spans for
// children (a blend shader shades one child into a borrowed span). The spans are kept, so a
// canvas stops allocating once its deepest shader has run.
namespace Velvane::Gfx::detail {

class ShadeContext {
public:
    // A scratch span, borrowed for as long as this lives: given back however the scope is left, a
    // shader that throws included, so that failures do not pile up spans on a long-lived canvas.
    class Borrowed {
    public:
        explicit Borrowed(ShadeContext& context) : context_(context), span_(context.Borrow()) {}
        ~Borrowed() { --context_.depth_; }
        Borrowed(const Borrowed&) = delete;
        Borrowed& operator=(const Borrowed&) = delete;

        ColorSpan* Span() const noexcept { return span_; }

    private:
        ShadeContext& context_;
        ColorSpan* span_;
    };

    const KernelTable& Kernels() const noexcept { return *kernels_; }
    void SetKernels(const KernelTable& kernels) noexcept { kernels_ = &kernels; }

    // Grows the spans for shaders nested depth deep, so that shading allocates nothing later.
    void Reserve(int depth) {
        while (spans_.size() < static_cast<std::size_t>(depth)) {
            spans_.push_back(std::make_unique<ColorSpan>());
        }
    }

private:
    ColorSpan* Borrow() {
        if (depth_ == spans_.size()) {
            spans_.push_back(std::make_unique<ColorSpan>());
        }
        return spans_[depth_++].get();
    }

    const KernelTable* kernels_ = &ActiveKernels();
    std::vector<std::unique_ptr<ColorSpan>> spans_;
    std::size_t depth_ = 0;
};

}  // namespace Velvane::Gfx::detail
