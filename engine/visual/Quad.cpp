/*
 * Keeps a sprite's four corner vertices and their integer bounding box in step.
 * RefreshTransformation maps the anchored rectangle through the world matrix, and
 * SetVertexPosition grows the bounds one vertex at a time. SetPositions and RefreshBounds do the
 * same without a matrix. Texture coordinates and colour are set separately, and Draw appends the
 * four vertices to the selector's current batch.
 */
#include "engine/visual/Quad.h"

#include <algorithm>

#include "engine/util/Numbers.h"
#include "engine/visual/BatchSelector.h"
#include "engine/visual/SpriteBatchUtil.h"

namespace Pelmora2D::Visual {

using Numbers::TruncateToInt;

void Quad::RefreshTransformation(const Matrix4x4& world, Vector2 anchorOffset, Vector2 size) {
    // Corners are offset by the anchor so that the anchor point lands on the node's origin. With
    // size (10, 20) and anchor offset (5, 10), the corners run from (-5, -10) to (5, 10). Vertex 0
    // must come first because it resets the bounds.
    SetVertexPosition(vertices_[0], {-anchorOffset.X, -anchorOffset.Y}, world, true);
    SetVertexPosition(vertices_[1], {size.X - anchorOffset.X, -anchorOffset.Y}, world, false);
    SetVertexPosition(vertices_[2], {-anchorOffset.X, size.Y - anchorOffset.Y}, world, false);
    SetVertexPosition(vertices_[3], {size.X - anchorOffset.X, size.Y - anchorOffset.Y}, world, false);
    // Width runs from the truncated left edge to the real maximum, plus one. With X 2 and maxX
    // 11.5 this gives trunc(10.5) = 10.
    bounds_.Width = TruncateToInt(maxX_ - static_cast<float>(bounds_.X) + 1);
    bounds_.Height = TruncateToInt(maxY_ - static_cast<float>(bounds_.Y) + 1);
}

void Quad::SetVertexPosition(Graphics::Vertex& vertex, Vector2 p, const Matrix4x4& m, bool first) {
    // Only rows 1, 2 and 4 of the matrix are used, because the input z is 0 and no perspective
    // divide is done.
    vertex.Position = {p.X * m.M11 + p.Y * m.M21 + m.M41, p.X * m.M12 + p.Y * m.M22 + m.M42,
                       p.X * m.M13 + p.Y * m.M23 + m.M43};
    const float x = vertex.Position.X;
    const float y = vertex.Position.Y;
    if (first) {
        bounds_ = {TruncateToInt(x), TruncateToInt(y), 1, 1};
        maxX_ = x;
        maxY_ = y;
        return;
    }
    // The minimum is taken against the already truncated corner, then truncated again toward zero.
    bounds_.X = TruncateToInt(std::min(x, static_cast<float>(bounds_.X)));
    bounds_.Y = TruncateToInt(std::min(y, static_cast<float>(bounds_.Y)));
    maxX_ = std::max(maxX_, x);
    maxY_ = std::max(maxY_, y);
}

void Quad::RefreshTextureRect(const Rectangle& pixels, Vector2 textureSize) {
    // Dividing by the texture size gives normalised coordinates. For example, pixels (32, 0, 16,
    // 16) in a 64-wide texture give left 0.5 and right 0.75.
    const float left = static_cast<float>(pixels.X) / textureSize.X;
    const float top = static_cast<float>(pixels.Y) / textureSize.Y;
    const float right = static_cast<float>(pixels.X + pixels.Width) / textureSize.X;
    const float bottom = static_cast<float>(pixels.Y + pixels.Height) / textureSize.Y;
    vertices_[0].TextureCoordinate = {left, top};
    vertices_[1].TextureCoordinate = {right, top};
    vertices_[2].TextureCoordinate = {left, bottom};
    vertices_[3].TextureCoordinate = {right, bottom};
}

void Quad::RefreshColor(Graphics::Color color) {
    for (Graphics::Vertex& vertex : vertices_) {
        vertex.Color = color;
    }
}

void Quad::Draw(BatchSelector& selector) {
    // StartDraw runs before the batch is taken, and DrawQuad then extends that batch's arrays and
    // counters.
    selector.StartDraw();
    SimpleSpriteBatch& batch = selector.Batch();
    SpriteBatchUtil::DrawQuad(*this, batch.Vertices, batch.Indices, batch.VertexCount, batch.IndexCount);
}

void Quad::SetPositions(Vector2 p0, Vector2 p3) {
    vertices_[0].Position = {p0.X, p0.Y, 0};
    vertices_[1].Position = {p3.X, p0.Y, 0};
    vertices_[2].Position = {p0.X, p3.Y, 0};
    vertices_[3].Position = {p3.X, p3.Y, 0};
    // Positions written directly bypass SetVertexPosition, so the bounds must be rebuilt here.
    RefreshBounds();
}

void Quad::RefreshBounds() {
    // The extremes are seeded from vertex 0, which the loop then compares against itself without
    // effect.
    float minX = vertices_[0].Position.X;
    float minY = vertices_[0].Position.Y;
    float maxX = minX;
    float maxY = minY;
    for (const Graphics::Vertex& vertex : vertices_) {
        minX = std::min(minX, vertex.Position.X);
        minY = std::min(minY, vertex.Position.Y);
        maxX = std::max(maxX, vertex.Position.X);
        maxY = std::max(maxY, vertex.Position.Y);
    }
    bounds_.X = TruncateToInt(minX);
    bounds_.Y = TruncateToInt(minY);
    bounds_.Width = TruncateToInt(maxX - static_cast<float>(bounds_.X) + 1);
    bounds_.Height = TruncateToInt(maxY - static_cast<float>(bounds_.Y) + 1);
    maxX_ = maxX;
    maxY_ = maxY;
}

}  // namespace Pelmora2D::Visual
