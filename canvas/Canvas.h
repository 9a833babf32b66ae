#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "canvas/Bitmap.h"
#include "canvas/BlendMode.h"
#include "canvas/Color.h"
#include "canvas/Matrix.h"
#include "canvas/Rect.h"
#include "canvas/detail/ClipRegion.h"
#include "canvas/detail/Kernels.h"

// Drawing onto premultiplied RGBA8 pixels. A canvas keeps a stack of states (matrix, clip, the
// layer drawn into); drawing takes the pixels whose centres lie inside the shape (no
// anti-aliasing except for text), restricted to the clip, and blends the paint's colours into
// them. Device pixel (x, y) covers x..x+1, y..y+1; its centre is (x + 0.5, y + 0.5).
namespace Velvane::Gfx {

namespace detail {
class BandReplay;
class CallRecords;
struct CallRequest;
struct CallSetting;
struct RecordedCall;
struct VertexArrays;
struct PreparedVertices;
}

class DrawThreads;
class Font;
struct GlyphMask;
class FrameMemo;
class Paint;
class Path;
class Shader;
class Vertices;

class Canvas {
public:
    // Draws into target's pixels, which must outlive the canvas.
    explicit Canvas(const PixmapView& target);
    // Brings the pixels up to date first (see Flush).
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // ---- state ----
    // Each returns the save count before the call.
    int Save();
    // Like Save, and later drawing goes to a new transparent layer covering bounds (under the
    // current matrix, rounded outwards to whole pixels, null for the whole clip) within the
    // clip; Restore blends the layer onto what lies beneath with SrcOver.
    int SaveLayer(const Rect* bounds);
    // Goes back to the state of the matching Save; does nothing at the bottom of the stack.
    void Restore();
    // Restores until the save count is count (at least 1).
    void RestoreToCount(int count);
    // 1 plus the number of saves not yet restored.
    int GetSaveCount() const noexcept { return top_ + 1; }

    // The matrix maps drawing coordinates into device pixels. Translate, Scale and Concat act on
    // the drawing's own coordinates (the new transform applies first).
    void Translate(float dx, float dy);
    void Scale(float sx, float sy);
    void Concat(const Matrix& matrix);
    void SetMatrix(const Matrix& matrix);
    void ResetMatrix();
    const Matrix& GetTotalMatrix() const noexcept { return states_[top_].matrix; }

    // Narrow the clip to the pixels whose centres lie inside the shape under the current matrix
    // (non-zero winding for paths).
    void ClipRect(const Rect& rect);
    void ClipPath(const Path& path);
    // The smallest device rectangle holding the clip; empty when nothing can be drawn.
    IRect GetDeviceClipBounds() const noexcept { return states_[top_].clip.Bounds(); }

    // ---- drawing ----
    // Sets every pixel inside the clip to the colour (replacing, not blending).
    void Clear(Color color);
    // Fills the whole clip with the paint.
    void DrawPaint(const Paint& paint);
    void DrawRect(const Rect& rect, const Paint& paint);
    // Triangles coloured by the paint's shader (sampled at the texture coordinates, or at the
    // positions when there are none) combined with the vertex colours by mode (dst = vertex colour,
    // src = shader); vertex colours are premultiplied, then interpolated. Without a shader the
    // vertex colours alone, without colours the shader alone, with neither the paint's colour.
    void DrawVertices(const Vertices& vertices, BlendMode mode, const Paint& paint);
    // One line of anti-aliased text, left-aligned, its baseline starting at (x, y).
    void DrawString(std::string_view utf8, float x, float y, const Font& font, const Paint& paint);

    // ---- frames ----
    // With a memo, repeats of the previous frame's opening calls are taken from its snapshot
    // instead of being drawn (FrameMemo.h); null goes back to drawing everything. The memo must
    // outlive its use or be destroyed first (it detaches itself); it leaves a canvas it served
    // before with its pixels up to date.
    void SetFrameMemo(FrameMemo* memo);
    FrameMemo* GetFrameMemo() const noexcept { return memo_; }
    // With threads, frames are drawn on them band by band (DrawThreads.h), pixel for pixel as on
    // the calling thread; null draws on the calling thread alone. The threads serve one canvas at
    // a time: handing them to another takes them from this one (its pixels brought up to date).
    // They must outlive their use by this canvas or be taken back first (SetDrawThreads(nullptr),
    // which brings the pixels up to date); destroyed first, they take themselves back.
    void SetDrawThreads(DrawThreads* threads);
    DrawThreads* GetDrawThreads() const noexcept { return threads_; }
    // Brings the target's pixels up to date with every call made so far. Only needed with a frame
    // memo or draw threads, by whoever reads the pixels directly rather than through a Surface.
    void Flush();

private:
    friend class Surface;
    friend class CanvasTextSink;
    friend class FrameMemo;
    friend class detail::BandReplay;

    struct State {
        Matrix matrix;
        detail::ClipRegion clip;
        int layer = -1;           // index into layers_, -1 for the base pixels
        bool opensLayer = false;  // Restore of this state composites its layer
    };

    struct Layer {
        std::vector<std::uint32_t> pixels;
        IRect bounds;
    };

    // Where a row's pixels live: the base pixels or a layer.
    struct Target : detail::FusedTarget {
        std::uint32_t* At(int x, int y) const noexcept {
            return reinterpret_cast<std::uint32_t*>(pixels +
                                                    static_cast<std::size_t>(y - originY) * rowBytes) +
                   (x - originX);
        }
    };

    // Everything a run of pixels needs to be coloured and blended.
    struct Source {
        const Shader* shader = nullptr;
        Matrix deviceToLocal;
        bool hasPlanes = false;
        detail::ColorPlanes planes;
        BlendMode colorMode = BlendMode::Modulate;  // shader (src) with vertex colours (dst)
        Color4f constant;                           // premultiplied; used without shader and planes
        float alpha = 1;                            // the paint's alpha, scales shader and planes
        BlendMode blend = BlendMode::SrcOver;
        // The shader is the opacity ramp (with this opacity), whose runs under colour planes
        // have a kernel of their own.
        bool ramp = false;
        float rampOpacity = 0;
        // Whole runs of this source go to the ramp's kernel.
        bool RampUnderPlanes() const noexcept {
            return ramp && hasPlanes && colorMode == BlendMode::Modulate;
        }
        // The fused path: a clamped image shader times one colour, SrcOver or Plus.
        bool fused = false;
        detail::FusedImage fusedImage;
        std::uint8_t fusedColor[4] = {};  // premultiplied, 0..255
    };

    // Pixels x0..x1-1 of row y through the ramp's kernel; only for a source RampUnderPlanes().
    void FillRampRun(const Source& source, const Target& target, int y, int x0, int x1);

    bool CanDraw() const noexcept;
    bool IsAbandoned() const noexcept { return abandoned_ != nullptr && *abandoned_; }

    // ---- calls held back and kept, for the frame memo and the draw threads (CanvasHeld.cpp) ----
    // A drawing call: the frame memo has its say, then Draw.
    void Submit(const detail::CallRequest& request);
    // Holds the call back for the draw threads when it can be drawn over bands (on the base
    // pixels, under a rectangular clip), else draws it now after whatever they hold.
    void Draw(const detail::CallRequest& request);
    // The state a call made now draws under, as the call records keep it.
    detail::CallSetting SettingNow() const noexcept;
    // Draws a kept call again as it was made, through Draw: the draw threads may hold it.
    void DrawKept(const detail::CallRecords& records, const detail::RecordedCall& call);
    // Draws a kept call now as it was made, within clip (its own clip or a part of it: a band).
    // prepared, for a vertex call, holds what was worked out from its arrays already.
    void DrawKeptNow(const detail::CallRecords& records, const detail::RecordedCall& call, const IRect& clip,
                     const detail::PreparedVertices* prepared);
    void DrawKeptTextNow(const detail::CallRecords& records, const detail::RecordedCall& call);
    // Brings the pixels up to date with the calls the draw threads hold.
    void FlushHeld();
    // Before a layer opens or is composited, a change of the pixels that neither the memo nor the
    // threads take part in: the memo's opening ends, the held calls are drawn.
    void Interrupt();
    // After a draw or a flush failed: the pixels it left are no opening for a later frame to copy,
    // so the memo forgets what it kept (the threads let go of their calls themselves).
    void ForgetFrame() noexcept;
    // Copies from's pixels over to's (both the target's size), over the draw threads when there are.
    void CopyOver(const PixmapView& to, const PixmapView& from);
    // Copies from's pixels over the whole target, dropping the calls the draw threads hold: with
    // threads, band by band before whatever is held next (from must stay as it is until the next
    // flush), else now.
    void CopyBeforeHeld(const PixmapView& from);
    // While one lives, drawing goes as a call drawn earlier went: under its matrix and rectangular
    // clip, into the base pixels, with its kernel table. The state is put back afterwards.
    class AsBefore {
    public:
        AsBefore(Canvas& canvas, const Matrix& matrix, const IRect& clip,
                 const detail::KernelTable* kernels) noexcept;
        ~AsBefore();
        AsBefore(const AsBefore&) = delete;
        AsBefore& operator=(const AsBefore&) = delete;

    private:
        Canvas& canvas_;
    };

    // ---- the drawing itself, on the calling thread ----
    void DrawNow(const detail::CallRequest& request);
    void ClearNow(Color color);
    void DrawPaintNow(const Paint& paint);
    void DrawRectNow(const Rect& rect, const Paint& paint);
    void DrawVerticesNow(const detail::VertexArrays& vertices, BlendMode mode, const Paint& paint,
                         const detail::PreparedVertices* prepared = nullptr);
    // Blends a glyph's coverage with the source, row by row, inside the clip.
    void BlendGlyph(const Source& source, const Target& target, const GlyphMask& mask);
    // Grows the scratch storage for drawing into rows rows of vertex sets of up to vertices
    // vertices, so that drawing them allocates nothing.
    void ReserveScratch(int rows, int vertices);
    // Picks up the kernel table in use (tests switch it between draws).
    void BeginDraw() noexcept;
    Target TargetOf(const State& state) const noexcept;
    Source SourceFor(const Paint& paint) const noexcept;
    // Decides whether source can take the fused path with this constant premultiplied colour
    // (the vertex colour, or null for none) and prepares it.
    static void PrepareFused(Source& source, const Color4f* color) noexcept;
    // Colours pixels x0..x1-1 of row y (already clipped) into target.
    void FillRun(const Source& source, const Target& target, int y, int x0, int x1,
                 const std::uint8_t* coverage);
    // Whether two prepared sources can take the fused path together: one image, colour and
    // blend, each under its own mapping.
    static bool FusedTogether(const Source& a, const Source& b) noexcept;
    // Fills the triangle's pixels within the current clip, meanwhile asking for the memory of
    // what comes next (prefetch, may be null).
    void FillTriangle(const Source& source, const Target& target, Point p0, Point p1, Point p2,
                      detail::TexelPrefetch* prefetch = nullptr);
    // The triangle's rows within the current clip's bounds into the scratch storage; false when
    // it covers no pixel there.
    bool ScanRows(Point p0, Point p1, Point p2);
    // FillTriangle for the rows ScanRows gathered last.
    void FillScannedRows(const Source& source, const Target& target, detail::TexelPrefetch* prefetch);
    // Fills triangle a with sa, then b with sb (FusedTogether), pixel for pixel as FillTriangle
    // would, the rows where they meet taken in one pass.
    void FillTrianglePair(const Source& sa, const Source& sb, const Target& target, const Point a[3],
                          const Point b[3], detail::TexelPrefetch* prefetch);
    // The fused fill of the spans gathered in the scratch storage (rectangular clip only): their
    // first parts with left, their second parts with right.
    void FillSpans(const Source& left, const Source& right, const Target& target,
                   detail::TexelPrefetch* prefetch);
    // Intersects the clip with the non-zero fill of the contours (points in drawing coordinates).
    void ClipToPolygon(const Point* points, int pointCount, const int* contourStarts, int contourCount);
    void CompositeLayer(const State& layerState, const State& below);

    PixmapView base_;
    const bool* abandoned_ = nullptr;  // the surface's flag; drawing stops once it is set
    std::vector<State> states_;
    int top_ = 0;
    std::vector<Layer> layers_;
    int layerCount_ = 0;

    // Storage reused by every draw, so drawing does not allocate once it has grown.
    struct Scratch;
    std::unique_ptr<Scratch> scratch_;

    FrameMemo* memo_ = nullptr;
    DrawThreads* threads_ = nullptr;
    // While an AsBefore lives: the kernel table it draws with, and the state it set aside.
    const detail::KernelTable* kernelsOverride_ = nullptr;
    State setAside_;
};

}  // namespace Velvane::Gfx
