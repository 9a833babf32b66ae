#include "canvas/DrawThreads.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>

#include "canvas/Canvas.h"

#if defined(__linux__)
#include <sched.h>
#endif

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
// Setting a triangle up (its edges, the planes of its colours and texture coordinates) costs
// about what drawing this many pixels does: meshes of tiny triangles, like a ground's border,
// cost far more than their pixels.
constexpr double kTriangleCost = 64;

// Vertex calls are prepared over the threads once a frame has this many parts' worth of vertices
// and triangles: fewer take less time than waking them.
constexpr std::size_t kMinParallelPlanParts = 6;

int TrianglesOf(const detail::RecordedCall& call) noexcept {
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
};

}  // namespace

// The worker threads and the job they share: tasks 0..count-1, each taken once by whichever
// thread asks first, the calling thread included. A job is over when its tasks are done, not when
// every worker has looked at it: a worker woken late (the system may queue it behind a busy
// thread for milliseconds) finds nothing left and waits for the next job, while the caller has
// gone on. Workers spin a short while after a job before they sleep: a frame posts its jobs
// (planning, drawing, copies, the flushes around layers) a few hundred microseconds apart at most,
// and a worker still spinning takes the next at once, where a sleeping one might be woken late.
struct DrawThreads::Workers {
    // How long a worker spins for the next job before it sleeps.
    static constexpr auto kIdleSpin = std::chrono::microseconds(100);

    explicit Workers(DrawThreads& pool) : owner(pool) {}

    ~Workers() {
        stop.store(true, std::memory_order_relaxed);
        posted.fetch_add(1, std::memory_order_release);
        posted.notify_all();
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

    // Runs every task, on the workers and the calling thread, and returns when all are done, also
    // when some failed: the exception of the lowest-numbered task that threw is then thrown here.
    void Run(int tasks) {
        failedTask = -1;
        failure = nullptr;
        if (tasks > 0) {
            Post(0, tasks);
        }
        if (failure != nullptr) {
            std::rethrow_exception(std::exchange(failure, nullptr));
        }
    }

private:
    // A ticket holds the job's number, its task count and the next task not yet taken.
    static constexpr int kTaskBits = 20;
    static constexpr std::uint64_t kTaskMask = (std::uint64_t{1} << kTaskBits) - 1;
    static constexpr std::uint64_t kJobMask = (std::uint64_t{1} << (64 - 2 * kTaskBits)) - 1;

    // Posts tasks first..first+count-1 as one job and takes part in it.
    void Post(int first, int count) {
        firstTask = first;
        left.store(count, std::memory_order_relaxed);
        job = (job + 1) & kJobMask;
        // Everything the tasks read was written before this: the workers take it with the ticket.
        ticket.store(Ticket(job, count, 0), std::memory_order_release);
        posted.fetch_add(1, std::memory_order_release);
        posted.notify_all();
        RunTasks(0);
        WaitUntilDone();
    }

    static std::uint64_t Ticket(std::uint64_t job, int count, int next) noexcept {
        return job << (2 * kTaskBits) | static_cast<std::uint64_t>(count) << kTaskBits |
               static_cast<std::uint64_t>(next);
    }
    static int CountOf(std::uint64_t t) noexcept { return static_cast<int>(t >> kTaskBits & kTaskMask); }
    static int NextOf(std::uint64_t t) noexcept { return static_cast<int>(t & kTaskMask); }

    static void Pause() noexcept {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#elif defined(__aarch64__)
        asm volatile("yield");
#endif
    }

    void Loop(int worker) {
        // Every post counts, from the first: one made before this thread got going (a job, or
        // the stop) is taken at once.
        std::uint32_t seen = 0;
        for (;;) {
            const auto until = std::chrono::steady_clock::now() + kIdleSpin;
            for (int spins = 1; posted.load(std::memory_order_acquire) == seen; ++spins) {
                if (spins % 64 == 0 && std::chrono::steady_clock::now() >= until) {
                    posted.wait(seen, std::memory_order_acquire);
                }
                Pause();
            }
            seen = posted.load(std::memory_order_acquire);
            if (stop.load(std::memory_order_relaxed)) {
                return;
            }
            RunTasks(worker);
        }
    }

    // Takes tasks of the job the ticket holds until none is left; nothing thrown leaves.
    void RunTasks(int worker) noexcept {
        for (;;) {
            std::uint64_t t = ticket.load(std::memory_order_acquire);
            do {
                if (NextOf(t) >= CountOf(t)) {
                    return;
                }
            } while (!ticket.compare_exchange_weak(t, t + 1, std::memory_order_acq_rel,
                                                   std::memory_order_acquire));
            const int task = firstTask + NextOf(t);
            try {
                owner.RunTask(worker, task);
            } catch (...) {
                const std::lock_guard lock(failureMutex);
                if (failure == nullptr || task < failedTask) {
                    failure = std::current_exception();
                    failedTask = task;
                }
            }
            if (left.fetch_sub(1, std::memory_order_acq_rel) == 1) {
                left.notify_one();  // the job's last task: the caller may be asleep on it
            }
        }
    }

    // The bands still drawn elsewhere take about as long as one more: spin that long, then sleep.
    void WaitUntilDone() noexcept {
        const auto until = std::chrono::steady_clock::now() + kIdleSpin;
        for (int spins = 1; left.load(std::memory_order_acquire) != 0; ++spins) {
            if (spins % 64 == 0 && std::chrono::steady_clock::now() >= until) {
                for (int n = left.load(std::memory_order_acquire); n != 0;
                     n = left.load(std::memory_order_acquire)) {
                    left.wait(n, std::memory_order_acquire);
                }
                return;
            }
            Pause();
        }
    }

    DrawThreads& owner;
    std::vector<std::thread> threads;
    std::uint64_t job = 0;                 // the caller's count of jobs posted
    std::atomic<std::uint64_t> ticket{0};  // the job, its task count, its next task
    std::atomic<std::uint32_t> posted{0};  // moves on with every job posted, and at the stop
    std::atomic<int> left{0};              // tasks of the job not yet done
    int firstTask = 0;                     // the number of the job's first task
    std::atomic<bool> stop{false};
    std::mutex failureMutex;
    // The lowest-numbered task that threw so far and its exception, under failureMutex.
    int failedTask = -1;
    std::exception_ptr failure;
};

int DrawThreads::DefaultCount() noexcept {
    int hardware = static_cast<int>(std::thread::hardware_concurrency());
#if defined(__linux__)
    // A process held to fewer processors (taskset, a container's CPU set) gets as many threads:
    // more would only wait their turn, spinning between jobs on cores the frame needs.
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        hardware = CPU_COUNT(&allowed);
    }
#endif
    return std::clamp(hardware, 1, kMaxThreads);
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

void DrawThreads::SetSplitLimits(int minBandRows, double minSplitPixels, int planPartSize) noexcept {
    minBandRows_ = std::max(minBandRows, 1);
    minSplitPixels_ = minSplitPixels;
    planPartSize_ = std::max(planPartSize, 1);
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
        DrawBand(0, {0, target.height}, false, nullptr);  // fails, if it does, as drawing at once would
        return;
    }
    ++counts_.bandedFlushes;
    counts_.bands += static_cast<long long>(bands_.size());
    bandFailures_.assign(bands_.size(), {});
    stopAt_.store(std::numeric_limits<int>::max(), std::memory_order_relaxed);
    job_ = Job::Draw;
    workers_->Run(static_cast<int>(bands_.size()));
    // The call that fails on one thread is the first, in call order, that failed on any band; its
    // topmost band's error is the one raised.
    const BandFailure* first = nullptr;
    for (const BandFailure& failure : bandFailures_) {
        if (failure.error != nullptr && (first == nullptr || failure.call < first->call)) {
            first = &failure;
        }
    }
    if (first != nullptr) {
        std::rethrow_exception(first->error);
    }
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
    job_ = Job::Copy;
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

void DrawThreads::RunTask(int worker, int task) {
    const auto at = static_cast<std::size_t>(task);
    switch (job_) {
        case Job::Draw:
            DrawBand(worker, bands_[at], true, &bandFailures_[at]);
            return;
        case Job::Copy:
            CopyPixelRows(*copyTo_, *copyFrom_, bands_[at].top, bands_[at].bottom);
            return;
        case Job::MapVertices:
            MapVertices(vertexParts_[at]);
            return;
        case Job::EstimateTriangles:
            partReach_[at] = EstimateTriangles(
                triangleParts_[at], workerRowWork_.data() + static_cast<std::size_t>(worker) *
                                                                (static_cast<std::size_t>(planHeight_) + 1));
            return;
    }
}

bool DrawThreads::PlanBands(int height, std::size_t rowBytes) {
    const std::size_t bytes = static_cast<std::size_t>(height) * rowBytes;
    const auto cacheBands =
        static_cast<int>(std::min<std::size_t>((bytes + kMaxBandBytes - 1) / kMaxBandBytes, 1 << 16));
    const int wanted = std::min(std::max(count_ * kBandsPerThread, cacheBands), height / minBandRows_);
    if (workers_ == nullptr || wanted < 2) {
        return false;
    }
    planHeight_ = height;
    const auto rows = static_cast<std::size_t>(height) + 1;
    rowWork_.assign(rows, 0.0);
    if (heldCopy_.pixels != nullptr) {
        rowWork_.front() += heldCopy_.width * kCopyCost;
        rowWork_.back() -= heldCopy_.width * kCopyCost;
    }
    // Every vertex call's share of the prepared arrays is laid out first, so that the parts can
    // be filled in any order, on any thread. Other calls are estimated here and now.
    const auto calls = static_cast<std::size_t>(held_.Count());
    reach_.resize(calls);
    prepared_.assign(calls, {});
    std::size_t points = 0;
    std::size_t colors = 0;
    std::size_t triangleRows = 0;
    for (std::size_t i = 0; i < calls; ++i) {
        const detail::RecordedCall& call = held_[static_cast<int>(i)];
        if (call.kind == detail::CallKind::Vertices) {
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
    for (std::size_t i = 0; i < calls; ++i) {
        const detail::RecordedCall& call = held_[static_cast<int>(i)];
        if (call.kind != detail::CallKind::Vertices) {
            reach_[i] = EstimateWork(call, rowWork_.data());
            continue;
        }
        detail::PreparedVertices& prepared = prepared_[i];
        prepared.device = devicePoints_.data() + points;
        prepared.premultiplied = call.hasColors ? vertexColors_.data() + colors : nullptr;
        prepared.triangleRows = triangleRows_.data() + triangleRows;
        const int triangles = TrianglesOf(call);
        points += static_cast<std::size_t>(call.vertexCount);
        colors += call.hasColors ? static_cast<std::size_t>(call.vertexCount) : 0;
        triangleRows += 2 * static_cast<std::size_t>(triangles);
        auto cut = [&](std::vector<PlanPart>& parts, int count) {
            for (int from = 0; from < count;) {
                const int to = count - from > planPartSize_ ? from + planPartSize_ : count;
                parts.push_back({static_cast<int>(i), from, to});
                from = to;
            }
        };
        cut(vertexParts_, call.vertexCount);
        cut(triangleParts_, triangles);
        reach_[i] = {height, 0};  // empty until its triangles add to it
    }
    partReach_.resize(triangleParts_.size());
    if (points + triangleRows / 2 >= kMinParallelPlanParts * static_cast<std::size_t>(planPartSize_)) {
        // Many vertices: the threads prepare them, each adding its triangles' work to its own rows.
        ++counts_.threadedPlans;
        workerRowWork_.assign(static_cast<std::size_t>(count_) * rows, 0.0);
        job_ = Job::MapVertices;
        workers_->Run(static_cast<int>(vertexParts_.size()));
        job_ = Job::EstimateTriangles;
        workers_->Run(static_cast<int>(triangleParts_.size()));
        for (int w = 0; w < count_; ++w) {
            const double* own = workerRowWork_.data() + static_cast<std::size_t>(w) * rows;
            for (std::size_t y = 0; y < rows; ++y) {
                rowWork_[y] += own[y];
            }
        }
    } else {
        for (const PlanPart& part : vertexParts_) {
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

DrawThreads::Band DrawThreads::EstimateWork(const detail::RecordedCall& call, double* rowWork) const {
    const IRect& clip = call.setting.clip;
    WorkRows work{rowWork, clip, std::min(clip.bottom, planHeight_)};
    const Matrix& m = call.setting.matrix;
    switch (call.kind) {
        case detail::CallKind::Clear:
            work.Add(clip.top, clip.bottom, clip.Width() * kClearCost);
            break;
        case detail::CallKind::Paint:
            work.Add(clip.top, clip.bottom, clip.Width());
            break;
        case detail::CallKind::Rect: {
            const Rect& r = call.rect;
            const Point c[4] = {m.Map(r.left, r.top), m.Map(r.right, r.top), m.Map(r.right, r.bottom),
                                m.Map(r.left, r.bottom)};
            const double top = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
            const double bottom = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
            const double width = work.WidthWithin(std::min({c[0].x, c[1].x, c[2].x, c[3].x}),
                                                  std::max({c[0].x, c[1].x, c[2].x, c[3].x}));
            if (width >= 0 && std::isfinite(top) && std::isfinite(bottom)) {
                work.Add(top, bottom, width);
            } else {
                work.Add(clip.top, clip.bottom, clip.Width());  // not finite: the whole clip, at most
            }
            break;
        }
        case detail::CallKind::Text: {
            const detail::RecordedGlyph* glyphs = held_.GlyphsOf(call);
            for (int i = 0; i < call.glyphCount; ++i) {
                const detail::RecordedGlyph& g = glyphs[i];
                work.Add(g.top, static_cast<double>(g.top) + g.height,
                         work.WidthWithin(g.left, static_cast<double>(g.left) + g.width));
            }
            break;
        }
        case detail::CallKind::Vertices:
            return {clip.top, work.lastRow};  // estimated by its parts
    }
    return {work.reachTop, work.reachBottom};
}

void DrawThreads::MapVertices(const PlanPart& part) {
    // The same mapping and premultiplying the drawing would do, so its pixels stay the same.
    const detail::RecordedCall& call = held_[part.call];
    const detail::VertexArrays v = held_.ArraysOf(call);
    // The prepared arrays are this pool's own: their pointers are const for the bands that read them.
    const detail::PreparedVertices& prepared = prepared_[static_cast<std::size_t>(part.call)];
    auto* device = const_cast<Point*>(prepared.device);
    const Matrix& m = call.setting.matrix;
    for (int i = part.from; i < part.to; ++i) {
        device[i] = m.Map(v.positions[i].x, v.positions[i].y);
    }
    if (v.colors != nullptr) {
        auto* colors = const_cast<Color4f*>(prepared.premultiplied);
        for (int i = part.from; i < part.to; ++i) {
            colors[i] = PremultipliedColor4f(v.colors[i]);
        }
    }
}

DrawThreads::Band DrawThreads::EstimateTriangles(const PlanPart& part, double* rowWork) {
    const detail::RecordedCall& call = held_[part.call];
    const IRect& clip = call.setting.clip;
    WorkRows work{rowWork, clip, std::min(clip.bottom, planHeight_)};
    if (clip.IsEmpty()) {
        return {work.reachTop, work.reachBottom};
    }
    const detail::VertexArrays v = held_.ArraysOf(call);
    const detail::PreparedVertices& prepared = prepared_[static_cast<std::size_t>(part.call)];
    const Point* device = prepared.device;
    auto* rows = const_cast<float*>(prepared.triangleRows);
    for (int t = part.from; t < part.to; ++t) {
        Point p[3];
        for (int j = 0; j < 3; ++j) {
            p[j] = device[v.indices != nullptr ? v.indices[3 * t + j] : 3 * t + j];
        }
        const float lowest = std::min({p[0].y, p[1].y, p[2].y});
        const float highest = std::max({p[0].y, p[1].y, p[2].y});
        if (std::isnan(p[0].y) || std::isnan(p[1].y) || std::isnan(p[2].y)) {
            rows[2 * t] = -std::numeric_limits<float>::infinity();
            rows[2 * t + 1] = std::numeric_limits<float>::infinity();
        } else {
            rows[2 * t] = lowest;
            rows[2 * t + 1] = highest;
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
    return {work.reachTop, work.reachBottom};
}

void DrawThreads::DrawBand(int worker, const Band& band, bool byReach, BandFailure* failure) {
    Canvas& canvas = *bandCanvases_[static_cast<std::size_t>(worker)];
    if (heldCopy_.pixels != nullptr) {
        CopyPixelRows(canvas.base_, heldCopy_, band.top, std::min(band.bottom, heldCopy_.height));
    }
    int i = 0;
    try {
        for (; i < held_.Count(); ++i) {
            if (failure != nullptr && i > stopAt_.load(std::memory_order_relaxed)) {
                return;  // an earlier call failed on another band: one thread draws nothing after it
            }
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
    } catch (...) {
        if (failure == nullptr) {
            throw;
        }
        failure->call = i;
        failure->error = std::current_exception();
        // Later calls need not be drawn on the bands still at work: they stop where this failed.
        for (int at = stopAt_.load(std::memory_order_relaxed);
             i < at && !stopAt_.compare_exchange_weak(at, i, std::memory_order_relaxed);) {
        }
    }
}

}  // namespace Velvane::Gfx
