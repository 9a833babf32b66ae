/*
 * Lets a canvas skip drawing calls that repeat the calls it kept from an earlier frame. A frame
 * begins with a Clear over the whole target. While Recording, each call is kept in call records
 * along with a running coverage estimate. In later frames the memo either skips matching calls up
 * to a pixel snapshot taken after them (Skipping), or lets matching calls draw while only counting
 * them (Matching). When a call parts from the kept ones, the skipped calls are replayed, a
 * snapshot may be taken where the frames part, and recording resumes from that point. Snapshot
 * copies go through the canvas, so the draw threads' held calls are drawn before the copy is
 * taken, or overwritten when it is restored.
 */
#include "canvas/FrameMemo.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "canvas/Canvas.h"
#include "canvas/detail/Kernels.h"
#include "canvas/detail/SameBytes.h"
#include "canvas/detail/VertexArrays.h"

namespace Velvane::Gfx {

namespace {

bool SameView(const PixmapView& a, const PixmapView& b) noexcept {
    // The pixel pointer and the geometry must all be equal, so a moved or resized target counts as
    // a different one.
    return a.pixels == b.pixels && a.width == b.width && a.height == b.height && a.rowBytes == b.rowBytes;
}

template <class T>
bool SameArray(const T* kept, const T* given, std::size_t count) noexcept {
    // A count of zero passes without reading either pointer. The comparison is bytewise, so 0.0
    // and -0.0 differ, while a NaN matches an identical NaN.
    return count == 0 || std::memcmp(kept, given, count * sizeof(T)) == 0;
}

bool SameShader(const ShaderRef& kept, const ShaderRef& given) noexcept {
    return kept == given || (kept != nullptr && given != nullptr && kept->SameAs(*given));
}

int TrianglesOf(const detail::VertexArrays& v) noexcept {
    // Leftover entries that do not make a whole triangle are ignored; for example, 8 indices give
    // 2 triangles.
    return (v.indices != nullptr ? v.indexCount : v.vertexCount) / 3;
}

// Triangles from..to-1 of the arrays, as arrays of their own.
detail::VertexArrays TriangleRange(const detail::VertexArrays& v, int from, int to) noexcept {
    detail::VertexArrays range = v;
    // With indices, only the index window moves, because the indices may refer to any vertex.
    // Without them, triangles 2..4 start at vertex 6 and take 9 vertices.
    if (v.indices != nullptr) {
        range.indices = v.indices + 3 * from;
        range.indexCount = 3 * (to - from);
        return range;
    }
    range.vertexCount = 3 * (to - from);
    range.positions = v.positions + 3 * from;
    range.texCoords = v.texCoords != nullptr ? v.texCoords + 3 * from : nullptr;
    range.colors = v.colors != nullptr ? v.colors + 3 * from : nullptr;
    return range;
}

double AreaOf(const IRect& r) noexcept {
    // Computed in double so that large rectangles cannot overflow an int.
    return r.IsEmpty() ? 0.0 : static_cast<double>(r.Width()) * static_cast<double>(r.Height());
}

// The device pixels of the rectangle l..r x t..b under the matrix, within the clip: the bounds
// of its corners, which is all the estimate needs. Not finite: the whole clip.
double AreaWithin(const Matrix& m, float l, float t, float r, float b, const IRect& clip) noexcept {
    const Point corners[4] = {m.Map(l, t), m.Map(r, t), m.Map(r, b), m.Map(l, b)};
    double x0 = corners[0].x;
    double x1 = x0;
    double y0 = corners[0].y;
    double y1 = y0;
    for (const Point& p : corners) {
        // A single non-finite corner makes the estimate the whole clip.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            return AreaOf(clip);
        }
        x0 = std::min<double>(x0, p.x);
        x1 = std::max<double>(x1, p.x);
        y0 = std::min<double>(y0, p.y);
        y1 = std::max<double>(y1, p.y);
    }
    // The bounds are cut to the clip. For example, x from 10 to 50 under a clip from 0 to 30 gives
    // a width of 20.
    const double w = std::min<double>(x1, clip.right) - std::max<double>(x0, clip.left);
    const double h = std::min<double>(y1, clip.bottom) - std::max<double>(y0, clip.top);
    return w > 0 && h > 0 ? w * h : 0.0;
}

}  // namespace

FrameMemo::FrameMemo() = default;

FrameMemo::~FrameMemo() {
    if (canvas_ != nullptr) {
        // canvas_ is copied because Detach clears it. The canvas's pointer is then cleared so that
        // it never reaches a destroyed memo.
        Canvas* canvas = canvas_;
        Detach(*canvas);
        canvas->memo_ = nullptr;
    }
}

// ---- what the canvas calls ----

void FrameMemo::Attach(Canvas& canvas) {
    // A memo serves one canvas at a time, so the one it served before is detached (which flushes
    // it) and cut loose.
    if (canvas_ != nullptr && canvas_ != &canvas) {
        Canvas* previous = canvas_;
        Detach(*previous);
        previous->memo_ = nullptr;
    }
    canvas_ = &canvas;
    if (!SameView(target_, canvas.base_)) {
        // The snapshot buffer is freed only when the size changes; a same-size target reuses it.
        if (target_.width != canvas.base_.width || target_.height != canvas.base_.height) {
            std::vector<std::uint32_t>().swap(snapshot_);
        }
        // The kept calls describe other pixels, so they are forgotten.
        Forget();
        target_ = canvas.base_;
    }
    // Nothing is skipped or kept until the next whole-target Clear starts a frame.
    phase_ = Phase::Off;
}

void FrameMemo::Detach(Canvas& canvas) noexcept {
    if (canvas_ != &canvas) {
        return;
    }
    try {
        Flush(canvas);
        // A copy back the draw threads still wait to make reads the snapshot, which may go with
        // the memo.
        canvas.FlushHeld();
    } catch (...) {
        // Nothing is drawn differently for it: only what the memo knows is lost.
        Forget();
    }
    // The pixels of an abandoned canvas are gone, so the snapshot's memory is released.
    if (canvas.IsAbandoned()) {
        std::vector<std::uint32_t>().swap(snapshot_);
    }
    canvas_ = nullptr;
    phase_ = Phase::Off;
}

bool FrameMemo::Skip(Canvas& canvas, const Request& request) {
    const Canvas::State& state = canvas.states_[canvas.top_];
    // A frame starts only with a Clear on the base pixels whose rectangular clip is the whole
    // target.
    const bool wholeClear = request.kind == Kind::Clear && state.layer < 0 && state.clip.IsRect() &&
                            state.clip.Bounds() == IRect::MakeWH(target_.width, target_.height);
    // Consecutive whole Clears with no drawing between them start just one frame.
    if (wholeClear && (phase_ == Phase::Off || frameDrew_)) {
        StartFrame();
    }
    // Any call other than a Clear marks the frame as drawn, even while the memo is Off.
    if (request.kind != Kind::Clear) {
        frameDrew_ = true;
    }
    if (phase_ == Phase::Off) {
        return false;
    }
    // A call under a layer, under a non-rectangular clip, or with an incomparable shader ends the
    // opening; the calls kept up to the current position stay.
    if (!Cacheable(canvas, request)) {
        EndOpening(canvas);
        return false;
    }
    switch (phase_) {
        case Phase::Skipping: {
            const Call& kept = calls_[position_];
            // Before the snapshot point, each matching call is skipped outright.
            if (position_ < snapshotCalls_) {
                if (Matches(kept, canvas, request)) {
                    ++position_;
                    ++counts_.skippedCalls;
                    // Reaching a snapshot taken between calls restores the pixels so far. The
                    // calls that follow draw on top of them.
                    if (position_ == snapshotCalls_ && snapshotTriangles_ == 0) {
                        RestoreSnapshot();
                        phase_ = Phase::Matching;
                    }
                    return true;
                }
            } else if (AlikeTriangles(kept, canvas, request) >= snapshotTriangles_) {
                // The snapshot holds this call's first triangles: the rest are drawn on top.
                RestoreSnapshot();
                phase_ = Phase::Matching;
                // The whole call matches, so only the triangles past the snapshot are drawn. With
                // a snapshot at 40 triangles and a 100-triangle call, triangles 40 to 99 are
                // drawn.
                if (Matches(kept, canvas, request)) {
                    DrawTriangles(canvas, request, snapshotTriangles_, TrianglesOf(*request.vertices));
                    ++position_;
                    return true;
                }
                return Diverge(canvas, request, snapshotTriangles_);
            }
            // The call does not match before the snapshot point, so the skipped calls 0 to
            // position_-1 are replayed before parting.
            CatchUp(canvas);
            return Diverge(canvas, request, 0);
        }
        case Phase::Matching:
            // Matching calls draw as usual; only the position advances.
            if (position_ < KeptCalls() &&
                Matches(calls_[position_], canvas, request)) {
                ++position_;
                return false;
            }
            return Diverge(canvas, request, 0);
        case Phase::Recording:
            // Once the records are full, keeping stops for the rest of the frame, and the calls
            // kept so far remain.
            if (!Keep(canvas, request)) {
                phase_ = Phase::Off;
            }
            return false;
        case Phase::Off:
            break;
    }
    return false;
}

bool FrameMemo::Diverge(Canvas& canvas, const Request& request, int drawn) {
    // drawn is how many of the request's leading triangles are already on the pixels; alike is how
    // many leading triangles equal the kept call's. For example, with 60 alike and none drawn,
    // triangles 0 to 59 are drawn, a snapshot is taken at (position_, 60), then the rest is drawn,
    // and true is returned.
    const int alike = position_ < KeptCalls()
                          ? AlikeTriangles(calls_[position_], canvas, request)
                          : 0;
    DropSnapshotBeyond(position_, alike);
    if (WorthSnapshot(position_, alike)) {
        if (alike > drawn) {
            DrawTriangles(canvas, request, drawn, alike);
            drawn = alike;
        }
        TakeSnapshot(position_, alike);
    }
    // The call takes the kept one's place: the triangles the snapshot holds are alike in both.
    calls_.Truncate(position_);
    // If the call cannot be kept, a snapshot inside it would stand for a call that is not kept, so
    // it is dropped.
    if (Keep(canvas, request)) {
        phase_ = Phase::Recording;
    } else {
        phase_ = Phase::Off;
        DropSnapshotBeyond(position_, 0);
    }
    // When nothing is drawn here, false tells the caller to draw the whole call.
    if (drawn == 0) {
        return false;
    }
    DrawTriangles(canvas, request, drawn, TrianglesOf(*request.vertices));
    return true;
}

void FrameMemo::DrawTriangles(Canvas& canvas, const Request& request, int from, int to) {
    // The range goes through canvas.Draw as a call of its own, so the draw threads may hold it.
    if (from < to) {
        const detail::VertexArrays range = TriangleRange(*request.vertices, from, to);
        Request part = request;
        part.vertices = &range;
        canvas.Draw(part);
    }
}

// Text drawing interrupts the memo. Marking the frame as drawn makes the next whole Clear start a
// new frame.
void FrameMemo::Interrupt(Canvas& canvas) {
    Flush(canvas);
    frameDrew_ = true;
}

void FrameMemo::Flush(Canvas& canvas) {
    // The pixels of an abandoned canvas are gone, so everything kept is forgotten rather than
    // replayed.
    if (canvas.IsAbandoned()) {
        Forget();
        return;
    }
    EndOpening(canvas);
}

// ---- frames ----

void FrameMemo::Forget() noexcept {
    calls_.Clear();
    snapshotCalls_ = 0;
    snapshotTriangles_ = 0;
    // The snapshot bar returns to its lowest value.
    moveBar_ = kMinSkippedCoverage;
    phase_ = Phase::Off;
    position_ = 0;
    frameDrew_ = false;
}

void FrameMemo::StartFrame() {
    switch (phase_) {
        case Phase::Skipping:
            // The frame ended within the kept calls, short of the snapshot. The Clear about to
            // run covers the whole target, so what it skipped need never be drawn; the snapshot
            // stands for calls this frame did not make.
            DropSnapshotBeyond(position_, 0);
            calls_.Truncate(position_);
            break;
        case Phase::Matching:
            // The calls kept past this point were not made in this frame, so the kept calls are
            // cut there, possibly with a snapshot at the cut.
            PartAt(position_);
            break;
        case Phase::Recording:
        case Phase::Off:
            break;
    }
    position_ = 0;
    frameDrew_ = false;
    // With no kept calls the memo records. With kept calls it skips toward a snapshot when there
    // is one, and otherwise matches.
    phase_ = calls_.Empty() ? Phase::Recording : HasSnapshot() ? Phase::Skipping : Phase::Matching;
}

void FrameMemo::EndOpening(Canvas& canvas) {
    if (phase_ == Phase::Skipping) {
        // CatchUp leaves the phase at Matching, so the next test then parts at the position as
        // well.
        CatchUp(canvas);
    }
    if (phase_ == Phase::Matching) {
        PartAt(position_);
    }
    phase_ = Phase::Off;
}

void FrameMemo::PartAt(int count) {
    // The snapshot is taken before the truncation and captures the pixels as they are after count
    // calls.
    DropSnapshotBeyond(count, 0);
    if (WorthSnapshot(count, 0)) {
        TakeSnapshot(count, 0);
    }
    calls_.Truncate(count);
}

void FrameMemo::CatchUp(Canvas& canvas) {
    for (int i = 0; i < position_; ++i) {
        // DrawKept replays each call under its recorded matrix, clip and kernel table, so the
        // pixels end up as if the skipped calls had been drawn.
        canvas.DrawKept(calls_, calls_[i]);
    }
    counts_.replayedCalls += position_;
    phase_ = Phase::Matching;
}

// ---- calls ----

bool FrameMemo::Cacheable(const Canvas& canvas, const Request& request) const noexcept {
    const Canvas::State& state = canvas.states_[canvas.top_];
    if (state.layer >= 0 || !state.clip.IsRect()) {
        return false;
    }
    const Shader* shader = request.paint != nullptr ? request.paint->GetShader().get() : nullptr;
    // A shader that does not compare equal to itself could never match, so its call is not kept.
    return shader == nullptr || shader->SameAs(*shader);
}

bool FrameMemo::SameSetting(const Call& call, const Canvas& canvas, const Request& request) const noexcept {
    const Canvas::State& state = canvas.states_[canvas.top_];
    const detail::CallSetting& kept = call.setting;
    // Each kept call's setting is compared with the canvas's current state: the kernel table
    // against the one active now, and the matrix byte for byte.
    if (call.kind != request.kind || kept.saveCount != canvas.GetSaveCount() ||
        kept.kernels != &detail::ActiveKernels() || !detail::SameBytes(kept.matrix, state.matrix) ||
        !(kept.clip == state.clip.Bounds())) {
        return false;
    }
    if (request.kind == Kind::Clear) {
        return call.clearColor == request.clearColor;
    }
    const Paint& paint = *request.paint;
    if (call.paint.GetColor() != paint.GetColor() || call.paint.GetBlendMode() != paint.GetBlendMode() ||
        !SameShader(call.paint.GetShader(), paint.GetShader())) {
        return false;
    }
    if (request.kind == Kind::Vertices) {
        const detail::VertexArrays& v = *request.vertices;
        // Texture coordinates, colours and indices must be present or absent in the same way as in
        // the kept call.
        return call.mode == request.mode && call.hasTexCoords == (v.texCoords != nullptr) &&
               call.hasColors == (v.colors != nullptr) && call.hasIndices == (v.indices != nullptr);
    }
    return true;
}

bool FrameMemo::Matches(const Call& call, const Canvas& canvas, const Request& request) const noexcept {
    if (!SameSetting(call, canvas, request)) {
        return false;
    }
    switch (request.kind) {
        case Kind::Rect:
            return detail::SameBytes(call.rect, *request.rect);
        case Kind::Vertices: {
            const detail::VertexArrays kept = calls_.ArraysOf(call);
            const detail::VertexArrays& v = *request.vertices;
            const auto n = static_cast<std::size_t>(v.vertexCount);
            // The counts and the arrays must agree byte for byte. The optional arrays are tested
            // only when the kept call has them, and SameSetting has already required the request
            // to have them too.
            return kept.vertexCount == v.vertexCount && kept.indexCount == v.indexCount &&
                   SameArray(kept.positions, v.positions, n) &&
                   (kept.texCoords == nullptr || SameArray(kept.texCoords, v.texCoords, n)) &&
                   (kept.colors == nullptr || SameArray(kept.colors, v.colors, n)) &&
                   (kept.indices == nullptr ||
                    SameArray(kept.indices, v.indices, static_cast<std::size_t>(v.indexCount)));
        }
        case Kind::Paint:
        case Kind::Clear:
            break;
        case Kind::Text:
            return false;  // never kept
    }
    return true;
}

int FrameMemo::AlikeTriangles(const Call& call, const Canvas& canvas, const Request& request) const noexcept {
    // Counts the leading triangles whose three vertices agree. The comparison goes through the
    // indices, so an indexed call and a plain call can still match. A difference in the first
    // triangle gives 0.
    if (call.kind != Kind::Vertices || !SameSetting(call, canvas, request)) {
        return 0;
    }
    const detail::VertexArrays kept = calls_.ArraysOf(call);
    const detail::VertexArrays& given = *request.vertices;
    const int count = std::min(TrianglesOf(kept), TrianglesOf(given));
    for (int t = 0; t < count; ++t) {
        for (int j = 3 * t; j < 3 * t + 3; ++j) {
            const int a = kept.indices != nullptr ? kept.indices[j] : j;
            const int b = given.indices != nullptr ? given.indices[j] : j;
            if (!detail::SameBytes(kept.positions[a], given.positions[b]) ||
                (kept.texCoords != nullptr && !detail::SameBytes(kept.texCoords[a], given.texCoords[b])) ||
                (kept.colors != nullptr && kept.colors[a] != given.colors[b])) {
                return t;
            }
        }
    }
    return count;
}

bool FrameMemo::Keep(const Canvas& canvas, const Request& request) {
    const Canvas::State& state = canvas.states_[canvas.top_];
    // Coverage is kept as a running total. Calls covering 100 and then 50 pixels store 100 and
    // 150.
    const double coverage = CoverageBefore(KeptCalls()) + CoverageOf(canvas, request);
    if (!calls_.Append(request, {state.matrix, state.clip.Bounds(), canvas.GetSaveCount(), &detail::ActiveKernels()},
                       kMaxRecordedBytes)) {
        return false;
    }
    calls_.Last().coverage = coverage;
    return true;
}

double FrameMemo::CoverageOf(const Canvas& canvas, const Request& request) const noexcept {
    const Canvas::State& state = canvas.states_[canvas.top_];
    const IRect& clip = state.clip.Bounds();
    switch (request.kind) {
        case Kind::Clear:
            return 0;  // a fill of memory, no cheaper to restore than to redo
        case Kind::Paint:
            return AreaOf(clip);
        case Kind::Rect: {
            const Rect& r = *request.rect;
            return AreaWithin(state.matrix, r.left, r.top, r.right, r.bottom, clip);
        }
        case Kind::Vertices: {
            const detail::VertexArrays& v = *request.vertices;
            // The bounds of all the positions are mapped as a rectangle; a non-finite position
            // counts as the whole clip.
            float l = v.positions[0].x;
            float r = l;
            float t = v.positions[0].y;
            float b = t;
            for (int i = 0; i < v.vertexCount; ++i) {
                const Point p = v.positions[i];
                if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
                    return AreaOf(clip);
                }
                l = std::min(l, p.x);
                r = std::max(r, p.x);
                t = std::min(t, p.y);
                b = std::max(b, p.y);
            }
            return AreaWithin(state.matrix, l, t, r, b, clip);
        }
        case Kind::Text:
            break;  // never kept
    }
    return 0;
}

double FrameMemo::CoverageBefore(int count) const noexcept {
    // The running total after the first count calls, or 0 when there are none.
    return count > 0 ? calls_[count - 1].coverage : 0.0;
}

double FrameMemo::CoverageAt(int count, int triangles) const noexcept {
    const double before = CoverageBefore(count);
    if (triangles == 0 || count >= KeptCalls()) {
        return before;
    }
    // The call's share, as if its triangles covered alike.
    const Call& call = calls_[count];
    // For example, with 1000 before, 3000 stored for the call, and 25 of its 100 triangles, the
    // result is 1000 + 2000 * 25 / 100 = 1500.
    return before + (call.coverage - before) * triangles / std::max(TrianglesOf(calls_.ArraysOf(call)), 1);
}

bool FrameMemo::WorthSnapshot(int count, int triangles) const noexcept {
    const double area = static_cast<double>(target_.width) * static_cast<double>(target_.height);
    const double bar = HasSnapshot() ? moveBar_ : kMinSkippedCoverage;
    // A new snapshot must save at least the bar times the target area in pixels beyond the current
    // one. On a 100x100 target with a bar of 0.5, that is 5000 more pixels.
    return CoverageAt(count, triangles) - CoverageAt(snapshotCalls_, snapshotTriangles_) >= bar * area;
}

void FrameMemo::DropSnapshotBeyond(int count, int triangles) noexcept {
    // A snapshot past the given point no longer stands for the frame. If it was never restored,
    // the bar doubles (up to kMaxMoveBar), so snapshots that do not pay off are taken less
    // readily.
    if (snapshotCalls_ > count || (snapshotCalls_ == count && snapshotTriangles_ > triangles)) {
        if (snapshotRestores_ == 0) {
            moveBar_ = std::min(2 * moveBar_, kMaxMoveBar);
        }
        snapshotCalls_ = 0;
        snapshotTriangles_ = 0;
    }
}

// ---- pixels ----

void FrameMemo::TakeSnapshot(int count, int triangles) {
    // Without pixels, no snapshot is taken.
    if (target_.pixels == nullptr) {
        return;
    }
    if (canvas_ != nullptr) {
        canvas_->FlushHeld();  // the calls the draw threads hold are part of the picture
    }
    // The snapshot is held as packed rows of 4-byte pixels, matching SnapshotView.
    snapshot_.resize(static_cast<std::size_t>(target_.width) * static_cast<std::size_t>(target_.height));
    CopyPixels(SnapshotView(), target_);
    snapshotCalls_ = count;
    snapshotTriangles_ = triangles;
    snapshotRestores_ = 0;
    ++counts_.snapshots;
}

void FrameMemo::RestoreSnapshot() {
    // What the draw threads hold is overwritten by the copy; they make it band by band before
    // whatever is drawn next.
    if (canvas_ != nullptr) {
        canvas_->CopyBeforeHeld(SnapshotView());
    } else {
        CopyPixels(target_, SnapshotView());
    }
    ++counts_.restores;
    // Every kSettledRestores restores of the same snapshot halve the bar, down to
    // kMinSkippedCoverage.
    if (++snapshotRestores_ % kSettledRestores == 0) {
        moveBar_ = std::max(moveBar_ / 2, kMinSkippedCoverage);
    }
}

PixmapView FrameMemo::SnapshotView() noexcept {
    // The rows are packed, so the row bytes are the width times 4.
    return {reinterpret_cast<std::uint8_t*>(snapshot_.data()), target_.width, target_.height,
            static_cast<std::size_t>(target_.width) * 4};
}

void FrameMemo::CopyPixels(const PixmapView& to, const PixmapView& from) {
    // A copy of a large target takes long enough to be worth sharing with the draw threads.
    if (canvas_ != nullptr) {
        canvas_->CopyOver(to, from);
        return;
    }
    // With no canvas attached, the rows common to both views are copied on this thread.
    CopyPixelRows(to, from, 0, std::min(to.height, from.height));
}

}  // namespace Velvane::Gfx
