#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "canvas/Bitmap.h"
#include "canvas/BlendMode.h"
#include "canvas/Color.h"
#include "canvas/Matrix.h"
#include "canvas/Paint.h"
#include "canvas/Rect.h"
#include "canvas/Shader.h"
#include "canvas/detail/CallRecords.h"

// Remembers how a canvas's frames open, so that an opening repeated from the previous frame is
// not drawn again: its pixels are copied back from a snapshot instead.
//
// A frame runs from a Clear of the whole target (on the base pixels, the clip the whole target)
// to the next one; further such Clears before anything else is drawn belong to the same frame.
// Its opening is the run of calls from that Clear up to the first call the memo cannot repeat
// exactly: text, layers (opening or compositing one), drawing under a clip that is not a
// rectangle, a shader that cannot vouch for its own equality, a call whose arguments would take
// the copies kept over kMaxRecordedBytes, or a pixel read (Canvas::Flush, which the surface's
// Flush, ReadPixels and PeekPixels call).
//
// Each call of an opening is kept: its kind, its arguments (vertex arrays copied, shaders held, so
// no address is ever reused by something else while kept) and the canvas state it drew under
// (total matrix, clip rectangle, save count, the kernel table). When a frame's calls equal the
// kept ones byte for byte, they are not drawn but counted; once they reach the snapshot's point the
// snapshot is copied into the target. When they part earlier, or the pixels are read in between,
// the counted calls are drawn from the kept copies first, so the pixels never differ from drawing
// every call. The snapshot is taken where two frames in a row agreed, and only when what it saves
// (the device area the calls cover, estimated from their bounds) is worth a copy of the target.
// Frames may also agree on the first triangles of a vertex call and no more (a batch whose first
// quad stays while the next one drifts): the snapshot can then hold those triangles, and the rest
// of the call is drawn over it. Triangles drawn in two calls come out as they do in one.
//
// A memo serves one canvas at a time (Canvas::SetFrameMemo), and may be handed to the next canvas
// over the same pixels (a device that wraps its raster in a new surface every frame); a target of
// another address, size or row size, or an abandoned surface, makes it forget everything. Between
// pixel reads the target's memory may lag behind the calls made: owners of pixels read directly
// (MakeRasterDirect) read them after Canvas::Flush or Surface::Flush.
//
// Once warm (the copies' arrays and the snapshot grown) it allocates nothing per frame.
namespace Velvane::Gfx {

class Canvas;

class FrameMemo {
public:
    // The most bytes of calls (their records and copied arrays) kept for one opening.
    static constexpr std::size_t kMaxRecordedBytes = std::size_t{1} << 20;
    // A snapshot is used only when the calls it stands for cover at least this many times the
    // target's area: copying the target back costs about as much as filling half of it.
    static constexpr double kMinSkippedCoverage = 0.5;
    // A snapshot moved forward and dropped before it was used makes the memo wary of moving it
    // again; this many restores of one snapshot ease that by half (see moveBar_).
    static constexpr int kSettledRestores = 32;

    // What the memo has done since it was made, for tests and measurements.
    struct Counts {
        long long skippedCalls = 0;   // calls not drawn (their pixels came from a snapshot or a replay)
        long long restores = 0;       // snapshots copied into the target
        long long replayedCalls = 0;  // kept calls drawn late, after the frame parted from them
        long long snapshots = 0;      // snapshots taken
    };

    FrameMemo();
    // Detaches from its canvas first (bringing the pixels up to date).
    ~FrameMemo();
    FrameMemo(const FrameMemo&) = delete;
    FrameMemo& operator=(const FrameMemo&) = delete;

    const Counts& GetCounts() const noexcept { return counts_; }
    // Calls of the kept opening; the snapshot stands for the first SnapshotCalls of them and the
    // first SnapshotTriangles triangles of the next (both 0: no snapshot).
    int KeptCalls() const noexcept { return calls_.Count(); }
    int SnapshotCalls() const noexcept { return snapshotCalls_; }
    int SnapshotTriangles() const noexcept { return snapshotTriangles_; }
    // Bytes of the kept calls, at most kMaxRecordedBytes.
    std::size_t KeptBytes() const noexcept { return calls_.Bytes(); }

private:
    friend class Canvas;

    using Kind = detail::CallKind;
    using Request = detail::CallRequest;
    using Call = detail::RecordedCall;

    // Where the current frame stands against the kept opening.
    enum class Phase : std::uint8_t {
        Off,        // no frame, or its opening is over: calls are drawn and not kept
        Skipping,   // every call so far equals a kept one and was not drawn; a snapshot lies ahead
        Matching,   // every call so far equals a kept one and was drawn
        Recording,  // the frame parted from the kept calls, which now end there; its calls are kept
    };

    // ---- what the canvas calls ----
    void Attach(Canvas& canvas);
    // Brings the pixels up to date and lets go of the canvas (which stays usable without memo).
    void Detach(Canvas& canvas) noexcept;
    // For a call the memo may keep, before drawing it: true when it must not be drawn now.
    bool Skip(Canvas& canvas, const Request& request);
    // Before any other change of the target's pixels (text, a layer): the pixels are brought up to
    // date and the opening ends.
    void Interrupt(Canvas& canvas);
    // Before the pixels are read: the same.
    void Flush(Canvas& canvas);

    void Forget() noexcept;
    void StartFrame();
    void EndOpening(Canvas& canvas);
    // The frame agreed with the kept calls up to count, where the pixels are up to date: keeps
    // those calls only, the snapshot moved there when that is worth it.
    void PartAt(int count);
    // The call differs from the kept one at position_ (or there is none), where the pixels are up
    // to date with its first drawn triangles: moves the snapshot to the last triangle they have
    // alike when that is worth it, and keeps the call in place of the kept one. True when the call
    // was drawn here.
    bool Diverge(Canvas& canvas, const Request& request, int drawn);
    // Draws triangles from..to-1 of the vertex call under the canvas's present state.
    void DrawTriangles(Canvas& canvas, const Request& request, int from, int to);
    // Draws the calls skipped so far.
    void CatchUp(Canvas& canvas);
    bool Cacheable(const Canvas& canvas, const Request& request) const noexcept;
    // Everything but the kept arrays: state, paint, kind, vertex mode and which arrays there are.
    bool SameSetting(const Call& call, const Canvas& canvas, const Request& request) const noexcept;
    bool Matches(const Call& call, const Canvas& canvas, const Request& request) const noexcept;
    // How many leading triangles of a vertex call draw the same pixels as the kept call's.
    int AlikeTriangles(const Call& call, const Canvas& canvas, const Request& request) const noexcept;
    // Appends the call; false when it would pass kMaxRecordedBytes (nothing kept).
    bool Keep(const Canvas& canvas, const Request& request);
    double CoverageOf(const Canvas& canvas, const Request& request) const noexcept;
    double CoverageBefore(int count) const noexcept;
    // The kept calls up to count and the first triangles of the next.
    double CoverageAt(int count, int triangles) const noexcept;
    bool HasSnapshot() const noexcept { return snapshotCalls_ > 0 || snapshotTriangles_ > 0; }
    // Moving the snapshot from where it is to (count, triangles) pays: the calls it would stand
    // for in addition cover kMinSkippedCoverage of the target, or moveBar_ when a snapshot is
    // there to move.
    bool WorthSnapshot(int count, int triangles) const noexcept;
    // Drops a snapshot that stands for more than (count, triangles).
    void DropSnapshotBeyond(int count, int triangles) noexcept;
    void TakeSnapshot(int count, int triangles);
    void RestoreSnapshot();
    // The snapshot's storage as pixels of the target's size.
    PixmapView SnapshotView() noexcept;
    // Copies from over to (both the target's size), over the canvas's draw threads when it has them.
    void CopyPixels(const PixmapView& to, const PixmapView& from);

    Canvas* canvas_ = nullptr;
    PixmapView target_;
    Phase phase_ = Phase::Off;
    int position_ = 0;        // calls of the current frame compared so far
    bool frameDrew_ = false;  // the current frame has drawn more than Clears
    detail::CallRecords calls_;
    std::vector<std::uint32_t> snapshot_;  // rows packed, the target's size
    int snapshotCalls_ = 0;
    int snapshotTriangles_ = 0;
    // Frames may take turns agreeing on more and on less (an element that changes every other
    // frame): a snapshot moved forward is then dropped before it is ever used, and taken again
    // where it was, two copies of the target a frame for nothing. Such a short-lived snapshot
    // doubles what a move must cover (in target areas, up to kMaxMoveBar); each kSettledRestores
    // restores of one snapshot halve it again, down to kMinSkippedCoverage.
    static constexpr double kMaxMoveBar = 8;
    double moveBar_ = kMinSkippedCoverage;
    int snapshotRestores_ = 0;  // restores of the present snapshot
    Counts counts_;
};

}  // namespace Velvane::Gfx
