#pragma once

#include <cstdint>

namespace Velvane::Desktop::Platform::Sdl {

struct Window;
// An OpenGL context; made by GL_CreateContext, released by GL_DestroyContext.
struct GLContextState;
using GLContext = GLContextState*;
using FunctionPointer = void (*)();

// Context attributes, by SDL 3's names and values.
enum class GLAttr : int {
    RedSize = 0,
    GreenSize = 1,
    BlueSize = 2,
    AlphaSize = 3,
    BufferSize = 4,
    DoubleBuffer = 5,
    DepthSize = 6,
    StencilSize = 7,
    MultisampleBuffers = 13,
    MultisampleSamples = 14,
    AcceleratedVisual = 15,
    ContextMajorVersion = 17,
    ContextMinorVersion = 18,
    ContextFlags = 19,
    ContextProfileMask = 20,
    ShareWithCurrentContext = 21,
    FramebufferSrgbCapable = 22,
};

// Profile bits of ContextProfileMask.
inline constexpr int GLContextProfileCore = 0x1;
inline constexpr int GLContextProfileCompatibility = 0x2;
inline constexpr int GLContextProfileES = 0x4;

// Attributes apply to the next window created with WindowOpenGL and the next context.
void GL_ResetAttributes();
bool GL_SetAttribute(GLAttr attribute, int value);
// The value of the current context (or the one asked for, before any context).
bool GL_GetAttribute(GLAttr attribute, int* value);
// Loads the OpenGL library (null: the system's); done by the first OpenGL window otherwise.
bool GL_LoadLibrary(const char* path);

// A context for a window created with WindowOpenGL; it becomes current. Null on failure.
GLContext GL_CreateContext(Window* window);
bool GL_MakeCurrent(Window* window, GLContext context);
GLContext GL_GetCurrentContext();
bool GL_DestroyContext(GLContext context);
// A function of the current OpenGL library by name; null when it has none.
FunctionPointer GL_GetProcAddress(const char* name);
bool GL_ExtensionSupported(const char* extension);
// 0 immediate, 1 wait for the vertical retrace, -1 adaptive.
bool GL_SetSwapInterval(int interval);
bool GL_GetSwapInterval(int* interval);
bool GL_SwapWindow(Window* window);

}  // namespace Velvane::Desktop::Platform::Sdl
