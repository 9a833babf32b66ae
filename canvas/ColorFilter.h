#pragma once

#include <array>
#include <memory>
#include <span>

// A colour filter of the 4x5 matrix kind: applied to a shader's colours, unpremultiplied, as
//   r' = m0 r + m1 g + m2 b + m3 a + m4   (rows for g', b', a' follow; offsets in 0..1 units)
// then clamped to 0..1 and premultiplied again. Working on unpremultiplied colour is what
// callers rely on, including its side effects on semi-transparent pixels.
namespace Velvane::Gfx {

class ColorFilter {
public:
    static std::shared_ptr<const ColorFilter> MakeMatrix(std::span<const float, 20> rowMajor);

    const std::array<float, 20>& Values() const noexcept { return values_; }

private:
    explicit ColorFilter(std::span<const float, 20> rowMajor);
    std::array<float, 20> values_;
};

}  // namespace Velvane::Gfx
