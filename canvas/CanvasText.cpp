// Text drawing: kept apart from Canvas.cpp so that programs which never draw text do not need the
// glyph rasteriser linked in.
#include <algorithm>

#include "canvas/Canvas.h"
#include "canvas/DrawThreads.h"
#include "canvas/FrameMemo.h"
#include "canvas/Paint.h"
#include "canvas/text/GlyphMasks.h"

namespace Velvane::Gfx {

// Blends each glyph's coverage with the paint as it comes.
class CanvasTextSink final : public GlyphMaskSink {
public:
    CanvasTextSink(Canvas& canvas, const Canvas::Source& source)
        : canvas_(canvas), source_(source), target_(canvas.TargetOf(canvas.states_[canvas.top_])) {}

    void OnGlyph(const GlyphMask& mask) override { canvas_.BlendGlyph(source_, target_, mask); }

private:
    Canvas& canvas_;
    const Canvas::Source& source_;
    Canvas::Target target_;
};

void Canvas::DrawString(std::string_view utf8, float x, float y, const Font& font, const Paint& paint) {
    if (!CanDraw() || utf8.empty()) {
        return;
    }
    try {
        if (memo_ != nullptr) {
            memo_->Interrupt(*this);
        }
        const State& state = states_[top_];
        Source source = SourceFor(paint);
        if (source.shader != nullptr && !state.matrix.Invert(&source.deviceToLocal)) {
            return;
        }
        // The glyphs are rasterised here, through the glyph cache the threads must not touch; held,
        // only their masks wait for the bands.
        if (threads_ != nullptr && state.layer < 0 && state.clip.IsRect()) {
            detail::CallRequest request;
            request.kind = detail::CallKind::Text;
            request.paint = &paint;
            if (threads_->Hold(*this, request, SettingNow())) {
                // Hands each glyph's mask to the text's call, held for the draw threads.
                class HeldGlyphs final : public GlyphMaskSink {
                public:
                    explicit HeldGlyphs(DrawThreads& threads) : threads_(threads) {}
                    void OnGlyph(const GlyphMask& mask) override { threads_.HoldGlyph(mask); }

                private:
                    DrawThreads& threads_;
                };
                HeldGlyphs sink(*threads_);
                RasterizeText(font, utf8, x, y, state.matrix, sink);
                return;
            }
        }
        FlushHeld();
        BeginDraw();
        CanvasTextSink sink(*this, source);
        RasterizeText(font, utf8, x, y, state.matrix, sink);
    } catch (...) {
        ForgetFrame();
        throw;
    }
}

}  // namespace Velvane::Gfx
