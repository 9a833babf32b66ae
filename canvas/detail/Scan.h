#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "canvas/Matrix.h"
#include "canvas/Rect.h"
#include "canvas/detail/Round.h"

// Scan conversion without anti-aliasing. A pixel belongs to a shape when its centre lies inside;
// a centre exactly on an edge belongs to the shape on the edge's right (left edges and top edges
// are inside, right and bottom edges outside), so shapes that share an edge never both cover, nor
// both miss, a pixel on it.
//
// Every edge is evaluated from its upper end downwards by the same arithmetic, whichever shape it
// belongs to and wherever the clip starts: two shapes sharing an edge compute bit-identical
// crossings.
namespace Velvane::Gfx::detail {

// First pixel index whose centre is at or right of x, clamped to [lo, hi]: ceil(x - 0.5).
inline int FirstPixelAtOrAfter(double x, int lo, int hi) noexcept {
    // With whole lo and hi, ceil(v) > lo exactly when v > lo, and likewise for hi: the clamps
    // come first, and the rest lies within int range.
    const double v = x - 0.5;
    if (!(v > lo)) {
        return lo;  // also NaN
    }
    if (v > hi) {
        return hi;
    }
    return static_cast<int>(CeilSmall(v));
}

// An edge oriented downwards (y0 < y1); winding +1 when the outline ran downwards, -1 upwards.
// Its crossings with the pixel-centre rows step in fixed point (1/2^24 pixel) from its first row,
// exactly; edges too long or too steep for that use double precision at every row instead.
struct ScanEdge {
    double x0, y0, x1, y1;
    double slope;  // dx/dy
    int winding;
    bool fixed;
    int firstRow;        // the first row whose centre is at or below y0
    std::int64_t start;  // x - 0.5 at that row's centre, in 1/2^24 pixel
    std::int64_t step;   // per row

    // The first pixel at or right of the crossing with row y's centre, clamped to [lo, hi].
    int PixelAt(int y, int lo, int hi) const noexcept {
        if (fixed) {
            const std::int64_t x = start + (y - firstRow) * step;
            const std::int64_t pixel = (x + (std::int64_t{1} << 24) - 1) >> 24;  // ceil
            return pixel < lo ? lo : pixel > hi ? hi : static_cast<int>(pixel);
        }
        return FirstPixelAtOrAfter(x0 + slope * ((y + 0.5) - y0), lo, hi);
    }
};

inline ScanEdge MakeScanEdge(Point a, Point b) noexcept {
    ScanEdge e;
    e.winding = 1;
    if (b.y < a.y) {
        Point t = a;
        a = b;
        b = t;
        e.winding = -1;
    }
    e.x0 = a.x;
    e.y0 = a.y;
    e.x1 = b.x;
    e.y1 = b.y;
    e.slope = (e.x1 - e.x0) / (e.y1 - e.y0);  // only used when y0 < y1
    // Fixed point for edges within +-2^26 pixels and slopes below 2^20: then no product below
    // can leave 64 bits.
    constexpr double kLimit = 67108864.0;
    e.fixed = std::fabs(e.x0) < kLimit && std::fabs(e.y0) < kLimit && std::fabs(e.x1) < kLimit &&
              std::fabs(e.y1) < kLimit && std::fabs(e.slope) < 1048576.0;
    e.firstRow = 0;
    e.start = 0;
    e.step = 0;
    if (e.fixed) {
        e.firstRow = static_cast<int>(CeilSmall(e.y0 - 0.5));
        const double x = e.x0 + e.slope * ((e.firstRow + 0.5) - e.y0);
        e.start = RoundHalfAway((x - 0.5) * 16777216.0);
        e.step = RoundHalfAway(e.slope * 16777216.0);
    }
    return e;
}

// The set-up of a triangle's scan: calls rows(left, right, from, to) for the rows from..to-1
// inside limit, whose runs start at left's crossing and end at right's (empty where they meet or
// cross); at most twice, rows in increasing order. Non-finite or zero-area triangles have none.
template <class Rows>
void ScanTriangleEdges(Point p0, Point p1, Point p2, const IRect& limit, Rows&& rows) {
    if (!std::isfinite(p0.x) || !std::isfinite(p0.y) || !std::isfinite(p1.x) || !std::isfinite(p1.y) ||
        !std::isfinite(p2.x) || !std::isfinite(p2.y) || limit.IsEmpty()) {
        return;
    }
    // Sort by y: top, middle, bottom.
    if (p1.y < p0.y) {
        Point t = p0;
        p0 = p1;
        p1 = t;
    }
    if (p2.y < p1.y) {
        Point t = p1;
        p1 = p2;
        p2 = t;
    }
    if (p1.y < p0.y) {
        Point t = p0;
        p0 = p1;
        p1 = t;
    }
    const int yBegin = FirstPixelAtOrAfter(p0.y, limit.top, limit.bottom);
    const int yEnd = FirstPixelAtOrAfter(p2.y, limit.top, limit.bottom);
    if (yBegin >= yEnd) {
        return;
    }
    // Which side the middle vertex lies on: negative cross product = left of the long edge.
    const double cross = (static_cast<double>(p1.x) - p0.x) * (static_cast<double>(p2.y) - p0.y) -
                         (static_cast<double>(p1.y) - p0.y) * (static_cast<double>(p2.x) - p0.x);
    if (cross == 0 || !std::isfinite(cross)) {
        return;
    }
    const bool longOnRight = cross < 0;
    const ScanEdge longEdge = MakeScanEdge(p0, p2);
    // Rows above the middle vertex's centre row cross the upper short edge, the rest the lower;
    // a short edge no row crosses is not set up (small triangles often have a single row).
    const int yMid = FirstPixelAtOrAfter(p1.y, yBegin, yEnd);
    if (yBegin < yMid) {
        const ScanEdge upper = MakeScanEdge(p0, p1);
        rows(longOnRight ? upper : longEdge, longOnRight ? longEdge : upper, yBegin, yMid);
    }
    if (yMid < yEnd) {
        const ScanEdge lower = MakeScanEdge(p1, p2);
        rows(longOnRight ? lower : longEdge, longOnRight ? longEdge : lower, yMid, yEnd);
    }
}

// Calls emit(y, x0, x1) for every row of the triangle inside limit, pixels x0..x1-1 covered.
// Non-finite or zero-area triangles cover nothing.
template <class Emit>
void ScanTriangle(Point p0, Point p1, Point p2, const IRect& limit, Emit&& emit) {
    ScanTriangleEdges(p0, p1, p2, limit, [&](const ScanEdge& left, const ScanEdge& right, int from, int to) {
        for (int y = from; y < to; ++y) {
            const int x0 = left.PixelAt(y, limit.left, limit.right);
            const int x1 = right.PixelAt(y, limit.left, limit.right);
            if (x0 < x1) {
                emit(y, x0, x1);
            }
        }
    });
}

// A covered run: pixels x0..x1-1 of row y.
struct RowRun {
    int y, x0, x1;
};

// The runs ScanTriangle would emit, in its order, stored from out on; returns their count. out
// must have room for limit.Height() + 1 runs: every row is written there and kept only when it
// covers a pixel, which spares slivers a hard-to-foresee branch per row.
inline int ScanTriangleInto(Point p0, Point p1, Point p2, const IRect& limit, RowRun* out) {
    int count = 0;
    ScanTriangleEdges(p0, p1, p2, limit, [&](const ScanEdge& left, const ScanEdge& right, int from, int to) {
        for (int y = from; y < to; ++y) {
            const int x0 = left.PixelAt(y, limit.left, limit.right);
            const int x1 = right.PixelAt(y, limit.left, limit.right);
            out[count] = {y, x0, x1};
            count += x0 < x1 ? 1 : 0;
        }
    });
    return count;
}

// ScanTriangleInto for small triangles, without setting up their edges: every pixel centre the
// rows could cover is tested against the three edges' lines. The scan's crossings lie within
// 2^-17 pixel of the true ones for these sizes (|coordinates| < 2^15, under 64 pixels tall), so
// a centre farther than kMargin from the true row span, on the outside of some edge, is never
// covered, and one farther than kMargin inside every edge always is. The line tests are worked
// out in double precision with a bound on their rounding; a centre that lies within the margins
// (or a triangle too flat to tell its orientation) leaves the triangle undecided: then -1 is
// returned, and what was stored means nothing. out needs room for three runs.
inline int ScanSmallTriangleInto(Point p0, Point p1, Point p2, const IRect& limit, RowRun* out) noexcept {
    constexpr int kRows = 3;
    constexpr int kColumns = 6;
    constexpr double kMargin = 1.0 / 4096;
    constexpr double kCoordinateLimit = 32768.0;
    const double top = std::min({p0.y, p1.y, p2.y});
    const double bottom = std::max({p0.y, p1.y, p2.y});
    const double left = std::min({p0.x, p1.x, p2.x});
    const double right = std::max({p0.x, p1.x, p2.x});
    if (!(-kCoordinateLimit < top && bottom < kCoordinateLimit && -kCoordinateLimit < left &&
          right < kCoordinateLimit && bottom - top <= 64)) {
        return -1;
    }
    const int yBegin = FirstPixelAtOrAfter(top, limit.top, limit.bottom);
    const int yEnd = FirstPixelAtOrAfter(bottom, limit.top, limit.bottom);
    // Columns whose centre is within the margin of the bounding box, inside the limit.
    const int xBegin = FirstPixelAtOrAfter(left - kMargin, limit.left, limit.right);
    const int xEnd = FirstPixelAtOrAfter(right + kMargin, limit.left, limit.right);
    const int rows = yEnd - yBegin;
    const int columns = xEnd - xBegin;
    if (rows <= 0 || columns <= 0) {
        return 0;
    }
    if (rows > kRows || columns > kColumns) {
        return -1;
    }
    // Relative rounding of a difference of products of differences, with room to spare.
    constexpr double kRounding = 1.0 / 35184372088832.0;  // 2^-45
    const double e1x = static_cast<double>(p1.x) - p0.x;
    const double e1y = static_cast<double>(p1.y) - p0.y;
    const double e2x = static_cast<double>(p2.x) - p0.x;
    const double e2y = static_cast<double>(p2.y) - p0.y;
    const double area = e1x * e2y - e1y * e2x;
    if (!(std::fabs(area) > (std::fabs(e1x * e2y) + std::fabs(e1y * e2x)) * kRounding)) {
        return -1;
    }
    const double sign = area > 0 ? 1.0 : -1.0;
    // Edge i runs from a[i] to a[i + 1]; the inside is where sign * cross > 0.
    const Point a[4] = {p0, p1, p2, p0};
    double dx[3], dy[3], bound[3];
    const double width = right - left + 2;
    const double height = bottom - top + 2;
    for (int i = 0; i < 3; ++i) {
        dx[i] = sign * (static_cast<double>(a[i + 1].x) - a[i].x);
        dy[i] = sign * (static_cast<double>(a[i + 1].y) - a[i].y);
        bound[i] =
            kMargin * std::fabs(dy[i]) + (std::fabs(dx[i]) * height + std::fabs(dy[i]) * width) * kRounding;
    }
    int count = 0;
    for (int y = yBegin; y < yEnd; ++y) {
        const double cy = y + 0.5;
        int first = xEnd;
        int last = xBegin - 1;
        for (int x = xBegin; x < xEnd; ++x) {
            const double cx = x + 0.5;
            bool outside = false;
            bool inside = true;
            for (int i = 0; i < 3; ++i) {
                const double f = dx[i] * (cy - a[i].y) - dy[i] * (cx - a[i].x);
                outside |= f < -bound[i];
                inside &= f > bound[i];
            }
            if (!outside && !inside) {
                return -1;
            }
            if (inside) {
                first = std::min(first, x);
                last = x;
            }
        }
        if (first <= last) {
            out[count++] = {y, first, last + 1};
        }
    }
    return count;
}

// True only when ScanTriangle(p0, p1, p2, limit, ...) would emit nothing, told from the bounding
// box alone so that triangles far outside the limit cost no set-up. Rows are ruled out exactly as
// ScanTriangle does; columns with a margin beyond the crossings' fixed-point error (under 1/16
// pixel for the sizes checked here), which can take a crossing past the box. Triangles too
// large for that bound are never ruled out by their columns.
inline bool TriangleMissesLimit(Point p0, Point p1, Point p2, const IRect& limit) noexcept {
    if (!std::isfinite(p0.x) || !std::isfinite(p0.y) || !std::isfinite(p1.x) || !std::isfinite(p1.y) ||
        !std::isfinite(p2.x) || !std::isfinite(p2.y) || limit.IsEmpty()) {
        return true;
    }
    const double top = std::min({p0.y, p1.y, p2.y});
    const double bottom = std::max({p0.y, p1.y, p2.y});
    if (FirstPixelAtOrAfter(top, limit.top, limit.bottom) >=
        FirstPixelAtOrAfter(bottom, limit.top, limit.bottom)) {
        return true;
    }
    const double left = std::min({p0.x, p1.x, p2.x});
    const double right = std::max({p0.x, p1.x, p2.x});
    constexpr double kCoordinateLimit = 33554432.0;  // 2^25
    if (!(std::fabs(top) < kCoordinateLimit && std::fabs(bottom) < kCoordinateLimit &&
          std::fabs(left) < kCoordinateLimit && std::fabs(right) < kCoordinateLimit &&
          bottom - top < 1048576.0)) {
        return false;
    }
    // Every crossing a row uses is then within 1/16 of [left, right], so a run's end is at most
    // ceil(right + 1/16 - 0.5), clamped to limit.left when that is no more, and its start at least
    // ceil(left - 1/16 - 0.5), clamped to limit.right when that is no less. When those two bounds
    // (here with 1/8 of margin) are one pixel, every run starts where it ends: a sliver standing
    // between two columns of pixel centres.
    return right + 1 <= limit.left || left - 1 >= limit.right ||
           CeilSmall(left - 0.625) == CeilSmall(right - 0.375);
}

// Non-zero winding fill of closed polygons given as downward edges (horizontal ones dropped).
// Calls emit(y, x0, x1) for every covered run, rows in increasing order, runs left to right and
// never touching. crossings is scratch storage.
struct Crossing {
    int x;  // first pixel at or right of the crossing, clamped to the limit
    int winding;
};

template <class Emit>
void ScanPolygon(const std::vector<ScanEdge>& edges, const IRect& limit, std::vector<Crossing>& crossings,
                 Emit&& emit) {
    if (edges.empty() || limit.IsEmpty()) {
        return;
    }
    double top = edges[0].y0;
    double bottom = edges[0].y1;
    for (const ScanEdge& e : edges) {
        top = std::min(top, e.y0);
        bottom = std::max(bottom, e.y1);
    }
    const int yBegin = FirstPixelAtOrAfter(top, limit.top, limit.bottom);
    const int yEnd = FirstPixelAtOrAfter(bottom, limit.top, limit.bottom);
    for (int y = yBegin; y < yEnd; ++y) {
        const double yc = y + 0.5;
        crossings.clear();
        for (const ScanEdge& e : edges) {
            if (e.y0 <= yc && yc < e.y1) {
                Crossing c{e.PixelAt(y, limit.left, limit.right), e.winding};
                // Insertion keeps them sorted by x; polygons here have few edges per row.
                auto it = crossings.end();
                while (it != crossings.begin() && (it - 1)->x > c.x) {
                    --it;
                }
                crossings.insert(it, c);
            }
        }
        int winding = 0;
        int runStart = 0;
        int lastEnd = limit.left - 1;
        int pendingStart = 0;
        bool pending = false;
        for (const Crossing& c : crossings) {
            const int before = winding;
            winding += c.winding;
            if (before == 0 && winding != 0) {
                runStart = c.x;
            } else if (before != 0 && winding == 0) {
                const int runEnd = c.x;
                if (runStart < runEnd) {
                    // Merge with the previous run when they touch.
                    if (pending && runStart <= lastEnd) {
                        lastEnd = std::max(lastEnd, runEnd);
                    } else {
                        if (pending) {
                            emit(y, pendingStart, lastEnd);
                        }
                        pendingStart = runStart;
                        lastEnd = runEnd;
                        pending = true;
                    }
                }
            }
        }
        if (pending) {
            emit(y, pendingStart, lastEnd);
        }
    }
}

}  // namespace Velvane::Gfx::detail
