#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "canvas/BlendMode.h"
#include "canvas/Color.h"
#include "canvas/Matrix.h"
#include "canvas/Rect.h"
#include "canvas/Shader.h"
#include "engine/rendering/skia/ITargetCanvas.h"

namespace Velvane::Gfx {
class Typeface;
}

namespace Velvane::Testing {

// A target canvas for the renderer that draws nothing and keeps a copy of every call, in order, so
// tests can check what the renderer asks of a canvas without looking at pixels. It keeps the save
// depth and the total matrix the way a canvas does (Concat applies the new matrix first; Restore
// at depth 0 does nothing but is still journaled).
class RecordingCanvas final : public Pelmora2D::Rendering::Skia::ITargetCanvas {
public:
    // One DrawVertices: copies of the vertex set's arrays (empty when absent) and of the paint.
    struct VertexDraw {
        std::vector<Gfx::Point> Positions;
        std::vector<Gfx::Point> TexCoords;
        std::vector<Gfx::Color> Colors;  // 0xAARRGGBB as the renderer sent them
        std::vector<std::uint16_t> Indices;
        Gfx::BlendMode ColorBlend = Gfx::BlendMode::Modulate;  // shader with vertex colours
        Gfx::BlendMode Blend = Gfx::BlendMode::SrcOver;        // the paint's blend mode
        Gfx::ShaderRef Shader;                                 // the paint's shader (kept alive)
        Gfx::Color PaintColor = 0;
        Gfx::Matrix Matrix;  // the total matrix at the draw
        int Depth = 0;       // saves not yet restored at the draw
    };
    struct StringDraw {
        std::string Text;
        float X = 0;
        float Y = 0;
        float Size = 0;
        const Gfx::Typeface* Typeface = nullptr;
        Gfx::Color Color = 0;
        bool AntiAlias = false;
        Gfx::Matrix Matrix;
        int Depth = 0;
    };
    struct Clip {
        std::vector<Gfx::Point> Points;
        std::vector<int> ContourStarts;
    };

    void Save() override;
    void SaveLayer(const Gfx::Rect& bounds) override;
    void Restore() override;
    void ClipPath(const Gfx::Path& path) override;
    void Concat(const Gfx::Matrix& matrix) override;
    void DrawVertices(const Gfx::Vertices& vertices, Gfx::BlendMode mode, const Gfx::Paint& paint) override;
    void DrawString(std::string_view utf8, float x, float y, const Gfx::Font& font,
                    const Gfx::Paint& paint) override;

    // Every call in order: "save", "save-layer", "restore", "clip-path", "concat", "vertices",
    // "string".
    std::vector<std::string> Journal;
    std::vector<VertexDraw> VertexDraws;
    std::vector<StringDraw> StringDraws;
    std::vector<Clip> Clips;
    std::vector<Gfx::Rect> LayerBounds;
    std::vector<Gfx::Matrix> Concats;

    int Depth() const noexcept { return static_cast<int>(matrices_.size()) - 1; }
    const Gfx::Matrix& TotalMatrix() const noexcept { return matrices_.back(); }

    // Forgets every call (the save depth and matrix stay).
    void Clear();

private:
    std::vector<Gfx::Matrix> matrices_{Gfx::Matrix{}};
};

}  // namespace Velvane::Testing
