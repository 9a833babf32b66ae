/*
 * Builds a polyline path from its points, the index where each contour starts, and one flag saying
 * whether the last contour is closed; its bounds are the box around all points.
 */
#include "canvas/Path.h"

#include <algorithm>

namespace Velvane::Gfx {

Path& Path::MoveTo(float x, float y) {
    // A MoveTo right after another replaces it: a contour of one point draws nothing anyway.
    if (!contourStarts_.empty() && !closed_ &&
        contourStarts_.back() == static_cast<int>(points_.size()) - 1) {
        points_.back() = {x, y};
        return *this;
    }
    contourStarts_.push_back(static_cast<int>(points_.size()));
    points_.push_back({x, y});
    closed_ = false;
    return *this;
}

Path& Path::LineTo(float x, float y) {
    // A LineTo on an empty path starts from the origin.
    if (contourStarts_.empty()) {
        MoveTo(0, 0);
    } else if (closed_) {
        Point start = points_[contourStarts_.back()];
        contourStarts_.push_back(static_cast<int>(points_.size()));
        points_.push_back(start);
        closed_ = false;
    }
    points_.push_back({x, y});
    return *this;
}

Path& Path::Close() {
    if (!contourStarts_.empty()) {
        closed_ = true;
    }
    return *this;
}

void Path::Reset() {
    points_.clear();
    contourStarts_.clear();
    closed_ = false;
}

Rect Path::GetBounds() const noexcept {
    // An empty path yields a default-constructed Rect.
    if (points_.empty()) {
        return {};
    }
    Rect r{points_[0].x, points_[0].y, points_[0].x, points_[0].y};
    for (const Point& p : points_) {
        r.left = std::min(r.left, p.x);
        r.top = std::min(r.top, p.y);
        r.right = std::max(r.right, p.x);
        r.bottom = std::max(r.bottom, p.y);
    }
    return r;
}

}  // namespace Velvane::Gfx
