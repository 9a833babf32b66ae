/*
 * Fills a GlFunctions table by asking a caller-supplied lookup for each GL entry point by name.
 * The core set is required, and the vertex-array functions are required only when requested; if
 * any required one is missing, Load returns nullopt. The reset-status function is optional, and
 * GlFrameQuad::ContextLost checks it for null before calling it.
 */
#include "desktop/platform/graphics/detail/GlFunctions.h"

namespace Velvane::Desktop::Platform::Graphics::detail {

namespace {

template <class TFunction>
bool Resolve(const GlFunctions::Lookup& lookup, const char* name, TFunction& slot) {
    // Casts the lookup's untyped address to the slot's exact function-pointer type; a null result
    // leaves the slot null.
    slot = reinterpret_cast<TFunction>(lookup(name));
    return slot != nullptr;
}

}  // namespace

std::optional<GlFunctions> GlFunctions::Load(const Lookup& lookup, bool withVertexArrays) {
    GlFunctions gl;
    bool all = true;
    // Resolve runs before the &&, so every name is looked up and assigned even after one fails;
    // all only records whether any lookup failed.
    auto need = [&lookup, &all](const char* name, auto& slot) { all = Resolve(lookup, name, slot) && all; };
    need("glGetIntegerv", gl.GetIntegerv);
    need("glGetString", gl.GetString);
    need("glGetError", gl.GetError);
    need("glFinish", gl.Finish);
    need("glViewport", gl.Viewport);
    need("glDisable", gl.Disable);
    need("glPixelStorei", gl.PixelStorei);
    need("glActiveTexture", gl.ActiveTexture);
    need("glGenTextures", gl.GenTextures);
    need("glDeleteTextures", gl.DeleteTextures);
    need("glBindTexture", gl.BindTexture);
    need("glTexParameteri", gl.TexParameteri);
    need("glTexImage2D", gl.TexImage2D);
    need("glTexSubImage2D", gl.TexSubImage2D);
    need("glGenBuffers", gl.GenBuffers);
    need("glDeleteBuffers", gl.DeleteBuffers);
    need("glBindBuffer", gl.BindBuffer);
    need("glBufferData", gl.BufferData);
    need("glCreateShader", gl.CreateShader);
    need("glShaderSource", gl.ShaderSource);
    need("glCompileShader", gl.CompileShader);
    need("glGetShaderiv", gl.GetShaderiv);
    need("glDeleteShader", gl.DeleteShader);
    need("glCreateProgram", gl.CreateProgram);
    need("glAttachShader", gl.AttachShader);
    need("glBindAttribLocation", gl.BindAttribLocation);
    need("glLinkProgram", gl.LinkProgram);
    need("glGetProgramiv", gl.GetProgramiv);
    need("glDeleteProgram", gl.DeleteProgram);
    need("glUseProgram", gl.UseProgram);
    need("glGetUniformLocation", gl.GetUniformLocation);
    need("glUniform1i", gl.Uniform1i);
    need("glEnableVertexAttribArray", gl.EnableVertexAttribArray);
    need("glVertexAttribPointer", gl.VertexAttribPointer);
    need("glDrawArrays", gl.DrawArrays);
    need("glBindFramebuffer", gl.BindFramebuffer);
    need("glReadPixels", gl.ReadPixels);
    // Checked before the optional groups, so a missing core function ends loading at once.
    if (!all) {
        return std::nullopt;
    }
    // Resolved only on request; GlFrameQuad uses a vertex array only when GenVertexArrays is
    // non-null.
    if (withVertexArrays) {
        need("glGenVertexArrays", gl.GenVertexArrays);
        need("glDeleteVertexArrays", gl.DeleteVertexArrays);
        need("glBindVertexArray", gl.BindVertexArray);
        if (!all) {
            return std::nullopt;
        }
    }
    // Reset status under any of its names; a context made without robustness always reports none.
    for (const char* name : {"glGetGraphicsResetStatus", "glGetGraphicsResetStatusKHR",
                             "glGetGraphicsResetStatusARB", "glGetGraphicsResetStatusEXT"}) {
        // Stops at the first name that resolves. If none does, the last Resolve has left the slot
        // null.
        if (Resolve(lookup, name, gl.GetGraphicsResetStatus)) {
            break;
        }
    }
    return gl;
}

}  // namespace Velvane::Desktop::Platform::Graphics::detail
