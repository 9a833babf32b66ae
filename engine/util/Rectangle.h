/*
 * An integer rectangle with member-wise equality and a std::hash that folds its four members
 * together, so rectangles can key unordered containers.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace Pelmora2D {

// An integer rectangle: top-left corner and size.
struct Rectangle {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;

    friend constexpr bool operator==(const Rectangle&, const Rectangle&) noexcept = default;
};

}  // namespace Pelmora2D

template <>
struct std::hash<Pelmora2D::Rectangle> {
    std::size_t operator()(const Pelmora2D::Rectangle& r) const noexcept {
        std::hash<std::int32_t> h;
        std::size_t value = h(r.X);
        // Each member is folded in as value * 31 + hash in unsigned size_t arithmetic, which wraps
        // on overflow; the order of the members is part of the result.
        value = value * 31u + h(r.Y);
        value = value * 31u + h(r.Width);
        value = value * 31u + h(r.Height);
        return value;
    }
};
