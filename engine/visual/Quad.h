#pragma once

#include <array>

#include "engine/graphics/Vertex.h"
#include "engine/visual/IQuad.h"

namespace Pelmora2D::Visual {

// The four corners of a sprite's picture as vertices 0..3 (upper row left to right, then lower
// row, before any rotation), and the whole-number box around their positions.
class Quad : public IQuad {
public:
    void RefreshTransformation(const Matrix4x4& world, Vector2 anchorOffset, Vector2 size) override;
    void RefreshTextureRect(const Rectangle& pixels, Vector2 textureSize) override;
    void RefreshColor(Graphics::Color color) override;
    void Draw(BatchSelector& selector) override;

    // Places the corners at p0 (top-left) and p3 (bottom-right) without a matrix.
    void SetPositions(Vector2 p0, Vector2 p3);
    // Recomputes the bounds from the four positions.
    void RefreshBounds();

    const std::array<Graphics::Vertex, 4>& Vertices() const noexcept { return vertices_; }
    std::array<Graphics::Vertex, 4>& Vertices() noexcept { return vertices_; }
    // The integer box around the positions: corner truncated toward zero, size truncated from
    // (max - corner + 1).
    const Rectangle& Bounds() const noexcept { return bounds_; }

private:
    // position = p.x * row 1 + p.y * row 2 + row 4 of the matrix; the first vertex starts the
    // bounds, the others extend them.
    void SetVertexPosition(Graphics::Vertex& vertex, Vector2 p, const Matrix4x4& m, bool first);

    std::array<Graphics::Vertex, 4> vertices_{};
    Rectangle bounds_;
    float maxX_ = 0;
    float maxY_ = 0;
};

}  // namespace Pelmora2D::Visual
