#pragma once

#include <string_view>

#include "canvas/BlendMode.h"
#include "canvas/Matrix.h"
#include "canvas/Rect.h"

namespace Velvane::Gfx {
class Font;
class Paint;
class Path;
class Vertices;
}  // namespace Velvane::Gfx

namespace Pelmora2D::Rendering::Skia {

// The few canvas operations the renderer makes, and nothing else. The renderer draws through this
// interface rather than through Gfx::Canvas itself so that its own logic (checks, vertex
// preparation, triangle filtering, shader choice, the order of saves and restores) can be tested
// by recording the calls, without rasterising. The game's target is a Gfx::Canvas behind the thin
// CanvasTarget adapter; tests use the recording canvas of the test support library.
//
// Every call means exactly what the Gfx::Canvas call of the same name means.
class ITargetCanvas {
public:
    virtual ~ITargetCanvas() = default;

    virtual void Save() = 0;
    // Later drawing goes into a transparent layer covering bounds (drawing coordinates).
    virtual void SaveLayer(const Velvane::Gfx::Rect& bounds) = 0;
    virtual void Restore() = 0;
    // Intersects the clip with the path's non-zero fill, not anti-aliased.
    virtual void ClipPath(const Velvane::Gfx::Path& path) = 0;
    virtual void Concat(const Velvane::Gfx::Matrix& matrix) = 0;
    // mode combines the paint's shader (source) with the vertex colours (destination).
    virtual void DrawVertices(const Velvane::Gfx::Vertices& vertices, Velvane::Gfx::BlendMode mode,
                              const Velvane::Gfx::Paint& paint) = 0;
    // One line of text, left-aligned, its baseline starting at (x, y).
    virtual void DrawString(std::string_view utf8, float x, float y, const Velvane::Gfx::Font& font,
                            const Velvane::Gfx::Paint& paint) = 0;
};

}  // namespace Pelmora2D::Rendering::Skia
