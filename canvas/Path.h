#pragma once

#include <vector>

#include "canvas/Matrix.h"
#include "canvas/Rect.h"

// A polygonal outline made of contours of straight lines. Filled with the non-zero winding rule,
// every contour implicitly closed; used for clipping.
namespace Velvane::Gfx {

class Path {
public:
    // Starts a new contour at (x, y).
    Path& MoveTo(float x, float y);
    // Adds a line from the current point; without a current contour one starts at (0, 0), and
    // after Close the new contour starts where the closed one started.
    Path& LineTo(float x, float y);
    // Ends the current contour (filling closes contours anyway).
    Path& Close();
    void Reset();

    bool IsEmpty() const noexcept { return points_.empty(); }
    // The smallest rectangle holding every point; empty for an empty path.
    Rect GetBounds() const noexcept;

    // Contour c spans points [ContourStart(c), ContourStart(c + 1)).
    int ContourCount() const noexcept { return static_cast<int>(contourStarts_.size()); }
    int ContourStart(int c) const noexcept {
        return c < ContourCount() ? contourStarts_[c] : static_cast<int>(points_.size());
    }
    const std::vector<Point>& Points() const noexcept { return points_; }

private:
    std::vector<Point> points_;
    std::vector<int> contourStarts_;
    bool closed_ = false;  // the last contour was closed; the next LineTo starts a new one
};

}  // namespace Velvane::Gfx
