#pragma once

// The OpenGL and OpenGL ES functions the OpenGL device uses, resolved at run time by name through
// the context's own lookup (SDL's), so the program links against no GL library and the same code
// runs on desktop OpenGL 3.2 core, OpenGL ES 3.0 and OpenGL ES 2.0. Only the common subset of the
// three is used; the types and constants come from the ES 3.2 header, whose values are the same.
#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl32.h>

#include <functional>
#include <optional>

namespace Velvane::Desktop::Platform::Graphics::detail {

struct GlFunctions {
    using Proc = void (*)();
    using Lookup = std::function<Proc(const char* name)>;

    PFNGLGETINTEGERVPROC GetIntegerv = nullptr;
    PFNGLGETSTRINGPROC GetString = nullptr;
    PFNGLGETERRORPROC GetError = nullptr;
    PFNGLFINISHPROC Finish = nullptr;
    PFNGLVIEWPORTPROC Viewport = nullptr;
    PFNGLDISABLEPROC Disable = nullptr;
    PFNGLPIXELSTOREIPROC PixelStorei = nullptr;
    PFNGLACTIVETEXTUREPROC ActiveTexture = nullptr;
    PFNGLGENTEXTURESPROC GenTextures = nullptr;
    PFNGLDELETETEXTURESPROC DeleteTextures = nullptr;
    PFNGLBINDTEXTUREPROC BindTexture = nullptr;
    PFNGLTEXPARAMETERIPROC TexParameteri = nullptr;
    PFNGLTEXIMAGE2DPROC TexImage2D = nullptr;
    PFNGLTEXSUBIMAGE2DPROC TexSubImage2D = nullptr;
    PFNGLGENBUFFERSPROC GenBuffers = nullptr;
    PFNGLDELETEBUFFERSPROC DeleteBuffers = nullptr;
    PFNGLBINDBUFFERPROC BindBuffer = nullptr;
    PFNGLBUFFERDATAPROC BufferData = nullptr;
    PFNGLCREATESHADERPROC CreateShader = nullptr;
    PFNGLSHADERSOURCEPROC ShaderSource = nullptr;
    PFNGLCOMPILESHADERPROC CompileShader = nullptr;
    PFNGLGETSHADERIVPROC GetShaderiv = nullptr;
    PFNGLDELETESHADERPROC DeleteShader = nullptr;
    PFNGLCREATEPROGRAMPROC CreateProgram = nullptr;
    PFNGLATTACHSHADERPROC AttachShader = nullptr;
    PFNGLBINDATTRIBLOCATIONPROC BindAttribLocation = nullptr;
    PFNGLLINKPROGRAMPROC LinkProgram = nullptr;
    PFNGLGETPROGRAMIVPROC GetProgramiv = nullptr;
    PFNGLDELETEPROGRAMPROC DeleteProgram = nullptr;
    PFNGLUSEPROGRAMPROC UseProgram = nullptr;
    PFNGLGETUNIFORMLOCATIONPROC GetUniformLocation = nullptr;
    PFNGLUNIFORM1IPROC Uniform1i = nullptr;
    PFNGLENABLEVERTEXATTRIBARRAYPROC EnableVertexAttribArray = nullptr;
    PFNGLVERTEXATTRIBPOINTERPROC VertexAttribPointer = nullptr;
    PFNGLDRAWARRAYSPROC DrawArrays = nullptr;
    PFNGLBINDFRAMEBUFFERPROC BindFramebuffer = nullptr;
    PFNGLREADPIXELSPROC ReadPixels = nullptr;

    // Not in OpenGL ES 2.0: vertex arrays (a core profile cannot draw without one) and the reset
    // status of a robust context. Null when the context has none.
    PFNGLGENVERTEXARRAYSPROC GenVertexArrays = nullptr;
    PFNGLDELETEVERTEXARRAYSPROC DeleteVertexArrays = nullptr;
    PFNGLBINDVERTEXARRAYPROC BindVertexArray = nullptr;
    PFNGLGETGRAPHICSRESETSTATUSPROC GetGraphicsResetStatus = nullptr;

    // Every required function by name; nullopt when any is missing. The optional ones are looked up
    // only when wanted (withVertexArrays) and may stay null.
    static std::optional<GlFunctions> Load(const Lookup& lookup, bool withVertexArrays);
};

}  // namespace Velvane::Desktop::Platform::Graphics::detail
