#include "desktop/platform/graphics/SdlGlDevice.h"

#include <string>
#include <utility>

#include "canvas/Surface.h"
#include "desktop/platform/graphics/GlContextRefusedException.h"
#include "desktop/platform/graphics/GlHintScope.h"
#include "desktop/platform/graphics/GraphicsDeviceLog.h"
#include "desktop/platform/graphics/GraphicsDeviceLostException.h"
#include "desktop/platform/graphics/NativeRelease.h"
#include "desktop/platform/graphics/detail/GlFrameQuad.h"
#include "desktop/platform/graphics/detail/GlFunctions.h"
#include "desktop/platform/sdl/SdlCore.h"
#include "desktop/platform/sdl/SdlEvents.h"
#include "desktop/platform/sdl/SdlGl.h"
#include "desktop/platform/sdl/SdlVideo.h"
#include "engine/util/Exceptions.h"

namespace Velvane::Desktop::Platform::Graphics {

namespace {

[[noreturn]] void ThrowSdlError() {
    throw Pelmora2D::InvalidOperationException(Sdl::GetError());
}

void SetAttribute(Sdl::GLAttr attribute, int value) {
    if (!Sdl::GL_SetAttribute(attribute, value)) {
        ThrowSdlError();
    }
}

detail::GlFunctions::Proc LookUp(const char* name) {
    return Sdl::GL_GetProcAddress(name);
}

// A GL string, "unknown" when the function or the string is missing.
std::string GlString(PFNGLGETSTRINGPROC getString, GLenum name) {
    const GLubyte* text = getString != nullptr ? getString(name) : nullptr;
    return text != nullptr ? std::string(reinterpret_cast<const char*>(text)) : std::string("unknown");
}

}  // namespace

// The device's GPU side as the base sees it: finishing a frame means handing the raster to the GL
// and waiting for it.
class SdlGlDevice::FrameContext final : public SdlGraphicsDevice::GpuContext {
public:
    explicit FrameContext(SdlGlDevice& device) : device_(device) {}
    void FlushAndSubmit() override {
        device_.DrawFrame();
        device_.quad_->Finish();
    }
    bool IsAbandoned() const override { return device_.quad_->ContextLost(); }

private:
    SdlGlDevice& device_;
};

// The frame's render target: the window's framebuffer at the frame's size, with what SDL reports
// of its stencil and samples.
class SdlGlDevice::FrameTarget final : public SdlGraphicsDevice::RenderTarget {
public:
    FrameTarget(SdlGlDevice& device, int samples, int stencil)
        : device_(device), samples_(samples), stencil_(stencil) {}
    bool ReadPixels(const Gfx::PixmapView& dst) override {
        device_.DrawFrame();
        return device_.quad_->Read(device_.framebuffer_, dst);
    }
    int Samples() const noexcept { return samples_; }
    int Stencil() const noexcept { return stencil_; }

private:
    SdlGlDevice& device_;
    int samples_;
    int stencil_;
};

SdlGlDevice::SdlGlDevice(FaultHook fault, GlContextProfile profile)
    : SdlGraphicsDevice(std::move(fault)), profile_(std::move(profile)) {}

SdlGlDevice::~SdlGlDevice() {
    DisposeQuietly();
}

GraphicsBackendKind SdlGlDevice::Kind() const {
    return profile_.UsesAngle() ? GraphicsBackendKind::Angle : GraphicsBackendKind::OpenGL;
}

void SdlGlDevice::Initialize() {
    CheckThread();
    GlHintScope hints;
    try {
        RestartVideo(profile_.UsesAngle() ? &hints : nullptr);
        CreateContext();
        // SDL has loaded its libraries by now; the next device starts from the user's hints.
        hints.Dispose();
    } catch (...) {
        DisposeQuietly();
        hints.Dispose();
        try {
            RestartVideo(nullptr);
        } catch (const Pelmora2D::InvalidOperationException&) {
            // The first failure is the one that matters.
        }
        throw;
    }
}

void SdlGlDevice::RestartVideo(GlHintScope* hints) {
    // SDL picks its OpenGL library (GLX or EGL, and which files) when video starts and when the
    // first OpenGL window is made; a restart makes the hints below count.
    Sdl::QuitSubSystem(Sdl::InitVideo);
    if (hints != nullptr) {
        hints->Set("SDL_VIDEO_FORCE_EGL", "1");
        hints->Set("SDL_OPENGL_ES_DRIVER", "1");
        hints->Set("SDL_EGL_LIBRARY", *profile_.EglLibrary);
        hints->Set("SDL_OPENGL_LIBRARY", profile_.GlesLibrary.value_or(""));
    }
    if (!Sdl::InitSubSystem(Sdl::InitVideo)) {
        throw Pelmora2D::InvalidOperationException("SDL could not restart its video subsystem: " +
                                                   Sdl::GetError());
    }
    // Every window went with the old video session and SDL numbers windows from 1 again: window
    // events still queued for an old window would otherwise reach a new one of the same id.
    Sdl::FlushEvents(static_cast<Sdl::EventType>(Sdl::WindowEventFirst),
                     static_cast<Sdl::EventType>(Sdl::WindowEventLast));
}

void SdlGlDevice::CreateContext() {
    Sdl::GL_ResetAttributes();
    SetAttribute(Sdl::GLAttr::ContextMajorVersion, profile_.Major);
    SetAttribute(Sdl::GLAttr::ContextMinorVersion, profile_.Minor);
    SetAttribute(Sdl::GLAttr::ContextProfileMask, profile_.ProfileMask);
    SetAttribute(Sdl::GLAttr::DoubleBuffer, 1);
    SetAttribute(Sdl::GLAttr::RedSize, 8);
    SetAttribute(Sdl::GLAttr::GreenSize, 8);
    SetAttribute(Sdl::GLAttr::BlueSize, 8);
    SetAttribute(Sdl::GLAttr::AlphaSize, 8);
    SetAttribute(Sdl::GLAttr::StencilSize, 8);

    std::string version = std::to_string(profile_.Major) + "." + std::to_string(profile_.Minor);
    try {
        CreateWindow(Sdl::WindowOpenGL);
    } catch (const Pelmora2D::InvalidOperationException& failure) {
        if (!profile_.UsesAngle()) {
            throw;
        }
        throw GlContextRefusedException("SDL could not make a window for OpenGL ES " + version + ": " +
                                        failure.what());
    }

    Sdl::GLContext context = Sdl::GL_CreateContext(Window());
    if (context == nullptr) {
        throw GlContextRefusedException("SDL could not create a GL " + version +
                                        " context: " + Sdl::GetError());
    }
    context_ = context;
    Lifetime().Own(std::make_unique<NativeRelease>([this, context] {
        Sdl::GL_DestroyContext(context);
        context_ = nullptr;
    }));
    MakeCurrent();

    auto getIntegerv = reinterpret_cast<PFNGLGETINTEGERVPROC>(Sdl::GL_GetProcAddress("glGetIntegerv"));
    if (getIntegerv == nullptr) {
        throw Pelmora2D::InvalidOperationException("glGetIntegerv is unavailable.");
    }
    GLint framebuffer = 0;
    getIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    framebuffer_ = static_cast<std::uint32_t>(framebuffer);
    // Wait for the vertical retrace; a driver that cannot still presents.
    Sdl::GL_SetSwapInterval(1);

    // A core profile draws nothing without a vertex array object.
    bool openGlEs = profile_.ProfileMask == GlContextProfile::ProfileEs;
    std::optional<detail::GlFunctions> functions = detail::GlFunctions::Load(&LookUp, !openGlEs);
    if (!functions) {
        throw Pelmora2D::InvalidOperationException("Skia could not resolve the GL functions.");
    }
    functions_ = std::make_unique<detail::GlFunctions>(*functions);
    Lifetime().Own(std::make_unique<NativeRelease>([this] { functions_.reset(); }));

    quad_ = detail::GlFrameQuad::Create(*functions_, openGlEs);
    if (!quad_) {
        throw Pelmora2D::InvalidOperationException("Skia could not create a GL context.");
    }
    frameContext_ = std::make_unique<FrameContext>(*this);
    Lifetime().Own(std::make_unique<NativeRelease>([this] {
        SetGpuContext(nullptr);
        ClearSurface();
        // The GL objects go with the context anyway; deleting them needs it current.
        if (context_ != nullptr && Window() != nullptr && Sdl::GL_MakeCurrent(Window(), context_)) {
            quad_->Release();
        }
        quad_.reset();
        frameContext_.reset();
    }));
    SetGpuContext(frameContext_.get());

    GraphicsDeviceLog::LogAdapter(Kind(), GlString(functions_->GetString, GL_RENDERER),
                                  GlString(functions_->GetString, GL_VERSION) + " (" +
                                      GlString(functions_->GetString, GL_VENDOR) + ")");
    CallFault(FaultPoints::AfterDevice);
}

void SdlGlDevice::MakeCurrent() {
    if (!Sdl::GL_MakeCurrent(Window(), context_)) {
        ThrowSdlError();
    }
}

bool SdlGlDevice::AcquireFrame() {
    int width = 0;
    int height = 0;
    if (!GetDrawableSize(width, height)) {
        return false;
    }
    MakeCurrent();
    if (FrameSurface() != nullptr && width == Width() && height == Height()) {
        return true;
    }
    CallFault(FaultPoints::BeforeSurface);
    CreateSurface(width, height);
    CallFault(FaultPoints::AfterSurface);
    return true;
}

void SdlGlDevice::CreateSurface(int width, int height) {
    // Whatever the GL still does with the old frame ends before its texture is replaced.
    quad_->Finish();
    ClearSurface();
    SetFrameSize(0, 0);
    int stencil = 0;
    int samples = 0;
    if (!Sdl::GL_GetAttribute(Sdl::GLAttr::StencilSize, &stencil) ||
        !Sdl::GL_GetAttribute(Sdl::GLAttr::MultisampleSamples, &samples)) {
        ThrowSdlError();
    }
    quad_->Resize(width, height);
    SetSurface(std::make_unique<FrameTarget>(*this, samples, stencil),
               Gfx::Surface::MakeRaster(width, height));
    SetFrameSize(width, height);
    ++surfacesCreated_;
}

void SdlGlDevice::DrawFrame() {
    if (Sdl::GL_GetCurrentContext() != context_) {
        MakeCurrent();
    }
    Gfx::Surface* surface = FrameSurface();
    if (surface == nullptr) {
        return;
    }
    Gfx::PixmapView raster = surface->PeekPixels();
    if (raster.pixels != nullptr) {
        quad_->Upload(raster);
    }
    quad_->Draw(framebuffer_);
}

void SdlGlDevice::Present() {
    CheckThread();
    if (!Sdl::GL_SwapWindow(Window())) {
        throw GraphicsDeviceLostException("SDL could not swap the GL window: " + Sdl::GetError());
    }
}

}  // namespace Velvane::Desktop::Platform::Graphics
