// How a canvas's drawing calls reach the frame memo and the draw threads, and how calls kept in
// call records are drawn again: by the threads' bands, or by the memo when a frame parts from the
// opening it kept. Kept apart from the drawing itself (Canvas.cpp), which knows nothing of either.
#include <algorithm>
#include <utility>

#include "canvas/Canvas.h"
#include "canvas/DrawThreads.h"
#include "canvas/FrameMemo.h"
#include "canvas/Paint.h"
#include "canvas/detail/CallRecords.h"
#include "canvas/detail/VertexArrays.h"
#include "canvas/text/GlyphMasks.h"

namespace Velvane::Gfx {

// Setting the memo it already has does nothing. The old memo is detached while memo_ still points
// at it, and memo_ changes only after the new one's Attach has returned.
void Canvas::SetFrameMemo(FrameMemo* memo) {
    if (memo == memo_) {
        return;
    }
    if (memo_ != nullptr) {
        memo_->Detach(*this);
    }
    if (memo != nullptr) {
        memo->Attach(*this);
    }
    memo_ = memo;
}

void Canvas::SetDrawThreads(DrawThreads* threads) {
    if (threads == threads_) {
        return;
    }
    // Detach returns false when drawing the held calls failed. Those calls are lost, so the memo's
    // picture of the frame no longer matches the pixels and is forgotten.
    if (threads_ != nullptr && !threads_->Detach(*this)) {
        ForgetFrame();
    }
    if (threads != nullptr) {
        threads->Attach(*this, base_, abandoned_);
    }
    threads_ = threads;
}

// The memo is flushed first because ending its opening may replay skipped calls through Draw, and
// those can be held. FlushHeld then puts them on the pixels with the rest.
void Canvas::Flush() {
    try {
        if (memo_ != nullptr) {
            memo_->Flush(*this);
        }
        FlushHeld();
    } catch (...) {
        ForgetFrame();
        throw;
    }
}

void Canvas::FlushHeld() {
    if (threads_ != nullptr) {
        threads_->Flush(*this);
    }
}

// Works like Flush, except that the memo's Interrupt also marks the frame as drawn.
void Canvas::Interrupt() {
    try {
        if (memo_ != nullptr) {
            memo_->Interrupt(*this);
        }
        FlushHeld();
    } catch (...) {
        ForgetFrame();
        throw;
    }
}

void Canvas::ForgetFrame() noexcept {
    if (memo_ != nullptr) {
        memo_->Forget();
    }
}

// A call the memo skips is not drawn at all: its pixels come later from the snapshot or from a
// replay. On any exception the memo forgets its frame and the error goes on.
void Canvas::Submit(const detail::CallRequest& request) {
    try {
        if (memo_ != nullptr && memo_->Skip(*this, request)) {
            return;
        }
        Draw(request);
    } catch (...) {
        ForgetFrame();
        throw;
    }
}

detail::CallSetting Canvas::SettingNow() const noexcept {
    const State& state = states_[top_];
    // kernelsOverride_ is set only while AsBefore replays a kept call, so a call held again keeps
    // the kernel table it was recorded with.
    return {state.matrix, state.clip.Bounds(), GetSaveCount(),
            kernelsOverride_ != nullptr ? kernelsOverride_ : &detail::ActiveKernels()};
}

void Canvas::Draw(const detail::CallRequest& request) {
    if (threads_ != nullptr) {
        const State& state = states_[top_];
        // Only calls on the base pixels under a rectangular clip can be held. When Hold refuses,
        // the held calls are flushed first so that they reach the pixels before this one.
        if (state.layer < 0 && state.clip.IsRect() && threads_->Hold(*this, request, SettingNow())) {
            return;
        }
        threads_->Flush(*this);
    }
    DrawNow(request);
}

Canvas::AsBefore::AsBefore(Canvas& canvas, const Matrix& matrix, const IRect& clip,
                           const detail::KernelTable* kernels) noexcept
    : canvas_(canvas) {
    // Swapped rather than copied: the set-aside state's clip storage is reused, never allocated.
    State& top = canvas.states_[canvas.top_];
    std::swap(top, canvas.setAside_);
    top.matrix = matrix;
    top.clip.SetRect(clip);
    // Layer -1 places the replayed call on the base pixels, where Draw may hold it.
    top.layer = -1;
    top.opensLayer = false;
    canvas.kernelsOverride_ = kernels;
}

Canvas::AsBefore::~AsBefore() {
    // Swapping back restores the caller's state and returns the replay state to setAside_ for
    // reuse.
    std::swap(canvas_.states_[canvas_.top_], canvas_.setAside_);
    canvas_.kernelsOverride_ = nullptr;
}

void Canvas::DrawKept(const detail::CallRecords& records, const detail::RecordedCall& call) {
    AsBefore as(*this, call.setting.matrix, call.setting.clip, call.setting.kernels);
    detail::VertexArrays arrays;
    // The arrays live only for this call. Held calls have their arrays copied into the threads'
    // records.
    Draw(records.RequestOf(call, &arrays));
}

void Canvas::DrawKeptNow(const detail::CallRecords& records, const detail::RecordedCall& call,
                         const IRect& clip, const detail::PreparedVertices* prepared) {
    // The clip given here replaces the recorded one, so a band draws only its own rows.
    AsBefore as(*this, call.setting.matrix, clip, call.setting.kernels);
    if (call.kind == detail::CallKind::Text) {
        DrawKeptTextNow(records, call);
        return;
    }
    detail::VertexArrays arrays;
    // Prepared vertices skip the work that the plan already did for every band.
    if (call.kind == detail::CallKind::Vertices && prepared != nullptr) {
        arrays = records.ArraysOf(call);
        DrawVerticesNow(arrays, call.mode, call.paint, prepared);
        return;
    }
    DrawNow(records.RequestOf(call, &arrays));
}

void Canvas::DrawKeptTextNow(const detail::CallRecords& records, const detail::RecordedCall& call) {
    if (!CanDraw()) {
        return;
    }
    const State& state = states_[top_];
    Source source = SourceFor(call.paint);
    // A shader needs the inverse matrix; with a singular matrix nothing is drawn.
    if (source.shader != nullptr && !state.matrix.Invert(&source.deviceToLocal)) {
        return;
    }
    BeginDraw();
    const Target target = TargetOf(state);
    const detail::RecordedGlyph* glyphs = records.GlyphsOf(call);
    for (int i = 0; i < call.glyphCount; ++i) {
        const detail::RecordedGlyph& g = glyphs[i];
        // The width is passed as the mask's row bytes, so the recorded coverage rows are read as
        // tightly packed.
        BlendGlyph(
            source, target,
            {g.left, g.top, g.width, g.height, static_cast<std::size_t>(g.width), records.Coverage(g)});
    }
}

void Canvas::CopyOver(const PixmapView& to, const PixmapView& from) {
    if (threads_ != nullptr) {
        threads_->CopyPixels(to, from);
        return;
    }
    // Without threads, the rows common to both views are copied on this thread.
    CopyPixelRows(to, from, 0, std::min(to.height, from.height));
}

void Canvas::CopyBeforeHeld(const PixmapView& from) {
    if (threads_ != nullptr) {
        threads_->CopyBeforeHeld(from);
        return;
    }
    CopyPixelRows(base_, from, 0, std::min(base_.height, from.height));
}

}  // namespace Velvane::Gfx
