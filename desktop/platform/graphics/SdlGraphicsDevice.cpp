/*
 * Holds what every SDL presentation device shares: the window, the frame's surface with an
 * optional render target, the GPU context, and the frame memo and draw threads handed to each
 * canvas. Subclasses make the window with CreateWindow, give every native release to the lifetime
 * and install frames with SetSurface or SetRasterSurface; the base flushes, reads back and
 * disposes. An abandoned GPU context surfaces as GraphicsDeviceLostException, which recovery acts
 * on.
 */
#include "desktop/platform/graphics/SdlGraphicsDevice.h"

#include <exception>
#include <utility>

#include "canvas/Bitmap.h"
#include "canvas/DrawThreads.h"
#include "canvas/FrameMemo.h"
#include "canvas/Surface.h"
#include "desktop/platform/ProgramVersion.h"
#include "desktop/platform/graphics/GraphicsDeviceLostException.h"
#include "desktop/platform/graphics/NativeRelease.h"
#include "desktop/platform/sdl/SdlCore.h"
#include "desktop/platform/sdl/SdlVideo.h"
#include "engine/util/Exceptions.h"

namespace Velvane::Desktop::Platform::Graphics {

namespace {

constexpr const char* kNoFrame = "No frame is acquired.";

}  // namespace

// The draw threads exist from construction at the default count; only StopDrawThreads frees them.
SdlGraphicsDevice::SdlGraphicsDevice(FaultHook fault)
    : frameMemo_(std::make_unique<Gfx::FrameMemo>()),
      drawThreads_(std::make_unique<Gfx::DrawThreads>(Gfx::DrawThreads::DefaultCount())),
      fault_(std::move(fault)),
      creatingThread_(std::this_thread::get_id()) {
    if (!fault_) {
        throw Pelmora2D::ArgumentNullException("fault");
    }
}

SdlGraphicsDevice::~SdlGraphicsDevice() = default;

// Valid only while a surface is installed, and unlike Flush it makes no thread check.
Gfx::Canvas& SdlGraphicsDevice::Canvas() const {
    if (!surface_) {
        throw Pelmora2D::InvalidOperationException(kNoFrame);
    }
    return *surface_->GetCanvas();
}

void SdlGraphicsDevice::Flush() {
    CheckThread();
    FlushCanvas();
    // A purely raster device has no GPU context, so Flush ends with the canvas.
    if (gpuContext_ != nullptr) {
        gpuContext_->FlushAndSubmit();
        ThrowIfAbandoned();
    }
}

void SdlGraphicsDevice::FlushCanvas() {
    if (!surface_) {
        return;
    }
    try {
        surface_->Flush();
    } catch (...) {
        // The frame failed to draw, and the device may have been lost meanwhile: a loss is what
        // recovery mends, so it is told first. The GPU side finishes the frame as it stands, which
        // is where a loss comes to light; a failure of its own gives way to the drawing's.
        if (gpuContext_ != nullptr) {
            try {
                gpuContext_->FlushAndSubmit();
            } catch (const GraphicsDeviceLostException&) {
                throw;
            } catch (...) {
            }
            // Reached when finishing threw no loss: an abandoned context still replaces the
            // drawing failure with a loss.
            ThrowIfAbandoned();
        }
        throw;
    }
}

void SdlGraphicsDevice::ThrowIfAbandoned() const {
    if (gpuContext_->IsAbandoned()) {
        throw GraphicsDeviceLostException("Skia abandoned the graphics context.");
    }
}

std::unique_ptr<Gfx::Bitmap> SdlGraphicsDevice::ReadPixels() {
    CheckThread();
    if (!surface_) {
        throw Pelmora2D::InvalidOperationException(kNoFrame);
    }
    // A target of the device's own is filled from the raster as it stands: bring that up to date.
    FlushCanvas();
    auto bitmap = std::make_unique<Gfx::Bitmap>(surface_->Width(), surface_->Height());
    // A zero-sized bitmap counts as a failed read; otherwise the device's own target reads when
    // there is one, else the surface from (0, 0).
    bool read = !bitmap->Empty() && (renderTarget_ ? renderTarget_->ReadPixels(bitmap->View())
                                                   : surface_->ReadPixels(bitmap->View(), 0, 0));
    if (!read) {
        throw Pelmora2D::InvalidOperationException("The frame could not be read back.");
    }
    return bitmap;
}

void SdlGraphicsDevice::Dispose() {
    if (disposed_) {
        return;
    }
    CheckThread();
    // Set before anything is released, so a later Dispose returns at once even when a release
    // below throws.
    disposed_ = true;
    ClearSurface();
    StopDrawThreads();
    gpuContext_ = nullptr;
    lifetime_.Dispose();
}

void SdlGraphicsDevice::DisposeQuietly() noexcept {
    if (disposed_) {
        return;
    }
    try {
        Dispose();
    } catch (...) {
        // Off the main thread or a failing release: mark it gone and release what can be released.
        disposed_ = true;
        ClearSurface();
        StopDrawThreads();
        // A release failing a second time is dropped so noexcept holds.
        try {
            lifetime_.Dispose();
        } catch (...) {
        }
    }
}

// Example: version "1.2" gives the product title, then " v1.2 | ", then the kind as ToString
// spells it.
std::string SdlGraphicsDevice::TitleFor(GraphicsBackendKind kind, std::string_view version) {
    std::string title(ProductTitle);
    title += " v";
    title += version;
    title += " | ";
    title += ToString(kind);
    return title;
}

void SdlGraphicsDevice::CreateWindow(std::uint64_t extraFlags) {
    CheckThread();
    // Every window starts hidden, resizable and at high pixel density, whatever the caller adds.
    Sdl::WindowFlags flags =
        extraFlags | Sdl::WindowHidden | Sdl::WindowResizable | Sdl::WindowHighPixelDensity;
    Sdl::Window* window = Sdl::CreateWindow(std::string(ProductTitle), InitialWidth, InitialHeight, flags);
    if (window == nullptr) {
        throw Pelmora2D::InvalidOperationException("SDL could not create the window: " + Sdl::GetError());
    }
    window_ = window;
    try {
        lifetime_.Own(std::make_unique<NativeRelease>([this, window] {
            Sdl::DestroyWindow(window);
            // The check leaves a newer window in window_ alone when an older one's release runs.
            if (window_ == window) {
                window_ = nullptr;
            }
        }));
    } catch (...) {
        // The lifetime could not take the release, so the window is destroyed here instead of
        // leaking.
        Sdl::DestroyWindow(window);
        window_ = nullptr;
        throw;
    }
}

void SdlGraphicsDevice::CheckThread() const {
    if (disposed_) {
        throw Pelmora2D::ObjectDisposedException(
            "Cannot access a disposed object.\nObject name: 'SdlGraphicsDevice'.");
    }
    // Both must hold: the thread that made the device and SDL's main thread.
    if (std::this_thread::get_id() != creatingThread_ || !Sdl::IsMainThread()) {
        throw Pelmora2D::InvalidOperationException("SDL graphics must run on the main thread.");
    }
}

bool SdlGraphicsDevice::GetDrawableSize(int& width, int& height) const {
    CheckThread();
    width = 0;
    height = 0;
    if (!Sdl::GetWindowSizeInPixels(window_, &width, &height)) {
        throw Pelmora2D::InvalidOperationException(Sdl::GetError());
    }
    // A zero-sized or minimised window gives false, so no frame is made until it has area and is
    // restored.
    if (width <= 0 || height <= 0) {
        return false;
    }
    return (Sdl::GetWindowFlags(window_) & Sdl::WindowMinimized) == 0;
}

void SdlGraphicsDevice::SetSurface(std::unique_ptr<RenderTarget> target,
                                   std::unique_ptr<Gfx::Surface> surface) {
    // The old frame goes before the null check, so a failed wrap leaves no frame rather than a
    // stale one.
    ClearSurface();
    if (!surface) {
        throw Pelmora2D::InvalidOperationException("Skia could not wrap the window's render target.");
    }
    renderTarget_ = std::move(target);
    surface_ = std::move(surface);
    AttachFrameHelpers();
}

void SdlGraphicsDevice::SetRasterSurface(std::unique_ptr<Gfx::Surface> surface) {
    ClearSurface();
    if (!surface) {
        throw Pelmora2D::InvalidOperationException("Skia could not create a raster surface.");
    }
    surface_ = std::move(surface);
    AttachFrameHelpers();
}

void SdlGraphicsDevice::ClearSurface() noexcept {
    if (surface_) {
        // The canvas is detached from the shared draw threads before its surface is freed.
        surface_->GetCanvas()->SetDrawThreads(nullptr);
    }
    surface_.reset();
    renderTarget_.reset();
}

void SdlGraphicsDevice::AttachFrameHelpers() {
    Gfx::Canvas* canvas = surface_->GetCanvas();
    canvas->SetFrameMemo(frameMemo_.get());
    canvas->SetDrawThreads(drawThreads_.get());
}

void SdlGraphicsDevice::StopDrawThreads() noexcept {
    // The pool is freed, and this device never makes another.
    drawThreads_.reset();
}

}  // namespace Velvane::Desktop::Platform::Graphics
