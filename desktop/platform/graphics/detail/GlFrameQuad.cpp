/*
 * Builds and drives the textured full-screen quad that puts a CPU raster into a GL framebuffer.
 * Create compiles the shader pair for the GL flavour and links it, then makes the vertex buffer, a
 * vertex array when the driver offers one, and the texture; any failure releases what was made and
 * yields null. Resize must come before Upload, Draw or Read, because width_ and height_ size every
 * transfer and the viewport. A frame then runs Upload and Draw, optionally followed by Read or
 * Finish. DrainErrors brackets the steps so that a reported GL error belongs to the step that
 * raised it.
 */
#include "desktop/platform/graphics/detail/GlFrameQuad.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/util/Exceptions.h"

namespace Velvane::Desktop::Platform::Graphics::detail {

namespace {

// Positions in clip space; the texture coordinate follows from them, with the raster's top row at
// the top of the screen: u = (x + 1) / 2, v = (1 - y) / 2.
constexpr GLfloat kCorners[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
// Attribute slot 0 is bound to "position" before linking, so both shader flavours and the vertex
// setup in Build and Draw agree on it.
constexpr GLuint kPosition = 0;

// Worked mapping: corner (-1, 1) gives texel (0, 0), the raster's first row and column; corner (1,
// -1) gives texel (1, 1), its last row and column.
constexpr const char* kCoreVertex = R"(#version 150
in vec2 position;
out vec2 texel;
void main() {
    texel = vec2(position.x + 1.0, 1.0 - position.y) * 0.5;
    gl_Position = vec4(position, 0.0, 1.0);
}
)";

constexpr const char* kCoreFragment = R"(#version 150
uniform sampler2D frame;
in vec2 texel;
out vec4 color;
void main() {
    color = texture(frame, texel);
}
)";

// GLSL ES 1.00 uses attribute, varying and gl_FragColor where the core shaders use in and out; the
// vertex maths is the same.
constexpr const char* kEsVertex = R"(#version 100
attribute vec2 position;
varying vec2 texel;
void main() {
    texel = vec2(position.x + 1.0, 1.0 - position.y) * 0.5;
    gl_Position = vec4(position, 0.0, 1.0);
}
)";

// A texel coordinate needs more than mediump's 10 bits to address every column of a wide frame.
constexpr const char* kEsFragment = R"(#version 100
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D frame;
varying vec2 texel;
void main() {
    gl_FragColor = texture2D(frame, texel);
}
)";

}  // namespace

std::unique_ptr<GlFrameQuad> GlFrameQuad::Create(const GlFunctions& gl, bool openGlEs) {
    // The private constructor makes callers go through Create, so Build has always run on a quad
    // they receive.
    std::unique_ptr<GlFrameQuad> quad(new GlFrameQuad(gl, openGlEs));
    if (!quad->Build()) {
        // Build can fail after making some objects; Release deletes whichever names are non-zero,
        // so nothing is left behind.
        quad->Release();
        return nullptr;
    }
    return quad;
}

GlFrameQuad::~GlFrameQuad() = default;

bool GlFrameQuad::Build() {
    // Clears errors left by earlier calls, so the final DrainErrors reflects only this build.
    DrainErrors();
    GLuint vertex = Compile(GL_VERTEX_SHADER, openGlEs_ ? kEsVertex : kCoreVertex);
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, openGlEs_ ? kEsFragment : kCoreFragment);
    // Deletes only a shader that compiled; Compile has already deleted the one that failed.
    if (vertex == 0 || fragment == 0) {
        if (vertex != 0) {
            gl_.DeleteShader(vertex);
        }
        if (fragment != 0) {
            gl_.DeleteShader(fragment);
        }
        return false;
    }
    program_ = gl_.CreateProgram();
    if (program_ == 0) {
        gl_.DeleteShader(vertex);
        gl_.DeleteShader(fragment);
        return false;
    }
    gl_.AttachShader(program_, vertex);
    gl_.AttachShader(program_, fragment);
    gl_.BindAttribLocation(program_, kPosition, "position");
    gl_.LinkProgram(program_);
    // The program keeps what it linked; the shader objects go when it does.
    gl_.DeleteShader(vertex);
    gl_.DeleteShader(fragment);
    GLint linked = GL_FALSE;
    gl_.GetProgramiv(program_, GL_LINK_STATUS, &linked);
    // A failed link leaves program_ set, and Create's Release deletes it.
    if (linked != GL_TRUE) {
        return false;
    }
    gl_.UseProgram(program_);
    // The sampler reads texture unit 0, which Build, Upload and Draw all bind the texture to.
    gl_.Uniform1i(gl_.GetUniformLocation(program_, "frame"), 0);

    // GenVertexArrays is resolved only when Load was asked for vertex arrays. Without one, Draw
    // sets up the buffer and attribute again on every call.
    if (gl_.GenVertexArrays != nullptr) {
        gl_.GenVertexArrays(1, &vertexArray_);
        gl_.BindVertexArray(vertexArray_);
    }
    gl_.GenBuffers(1, &buffer_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, buffer_);
    gl_.BufferData(GL_ARRAY_BUFFER, sizeof(kCorners), kCorners, GL_STATIC_DRAW);
    gl_.EnableVertexAttribArray(kPosition);
    gl_.VertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

    gl_.GenTextures(1, &texture_);
    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.BindTexture(GL_TEXTURE_2D, texture_);
    // Texel for texel: the nearest texel at every pixel centre, no mipmaps, edges clamped.
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // GL reports generation failures only through errors or zero names, so the drain and the zero
    // checks together decide the result.
    return DrainErrors() == GL_NO_ERROR && buffer_ != 0 && texture_ != 0;
}

GLuint GlFrameQuad::Compile(GLenum type, const char* source) {
    GLuint shader = gl_.CreateShader(type);
    if (shader == 0) {
        return 0;
    }
    gl_.ShaderSource(shader, 1, &source, nullptr);
    gl_.CompileShader(shader);
    GLint compiled = GL_FALSE;
    gl_.GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        gl_.DeleteShader(shader);
        return 0;
    }
    return shader;
}

void GlFrameQuad::Resize(int width, int height) {
    DrainErrors();
    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.BindTexture(GL_TEXTURE_2D, texture_);
    // OpenGL ES 2.0 knows only unsized formats; the others take the exact one.
    auto internalFormat = static_cast<GLint>(openGlEs_ ? GL_RGBA : GL_RGBA8);
    // Null data only allocates storage; Upload fills it later.
    gl_.TexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    GLenum error = DrainErrors();
    if (error != GL_NO_ERROR) {
        // After a failed allocation the size is 0, so Read rejects any non-empty destination until
        // a later Resize succeeds.
        width_ = 0;
        height_ = 0;
        char code[16];
        std::snprintf(code, sizeof code, "0x%04X", error);
        throw Pelmora2D::InvalidOperationException("The frame texture of " + std::to_string(width) + " x " +
                                                   std::to_string(height) + " could not be made (GL error " +
                                                   code + ").");
    }
    width_ = width;
    height_ = height;
}

void GlFrameQuad::Upload(const Gfx::PixmapView& raster) {
    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.BindTexture(GL_TEXTURE_2D, texture_);
    // Rows of 4-byte pixels always start 4-aligned, so this alignment holds for any width.
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    auto rowBytes = static_cast<std::size_t>(width_) * 4;
    // Packed rows go up in one call: a width of 640 needs rowBytes 2560. A raster whose rows are
    // 2576 bytes takes the loop below instead, with 480 calls for a 480-row frame.
    if (raster.rowBytes == rowBytes) {
        gl_.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, raster.pixels);
        return;
    }
    // OpenGL ES 2.0 cannot skip row padding: one row at a time.
    for (int y = 0; y < height_; ++y) {
        gl_.TexSubImage2D(GL_TEXTURE_2D, 0, 0, y, width_, 1, GL_RGBA, GL_UNSIGNED_BYTE, raster.Row(y));
    }
}

void GlFrameQuad::Draw(GLuint framebuffer) {
    gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // The viewport takes the texture's size, so the framebuffer is expected to match it.
    gl_.Viewport(0, 0, width_, height_);
    // The raster replaces the framebuffer's pixels unchanged.
    for (GLenum capability :
         {GL_BLEND, GL_DEPTH_TEST, GL_STENCIL_TEST, GL_SCISSOR_TEST, GL_CULL_FACE, GL_DITHER}) {
        gl_.Disable(capability);
    }
    gl_.UseProgram(program_);
    // A vertex array restores the attribute setup recorded in Build with one bind; without one,
    // the buffer binding and attribute pointer are global state and are set again.
    if (vertexArray_ != 0) {
        gl_.BindVertexArray(vertexArray_);
    } else {
        gl_.BindBuffer(GL_ARRAY_BUFFER, buffer_);
        gl_.EnableVertexAttribArray(kPosition);
        gl_.VertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    }
    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.BindTexture(GL_TEXTURE_2D, texture_);
    gl_.DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

bool GlFrameQuad::Read(GLuint framebuffer, const Gfx::PixmapView& dst) {
    // Rejects a null, mismatched or too narrow destination before any GL call.
    if (dst.pixels == nullptr || dst.width != width_ || dst.height != height_ ||
        dst.rowBytes < static_cast<std::size_t>(width_) * 4) {
        return false;
    }
    DrainErrors();
    auto rowBytes = static_cast<std::size_t>(width_) * 4;
    // A packed temporary receives GL's bottom-up rows; the loop below copies them top-down into
    // dst, whose rows may be padded.
    std::vector<std::uint8_t> rows(rowBytes * static_cast<std::size_t>(height_));
    gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 4);
    gl_.ReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    if (DrainErrors() != GL_NO_ERROR) {
        return false;
    }
    // GL's first row is the bottom one.
    for (int y = 0; y < height_; ++y) {
        // With height 480, dst row 0 takes source row 479 and dst row 479 takes source row 0.
        std::memcpy(dst.Row(y), rows.data() + rowBytes * static_cast<std::size_t>(height_ - 1 - y), rowBytes);
    }
    return true;
}

void GlFrameQuad::Finish() {
    // Blocks until every queued GL command has completed.
    gl_.Finish();
}

bool GlFrameQuad::ContextLost() {
    // Without the reset-status entry point, only the error queue can report a loss.
    bool lost = gl_.GetGraphicsResetStatus != nullptr && gl_.GetGraphicsResetStatus() != GL_NO_ERROR;
    // Errors are consumed one at a time; a lost context keeps reporting its loss, so the bound
    // keeps this from spinning.
    for (int i = 0; i < 32; ++i) {
        GLenum error = gl_.GetError();
        if (error == GL_NO_ERROR) {
            break;
        }
        lost = lost || error == GL_CONTEXT_LOST;
    }
    return lost;
}

GLenum GlFrameQuad::DrainErrors() {
    GLenum first = GL_NO_ERROR;
    for (int i = 0; i < 32; ++i) {
        GLenum error = gl_.GetError();
        if (error == GL_NO_ERROR) {
            break;
        }
        // Keeps the first error but goes on draining, so the next step starts with an empty queue.
        if (first == GL_NO_ERROR) {
            first = error;
        }
    }
    return first;
}

void GlFrameQuad::Release() noexcept {
    if (texture_ != 0) {
        gl_.DeleteTextures(1, &texture_);
        texture_ = 0;
    }
    if (buffer_ != 0) {
        gl_.DeleteBuffers(1, &buffer_);
        buffer_ = 0;
    }
    if (vertexArray_ != 0) {
        gl_.DeleteVertexArrays(1, &vertexArray_);
        vertexArray_ = 0;
    }
    if (program_ != 0) {
        gl_.DeleteProgram(program_);
        program_ = 0;
    }
    // Each name is zeroed after it is deleted, so a second Release deletes nothing more.
    width_ = 0;
    height_ = 0;
}

}  // namespace Velvane::Desktop::Platform::Graphics::detail
