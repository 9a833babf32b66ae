/*
 * Forwards the host's OpenGL calls to SDL 2, translating GLAttr to SDL_GLattr and casting
 * GLContext handles to and from SDL_GLContext. Null windows, contexts and attribute values with no
 * SDL 2 counterpart are rejected before SDL is called. Otherwise SDL 2's zero-or-negative results
 * become true or false, and SDL 2 keeps the failure reason.
 */
#include "desktop/platform/sdl/SdlGl.h"

#include "desktop/platform/sdl/SdlCore.h"
#include "desktop/platform/sdl/detail/SdlInternal.h"

namespace Velvane::Desktop::Platform::Sdl {

namespace {

// Returns false, leaving *out untouched, for any GLAttr value not listed, such as an integer cast
// to the enum; callers report that as an invalid attr.
bool ToSdl2(GLAttr attribute, SDL_GLattr* out) {
    switch (attribute) {
        case GLAttr::RedSize:
            *out = SDL_GL_RED_SIZE;
            return true;
        case GLAttr::GreenSize:
            *out = SDL_GL_GREEN_SIZE;
            return true;
        case GLAttr::BlueSize:
            *out = SDL_GL_BLUE_SIZE;
            return true;
        case GLAttr::AlphaSize:
            *out = SDL_GL_ALPHA_SIZE;
            return true;
        case GLAttr::BufferSize:
            *out = SDL_GL_BUFFER_SIZE;
            return true;
        case GLAttr::DoubleBuffer:
            *out = SDL_GL_DOUBLEBUFFER;
            return true;
        case GLAttr::DepthSize:
            *out = SDL_GL_DEPTH_SIZE;
            return true;
        case GLAttr::StencilSize:
            *out = SDL_GL_STENCIL_SIZE;
            return true;
        case GLAttr::MultisampleBuffers:
            *out = SDL_GL_MULTISAMPLEBUFFERS;
            return true;
        case GLAttr::MultisampleSamples:
            *out = SDL_GL_MULTISAMPLESAMPLES;
            return true;
        case GLAttr::AcceleratedVisual:
            *out = SDL_GL_ACCELERATED_VISUAL;
            return true;
        case GLAttr::ContextMajorVersion:
            *out = SDL_GL_CONTEXT_MAJOR_VERSION;
            return true;
        case GLAttr::ContextMinorVersion:
            *out = SDL_GL_CONTEXT_MINOR_VERSION;
            return true;
        case GLAttr::ContextFlags:
            *out = SDL_GL_CONTEXT_FLAGS;
            return true;
        case GLAttr::ContextProfileMask:
            *out = SDL_GL_CONTEXT_PROFILE_MASK;
            return true;
        case GLAttr::ShareWithCurrentContext:
            *out = SDL_GL_SHARE_WITH_CURRENT_CONTEXT;
            return true;
        case GLAttr::FramebufferSrgbCapable:
            *out = SDL_GL_FRAMEBUFFER_SRGB_CAPABLE;
            return true;
    }
    // Reached only for values outside the listed enumerators.
    return false;
}

SDL_GLContext ToSdl(GLContext context) {
    return reinterpret_cast<SDL_GLContext>(context);
}

}  // namespace

void GL_ResetAttributes() {
    SDL_GL_ResetAttributes();
}

bool GL_SetAttribute(GLAttr attribute, int value) {
    SDL_GLattr sdlAttribute;
    if (!ToSdl2(attribute, &sdlAttribute)) {
        return detail::InvalidParam("attr");
    }
    // SDL 2 returns 0 on success.
    return SDL_GL_SetAttribute(sdlAttribute, value) == 0;
}

bool GL_GetAttribute(GLAttr attribute, int* value) {
    SDL_GLattr sdlAttribute;
    if (!ToSdl2(attribute, &sdlAttribute)) {
        return detail::InvalidParam("attr");
    }
    int result = 0;
    // value is written only after SDL 2 succeeds, and only when it is non-null.
    if (SDL_GL_GetAttribute(sdlAttribute, &result) != 0) {
        return false;
    }
    if (value != nullptr) {
        *value = result;
    }
    return true;
}

bool GL_LoadLibrary(const char* path) {
    // A null path is passed on to SDL unchanged.
    return SDL_GL_LoadLibrary(path) == 0;
}

GLContext GL_CreateContext(Window* window) {
    if (window == nullptr) {
        detail::InvalidParam("window");
        return nullptr;
    }
    // The new context's handle is cast straight back to GLContext; a null result from SDL 2 stays
    // null.
    return reinterpret_cast<GLContext>(SDL_GL_CreateContext(detail::ToSdl(window)));
}

bool GL_MakeCurrent(Window* window, GLContext context) {
    // Either argument may be null; both go to SDL 2 without checks.
    return SDL_GL_MakeCurrent(window != nullptr ? detail::ToSdl(window) : nullptr, ToSdl(context)) == 0;
}

GLContext GL_GetCurrentContext() {
    return reinterpret_cast<GLContext>(SDL_GL_GetCurrentContext());
}

bool GL_DestroyContext(GLContext context) {
    if (context == nullptr) {
        return detail::InvalidParam("context");
    }
    // SDL_GL_DeleteContext reports nothing, so any non-null context counts as destroyed.
    SDL_GL_DeleteContext(ToSdl(context));
    return true;
}

FunctionPointer GL_GetProcAddress(const char* name) {
    if (name == nullptr) {
        return nullptr;
    }
    // SDL 2 returns the address as void*; it is cast to the host's function-pointer type.
    return reinterpret_cast<FunctionPointer>(SDL_GL_GetProcAddress(name));
}

bool GL_ExtensionSupported(const char* extension) {
    // A null name gives false without calling SDL.
    return extension != nullptr && SDL_GL_ExtensionSupported(extension) == SDL_TRUE;
}

bool GL_SetSwapInterval(int interval) {
    return SDL_GL_SetSwapInterval(interval) == 0;
}

// SDL 2 returns the interval directly and this call reports no failure, so the result is always
// true.
bool GL_GetSwapInterval(int* interval) {
    if (interval != nullptr) {
        *interval = SDL_GL_GetSwapInterval();
    }
    return true;
}

bool GL_SwapWindow(Window* window) {
    if (window == nullptr) {
        return detail::InvalidParam("window");
    }
    // SDL 2 swaps without reporting failure.
    SDL_GL_SwapWindow(detail::ToSdl(window));
    return true;
}

}  // namespace Velvane::Desktop::Platform::Sdl
