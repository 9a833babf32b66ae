/*
 * Adapts a canvas pointer to ITargetCanvas by forwarding each call unchanged. The pointer is not
 * owned and can be swapped with SetCanvas, which SkiaRenderer uses when given a real canvas. Every
 * drawing call dereferences it, so a canvas must be set before any of them is made.
 */
#pragma once

#include "canvas/Canvas.h"
#include "engine/rendering/skia/ITargetCanvas.h"

namespace Pelmora2D::Rendering::Skia {

// The renderer's target over a real canvas: every call is passed straight on.
class CanvasTarget final : public ITargetCanvas {
public:
    explicit CanvasTarget(Velvane::Gfx::Canvas* canvas = nullptr) noexcept : canvas_(canvas) {}

    Velvane::Gfx::Canvas* Canvas() const noexcept { return canvas_; }
    void SetCanvas(Velvane::Gfx::Canvas* canvas) noexcept { canvas_ = canvas; }

    void Save() override { canvas_->Save(); }
    // The canvas takes the bounds by pointer, so the caller's rectangle is passed by address for
    // the call.
    void SaveLayer(const Velvane::Gfx::Rect& bounds) override { canvas_->SaveLayer(&bounds); }
    void Restore() override { canvas_->Restore(); }
    void ClipPath(const Velvane::Gfx::Path& path) override { canvas_->ClipPath(path); }
    void Concat(const Velvane::Gfx::Matrix& matrix) override { canvas_->Concat(matrix); }
    void DrawVertices(const Velvane::Gfx::Vertices& vertices, Velvane::Gfx::BlendMode mode,
                      const Velvane::Gfx::Paint& paint) override {
        canvas_->DrawVertices(vertices, mode, paint);
    }
    void DrawString(std::string_view utf8, float x, float y, const Velvane::Gfx::Font& font,
                    const Velvane::Gfx::Paint& paint) override {
        canvas_->DrawString(utf8, x, y, font, paint);
    }

private:
    Velvane::Gfx::Canvas* canvas_;
};

}  // namespace Pelmora2D::Rendering::Skia
