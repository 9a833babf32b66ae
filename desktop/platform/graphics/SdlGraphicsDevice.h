#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "desktop/platform/graphics/CandidateLifetime.h"
#include "desktop/platform/graphics/FaultPlan.h"
#include "desktop/platform/graphics/GraphicsBackendKind.h"
#include "desktop/platform/graphics/IDisposable.h"

namespace Velvane::Gfx {
class Bitmap;
class Canvas;
class DrawThreads;
class FrameMemo;
class Surface;
struct PixmapView;
}  // namespace Velvane::Gfx

namespace Velvane::Desktop::Platform::Sdl {
struct Window;
}

namespace Velvane::Desktop::Platform::Graphics {

// A presentation device: the one SDL window of a back-end candidate, what stands behind it (a GPU
// context or SDL's software renderer) and the surface our canvas draws the frame into. Every
// device draws with our CPU canvas; what differs is how the finished raster reaches the window.
//
// Per frame: AcquireFrame, draw on Canvas, Flush, Present. The frame surface lives across frames
// and is made again only when the drawable size changes (or, for a device that wraps its raster
// anew every frame, over the same pixels). The device's frame memo serves every frame surface in
// turn, so a frame's opening repeated from the last one is copied rather than drawn; the device's
// draw threads, started once with the device (one per hardware thread), draw every frame surface
// band by band. Flush brings the pixels up to date before anything reads them. A surface is given
// back its threads before it is dropped, and Dispose joins them. Everything native is owned by the
// device's lifetime and released last-acquired first by Dispose.
//
// Main thread only: the thread that made the device, which SDL must regard as its main thread.
class SdlGraphicsDevice : public IDisposable {
public:
    // Size of a new (hidden) window, in points; the window host sizes it afterwards.
    static constexpr int InitialWidth = 800;
    static constexpr int InitialHeight = 600;

    // The fault hook is called at the injection points of the device's start; empty:
    // ArgumentNullException "fault".
    explicit SdlGraphicsDevice(FaultHook fault);
    ~SdlGraphicsDevice() override;
    SdlGraphicsDevice(const SdlGraphicsDevice&) = delete;
    SdlGraphicsDevice& operator=(const SdlGraphicsDevice&) = delete;

    virtual GraphicsBackendKind Kind() const = 0;
    // Creates the window (hidden) and what draws into it; once, right after construction. A failure
    // leaves the device unusable; its owner releases it.
    virtual void Initialize() = 0;
    // Prepares the frame surface. False when there is nothing to draw into (a window of no pixels
    // or a minimised one): the caller skips the frame.
    virtual bool AcquireFrame() = 0;
    // Shows the drawn frame in the window.
    virtual void Present() = 0;

    // The canvas of the current frame surface; valid until the next AcquireFrame. Without a
    // surface: InvalidOperationException "No frame is acquired.".
    Gfx::Canvas& Canvas() const;
    // Finishes the frame's drawing; with a GPU context, submits it and waits. An abandoned context
    // is a GraphicsDeviceLostException "Skia abandoned the graphics context.".
    void Flush();
    // The whole frame as premultiplied RGBA8, a new bitmap the caller owns: read from the device's
    // render target where it has one, else from the frame surface. Without a surface: "No frame is
    // acquired."; a failed read: "The frame could not be read back.".
    std::unique_ptr<Gfx::Bitmap> ReadPixels();
    // Once: releases the surface, stops the draw threads, then releases everything the lifetime
    // owns (even when the first failed).
    void Dispose() override;
    bool IsDisposed() const noexcept { return disposed_; }

    Sdl::Window* Window() const noexcept { return window_; }
    // Pixel size of the current frame surface, 0 before the first.
    int Width() const noexcept { return width_; }
    int Height() const noexcept { return height_; }

    // "Velvane v<version> | <kind>".
    static std::string TitleFor(GraphicsBackendKind kind, std::string_view version);

protected:
    // The GPU side of a device, for devices that have one: flushes and waits, and tells whether the
    // context was lost. Owned by the device through its lifetime.
    class GpuContext {
    public:
        virtual ~GpuContext() = default;
        virtual void FlushAndSubmit() = 0;
        virtual bool IsAbandoned() const = 0;
    };

    // What a GPU device hands the finished raster to (a texture, a staging image); device-specific.
    class RenderTarget {
    public:
        virtual ~RenderTarget() = default;
        // Reads the frame back from the device's own target (its framebuffer or image) into dst,
        // of the frame's size, top row first, premultiplied RGBA8. False when it cannot.
        virtual bool ReadPixels(const Gfx::PixmapView& dst) = 0;
    };

    CandidateLifetime& Lifetime() noexcept { return lifetime_; }
    void CallFault(std::string_view point) const { fault_(point); }

    // A hidden, resizable, high-density window titled "Velvane" of 800 x 600 points with the extra
    // flags; the lifetime owns its destruction. Refusal: InvalidOperationException "SDL could not
    // create the window: <SDL's error>".
    void CreateWindow(std::uint64_t extraFlags);
    // After Dispose: ObjectDisposedException; another thread than the creating one, or one SDL does
    // not regard as its main thread: InvalidOperationException "SDL graphics must run on the main
    // thread.".
    void CheckThread() const;
    // The window's pixel size; false for an empty or minimised window. SDL's
    // refusal: InvalidOperationException with SDL's error.
    bool GetDrawableSize(int& width, int& height) const;
    // The frame surface over a GPU device's render target. A null surface:
    // InvalidOperationException "Skia could not wrap the window's render target." (the target is
    // dropped).
    void SetSurface(std::unique_ptr<RenderTarget> target, std::unique_ptr<Gfx::Surface> surface);
    // A raster frame surface; null: InvalidOperationException "Skia could not create a raster
    // surface.".
    void SetRasterSurface(std::unique_ptr<Gfx::Surface> surface);
    // Drops the frame surface (its pixels brought up to date and its draw threads taken back
    // first) and the render target.
    void ClearSurface() noexcept;
    void SetGpuContext(GpuContext* context) noexcept { gpuContext_ = context; }
    void SetFrameSize(int width, int height) noexcept {
        width_ = width;
        height_ = height;
    }
    Gfx::Surface* FrameSurface() const noexcept { return surface_.get(); }
    // Brings the frame surface's pixels up to date (drawing what its canvas holds). When that
    // fails on a device whose GPU context turns out lost, the loss is raised in the failure's place:
    // GraphicsDeviceLostException "Skia abandoned the graphics context." (or the GPU side's own).
    void FlushCanvas();
    RenderTarget* FrameRenderTarget() const noexcept { return renderTarget_.get(); }

    // For destructors of concrete devices: Dispose, with any failure swallowed. Their release
    // actions may use the concrete device's members, so it must run before those are gone.
    void DisposeQuietly() noexcept;

private:
    // Hands the frame surface's canvas the memo and the threads.
    void AttachFrameHelpers();
    // Joins the draw threads (after the surface let them go).
    void StopDrawThreads() noexcept;
    // GraphicsDeviceLostException "Skia abandoned the graphics context." when the GPU context (which
    // there must be) reports itself abandoned.
    void ThrowIfAbandoned() const;

    CandidateLifetime lifetime_;
    std::unique_ptr<Gfx::FrameMemo> frameMemo_;
    std::unique_ptr<Gfx::DrawThreads> drawThreads_;
    std::unique_ptr<Gfx::Surface> surface_;
    std::unique_ptr<RenderTarget> renderTarget_;
    GpuContext* gpuContext_ = nullptr;
    FaultHook fault_;
    Sdl::Window* window_ = nullptr;
    std::thread::id creatingThread_;
    int width_ = 0;
    int height_ = 0;
    bool disposed_ = false;
};

}  // namespace Velvane::Desktop::Platform::Graphics
