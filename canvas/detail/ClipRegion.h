#pragma once

#include <vector>

#include "canvas/Rect.h"

// The set of device pixels drawing may touch: a rectangle, or per row a list of runs. Copying
// into an existing region reuses its storage, so a canvas's save stack stops allocating once it
// has seen its deepest state.
namespace Velvane::Gfx::detail {

struct Run {
    int left;
    int right;  // exclusive
};

class ClipRegion {
public:
    void SetRect(const IRect& r) noexcept;
    void SetEmpty() noexcept { SetRect({}); }

    bool IsEmpty() const noexcept { return bounds_.IsEmpty(); }
    bool IsRect() const noexcept { return isRect_; }
    const IRect& Bounds() const noexcept { return bounds_; }

    void IntersectRect(const IRect& r);
    // this = this ∩ other; scratch receives the old contents (storage swapped, not freed).
    void Intersect(const ClipRegion& other, ClipRegion& scratch);

    // Builds a region of runs row by row: BeginRuns, then AddRun in increasing row order and
    // left-to-right non-touching runs, then EndRuns (which trims and simplifies).
    void BeginRuns(int top, int bottom);
    void AddRun(int y, int left, int right);
    void EndRuns();

    // Calls f(x0, x1) for each part of pixels [left, right) of row y inside the region.
    template <class F>
    void ForEachSpan(int y, int left, int right, F&& f) const {
        if (y < bounds_.top || y >= bounds_.bottom) {
            return;
        }
        if (isRect_) {
            int l = left > bounds_.left ? left : bounds_.left;
            int r = right < bounds_.right ? right : bounds_.right;
            if (l < r) {
                f(l, r);
            }
            return;
        }
        const int row = y - bounds_.top;
        for (int i = rowStart_[row], end = rowStart_[row + 1]; i < end; ++i) {
            const Run& run = runs_[i];
            if (run.left >= right) {
                break;
            }
            int l = left > run.left ? left : run.left;
            int r = right < run.right ? right : run.right;
            if (l < r) {
                f(l, r);
            }
        }
    }

    // Whether the pixel (x, y) is inside.
    bool Contains(int x, int y) const noexcept;

private:
    // Trims empty rows, computes the bounds and falls back to the rectangle form when every row
    // holds the same single run.
    void Finish();

    IRect bounds_;
    bool isRect_ = true;
    // For the run form: rows bounds_.top .. bounds_.bottom - 1, row i's runs are
    // runs_[rowStart_[i] .. rowStart_[i + 1]).
    std::vector<int> rowStart_;
    std::vector<Run> runs_;
    int filledRows_ = 0;  // while building: rows whose start is set
};

}  // namespace Velvane::Gfx::detail
