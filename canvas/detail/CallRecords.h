#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "canvas/BlendMode.h"
#include "canvas/Color.h"
#include "canvas/Matrix.h"
#include "canvas/Paint.h"
#include "canvas/Rect.h"
#include "canvas/detail/VertexArrays.h"

// Drawing calls kept to be drawn later, each with copies of its arguments and the canvas state it
// was made under: the frame memo keeps a frame's opening in them, and a canvas with draw threads
// holds back the calls it will draw over bands. Vertex arrays and glyph masks are copied and
// shaders held, so no address a call refers to can be reused by something else while it is kept.
namespace Velvane::Gfx::detail {

struct KernelTable;

// Text is kept as the masks of its glyphs, rasterised when the call was made (only draw threads
// keep text; the frame memo never does).
enum class CallKind : std::uint8_t { Clear, Paint, Rect, Vertices, Text };

// A drawing call as the canvas receives it: its arguments, owned by the caller.
struct CallRequest {
    CallKind kind = CallKind::Clear;
    Color clearColor = 0;
    const Paint* paint = nullptr;
    const Rect* rect = nullptr;
    const VertexArrays* vertices = nullptr;
    BlendMode mode = BlendMode::Modulate;  // how vertex colours meet the shader
};

// What a call draws under: only calls on the base pixels under a rectangular clip are kept.
struct CallSetting {
    Matrix matrix;
    IRect clip;
    int saveCount = 0;
    const KernelTable* kernels = nullptr;
};

struct RecordedCall {
    CallKind kind = CallKind::Clear;
    CallSetting setting;
    Color clearColor = 0;
    Paint paint;  // holds the shader
    Rect rect;
    BlendMode mode = BlendMode::Modulate;
    int vertexCount = 0;
    int indexCount = 0;
    bool hasTexCoords = false;
    bool hasColors = false;
    bool hasIndices = false;
    std::size_t pointsAt = 0;  // positions, then texture coordinates, in the records' points
    std::size_t colorsAt = 0;
    std::size_t indicesAt = 0;
    std::size_t glyphsAt = 0;  // in the records' glyphs
    int glyphCount = 0;
    std::size_t keptThrough = 0;  // Bytes() with this call and all before it
    double coverage = 0;          // left to the owner (the memo's estimate of pixels drawn)
};

// A kept glyph mask: its placement in device pixels and its coverage (width bytes a row) in the
// records' coverage from coverageAt on.
struct RecordedGlyph {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::size_t coverageAt = 0;
};

class CallRecords {
public:
    int Count() const noexcept { return static_cast<int>(calls_.size()); }
    bool Empty() const noexcept { return calls_.empty(); }
    const RecordedCall& operator[](int i) const noexcept { return calls_[static_cast<std::size_t>(i)]; }
    RecordedCall& Last() noexcept { return calls_.back(); }
    // The calls' records and copied arrays.
    std::size_t Bytes() const noexcept { return bytes_; }

    // Appends the call; false, and nothing kept, when Bytes() would pass limit.
    bool Append(const CallRequest& request, const CallSetting& setting, std::size_t limit);
    // Adds a glyph's mask (width x height coverage bytes, rows rowBytes apart) to the last call,
    // a Text call, whatever the bytes come to: a call's text is kept whole.
    void AppendGlyph(int left, int top, int width, int height, const std::uint8_t* coverage,
                     std::size_t rowBytes);
    const RecordedGlyph* GlyphsOf(const RecordedCall& call) const noexcept {
        return glyphs_.data() + call.glyphsAt;
    }
    const std::uint8_t* Coverage(const RecordedGlyph& glyph) const noexcept {
        return coverage_.data() + glyph.coverageAt;
    }
    // The arrays of a kept vertex call, in the records' storage.
    VertexArrays ArraysOf(const RecordedCall& call) const noexcept;
    // The call as a request again, its arguments in the records (arrays receives the vertex
    // arrays the request points at).
    CallRequest RequestOf(const RecordedCall& call, VertexArrays* arrays) const noexcept;
    // Keeps the first count calls.
    void Truncate(int count) noexcept;
    void Clear() noexcept { Truncate(0); }

private:
    std::vector<RecordedCall> calls_;
    std::vector<Point> points_;
    std::vector<Color> colors_;
    std::vector<std::uint16_t> indices_;
    std::vector<RecordedGlyph> glyphs_;
    std::vector<std::uint8_t> coverage_;
    std::size_t bytes_ = 0;
};

}  // namespace Velvane::Gfx::detail
