/*
 * Presents frames without a GPU. Initialize sets the framebuffer hint, makes the window and SDL's
 * software renderer, and registers a release action for each in the device's lifetime.
 * AcquireFrame calls Resize only when the drawable size changed; Resize makes a bitmap, a raster
 * surface that draws straight into the bitmap's memory, and a streaming texture of the same size.
 * Present flushes the canvas and streams the bitmap to the window. The lifetime releases
 * last-acquired first, so surface and pixels go before the renderer, the renderer before the
 * window, and the hint last.
 */
#include "desktop/platform/graphics/SdlSoftwareDevice.h"

#include <utility>

#include "canvas/Bitmap.h"
#include "canvas/Surface.h"
#include "desktop/platform/graphics/GlHintScope.h"
#include "desktop/platform/graphics/GraphicsDeviceLog.h"
#include "desktop/platform/graphics/NativeRelease.h"
#include "desktop/platform/sdl/SdlCore.h"
#include "desktop/platform/sdl/SdlRender.h"
#include "engine/util/Exceptions.h"

namespace Velvane::Desktop::Platform::Graphics {

namespace {

void ThrowSdlError() {
    throw Pelmora2D::InvalidOperationException(Sdl::GetError());
}

}  // namespace

SdlSoftwareDevice::SdlSoftwareDevice(FaultHook fault) : SdlGraphicsDevice(std::move(fault)) {}

SdlSoftwareDevice::~SdlSoftwareDevice() {
    // Runs while renderer_, texture_ and pixels_ still exist, since the release actions capture
    // this and use them.
    DisposeQuietly();
}

void SdlSoftwareDevice::Initialize() {
    CheckThread();
    // Owned first, released last: the hint stays set for as long as the window and renderer live.
    auto& hints = Lifetime().Own(std::make_unique<GlHintScope>());
    hints.Set("SDL_FRAMEBUFFER_ACCELERATION", "0");

    CreateWindow(0);
    renderer_ = Sdl::CreateRenderer(Window(), "software");
    if (renderer_ == nullptr) {
        throw Pelmora2D::InvalidOperationException("SDL could not create a software renderer: " +
                                                   Sdl::GetError());
    }
    Sdl::Renderer* renderer = renderer_;
    Lifetime().Own(std::make_unique<NativeRelease>([this, renderer] {
        Sdl::DestroyRenderer(renderer);
        renderer_ = nullptr;
    }));
    // Registered after the renderer, so it runs before the renderer's release and the texture is
    // destroyed while its renderer still lives.
    Lifetime().Own(std::make_unique<NativeRelease>([this] {
        ClearSurface();
        ReleasePixels();
    }));

    GraphicsDeviceLog::LogAdapter(Kind(), AdapterName, AdapterVersion);
    CallFault(FaultPoints::AfterDevice);
}

bool SdlSoftwareDevice::AcquireFrame() {
    int width = 0;
    int height = 0;
    if (!GetDrawableSize(width, height)) {
        return false;
    }
    if (FrameSurface() == nullptr || width != Width() || height != Height()) {
        Resize(width, height);
    }
    return true;
}

void SdlSoftwareDevice::Resize(int width, int height) {
    // The surface goes before the bitmap its canvas writes into. With the size zeroed, a failure
    // below makes the next AcquireFrame retry. For example, a refused texture leaves Width() at 0,
    // which differs from any drawable size.
    ClearSurface();
    ReleasePixels();
    SetFrameSize(0, 0);
    CallFault(FaultPoints::BeforeSurface);

    pixels_ = std::make_unique<Gfx::Bitmap>(width, height);
    // An empty bitmap yields null, which SetRasterSurface turns into its exception.
    SetRasterSurface(pixels_->Empty() ? nullptr : Gfx::Surface::MakeRasterDirect(pixels_->View()));
    texture_ =
        Sdl::CreateTexture(renderer_, Sdl::PixelFormatABGR8888, Sdl::TextureAccess::Streaming, width, height);
    if (texture_ == nullptr) {
        throw Pelmora2D::InvalidOperationException("SDL could not create the frame texture: " +
                                                   Sdl::GetError());
    }
    // The pixels replace the window's contents; their alpha is not blended.
    if (!Sdl::SetTextureBlendMode(texture_, Sdl::BlendMode::None)) {
        ThrowSdlError();
    }
    SetFrameSize(width, height);
    ++surfacesCreated_;
    CallFault(FaultPoints::AfterSurface);
}

void SdlSoftwareDevice::Present() {
    CheckThread();
    if (texture_ == nullptr || !pixels_) {
        throw Pelmora2D::InvalidOperationException("No frame is acquired.");
    }
    // The pixels are shown as drawn, flushed or not.
    FlushCanvas();
    if (!Sdl::UpdateTexture(texture_, nullptr, pixels_->Pixels(), static_cast<int>(pixels_->RowBytes()))) {
        ThrowSdlError();
    }
    if (!Sdl::RenderTexture(renderer_, texture_, nullptr, nullptr)) {
        ThrowSdlError();
    }
    if (!Sdl::RenderPresent(renderer_)) {
        ThrowSdlError();
    }
}

void SdlSoftwareDevice::ReleasePixels() noexcept {
    if (texture_ != nullptr) {
        Sdl::DestroyTexture(texture_);
        texture_ = nullptr;
    }
    pixels_.reset();
}

}  // namespace Velvane::Desktop::Platform::Graphics
