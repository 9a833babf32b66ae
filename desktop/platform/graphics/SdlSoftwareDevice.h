#pragma once

#include <memory>

#include "desktop/platform/graphics/SdlGraphicsDevice.h"

namespace Velvane::Gfx {
class Bitmap;
}
namespace Velvane::Desktop::Platform::Sdl {
struct Renderer;
struct Texture;
}  // namespace Velvane::Desktop::Platform::Sdl

namespace Velvane::Desktop::Platform::Graphics {

// The device that needs no GPU driver, last in every platform's order: the canvas draws straight
// into a bitmap's memory and SDL's software renderer copies it to the window. Bitmap and streaming
// texture share one layout (bytes R, G, B, A, premultiplied), so rows are copied unchanged. Bitmap,
// surface and texture live until the drawable size changes.
class SdlSoftwareDevice final : public SdlGraphicsDevice {
public:
    static constexpr const char* AdapterName = "Skia raster through the SDL software renderer";
    static constexpr const char* AdapterVersion = "CPU";

    explicit SdlSoftwareDevice(FaultHook fault);
    ~SdlSoftwareDevice() override;

    GraphicsBackendKind Kind() const override { return GraphicsBackendKind::Software; }
    // Keeps "SDL_FRAMEBUFFER_ACCELERATION" at "0" while the device lives, makes the window and SDL's
    // "software" renderer (refusal: "SDL could not create a software renderer: <SDL's error>"),
    // logs Adapter and calls the fault hook at "after-device".
    void Initialize() override;
    // Makes bitmap, surface and texture again when the drawable size changed, between the fault
    // points "before-surface" and "after-surface". A texture SDL refuses: "SDL could not create the
    // frame texture: <SDL's error>".
    bool AcquireFrame() override;
    // Streams the bitmap into the texture, copies it over the window and presents. SDL's refusals
    // are InvalidOperationExceptions with its error; none of them is a device loss.
    void Present() override;

    // Frame surfaces made so far (tests of re-creation on resize).
    int SurfacesCreated() const noexcept { return surfacesCreated_; }

private:
    void Resize(int width, int height);
    void ReleasePixels() noexcept;

    std::unique_ptr<Gfx::Bitmap> pixels_;
    Sdl::Renderer* renderer_ = nullptr;
    Sdl::Texture* texture_ = nullptr;
    int surfacesCreated_ = 0;
};

}  // namespace Velvane::Desktop::Platform::Graphics
