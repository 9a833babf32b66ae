#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "canvas/Bitmap.h"
#include "canvas/detail/BandPlan.h"
#include "canvas/detail/BandReplay.h"
#include "canvas/detail/CallRecords.h"

// Worker threads that canvases draw on: a frame's calls are held back as they are made and
// replayed at once over horizontal bands of the target, so a frame takes every core.
//
// Four parts, each knowing only what it needs:
// - Holding (this class). A canvas handed the threads (Canvas::SetDrawThreads) hands over each
//   call on its base pixels under a rectangular clip (clears, paints, rectangles, vertex sets,
//   text), kept in call records, the same records the frame memo keeps its openings in: the call's
//   kind, copies of its arrays, its paint (holding the shader), the matrix, the clip rectangle and
//   the kernel table it was made under. Text is rasterised as it comes (through the glyph cache,
//   which only the calling thread touches) and its glyphs' masks are kept. Nothing is drawn yet,
//   and nothing prepared lazily is left for later: kernel tables are chosen when a call is held,
//   images and shaders are ready when made.
// - Planning (detail/BandPlan.h). When the held calls are to be drawn, the target is cut into bands
//   by the calls' estimated work, and what every band shares is worked out once: the rows each call
//   reaches, and each vertex set's device positions, colours and triangle rows.
// - Replay (detail/BandReplay.h). Every thread takes the next band not yet taken and draws every
//   held call into it, in order, through a canvas of its own over the same pixels; the pixels come
//   out bit for bit as on one thread.
// - The pool (detail/TaskPool.h). The calling thread posts jobs (planning parts, bands, copies) and
//   takes their tasks with the workers, each task taken once by whoever asks first.
//
// The held calls are drawn before every pixel read (Canvas::Flush, which the surface's Flush,
// ReadPixels and PeekPixels call), before a call that cannot be drawn over bands (into a layer, or
// under a clip that is not a rectangle: it is then drawn on the calling thread), when the threads
// go to another canvas or none, and at the canvas's end. So are they before the frame memo copies
// the target into its snapshot; when it copies its snapshot back over the whole target, the held
// calls are dropped instead, as it would overwrite them. Both copies run over bands of rows on the
// threads; the copy back waits with the calls held after it, and every band copies its rows first
// and then draws over them while they are warm.
//
// Nothing drawn into a layer is held: the calls held before a layer are drawn when it opens, and
// those into it are drawn at once. So closing a layer never draws held calls, and cannot fail for
// them; the renderer relies on that, as it closes its alpha masks' layers from a destructor.
//
// A failed flush: the failing call is the first, in call order, that threw on any band, and its
// error leaves the flush (on one thread, it would have left the call itself). Every call held
// before it is drawn in full; what it and the calls after it drew is not to be relied on. The
// held calls are let go of either way, and the canvas's frame memo forgets what it kept.
//
// Made once: the workers start with the threads and wait between frames; the held calls' storage,
// the bands' canvases and their scratch storage grow once and are reused, so a warm frame
// allocates nothing. Threads serve one canvas at a time; a canvas given them takes them from the
// one before, whose pixels are brought up to date first.
namespace Velvane::Gfx {

class Canvas;
struct GlyphMask;

namespace detail {
class TaskPool;
}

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
    // What follows is for the canvas the threads serve, and only it calls it.
    friend class Canvas;

    // Serves canvas, drawing into pixels, which are gone for good once *abandoned is set (null:
    // never); a canvas served before is handed back its pixels up to date first.
    void Attach(Canvas& canvas, const PixmapView& pixels, const bool* abandoned);
    // Draws what is held and lets go of the canvas; false when drawing failed (the held calls are
    // lost, the threads let go all the same).
    bool Detach(Canvas& canvas) noexcept;
    // Keeps the call for later; false when it must be drawn now (the held calls are then drawn).
    bool Hold(Canvas& canvas, const detail::CallRequest& request, const detail::CallSetting& setting);
    // Adds a glyph's mask to the text call held last.
    void HoldGlyph(const GlyphMask& mask);
    // Draws the held calls into the canvas's pixels and lets go of them, also when that fails.
    void Flush(Canvas& canvas);
    // Copies from's pixels over to's (the same size), in bands over the threads when it is large
    // enough to pay for waking them. Held calls are neither drawn nor dropped: that is the
    // caller's to settle first.
    void CopyPixels(const PixmapView& to, const PixmapView& from);
    // Copies from's pixels over the whole of the canvas's before whatever is held next, each band
    // copying its own rows just before drawing into them, while they are in the core's cache. The
    // held calls are dropped, as the copy overwrites them, and from's pixels must stay as they are
    // until the next flush. Without workers the copy is made now.
    void CopyBeforeHeld(const PixmapView& from);

    int count_ = 1;
    detail::BandLimits limits_;
    Canvas* user_ = nullptr;
    PixmapView pixels_{};  // the user's
    const bool* abandoned_ = nullptr;
    detail::CallRecords held_;
    // A copy over the whole target waiting to be made band by band before the held calls are
    // drawn (pixels null when none).
    PixmapView heldCopy_{};
    Counts counts_;
    detail::BandPlan plan_;
    detail::BandReplay replay_;
    std::unique_ptr<detail::TaskPool> pool_;  // null with a single thread
};

}  // namespace Velvane::Gfx
