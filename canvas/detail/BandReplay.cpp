/*
 * Replays a frame's held calls onto a target, either as one band on the calling thread or as the
 * plan's bands over a pool, with one Canvas per thread. Each band first copies its rows from copy,
 * then draws the calls clipped to its rows, skipping, with a plan, those whose reach misses it. A
 * failing call stores its exception in its band's slot and lowers lastToDraw_, so other bands stop
 * after it. Draw then rethrows the earliest failing call's exception.
 */
#include "canvas/detail/BandReplay.h"

#include <algorithm>
#include <limits>

#include "canvas/Canvas.h"
#include "canvas/detail/BandPlan.h"
#include "canvas/detail/CallRecords.h"
#include "canvas/detail/TaskPool.h"

namespace Velvane::Gfx::detail {

BandReplay::BandReplay() = default;

BandReplay::~BandReplay() = default;

void BandReplay::Draw(const PixmapView& target, const CallRecords& calls, const PixmapView& copy,
                      const BandPlan* plan, TaskPool* pool) {
    const int threads = pool != nullptr ? pool->Threads() : 1;
    // The largest vertex count of any call is reserved in every canvas's scratch, along with the
    // target's rows.
    int vertices = 0;
    for (int i = 0; i < calls.Count(); ++i) {
        vertices = std::max(vertices, calls[i].vertexCount);
    }
    for (int i = 0; i < threads; ++i) {
        // Canvases are kept across draws and only added, one per thread index; existing ones are
        // pointed at this target.
        if (static_cast<int>(canvases_.size()) == i) {
            canvases_.push_back(std::make_unique<Canvas>(target));
        }
        Canvas& canvas = *canvases_[static_cast<std::size_t>(i)];
        canvas.base_ = target;
        canvas.ReserveScratch(target.height, vertices);
    }
    if (plan == nullptr || pool == nullptr) {
        DrawBand(0, {0, target.height}, calls, copy, nullptr, nullptr);
        return;
    }
    const std::vector<Band>& bands = plan->Bands();
    failures_.assign(bands.size(), {});
    // No call is past the last to draw until one fails.
    lastToDraw_.store(std::numeric_limits<int>::max(), std::memory_order_relaxed);
    pool->Run(static_cast<int>(bands.size()), [&](int thread, int band) {
        DrawBand(thread, bands[static_cast<std::size_t>(band)], calls, copy, plan,
                 &failures_[static_cast<std::size_t>(band)]);
    });
    // Bands stop after the earliest failure, so the lowest call index is the first error in call
    // order.
    const Failure* first = nullptr;
    for (const Failure& failure : failures_) {
        if (failure.error != nullptr && (first == nullptr || failure.call < first->call)) {
            first = &failure;
        }
    }
    if (first != nullptr) {
        std::rethrow_exception(first->error);
    }
}

void BandReplay::DrawBand(int thread, const Band& band, const CallRecords& calls, const PixmapView& copy,
                          const BandPlan* plan, Failure* failure) {
    Canvas& canvas = *canvases_[static_cast<std::size_t>(thread)];
    if (copy.pixels != nullptr) {
        // A copy shorter than the band fills only its own rows: band 100..200 over a copy 150 tall
        // copies rows 100..149.
        CopyPixelRows(canvas.base_, copy, band.top, std::min(band.bottom, copy.height));
    }
    int i = 0;
    try {
        for (; i < calls.Count(); ++i) {
            if (failure != nullptr && i > lastToDraw_.load(std::memory_order_relaxed)) {
                return;  // an earlier call failed on another band: one thread draws nothing after it
            }
            PreparedVertices prepared;
            if (plan != nullptr) {
                const Band& reach = plan->Reach(i);
                if (reach.bottom <= band.top || reach.top >= band.bottom) {
                    continue;  // spares the call's set-up, most of a sprite batch's in a thin band
                }
                prepared = plan->Prepared(i);
            }
            const RecordedCall& call = calls[i];
            const IRect& own = call.setting.clip;
            // A clip 0,0..800,600 over band 100..200 becomes 0,100..800,200.
            const IRect clip = IRect::Intersect(own, {own.left, band.top, own.right, band.bottom});
            if (!clip.IsEmpty()) {
                canvas.DrawKeptNow(calls, call, clip, plan != nullptr ? &prepared : nullptr);
            }
        }
    } catch (...) {
        if (failure == nullptr) {
            // Drawn as one band, the error goes straight to Draw's caller.
            throw;
        }
        failure->call = i;
        failure->error = std::current_exception();
        // Later calls need not be drawn on the bands still at work: they stop after this one.
        for (int last = lastToDraw_.load(std::memory_order_relaxed);
             i < last && !lastToDraw_.compare_exchange_weak(last, i, std::memory_order_relaxed);) {
        }
    }
}

}  // namespace Velvane::Gfx::detail
