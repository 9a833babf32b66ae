/*
 * Holds a clip either as bounds alone or as sorted runs for each row of the bounds, indexed
 * through rowStart_. Intersections narrow it in place or build a new run list with BeginRuns,
 * AddRun and EndRuns. Every run result then passes through Finish, which trims empty rows,
 * recomputes the bounds and falls back to the rectangle form where it can.
 */
#include "canvas/detail/ClipRegion.h"

#include <algorithm>
#include <utility>

namespace Velvane::Gfx::detail {

void ClipRegion::SetRect(const IRect& r) noexcept {
    // Every empty rectangle becomes the default one. Clearing keeps the vectors' capacity for a
    // later run form.
    bounds_ = r.IsEmpty() ? IRect{} : r;
    isRect_ = true;
    rowStart_.clear();
    runs_.clear();
}

void ClipRegion::IntersectRect(const IRect& r) {
    const IRect b = IRect::Intersect(bounds_, r);
    // A rectangle cut by a rectangle stays a rectangle, and an empty result needs no runs.
    if (isRect_ || b.IsEmpty()) {
        SetRect(b);
        return;
    }
    // Compact in place. Row y's new start goes to index y - b.top, never above the indices still
    // to be read (b.top >= bounds_.top), and each run read yields at most one run written.
    const int oldTop = bounds_.top;
    int write = 0;
    for (int y = b.top; y < b.bottom; ++y) {
        const int begin = rowStart_[y - oldTop];
        const int end = rowStart_[y - oldTop + 1];
        rowStart_[y - b.top] = write;
        for (int i = begin; i < end; ++i) {
            Run run{std::max(runs_[i].left, b.left), std::min(runs_[i].right, b.right)};
            if (run.left < run.right) {
                runs_[write++] = run;
            }
        }
    }
    // Finish then trims rows the cut emptied and may turn the result back into a rectangle.
    const int rows = b.bottom - b.top;
    rowStart_[rows] = write;
    rowStart_.resize(rows + 1);
    runs_.resize(write);
    bounds_ = b;
    Finish();
}

void ClipRegion::Intersect(const ClipRegion& other, ClipRegion& scratch) {
    if (other.isRect_) {
        IntersectRect(other.bounds_);
        return;
    }
    // An empty b gives BeginRuns zero rows, and Finish then makes the result empty.
    const IRect b = IRect::Intersect(bounds_, other.bounds_);
    scratch.BeginRuns(b.top, b.bottom);
    for (int y = b.top; y < b.bottom; ++y) {
        const int orow = y - other.bounds_.top;
        for (int i = other.rowStart_[orow], end = other.rowStart_[orow + 1]; i < end; ++i) {
            // Each of other's runs is cut by this region's runs on the same row, so the pieces
            // arrive left to right, as AddRun needs.
            ForEachSpan(y, other.runs_[i].left, other.runs_[i].right,
                        [&](int l, int r) { scratch.AddRun(y, l, r); });
        }
    }
    scratch.EndRuns();
    std::swap(bounds_, scratch.bounds_);
    std::swap(isRect_, scratch.isRect_);
    rowStart_.swap(scratch.rowStart_);
    runs_.swap(scratch.runs_);
}

void ClipRegion::BeginRuns(int top, int bottom) {
    // Left and right are placeholders that Finish replaces. A bottom above top gives zero rows.
    bounds_ = {0, top, 0, std::max(top, bottom)};
    isRect_ = false;
    runs_.clear();
    rowStart_.assign(static_cast<std::size_t>(bounds_.bottom - top) + 1, 0);
    filledRows_ = 0;
}

void ClipRegion::AddRun(int y, int left, int right) {
    const int row = y - bounds_.top;
    // Rows skipped since the last run start at the current run count, so they hold none. With row
    // 0 filled, a run on row 3 sets rows 1 to 3 to start at runs_.size().
    while (filledRows_ <= row) {
        rowStart_[filledRows_++] = static_cast<int>(runs_.size());
    }
    runs_.push_back({left, right});
}

void ClipRegion::EndRuns() {
    const int rows = static_cast<int>(rowStart_.size()) - 1;
    // Also sets the end entry at index rows.
    while (filledRows_ <= rows) {
        rowStart_[filledRows_++] = static_cast<int>(runs_.size());
    }
    Finish();
}

void ClipRegion::Finish() {
    const int rows = static_cast<int>(rowStart_.size()) - 1;
    int first = 0;
    while (first < rows && rowStart_[first] == rowStart_[first + 1]) {
        ++first;
    }
    int last = rows;
    while (last > first && rowStart_[last - 1] == rowStart_[last]) {
        --last;
    }
    if (first >= last) {
        SetEmpty();
        return;
    }
    int left = runs_[rowStart_[first]].left;
    int right = runs_[rowStart_[first]].right;
    bool rect = true;
    for (int row = first; row < last; ++row) {
        const int begin = rowStart_[row];
        const int end = rowStart_[row + 1];
        // A row with no run or several, or a run unlike the first row's, rules out the rectangle
        // form. Meanwhile left and right grow to the union of all runs.
        if (end - begin != 1) {
            rect = false;
        }
        for (int i = begin; i < end; ++i) {
            if (runs_[i].left != left || runs_[i].right != right) {
                rect = false;
            }
            left = std::min(left, runs_[i].left);
            right = std::max(right, runs_[i].right);
        }
    }
    const IRect b{left, bounds_.top + first, right, bounds_.top + last};
    if (rect) {
        SetRect(b);
        return;
    }
    if (first > 0) {
        // Only the starts move. They index runs_ directly, so runs_ stays as it is.
        rowStart_.erase(rowStart_.begin(), rowStart_.begin() + first);
    }
    rowStart_.resize(static_cast<std::size_t>(last - first) + 1);
    bounds_ = b;
}

bool ClipRegion::Contains(int x, int y) const noexcept {
    bool inside = false;
    ForEachSpan(y, x, x + 1, [&](int, int) { inside = true; });
    return inside;
}

}  // namespace Velvane::Gfx::detail
