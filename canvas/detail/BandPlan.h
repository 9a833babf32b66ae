#pragma once

#include <cstddef>
#include <vector>

#include "canvas/Color.h"
#include "canvas/Matrix.h"
#include "canvas/detail/VertexArrays.h"

// How a frame of held calls is cut into horizontal bands of the target, one band drawn by one
// thread at a time, and what the bands share, worked out once.
//
// - What every band shares. Each call's rows, the rows it may draw into (more, never fewer), so
//   that a band passes over the calls and triangles that cannot reach it. Each vertex call's
//   device positions, premultiplied colours and triangle rows, which its drawing would otherwise
//   work out again in every band it reaches. A frame with many vertices has them worked out over
//   the threads, in parts of a few thousand: the vertices first, then the triangles, each thread
//   adding its triangles' estimated pixels to rows of its own, summed once all are done.
// - The estimate. The calls' pixels are estimated row by row from their bounds (each triangle of a
//   vertex call on its own): clears and copies at a fraction of a drawn pixel, triangles with a
//   set-up cost that dominates meshes of tiny triangles.
// - The bands. Three per thread, more on large targets so that a band's pixels stay in a core's
//   cache, at least the least rows each, their shares of the work shrinking from the first band
//   to the last: threads take bands in order, and whichever finish late, slowed down or woken
//   late, are left with little to do. Frames estimated below the least pixels worth splitting, or
//   targets too short for two bands, are left as one.
namespace Velvane::Gfx::detail {

class CallRecords;
struct RecordedCall;
class TaskPool;

// Rows top..bottom-1 of the target.
struct Band {
    int top = 0;
    int bottom = 0;
};

// What a cut must respect.
struct BandLimits {
    int threads = 1;            // the threads that will draw the bands
    int minBandRows = 4;        // no band is thinner
    double minSplitPixels = 0;  // frames estimated to draw fewer pixels stay one band
    int planPartSize = 2048;    // vertices or triangles in a part of a vertex call's preparation
};

class BandPlan {
public:
    // Plans the calls over a target of width x height pixels, whose rows are overwritten by a copy
    // before the calls when copyFirst. What the bands share is worked out first, in parts over the
    // pool's threads when there are many (on the calling thread without a pool). False when the
    // frame is better drawn as one band; nothing of the plan is to be used then.
    bool Make(const CallRecords& calls, int width, int height, bool copyFirst, const BandLimits& limits,
              TaskPool* pool);

    // The bands, top to bottom, covering every row of the target.
    const std::vector<Band>& Bands() const noexcept { return bands_; }
    // The rows call may draw into: any band outside them can pass over it.
    const Band& Reach(int call) const noexcept { return reach_[static_cast<std::size_t>(call)]; }
    // For a vertex call, its arrays as its drawing works them out, for every band to share.
    PreparedVertices Prepared(int call) const noexcept {
        const Slots& slots = slots_[static_cast<std::size_t>(call)];
        return {slots.device, slots.premultiplied, slots.triangleRows};
    }
    // Whether the last Make worked the vertex calls out over the pool's threads.
    bool PreparedOverThreads() const noexcept { return overThreads_; }

private:
    // A share of a vertex call's preparation: its vertices or triangles from..to-1.
    struct Part {
        int call = 0;
        int from = 0;
        int to = 0;
    };
    // Where a vertex call's prepared arrays lie in the plan's storage.
    struct Slots {
        Point* device = nullptr;
        Color4f* premultiplied = nullptr;  // null without colours
        float* triangleRows = nullptr;
    };

    // Lays out every vertex call's share of the prepared arrays and cuts it into parts, so that
    // parts can be filled in any order, on any thread; estimates the other calls now.
    void LayOut();
    // Adds the estimated work of a call that is not a vertex call to rowWork (pixels per row, as
    // differences between rows) and returns the rows it may draw into.
    Band EstimateWork(const RecordedCall& call, double* rowWork) const;
    // Part of a vertex call's preparation: its vertices mapped into device pixels and their
    // colours premultiplied.
    void MapVertices(const Part& part);
    // The other part, once every vertex is mapped: the triangles' rows into the prepared arrays
    // and their estimated work into rowWork; returns the rows they may draw into.
    Band EstimateTriangles(const Part& part, double* rowWork);
    // Cuts the target into wanted bands (at most) by rowWork, the estimated pixels per row.
    void Cut(int wanted, double total, int minBandRows);

    const CallRecords* calls_ = nullptr;  // while Make runs
    int height_ = 0;
    bool overThreads_ = false;
    std::vector<Band> bands_;
    std::vector<Band> reach_;      // per call
    std::vector<double> rowWork_;  // estimated pixels per row, height_ + 1 of them
    std::vector<Slots> slots_;     // per call, empty but for vertex calls
    std::vector<Point> devicePoints_;
    std::vector<Color4f> vertexColors_;
    std::vector<float> triangleRows_;
    std::vector<Part> vertexParts_;
    std::vector<Part> triangleParts_;
    std::vector<Band> partReach_;  // per triangle part
    // Per thread, while the threads prepare the vertex calls: its own estimated work per row.
    std::vector<double> threadRowWork_;
    int planPartSize_ = 0;
};

}  // namespace Velvane::Gfx::detail
