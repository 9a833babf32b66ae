#pragma once

#include <atomic>
#include <stdexcept>

#include "canvas/Matrix.h"
#include "canvas/Shader.h"
#include "canvas/detail/Kernels.h"
#include "canvas/detail/ShadeContext.h"

namespace Velvane::Testing {

// A shader of the game's own that fails on one row of device pixels with the message, and shades
// every other row half-transparent red. It vouches for its own equality, so the frame memo keeps the
// calls that use it.
class FailingShader final : public Gfx::Shader {
public:
    explicit FailingShader(int row, const char* message = "no colour for this row")
        : row_(row), message_(message) {}

    void Shade(Gfx::detail::ShadeContext& context, const Gfx::Matrix&, int, int y, int n,
               Gfx::detail::ColorSpan* out) const override {
        if (y == row_.load(std::memory_order_relaxed)) {
            throw std::runtime_error(message_);
        }
        context.Kernels().fillConstant({0.5f, 0, 0, 0.5f}, n, out);
    }
    bool SameAs(const Gfx::Shader& other) const noexcept override { return &other == this; }

    // Between frames only: the row it fails on from now on, -1 for none. (Shaders are otherwise
    // immutable; this one changes its mind to fail in one frame and not the next.)
    void FailOn(int row) noexcept { row_.store(row, std::memory_order_relaxed); }

private:
    std::atomic<int> row_;
    const char* message_;
};

}  // namespace Velvane::Testing
