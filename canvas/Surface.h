#pragma once

#include <memory>

#include "canvas/Bitmap.h"
#include "canvas/Canvas.h"

// A raster surface: premultiplied RGBA8 pixels and the canvas that draws into them. Presentation
// devices use Flush (the pixels brought up to date with everything drawn, part of the protocol
// every device follows) and Abandon (the device behind the surface is gone: drawing does nothing
// and reading back fails).
namespace Velvane::Gfx {

class FrameMemo;

class Surface {
public:
    // Pixels of its own, transparent black, drawn with a frame memo of its own (FrameMemo.h):
    // its pixels are only reached through ReadPixels and PeekPixels, which bring them up to date.
    // Null for a size below 1 or too large to allocate.
    static std::unique_ptr<Surface> MakeRaster(int width, int height);
    // Draws into the caller's pixels, which must outlive the surface, without a frame memo unless
    // the caller gives the canvas one (and then reads its pixels after Flush). Null for an invalid
    // view.
    static std::unique_ptr<Surface> MakeRasterDirect(const PixmapView& pixels);

    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    int Width() const noexcept { return pixels_.width; }
    int Height() const noexcept { return pixels_.height; }

    Canvas* GetCanvas() noexcept { return canvas_.get(); }

    // Copies the surface's pixels from (srcX, srcY) into dst (premultiplied RGBA8): the part of
    // dst's rectangle that lies on the surface, leaving the rest of dst untouched. False, and
    // nothing copied, when the surface is abandoned, dst is invalid or nothing overlaps.
    bool ReadPixels(const PixmapView& dst, int srcX, int srcY) const;

    // The pixels themselves, up to date, for devices that upload them; an empty view once
    // abandoned. The frame memo keeps nothing drawn after this call in the frame, so the caller
    // may write into them through a view taken since the frame's Clear of the whole target.
    PixmapView PeekPixels() const;

    void Flush();
    void Abandon() noexcept { abandoned_ = true; }
    bool IsAbandoned() const noexcept { return abandoned_; }

private:
    Surface(Bitmap storage, const PixmapView& pixels);

    Bitmap storage_;  // empty for caller-owned pixels
    PixmapView pixels_;
    std::unique_ptr<FrameMemo> memo_;  // for pixels of its own
    std::unique_ptr<Canvas> canvas_;
    bool abandoned_ = false;
};

}  // namespace Velvane::Gfx
