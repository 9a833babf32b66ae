#pragma once

#include <atomic>
#include <exception>
#include <memory>
#include <vector>

#include "canvas/Bitmap.h"

// Held calls drawn into a target band by band: every thread draws the calls, in order, into the
// band it took, each call clipped to its own clip and the band, through a canvas of its own (with
// its own scratch storage) over the same pixels. Threads write only their band's rows and read
// only what the calls share (records, images, shaders, which are immutable and whose Shade may
// run on several threads at once).
//
// A pixel is computed from its call alone: triangle edges are evaluated from their upper end
// whatever the clip, a run's pixels from the run's own start, which bands, cut across rows only,
// leave where they are. So a frame drawn over bands equals the frame drawn on one thread bit for
// bit.
//
// When a call fails, the frame is left as near as bands can come to the one thread's, where the
// failing call throws as it is made with every call before it drawn: every band draws the calls
// before the first call (in call order) that failed on any band, and that call's error is raised
// (the topmost band's, if it failed on several). Bands draw nothing after a call that failed on
// another band, but may have drawn it and some calls after it before they learnt of it: what the
// failing call and the calls after it drew is not to be relied on.
namespace Velvane::Gfx {
class Canvas;
}

namespace Velvane::Gfx::detail {

class BandPlan;
struct Band;
class CallRecords;
class TaskPool;

class BandReplay {
public:
    BandReplay();
    ~BandReplay();
    BandReplay(const BandReplay&) = delete;
    BandReplay& operator=(const BandReplay&) = delete;

    // Draws the calls into target after copying copy's pixels over it (when copy has pixels, of
    // the target's size): over the plan's bands on the pool's threads with a plan, else as one
    // band on the calling thread, failing there as drawing the calls one by one would. Every
    // thread's canvas gets room for any band of the frame first: which thread draws which band
    // changes from frame to frame, and a warm frame allocates nothing.
    void Draw(const PixmapView& target, const CallRecords& calls, const PixmapView& copy,
              const BandPlan* plan, TaskPool* pool);

private:
    // A call that failed on a band and its error (null while none did).
    struct Failure {
        int call = 0;
        std::exception_ptr error;
    };

    // Draws the calls into band through thread's canvas, passing over those the plan says cannot
    // reach it and using the arrays it prepared. With failure, a call that throws is noted there
    // and ends the band, and the band draws no call after one that failed on another band; without,
    // the exception leaves.
    void DrawBand(int thread, const Band& band, const CallRecords& calls, const PixmapView& copy,
                  const BandPlan* plan, Failure* failure);

    std::vector<std::unique_ptr<Canvas>> canvases_;  // per thread, over the target's pixels
    std::vector<Failure> failures_;                  // per band, while the bands are drawn
    // The first call, in call order, that failed on a band so far: bands draw no call after it.
    std::atomic<int> lastToDraw_{0};
};

}  // namespace Velvane::Gfx::detail
