#pragma once

#include <vector>

#include "engine/graphics/Color.h"
#include "engine/graphics/Vertex.h"
#include "engine/util/Vector.h"
#include "engine/visual/primitives/PrimitivesNode.h"

namespace Velvane::Gameplay {

// The filled interior of a ground: one triangle strip that zigzags between the two sides of the
// ring, one vertex for every other pair of parts counted from the leftmost one. Every vertex has
// the sprite's colour; the parts write the positions (level pixels) when they move.
class PlasticineSprite : public Pelmora2D::Visual::PrimitivesNode {
public:
    PlasticineSprite() = default;

    Pelmora2D::Graphics::Color Color() const override { return color_; }
    // A colour other than the one Color gives is kept and painted on every vertex.
    void SetColor(Pelmora2D::Graphics::Color value) override;
    // Paints every vertex with Color.
    void RefreshColor();
    // count vertices at the origin, of Color.
    void InitVertices(int count);

    void SetVertexPosition(int index, Pelmora2D::Vector2 position) noexcept {
        vertices_[static_cast<std::size_t>(index)].Position = {position.X, position.Y, 0};
    }
    std::vector<Pelmora2D::Graphics::Vertex>& Vertices() noexcept { return vertices_; }
    const std::vector<Pelmora2D::Graphics::Vertex>& Vertices() const noexcept { return vertices_; }

protected:
    // Keeps the sprite's own colour over the white every node is set up with.
    void Initialize() override;
    void DrawPrimitives(Pelmora2D::Graphics::ITexture* texture) override;

private:
    Pelmora2D::Graphics::Color color_ = Pelmora2D::Graphics::Color::Black();
    std::vector<Pelmora2D::Graphics::Vertex> vertices_;
};

}  // namespace Velvane::Gameplay
