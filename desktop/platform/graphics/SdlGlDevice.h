#pragma once

#include <cstdint>
#include <memory>

#include "desktop/platform/graphics/GlContextProfile.h"
#include "desktop/platform/graphics/SdlGraphicsDevice.h"

namespace Velvane::Desktop::Platform::Sdl {
struct GLContextState;
}
namespace Velvane::Desktop::Platform::Graphics::detail {
struct GlFunctions;
class GlFrameQuad;
}  // namespace Velvane::Desktop::Platform::Graphics::detail

namespace Velvane::Desktop::Platform::Graphics {

class GlHintScope;

// The OpenGL device, for desktop OpenGL (the fixed core 3.2 profile) and for OpenGL ES through the
// ANGLE libraries. Our canvas draws the frame into a raster of the drawable's size; Flush uploads
// that raster into a GL texture, draws it texel for texel into the window's framebuffer and waits
// for the GL; Present swaps with the vertical retrace. ReadPixels reads the window's framebuffer
// back, so what it returns went through the GL.
//
// GL functions are resolved by name through SDL; the program links against no GL library.
class SdlGlDevice final : public SdlGraphicsDevice {
public:
    SdlGlDevice(FaultHook fault, GlContextProfile profile);
    ~SdlGlDevice() override;

    // Angle when the profile loads the ANGLE libraries, otherwise OpenGL.
    GraphicsBackendKind Kind() const override;
    // Restarts SDL's video (with the ANGLE libraries as SDL's EGL and OpenGL libraries, for an ANGLE
    // profile), makes the hidden OpenGL window and the context of the profile, resolves the GL
    // functions, logs Adapter and calls the fault hook at "after-device". SDL refusing the window
    // (ANGLE only) or the context: GlContextRefusedException. On any failure the device releases
    // itself and restarts video without the hints before the failure leaves.
    void Initialize() override;
    // Makes the context current; makes the frame (raster, texture) again when the drawable size
    // changed, between the fault points "before-surface" and "after-surface".
    bool AcquireFrame() override;
    // Swaps the window's buffers; a refused swap is a GraphicsDeviceLostException "SDL could not
    // swap the GL window: <SDL's error>".
    void Present() override;

    const GlContextProfile& Profile() const noexcept { return profile_; }
    // The framebuffer the frames are drawn into (the window's, 0 on most drivers).
    std::uint32_t Framebuffer() const noexcept { return framebuffer_; }
    // Frames (raster and texture) made so far (tests of re-creation on resize).
    int SurfacesCreated() const noexcept { return surfacesCreated_; }

private:
    class FrameContext;
    class FrameTarget;

    void RestartVideo(GlHintScope* hints);
    void CreateContext();
    void CreateSurface(int width, int height);
    void MakeCurrent();
    // Uploads the frame's raster and draws it into the framebuffer.
    void DrawFrame();

    GlContextProfile profile_;
    Sdl::GLContextState* context_ = nullptr;
    std::uint32_t framebuffer_ = 0;
    std::unique_ptr<detail::GlFunctions> functions_;
    std::unique_ptr<detail::GlFrameQuad> quad_;
    std::unique_ptr<FrameContext> frameContext_;
    int surfacesCreated_ = 0;
};

}  // namespace Velvane::Desktop::Platform::Graphics
