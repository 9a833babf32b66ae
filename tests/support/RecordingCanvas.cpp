/*
 * Implements the recording canvas: each call appends its name to Journal and stores its arguments
 * in a typed list, while a stack of matrices follows save, save-layer and restore so each draw
 * also records the total transform and nesting depth in effect when it was made.
 */
#include "tests/support/RecordingCanvas.h"

#include "canvas/Paint.h"
#include "canvas/Path.h"
#include "canvas/Vertices.h"
#include "canvas/text/Font.h"

namespace Velvane::Testing {

void RecordingCanvas::Save() {
    Journal.emplace_back("save");
    // The new top starts as a copy of the current one, so later Concats change only the saved
    // level.
    matrices_.push_back(matrices_.back());
}

void RecordingCanvas::SaveLayer(const Gfx::Rect& bounds) {
    Journal.emplace_back("save-layer");
    LayerBounds.push_back(bounds);
    matrices_.push_back(matrices_.back());
}

void RecordingCanvas::Restore() {
    Journal.emplace_back("restore");
    // The bottom matrix is never popped, keeping back() valid for Save, SaveLayer and Concat; an
    // unbalanced Restore is journaled but leaves the transform unchanged.
    if (matrices_.size() > 1) {
        matrices_.pop_back();
    }
}

void RecordingCanvas::ClipPath(const Gfx::Path& path) {
    Journal.emplace_back("clip-path");
    Clip clip;
    // The path is flattened into its points plus the index where each contour begins, so a test
    // compares plain values instead of Path objects.
    clip.Points = path.Points();
    for (int c = 0; c < path.ContourCount(); ++c) {
        clip.ContourStarts.push_back(path.ContourStart(c));
    }
    Clips.push_back(std::move(clip));
}

void RecordingCanvas::Concat(const Gfx::Matrix& matrix) {
    Journal.emplace_back("concat");
    Concats.push_back(matrix);
    // Concats keeps the argument as given, while the stack top becomes its combination with the
    // current matrix.
    matrices_.back() = Gfx::Matrix::Concat(matrices_.back(), matrix);
}

void RecordingCanvas::DrawVertices(const Gfx::Vertices& vertices, Gfx::BlendMode mode,
                                   const Gfx::Paint& paint) {
    Journal.emplace_back("vertices");
    VertexDraw draw;
    // Texture coordinates and colours, when present, are read with the vertex count; indices use
    // their own count, and any absent array stays empty.
    const auto count = static_cast<std::size_t>(vertices.VertexCount());
    draw.Positions.assign(vertices.Positions(), vertices.Positions() + count);
    if (vertices.TexCoords() != nullptr) {
        draw.TexCoords.assign(vertices.TexCoords(), vertices.TexCoords() + count);
    }
    if (vertices.Colors() != nullptr) {
        draw.Colors.assign(vertices.Colors(), vertices.Colors() + count);
    }
    if (vertices.Indices() != nullptr) {
        draw.Indices.assign(vertices.Indices(), vertices.Indices() + vertices.IndexCount());
    }
    draw.ColorBlend = mode;
    draw.Blend = paint.GetBlendMode();
    draw.Shader = paint.GetShader();
    draw.PaintColor = paint.GetColor();
    // The matrix and depth are taken at draw time, so a later Concat or Restore does not change
    // what was recorded.
    draw.Matrix = TotalMatrix();
    draw.Depth = Depth();
    VertexDraws.push_back(std::move(draw));
}

void RecordingCanvas::DrawString(std::string_view utf8, float x, float y, const Gfx::Font& font,
                                 const Gfx::Paint& paint) {
    Journal.emplace_back("string");
    StringDraws.push_back({std::string(utf8), x, y, font.Size(), font.GetTypeface().get(), paint.GetColor(),
                           paint.IsAntiAlias(), TotalMatrix(), Depth()});
}

// Only the records are emptied; the matrix stack stays, so a clear mid-frame keeps the current
// transform and depth.
void RecordingCanvas::Clear() {
    Journal.clear();
    VertexDraws.clear();
    StringDraws.clear();
    Clips.clear();
    LayerBounds.clear();
    Concats.clear();
}

}  // namespace Velvane::Testing
