#pragma once

#include <algorithm>

// Axis-aligned rectangles: Rect in drawing coordinates (floats), IRect in device pixels (edges
// between pixels, right and bottom exclusive).
namespace Velvane::Gfx {

struct Rect {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    static constexpr Rect MakeLTRB(float l, float t, float r, float b) noexcept { return {l, t, r, b}; }
    static constexpr Rect MakeXYWH(float x, float y, float w, float h) noexcept {
        return {x, y, x + w, y + h};
    }
    static constexpr Rect MakeWH(float w, float h) noexcept { return {0, 0, w, h}; }

    constexpr float Width() const noexcept { return right - left; }
    constexpr float Height() const noexcept { return bottom - top; }
    // Empty also when an edge is not a number.
    constexpr bool IsEmpty() const noexcept { return !(left < right && top < bottom); }

    friend bool operator==(const Rect&, const Rect&) = default;
};

struct IRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    static constexpr IRect MakeLTRB(int l, int t, int r, int b) noexcept { return {l, t, r, b}; }
    static constexpr IRect MakeWH(int w, int h) noexcept { return {0, 0, w, h}; }

    constexpr int Width() const noexcept { return right - left; }
    constexpr int Height() const noexcept { return bottom - top; }
    constexpr bool IsEmpty() const noexcept { return left >= right || top >= bottom; }

    // The common part; an empty rectangle (all zero) when they do not overlap.
    static constexpr IRect Intersect(const IRect& a, const IRect& b) noexcept {
        IRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
        return r.IsEmpty() ? IRect{} : r;
    }

    friend bool operator==(const IRect&, const IRect&) = default;
};

}  // namespace Velvane::Gfx
