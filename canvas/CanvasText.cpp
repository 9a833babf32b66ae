// Text drawing: kept apart from Canvas.cpp so that programs which never draw text do not need the
// glyph rasteriser linked in.
#include <algorithm>

#include "canvas/Canvas.h"
#include "canvas/FrameMemo.h"
#include "canvas/Paint.h"
#include "canvas/text/GlyphMasks.h"

namespace Velvane::Gfx {

// Blends each glyph's coverage with the paint, row by row, inside the clip.
class CanvasTextSink final : public GlyphMaskSink {
public:
    CanvasTextSink(Canvas& canvas, const Canvas::Source& source)
        : canvas_(canvas), source_(source), target_(canvas.TargetOf(canvas.states_[canvas.top_])) {}

    void OnGlyph(const GlyphMask& mask) override {
        const detail::ClipRegion& clip = canvas_.states_[canvas_.top_].clip;
        const IRect& b = clip.Bounds();
        // In 64 bits: a glyph placed absurdly far away must not overflow.
        const long long top = std::max<long long>(mask.top, b.top);
        const long long bottom =
            std::min<long long>(static_cast<long long>(mask.top) + mask.height, b.bottom);
        const long long left = std::max<long long>(mask.left, b.left);
        const long long right = std::min<long long>(static_cast<long long>(mask.left) + mask.width, b.right);
        if (left >= right || top >= bottom || mask.coverage == nullptr) {
            return;
        }
        for (int y = static_cast<int>(top); y < bottom; ++y) {
            const std::uint8_t* row = mask.coverage + static_cast<std::size_t>(y - mask.top) * mask.rowBytes;
            clip.ForEachSpan(y, static_cast<int>(left), static_cast<int>(right), [&](int l, int r) {
                canvas_.FillRun(source_, target_, y, l, r, row + (l - mask.left));
            });
        }
    }

private:
    Canvas& canvas_;
    const Canvas::Source& source_;
    Canvas::Target target_;
};

void Canvas::DrawString(std::string_view utf8, float x, float y, const Font& font, const Paint& paint) {
    if (!CanDraw() || utf8.empty()) {
        return;
    }
    if (memo_ != nullptr) {
        memo_->Interrupt(*this);
    }
    FlushHeld();
    const State& state = states_[top_];
    Source source = SourceFor(paint);
    if (source.shader != nullptr && !state.matrix.Invert(&source.deviceToLocal)) {
        return;
    }
    BeginDraw();
    CanvasTextSink sink(*this, source);
    RasterizeText(font, utf8, x, y, state.matrix, sink);
}

}  // namespace Velvane::Gfx
