#include "canvas/DrawThreads.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>

#include "canvas/Canvas.h"

namespace Velvane::Gfx {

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

}  // namespace

// The worker threads and the job they share: tasks 0..taskCount-1 (bands), each taken once by
// whichever thread asks first, the calling thread included.
struct DrawThreads::Workers {
    explicit Workers(DrawThreads& pool) : owner(pool) {}

    ~Workers() {
        {
            const std::lock_guard lock(mutex);
            stop = true;
        }
        wake.notify_all();
        for (std::thread& t : threads) {
            t.join();
        }
    }

    // Starts up to count workers, numbered from 1; returns how many started.
    int Start(int count) {
        threads.reserve(static_cast<std::size_t>(count));
        for (int i = 1; i <= count; ++i) {
            try {
                threads.emplace_back(&Workers::Loop, this, i);
            } catch (const std::system_error&) {
                break;  // the system has no more threads to give: draw with those there are
            }
        }
        return static_cast<int>(threads.size());
    }

    // Runs every task, on the workers and the calling thread, and returns when all are done. The
    // first exception a task threw is thrown here, once the others have stopped.
    void Run(int tasks) {
        {
            const std::lock_guard lock(mutex);
            taskCount = tasks;
            nextTask.store(0, std::memory_order_relaxed);
            failed.store(false, std::memory_order_relaxed);
            failure = nullptr;
            running = static_cast<int>(threads.size());
            ++generation;
        }
        wake.notify_all();
        RunTasks(0);
        std::unique_lock lock(mutex);
        done.wait(lock, [this] { return running == 0; });
        if (failure != nullptr) {
            std::rethrow_exception(std::exchange(failure, nullptr));
        }
    }

    void Loop(int worker) {
        std::uint64_t seen = 0;
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return stop || generation != seen; });
            if (stop) {
                return;
            }
            seen = generation;
            lock.unlock();
            RunTasks(worker);
            lock.lock();
            if (--running == 0) {
                done.notify_one();
            }
        }
    }

    // Takes tasks until none is left; nothing thrown leaves.
    void RunTasks(int worker) noexcept {
        for (;;) {
            if (failed.load(std::memory_order_relaxed)) {
                return;
            }
            const int task = nextTask.fetch_add(1, std::memory_order_relaxed);
            if (task >= taskCount) {
                return;
            }
            try {
                owner.RunBand(worker, task);
            } catch (...) {
                const std::lock_guard lock(mutex);
                if (failure == nullptr) {
                    failure = std::current_exception();
                }
                failed.store(true, std::memory_order_relaxed);
            }
        }
    }

    DrawThreads& owner;
    std::vector<std::thread> threads;
    std::mutex mutex;
    std::condition_variable wake;  // a job was posted, or the workers must stop
    std::condition_variable done;  // the last worker finished its part of the job
    // Under mutex: the job's number, the workers still on it, the stop request, the first failure.
    std::uint64_t generation = 0;
    int running = 0;
    bool stop = false;
    std::exception_ptr failure;
    // Set before a job is posted, read by the workers after they take it.
    int taskCount = 0;
    std::atomic<int> nextTask{0};
    std::atomic<bool> failed{false};
};

int DrawThreads::DefaultCount() noexcept {
    const unsigned hardware = std::thread::hardware_concurrency();
    return std::clamp(static_cast<int>(hardware), 1, kMaxThreads);
}

DrawThreads::DrawThreads(int threads) : count_(std::clamp(threads, 1, kMaxThreads)) {
    if (count_ > 1) {
        workers_ = std::make_unique<Workers>(*this);
        count_ = 1 + workers_->Start(count_ - 1);
        if (count_ == 1) {
            workers_.reset();
        }
    }
}

DrawThreads::~DrawThreads() {
    if (user_ != nullptr) {
        Canvas* canvas = user_;
        Detach(*canvas);
        canvas->threads_ = nullptr;
    }
    workers_.reset();  // joins the workers, idle by now
}

void DrawThreads::SetSplitLimits(int minBandRows, double minSplitPixels) noexcept {
    minBandRows_ = std::max(minBandRows, 1);
    minSplitPixels_ = minSplitPixels;
}

// ---- what the canvas calls ----

void DrawThreads::Attach(Canvas& canvas) {
    if (user_ != nullptr && user_ != &canvas) {
        Canvas* previous = user_;
        Detach(*previous);
        previous->threads_ = nullptr;
    }
    user_ = &canvas;
}

void DrawThreads::Detach(Canvas& canvas) noexcept {
    if (user_ != &canvas) {
        return;
    }
    try {
        Flush(canvas);
    } catch (...) {
        // Only held calls are lost (Flush let go of them): the canvas goes on without threads.
    }
    user_ = nullptr;
}

bool DrawThreads::Hold(Canvas& canvas, const detail::CallRequest& request,
                       const detail::CallSetting& setting) {
    if (workers_ == nullptr) {
        return false;
    }
    if (!held_.Append(request, setting, kMaxHeldBytes)) {
        Flush(canvas);
        if (!held_.Append(request, setting, kMaxHeldBytes)) {
            return false;
        }
    }
    ++counts_.heldCalls;
    return true;
}

void DrawThreads::Drop(Canvas& canvas) noexcept {
    if (user_ == &canvas) {
        held_.Clear();
        heldCopy_ = {};
    }
}

void DrawThreads::Flush(Canvas& canvas) {
    if ((held_.Empty() && heldCopy_.pixels == nullptr) || user_ != &canvas) {
        return;
    }
    // Whatever happens, the calls and the copy are let go of: drawn, or lost with the exception.
    struct Release {
        detail::CallRecords& held;
        PixmapView& copy;
        ~Release() {
            held.Clear();
            copy = {};
        }
    } release{held_, heldCopy_};
    if (canvas.IsAbandoned()) {
        return;  // the pixels are gone with the device: nothing is drawn any more
    }
    ++counts_.flushes;
    const PixmapView& target = canvas.base_;
    // Every band canvas gets room for any band of this frame before the bands run: which thread
    // draws which band changes from frame to frame, and a warm frame allocates nothing.
    int vertices = 0;
    for (int i = 0; i < held_.Count(); ++i) {
        vertices = std::max(vertices, held_[i].vertexCount);
    }
    for (int i = 0; i < count_; ++i) {
        if (static_cast<int>(bandCanvases_.size()) == i) {
            bandCanvases_.push_back(std::make_unique<Canvas>(target));
        }
        Canvas& band = *bandCanvases_[static_cast<std::size_t>(i)];
        band.base_ = target;
        band.ReserveScratch(target.height, vertices);
    }
    if (!PlanBands(target.height, static_cast<std::size_t>(target.width) * 4)) {
        DrawBand(0, {0, target.height}, false);
        return;
    }
    ++counts_.bandedFlushes;
    counts_.bands += static_cast<long long>(bands_.size());
    workers_->Run(static_cast<int>(bands_.size()));
}

void DrawThreads::CopyPixels(const PixmapView& to, const PixmapView& from) {
    const int height = std::min(to.height, from.height);
    // Copying is bound by memory rather than by a core: a few bands a thread are plenty.
    const int wanted = std::min(count_ * 2, height / minBandRows_);
    if (workers_ == nullptr || wanted < 2 ||
        static_cast<double>(std::min(to.width, from.width)) * height < 4 * minSplitPixels_) {
        CopyPixelRows(to, from, 0, height);
        return;
    }
    bands_.clear();
    for (int k = 0; k < wanted; ++k) {
        bands_.push_back({static_cast<int>(static_cast<long long>(height) * k / wanted),
                          static_cast<int>(static_cast<long long>(height) * (k + 1) / wanted)});
    }
    copyTo_ = &to;
    copyFrom_ = &from;
    struct Done {
        DrawThreads& pool;
        ~Done() { pool.copyTo_ = pool.copyFrom_ = nullptr; }
    } done{*this};
    workers_->Run(wanted);
}

void DrawThreads::CopyBeforeHeld(Canvas& canvas, const PixmapView& from) {
    if (workers_ == nullptr || user_ != &canvas) {
        CopyPixels(canvas.base_, from);
        return;
    }
    held_.Clear();  // overwritten by the copy
    heldCopy_ = from;
}

// ---- bands ----

void DrawThreads::RunBand(int worker, int task) {
    const Band& band = bands_[static_cast<std::size_t>(task)];
    if (copyTo_ != nullptr) {
        CopyPixelRows(*copyTo_, *copyFrom_, band.top, band.bottom);
        return;
    }
    DrawBand(worker, band, true);
}

bool DrawThreads::PlanBands(int height, std::size_t rowBytes) {
    const std::size_t bytes = static_cast<std::size_t>(height) * rowBytes;
    const auto cacheBands =
        static_cast<int>(std::min<std::size_t>((bytes + kMaxBandBytes - 1) / kMaxBandBytes, 1 << 16));
    const int wanted = std::min(std::max(count_ * kBandsPerThread, cacheBands), height / minBandRows_);
    if (workers_ == nullptr || wanted < 2) {
        return false;
    }
    rowWork_.assign(static_cast<std::size_t>(height) + 1, 0.0);
    if (heldCopy_.pixels != nullptr) {
        rowWork_.front() += heldCopy_.width * kCopyCost;
        rowWork_.back() -= heldCopy_.width * kCopyCost;
    }
    reach_.resize(static_cast<std::size_t>(held_.Count()));
    // Room for every vertex call's share first, so that the shares stay where they are.
    std::size_t points = 0;
    std::size_t colors = 0;
    std::size_t rows = 0;
    for (int i = 0; i < held_.Count(); ++i) {
        const detail::RecordedCall& call = held_[i];
        if (call.kind == detail::CallKind::Vertices) {
            const auto vertices = static_cast<std::size_t>(call.vertexCount);
            points += vertices;
            colors += call.hasColors ? vertices : 0;
            rows += 2 * static_cast<std::size_t>((call.hasIndices ? call.indexCount : call.vertexCount) / 3);
        }
    }
    devicePoints_.clear();
    devicePoints_.reserve(points);
    vertexColors_.clear();
    vertexColors_.reserve(colors);
    triangleRows_.clear();
    triangleRows_.reserve(rows);
    prepared_.assign(static_cast<std::size_t>(held_.Count()), {});
    for (int i = 0; i < held_.Count(); ++i) {
        reach_[static_cast<std::size_t>(i)] =
            EstimateWork(held_[i], height, &prepared_[static_cast<std::size_t>(i)]);
    }
    double total = 0;
    double row = 0;
    for (int y = 0; y < height; ++y) {
        row += rowWork_[static_cast<std::size_t>(y)];
        rowWork_[static_cast<std::size_t>(y)] = row;
        total += row;
    }
    if (!(total >= minSplitPixels_)) {
        return false;
    }
    // Threads take bands in order, so shares shrink from the first band to the last (the last
    // is about a third of the first): whichever threads finish late, slowed down or woken late,
    // are left with little to do. Band k's share is proportional to 1.5 wanted - k; the target is
    // cut where the work so far reaches the bands' shares so far, keeping every band at least the
    // least rows tall (the last takes what remains).
    bands_.clear();
    const double first = 1.5 * wanted;
    auto sharesThrough = [first](double k) { return (k + 1) * first - k * (k + 1) / 2; };
    const double unit = total / sharesThrough(wanted - 1);
    double sum = 0;
    int top = 0;
    for (int y = 0; y < height; ++y) {
        sum += rowWork_[static_cast<std::size_t>(y)];
        const int bottom = y + 1;
        const auto band = static_cast<double>(bands_.size());
        if (static_cast<int>(bands_.size()) + 1 < wanted && bottom - top >= minBandRows_ &&
            height - bottom >= minBandRows_ && sum >= unit * sharesThrough(band)) {
            bands_.push_back({top, bottom});
            top = bottom;
        }
    }
    bands_.push_back({top, height});
    return bands_.size() > 1;
}

DrawThreads::Band DrawThreads::EstimateWork(const detail::RecordedCall& call, int height,
                                            detail::PreparedVertices* prepared) {
    const IRect& clip = call.setting.clip;
    const int lastRow = std::min(clip.bottom, height);
    Band reach{lastRow, clip.top};  // empty until something is added
    if (clip.IsEmpty()) {
        return reach;
    }
    // pixels per row over the rows that top..bottom (finite) reaches, inside the clip. The reach
    // has a row to spare on either side: a pixel's row is that of its centre, within the shape.
    auto add = [&](double top, double bottom, double pixels) {
        const double from =
            std::clamp(std::floor(top) - 1, static_cast<double>(clip.top), static_cast<double>(lastRow));
        const double to = std::clamp(std::ceil(bottom) + 1, from, static_cast<double>(lastRow));
        if (from < to) {
            reach.top = std::min(reach.top, static_cast<int>(from));
            reach.bottom = std::max(reach.bottom, static_cast<int>(to));
            if (pixels > 0) {
                rowWork_[static_cast<std::size_t>(from)] += pixels;
                rowWork_[static_cast<std::size_t>(to)] -= pixels;
            }
        }
    };
    // The width of left..right inside the clip; -1 when not finite.
    auto widthWithin = [&](double left, double right) {
        if (!std::isfinite(left) || !std::isfinite(right)) {
            return -1.0;
        }
        return std::min(right, static_cast<double>(clip.right)) -
               std::max(left, static_cast<double>(clip.left));
    };
    const Matrix& m = call.setting.matrix;
    switch (call.kind) {
        case detail::CallKind::Clear:
            add(clip.top, clip.bottom, clip.Width() * kClearCost);
            return reach;
        case detail::CallKind::Paint:
            add(clip.top, clip.bottom, clip.Width());
            return reach;
        case detail::CallKind::Rect: {
            const Rect& r = call.rect;
            const Point c[4] = {m.Map(r.left, r.top), m.Map(r.right, r.top), m.Map(r.right, r.bottom),
                                m.Map(r.left, r.bottom)};
            const double top = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
            const double bottom = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
            const double width = widthWithin(std::min({c[0].x, c[1].x, c[2].x, c[3].x}),
                                             std::max({c[0].x, c[1].x, c[2].x, c[3].x}));
            if (width >= 0 && std::isfinite(top) && std::isfinite(bottom)) {
                add(top, bottom, width);
            } else {
                add(clip.top, clip.bottom, clip.Width());  // not finite: the whole clip, at most
            }
            return reach;
        }
        case detail::CallKind::Vertices: {
            // The same mapping and premultiplying the drawing would do, so its pixels stay the same.
            const detail::VertexArrays v = held_.ArraysOf(call);
            const Point* device = devicePoints_.data() + devicePoints_.size();
            prepared->device = device;
            prepared->premultiplied =
                v.colors != nullptr ? vertexColors_.data() + vertexColors_.size() : nullptr;
            prepared->triangleRows = triangleRows_.data() + triangleRows_.size();
            for (int i = 0; i < v.vertexCount; ++i) {
                devicePoints_.push_back(m.Map(v.positions[i].x, v.positions[i].y));
            }
            if (v.colors != nullptr) {
                for (int i = 0; i < v.vertexCount; ++i) {
                    vertexColors_.push_back(PremultipliedColor4f(v.colors[i]));
                }
            }
            const int triangles = (v.indices != nullptr ? v.indexCount : v.vertexCount) / 3;
            for (int t = 0; t < triangles; ++t) {
                Point p[3];
                for (int j = 0; j < 3; ++j) {
                    const int k = v.indices != nullptr ? v.indices[3 * t + j] : 3 * t + j;
                    p[j] = device[k];
                }
                const float lowest = std::min({p[0].y, p[1].y, p[2].y});
                const float highest = std::max({p[0].y, p[1].y, p[2].y});
                if (std::isnan(p[0].y) || std::isnan(p[1].y) || std::isnan(p[2].y)) {
                    triangleRows_.push_back(-std::numeric_limits<float>::infinity());
                    triangleRows_.push_back(std::numeric_limits<float>::infinity());
                } else {
                    triangleRows_.push_back(lowest);
                    triangleRows_.push_back(highest);
                }
                const double top = lowest;
                const double bottom = highest;
                const double width =
                    widthWithin(std::min({p[0].x, p[1].x, p[2].x}), std::max({p[0].x, p[1].x, p[2].x}));
                // Triangles not finite cover nothing, nor do those beside the clip.
                if (width > 0 && std::isfinite(top) && std::isfinite(bottom)) {
                    add(top, bottom, width * 0.5);  // a triangle covers half its bounds
                }
            }
            return reach;
        }
        case detail::CallKind::Text: {
            const detail::RecordedGlyph* glyphs = held_.GlyphsOf(call);
            for (int i = 0; i < call.glyphCount; ++i) {
                const detail::RecordedGlyph& g = glyphs[i];
                add(g.top, static_cast<double>(g.top) + g.height,
                    widthWithin(g.left, static_cast<double>(g.left) + g.width));
            }
            return reach;
        }
    }
    return {clip.top, lastRow};
}

void DrawThreads::DrawBand(int worker, const Band& band, bool byReach) {
    Canvas& canvas = *bandCanvases_[static_cast<std::size_t>(worker)];
    if (heldCopy_.pixels != nullptr) {
        CopyPixelRows(canvas.base_, heldCopy_, band.top, std::min(band.bottom, heldCopy_.height));
    }
    for (int i = 0; i < held_.Count(); ++i) {
        if (byReach) {
            const Band& reach = reach_[static_cast<std::size_t>(i)];
            if (reach.bottom <= band.top || reach.top >= band.bottom) {
                continue;  // spares the call's set-up, most of a sprite batch's in a thin band
            }
        }
        const detail::RecordedCall& call = held_[i];
        const IRect& own = call.setting.clip;
        const IRect clip = IRect::Intersect(own, {own.left, band.top, own.right, band.bottom});
        if (!clip.IsEmpty()) {
            canvas.DrawRecorded(held_, call, clip,
                                byReach ? &prepared_[static_cast<std::size_t>(i)] : nullptr);
        }
    }
}

}  // namespace Velvane::Gfx
