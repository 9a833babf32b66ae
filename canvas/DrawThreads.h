#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "canvas/Bitmap.h"
#include "canvas/Rect.h"
#include "canvas/detail/CallRecords.h"

// Worker threads that canvases draw on: a frame's calls are held back as they are made and
// replayed at once over horizontal bands of the target, so a frame takes every core.
//
// How it goes:
// - Recording. A canvas handed the threads (Canvas::SetDrawThreads) keeps each call on its base
//   pixels under a rectangular clip (clears, paints, rectangles, vertex sets, text) in call
//   records, the same records the frame memo keeps its openings in: the call's kind, copies of
//   its arrays, its paint (holding the shader), the matrix, the clip rectangle and the kernel
//   table it was made under. Text is rasterised as it comes (through the glyph cache, which only
//   the calling thread touches) and its glyphs' masks are kept. Nothing is drawn yet.
// - Bringing the pixels up to date. Every pixel read (Canvas::Flush, which the surface's Flush,
//   ReadPixels and PeekPixels call), a call that cannot be drawn over bands (into a layer, or under
//   a clip that is not a rectangle: it is then drawn on the calling thread), handing the threads to
//   another canvas or none, and the canvas's end draw the held calls first. So does the frame
//   memo before it copies the target into its snapshot; when it copies its snapshot back over the
//   whole target, the held calls are dropped instead, as it would overwrite them. Both copies run
//   over bands of rows on the threads, as drawing does; the copy back waits with the calls held
//   after it, and every band copies its rows first and then draws over them while they are warm.
// - Planning. What a vertex set's drawing works out from its arrays alone (device positions,
//   premultiplied colours, each triangle's rows) is worked out once, and every band reads it. A
//   frame with many vertices has it worked out over the threads, in parts of kPlanPartSize: the
//   vertices first, then the triangles, each thread adding its triangles' estimated pixels to rows
//   of its own, summed once all are done.
// - Bands. The held calls' pixels are estimated row by row from their bounds (each triangle of a
//   vertex set on its own), and the target is cut into bands by that estimate: three per thread,
//   more on large targets so that a band's pixels stay in a core's cache, at least kMinBandRows
//   rows each, their shares of the work shrinking from the first band to the last. Every thread
//   takes the next band not yet taken and draws every held call into it, in order, each clipped
//   to its own clip and the band (the calling thread draws bands too); calls and triangles that
//   cannot reach the band's rows are passed over, and texels are not asked for ahead (with every
//   core drawing, that costs more than it saves). Each thread draws through a canvas of its
//   own, with its own scratch storage, over the same pixels: threads write only
//   their band's rows and read only what the calls share (records, images, shaders, which are
//   immutable and whose Shade may run on several threads at once). Frames estimated below
//   kMinSplitPixels, or targets too short for two bands, are drawn on the calling thread alone.
// - Same pixels. A pixel is computed from its call alone: triangle edges are evaluated from their
//   upper end whatever the clip, a run's pixels from the run's own start, which bands, cut across
//   rows only, leave where they are. So a frame drawn over bands equals the frame drawn on one
//   thread bit for bit.
// - Nothing prepared lazily is left for the bands: kernel tables are chosen when a call is held,
//   images and shaders are ready when made, glyphs are rasterised when their text is held.
// - Jobs. The calling thread posts a job (planning parts, bands, copies) and takes its tasks with
//   the workers, each task taken once by whoever asks first. A job is over when its tasks are
//   done, whether or not every worker saw it: the system may wake a worker late, queued behind a
//   busy thread, and the frame does not wait for it. Workers spin briefly after a job before they
//   sleep, as a frame's jobs follow each other closely.
//
// Made once: the workers start with the pool and wait between frames; the held calls' storage,
// the bands' canvases and their scratch storage grow once and are reused, so a warm frame
// allocates nothing. Threads serve one canvas at a time; a canvas given them takes them from the
// one before, whose pixels are brought up to date first.
namespace Velvane::Gfx {

class Canvas;

class DrawThreads {
public:
    static constexpr int kMaxThreads = 16;
    // Bands are never cut thinner than this. Where work crowds into a few rows (a ground's border
    // across the screen), thin bands still share it out; bands are cut by work, so elsewhere
    // they are much taller.
    static constexpr int kMinBandRows = 4;
    // Frames estimated to draw fewer pixels stay on the calling thread: waking the workers costs
    // about as much as drawing that many.
    static constexpr double kMinSplitPixels = 131072;
    // Vertex calls are prepared for the bands in parts of this many vertices or triangles, over
    // the threads when a frame has enough of them.
    static constexpr int kPlanPartSize = 2048;
    // Held calls are drawn once their records take more than this.
    static constexpr std::size_t kMaxHeldBytes = std::size_t{32} << 20;

    // What the threads have done since they were made, for tests and measurements.
    struct Counts {
        long long heldCalls = 0;      // calls held back rather than drawn as they came
        long long flushes = 0;        // times held calls were drawn
        long long bandedFlushes = 0;  // of them, drawn over more than one band
        long long bands = 0;          // bands drawn
        long long threadedPlans = 0;  // flushes whose vertex calls were prepared over the threads
    };

    // The hardware threads this process may run on, at least 1 and at most kMaxThreads.
    static int DefaultCount() noexcept;

    // threads is clamped to 1..kMaxThreads; the calling thread draws a band too, so threads - 1
    // workers are started. With 1, nothing is held back: calls are drawn as they come.
    explicit DrawThreads(int threads = DefaultCount());
    // Brings the pixels of the canvas it serves up to date and takes itself from it, then stops
    // and joins the workers.
    ~DrawThreads();
    DrawThreads(const DrawThreads&) = delete;
    DrawThreads& operator=(const DrawThreads&) = delete;

    int Count() const noexcept { return count_; }
    const Counts& GetCounts() const noexcept { return counts_; }

    // For tests: the least rows of a band, the least estimated pixels of a frame drawn over bands
    // and the size of a part of a vertex call's preparation, in place of kMinBandRows,
    // kMinSplitPixels and kPlanPartSize (rows and size at least 1).
    void SetSplitLimits(int minBandRows, double minSplitPixels, int planPartSize = kPlanPartSize) noexcept;

private:
    friend class Canvas;
    friend class FrameMemo;
    struct Workers;
    struct Band {
        int top = 0;
        int bottom = 0;
    };
    // What the workers' tasks are while a job runs.
    enum class Job : std::uint8_t { Draw, Copy, MapVertices, EstimateTriangles };
    // A share of a held vertex call's preparation: its vertices or triangles from..to-1.
    struct PlanPart {
        int call = 0;
        int from = 0;
        int to = 0;
    };

    // ---- what the canvas calls ----
    void Attach(Canvas& canvas);
    // Draws what is held and lets go of the canvas.
    void Detach(Canvas& canvas) noexcept;
    // Keeps the call for later; false when it must be drawn now (the held calls are then drawn).
    bool Hold(Canvas& canvas, const detail::CallRequest& request, const detail::CallSetting& setting);
    void Flush(Canvas& canvas);
    // Copies from's pixels over to's (the same size), in bands over the threads when it is large
    // enough to pay for waking them. Held calls are neither drawn nor dropped: that is the
    // caller's to settle first.
    void CopyPixels(const PixmapView& to, const PixmapView& from);
    // Copies from's pixels over the whole of canvas's before whatever is held next, each band
    // copying its own rows just before drawing into them, while they are in the core's cache. The
    // canvas must hold nothing (its calls dropped, as the copy overwrites them), and from's pixels
    // must stay as they are until the canvas's next flush. Without workers, or for a canvas
    // the threads do not serve, the copy is made now.
    void CopyBeforeHeld(Canvas& canvas, const PixmapView& from);

    // Cuts the target into bands_ by the held calls' estimated work; false when the frame is
    // better drawn on the calling thread. Works out what every band shares first: each call's
    // rows (reach_) and each vertex call's prepared arrays, over the threads when there are many.
    bool PlanBands(int height, std::size_t rowBytes);
    // Adds the estimated work of a call that is not a vertex call to rowWork (pixels per row, as
    // differences between rows) and returns the rows it may draw into (more, never fewer).
    Band EstimateWork(const detail::RecordedCall& call, double* rowWork) const;
    // Part of a vertex call's preparation: its vertices from..to-1 mapped into device pixels and
    // their colours premultiplied, into the prepared arrays.
    void MapVertices(const PlanPart& part);
    // The other part, once every vertex is mapped: triangles from..to-1's rows into the prepared
    // arrays and their estimated work into rowWork; returns the rows they may draw into.
    Band EstimateTriangles(const PlanPart& part, double* rowWork);
    // A held call that failed on a band, and its error (null while none did).
    struct BandFailure {
        int call = 0;
        std::exception_ptr error;
    };
    // Draws every held call into rows top..bottom-1 through the canvas of worker, passing over
    // those that cannot reach them (reach_) when byReach. With failure, a call that throws is
    // noted there and ends the band, and the band draws no call after one that failed on another
    // band (so every band that fails on the first failing call notes it); without, the exception
    // leaves.
    void DrawBand(int worker, const Band& band, bool byReach, BandFailure* failure);
    // Task number task of the job running, on thread worker (0 the calling thread).
    void RunTask(int worker, int task);

    int count_ = 1;
    int minBandRows_ = kMinBandRows;
    double minSplitPixels_ = kMinSplitPixels;
    int planPartSize_ = kPlanPartSize;
    Canvas* user_ = nullptr;
    detail::CallRecords held_;
    Counts counts_;
    // Per worker (0 the calling thread): the canvas it draws bands through, over the user's pixels.
    std::vector<std::unique_ptr<Canvas>> bandCanvases_;
    std::vector<Band> bands_;
    std::vector<BandFailure> bandFailures_;  // per band, while the bands are drawn
    // The first call, in call order, that failed on a band so far: bands draw no call after it.
    std::atomic<int> stopAt_{0};
    Job job_ = Job::Draw;
    // While CopyPixels runs over the threads, what its bands copy.
    const PixmapView* copyTo_ = nullptr;
    const PixmapView* copyFrom_ = nullptr;
    // A copy over the whole target waiting to be made band by band before the held calls are
    // drawn (pixels null when none).
    PixmapView heldCopy_{};
    std::vector<Band> reach_;      // per held call, the rows it may draw into
    std::vector<double> rowWork_;  // estimated pixels per row, while planning
    // While planning over the threads: the parts of the vertex calls' preparation, the rows each
    // triangle part reaches, and per worker its own estimated work per row (height + 1 each).
    int planHeight_ = 0;
    std::vector<PlanPart> vertexParts_;
    std::vector<PlanPart> triangleParts_;
    std::vector<Band> partReach_;
    std::vector<double> workerRowWork_;
    // Per held call, what its vertex set's drawing works out from its arrays, done once while
    // planning for every band to share; it points into the three arrays below, reserved first.
    std::vector<detail::PreparedVertices> prepared_;
    std::vector<Point> devicePoints_;
    std::vector<Color4f> vertexColors_;
    std::vector<float> triangleRows_;
    std::unique_ptr<Workers> workers_;  // null with a single thread
};

}  // namespace Velvane::Gfx
