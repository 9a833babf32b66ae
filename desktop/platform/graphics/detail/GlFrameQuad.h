#pragma once

#include <memory>

#include "canvas/Bitmap.h"
#include "desktop/platform/graphics/detail/GlFunctions.h"

namespace Velvane::Desktop::Platform::Graphics::detail {

// The GL side of the OpenGL device: one texture the size of the frame that receives our canvas's
// raster, and one screen-filling quad that draws it texel for texel into a framebuffer. The quad
// maps the raster's top row to the framebuffer's top (GL counts rows from the bottom), samples
// the nearest texel and does not blend, so the framebuffer ends up holding exactly the raster's
// premultiplied RGBA bytes.
//
// Every call needs the quad's context current. Release deletes the GL objects; destroying the quad
// without it leaves them to the context.
class GlFrameQuad {
public:
    // Shaders for desktop OpenGL 3.2 core (GLSL 1.50 and a vertex array object) or for OpenGL ES
    // 2.0 and later (GLSL ES 1.00). Null, with nothing left behind, when the driver refuses a shader,
    // the program or the objects.
    static std::unique_ptr<GlFrameQuad> Create(const GlFunctions& gl, bool openGlEs);
    ~GlFrameQuad();
    GlFrameQuad(const GlFrameQuad&) = delete;
    GlFrameQuad& operator=(const GlFrameQuad&) = delete;

    // Texture storage for frames of width x height. A driver refusal (out of memory):
    // InvalidOperationException naming the GL error.
    void Resize(int width, int height);
    int Width() const noexcept { return width_; }
    int Height() const noexcept { return height_; }

    // Uploads the raster (of the quad's size, rows packed) into the texture.
    void Upload(const Gfx::PixmapView& raster);
    // Draws the texture over the whole framebuffer (of the quad's size).
    void Draw(GLuint framebuffer);
    // Reads the framebuffer back into dst (the quad's size), top row first. False when the
    // driver reports an error.
    bool Read(GLuint framebuffer, const Gfx::PixmapView& dst);
    // Waits until the GL has finished everything asked of it.
    void Finish();
    // Whether the context reports a reset (a lost device): a robustness reset status or the error
    // GL_CONTEXT_LOST. Pending errors are consumed.
    bool ContextLost();

    void Release() noexcept;

private:
    GlFrameQuad(const GlFunctions& gl, bool openGlEs) : gl_(gl), openGlEs_(openGlEs) {}
    bool Build();
    GLuint Compile(GLenum type, const char* source);
    // Takes every pending error; the first one, or GL_NO_ERROR.
    GLenum DrainErrors();

    GlFunctions gl_;
    bool openGlEs_ = false;
    GLuint program_ = 0;
    GLuint texture_ = 0;
    GLuint buffer_ = 0;
    GLuint vertexArray_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace Velvane::Desktop::Platform::Graphics::detail
