#include "canvas/detail/BandPlan.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "canvas/Rect.h"
#include "canvas/detail/CallRecords.h"
#include "canvas/detail/TaskPool.h"

namespace Velvane::Gfx::detail {

namespace {

// Bands per thread: at least three, so a thread that finishes early takes another instead of
// waiting for the slowest band. Every band repeats the set-up of the calls and triangles that
// reach into it (about 0.1 ms a band in a frame of 2000 sprites), so more cost more than they
// balance...
constexpr int kBandsPerThread = 3;
// ...unless the band's pixels would not stay in a core's own cache while the band's sprites are
// blended onto them one over the other: large targets (3840 pixels wide: 34 rows) are cut finer.
constexpr std::size_t kMaxBandBytes = std::size_t{512} << 10;

// A clear writes its pixels without reading or blending them: a fraction of a drawn pixel's cost.
constexpr double kClearCost = 0.25;
// A pixel copied costs about what a cleared one does.
constexpr double kCopyCost = kClearCost;
// Setting a triangle up (its edges, the planes of its colours and texture coordinates) costs
// about what drawing this many pixels does: meshes of tiny triangles, like a ground's border,
// cost far more than their pixels.
constexpr double kTriangleCost = 64;

// Vertex calls are prepared over the threads once a frame has this many parts' worth of vertices
// and triangles: fewer take less time than waking them.
constexpr std::size_t kMinParallelPlanParts = 6;

int TrianglesOf(const RecordedCall& call) noexcept {
    return (call.hasIndices ? call.indexCount : call.vertexCount) / 3;
}

// Adds a call's estimated pixels per row, as differences between rows, over the rows a shape
// reaches inside the call's clip, and widens the rows the call reaches to take them in.
struct WorkRows {
    double* rowWork;
    const IRect& clip;
    int lastRow;             // the clip's bottom, or the target's if that comes first
    int reachTop = lastRow;  // the rows reached, empty until something is added
    int reachBottom = clip.top;

    // pixels per row over the rows that top..bottom (finite) reaches. The reach has a row to
    // spare on either side: a pixel's row is that of its centre, within the shape.
    void Add(double top, double bottom, double pixels) {
        if (clip.IsEmpty()) {
            return;
        }
        const double from =
            std::clamp(std::floor(top) - 1, static_cast<double>(clip.top), static_cast<double>(lastRow));
        const double to = std::clamp(std::ceil(bottom) + 1, from, static_cast<double>(lastRow));
        if (from < to) {
            reachTop = std::min(reachTop, static_cast<int>(from));
            reachBottom = std::max(reachBottom, static_cast<int>(to));
            if (pixels > 0) {
                rowWork[static_cast<std::size_t>(from)] += pixels;
                rowWork[static_cast<std::size_t>(to)] -= pixels;
            }
        }
    }
    // The width of left..right inside the clip; -1 when not finite.
    double WidthWithin(double left, double right) const {
        if (!std::isfinite(left) || !std::isfinite(right)) {
            return -1.0;
        }
        return std::min(right, static_cast<double>(clip.right)) -
               std::max(left, static_cast<double>(clip.left));
    }
    Band Reach() const noexcept { return {reachTop, reachBottom}; }
};

}  // namespace

bool BandPlan::Make(const CallRecords& calls, int width, int height, bool copyFirst, const BandLimits& limits,
                    TaskPool* pool) {
    overThreads_ = false;
    const std::size_t bytes = static_cast<std::size_t>(height) * static_cast<std::size_t>(width) * 4;
    const auto cacheBands =
        static_cast<int>(std::min<std::size_t>((bytes + kMaxBandBytes - 1) / kMaxBandBytes, 1 << 16));
    const int wanted =
        std::min(std::max(limits.threads * kBandsPerThread, cacheBands), height / limits.minBandRows);
    if (limits.threads < 2 || wanted < 2) {
        return false;
    }
    calls_ = &calls;
    height_ = height;
    planPartSize_ = limits.planPartSize;
    const auto rows = static_cast<std::size_t>(height) + 1;
    rowWork_.assign(rows, 0.0);
    if (copyFirst) {
        rowWork_.front() += width * kCopyCost;
        rowWork_.back() -= width * kCopyCost;
    }
    LayOut();
    partReach_.resize(triangleParts_.size());
    if (pool != nullptr && devicePoints_.size() + triangleRows_.size() / 2 >=
                               kMinParallelPlanParts * static_cast<std::size_t>(planPartSize_)) {
        // Many vertices: the threads prepare them, each adding its triangles' work to its own rows.
        const int threads = pool->Threads();
        threadRowWork_.assign(static_cast<std::size_t>(threads) * rows, 0.0);
        pool->Run(static_cast<int>(vertexParts_.size()),
                  [this](int, int part) { MapVertices(vertexParts_[static_cast<std::size_t>(part)]); });
        pool->Run(static_cast<int>(triangleParts_.size()), [this, rows](int thread, int part) {
            partReach_[static_cast<std::size_t>(part)] =
                EstimateTriangles(triangleParts_[static_cast<std::size_t>(part)],
                                  threadRowWork_.data() + static_cast<std::size_t>(thread) * rows);
        });
        overThreads_ = true;
        for (int t = 0; t < threads; ++t) {
            const double* own = threadRowWork_.data() + static_cast<std::size_t>(t) * rows;
            for (std::size_t y = 0; y < rows; ++y) {
                rowWork_[y] += own[y];
            }
        }
    } else {
        for (const Part& part : vertexParts_) {
            MapVertices(part);
        }
        for (std::size_t k = 0; k < triangleParts_.size(); ++k) {
            partReach_[k] = EstimateTriangles(triangleParts_[k], rowWork_.data());
        }
    }
    for (std::size_t k = 0; k < triangleParts_.size(); ++k) {
        Band& reach = reach_[static_cast<std::size_t>(triangleParts_[k].call)];
        reach.top = std::min(reach.top, partReach_[k].top);
        reach.bottom = std::max(reach.bottom, partReach_[k].bottom);
    }
    calls_ = nullptr;
    double total = 0;
    double row = 0;
    for (int y = 0; y < height; ++y) {
        row += rowWork_[static_cast<std::size_t>(y)];
        rowWork_[static_cast<std::size_t>(y)] = row;
        total += row;
    }
    if (!(total >= limits.minSplitPixels)) {
        return false;
    }
    Cut(wanted, total, limits.minBandRows);
    return bands_.size() > 1;
}

void BandPlan::LayOut() {
    const CallRecords& calls = *calls_;
    const auto count = static_cast<std::size_t>(calls.Count());
    reach_.resize(count);
    slots_.assign(count, {});
    std::size_t points = 0;
    std::size_t colors = 0;
    std::size_t triangleRows = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const RecordedCall& call = calls[static_cast<int>(i)];
        if (call.kind == CallKind::Vertices) {
            const auto vertices = static_cast<std::size_t>(call.vertexCount);
            points += vertices;
            colors += call.hasColors ? vertices : 0;
            triangleRows += 2 * static_cast<std::size_t>(TrianglesOf(call));
        }
    }
    devicePoints_.resize(points);
    vertexColors_.resize(colors);
    triangleRows_.resize(triangleRows);
    vertexParts_.clear();
    triangleParts_.clear();
    points = colors = triangleRows = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const RecordedCall& call = calls[static_cast<int>(i)];
        if (call.kind != CallKind::Vertices) {
            reach_[i] = EstimateWork(call, rowWork_.data());
            continue;
        }
        Slots& slots = slots_[i];
        slots.device = devicePoints_.data() + points;
        slots.premultiplied = call.hasColors ? vertexColors_.data() + colors : nullptr;
        slots.triangleRows = triangleRows_.data() + triangleRows;
        const int triangles = TrianglesOf(call);
        points += static_cast<std::size_t>(call.vertexCount);
        colors += call.hasColors ? static_cast<std::size_t>(call.vertexCount) : 0;
        triangleRows += 2 * static_cast<std::size_t>(triangles);
        auto cut = [&](std::vector<Part>& parts, int total) {
            for (int from = 0; from < total;) {
                const int to = total - from > planPartSize_ ? from + planPartSize_ : total;
                parts.push_back({static_cast<int>(i), from, to});
                from = to;
            }
        };
        cut(vertexParts_, call.vertexCount);
        cut(triangleParts_, triangles);
        reach_[i] = {height_, 0};  // empty until its triangles add to it
    }
}

Band BandPlan::EstimateWork(const RecordedCall& call, double* rowWork) const {
    const IRect& clip = call.setting.clip;
    WorkRows work{rowWork, clip, std::min(clip.bottom, height_)};
    const Matrix& m = call.setting.matrix;
    switch (call.kind) {
        case CallKind::Clear:
            work.Add(clip.top, clip.bottom, clip.Width() * kClearCost);
            break;
        case CallKind::Paint:
            work.Add(clip.top, clip.bottom, clip.Width());
            break;
        case CallKind::Rect: {
            const Rect& r = call.rect;
            const Point c[4] = {m.Map(r.left, r.top), m.Map(r.right, r.top), m.Map(r.right, r.bottom),
                                m.Map(r.left, r.bottom)};
            if (!std::all_of(std::begin(c), std::end(c),
                             [](Point p) { return std::isfinite(p.x) && std::isfinite(p.y); })) {
                work.Add(clip.top, clip.bottom, clip.Width());  // not finite: the whole clip, at most
                break;
            }
            const double width = work.WidthWithin(std::min({c[0].x, c[1].x, c[2].x, c[3].x}),
                                                  std::max({c[0].x, c[1].x, c[2].x, c[3].x}));
            if (width >= 0) {  // else beside the clip: it draws nothing
                work.Add(std::min({c[0].y, c[1].y, c[2].y, c[3].y}),
                         std::max({c[0].y, c[1].y, c[2].y, c[3].y}), width);
            }
            break;
        }
        case CallKind::Text: {
            const RecordedGlyph* glyphs = calls_->GlyphsOf(call);
            for (int i = 0; i < call.glyphCount; ++i) {
                const RecordedGlyph& g = glyphs[i];
                work.Add(g.top, static_cast<double>(g.top) + g.height,
                         work.WidthWithin(g.left, static_cast<double>(g.left) + g.width));
            }
            break;
        }
        case CallKind::Vertices:
            return {clip.top, work.lastRow};  // estimated by its parts
    }
    return work.Reach();
}

void BandPlan::MapVertices(const Part& part) {
    // The same mapping and premultiplying the drawing would do, so its pixels stay the same.
    const RecordedCall& call = (*calls_)[part.call];
    const VertexArrays v = calls_->ArraysOf(call);
    const Slots& slots = slots_[static_cast<std::size_t>(part.call)];
    const Matrix& m = call.setting.matrix;
    for (int i = part.from; i < part.to; ++i) {
        slots.device[i] = m.Map(v.positions[i].x, v.positions[i].y);
    }
    if (v.colors != nullptr) {
        for (int i = part.from; i < part.to; ++i) {
            slots.premultiplied[i] = PremultipliedColor4f(v.colors[i]);
        }
    }
}

Band BandPlan::EstimateTriangles(const Part& part, double* rowWork) {
    const RecordedCall& call = (*calls_)[part.call];
    const IRect& clip = call.setting.clip;
    WorkRows work{rowWork, clip, std::min(clip.bottom, height_)};
    if (clip.IsEmpty()) {
        return work.Reach();
    }
    const VertexArrays v = calls_->ArraysOf(call);
    const Slots& slots = slots_[static_cast<std::size_t>(part.call)];
    for (int t = part.from; t < part.to; ++t) {
        Point p[3];
        for (int j = 0; j < 3; ++j) {
            p[j] = slots.device[v.indices != nullptr ? v.indices[3 * t + j] : 3 * t + j];
        }
        const float lowest = std::min({p[0].y, p[1].y, p[2].y});
        const float highest = std::max({p[0].y, p[1].y, p[2].y});
        float* rows = slots.triangleRows + 2 * t;
        if (std::isnan(p[0].y) || std::isnan(p[1].y) || std::isnan(p[2].y)) {
            rows[0] = -std::numeric_limits<float>::infinity();
            rows[1] = std::numeric_limits<float>::infinity();
        } else {
            rows[0] = lowest;
            rows[1] = highest;
        }
        const double width =
            work.WidthWithin(std::min({p[0].x, p[1].x, p[2].x}), std::max({p[0].x, p[1].x, p[2].x}));
        // Triangles not finite cover nothing, nor do those beside the clip.
        if (width > 0 && std::isfinite(lowest) && std::isfinite(highest)) {
            // A triangle covers half its bounds, and its set-up costs about as much as
            // kTriangleCost pixels, shared by its rows.
            work.Add(lowest, highest, width * 0.5 + kTriangleCost / (highest - lowest + 2.0));
        }
    }
    return work.Reach();
}

void BandPlan::Cut(int wanted, double total, int minBandRows) {
    // Band k's share is proportional to 1.5 wanted - k (the last is about a third of the first);
    // the target is cut where the work so far reaches the bands' shares so far, keeping every
    // band at least the least rows tall (the last takes what remains).
    bands_.clear();
    const double first = 1.5 * wanted;
    auto sharesThrough = [first](double k) { return (k + 1) * first - k * (k + 1) / 2; };
    const double unit = total / sharesThrough(wanted - 1);
    double sum = 0;
    int top = 0;
    for (int y = 0; y < height_; ++y) {
        sum += rowWork_[static_cast<std::size_t>(y)];
        const int bottom = y + 1;
        const auto band = static_cast<double>(bands_.size());
        if (static_cast<int>(bands_.size()) + 1 < wanted && bottom - top >= minBandRows &&
            height_ - bottom >= minBandRows && sum >= unit * sharesThrough(band)) {
            bands_.push_back({top, bottom});
            top = bottom;
        }
    }
    bands_.push_back({top, height_});
}

}  // namespace Velvane::Gfx::detail
