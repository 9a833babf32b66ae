#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/graphics/Color.h"
#include "engine/graphics/Vertex.h"
#include "engine/util/Vector.h"
#include "engine/visual/primitives/PrimitivesNode.h"

namespace Velvane::Gameplay {

// The plain drawing of a ground: its interior as one colour, a polygon through one surface point of
// every part (level pixels). The polygon is cut into triangles once, from the points at rest; later
// the points move and the same triangles follow them. A triangle list, redrawn only after a point
// moved.
class PlasticineOutlineSprite : public Pelmora2D::Visual::PrimitivesNode {
public:
    explicit PlasticineOutlineSprite(Pelmora2D::Graphics::Color color);

    // Takes the ring's points at rest and cuts the polygon into triangles.
    void Build(std::span<const Pelmora2D::Vector2> points);
    void SetPoint(std::size_t index, Pelmora2D::Vector2 point);

    Pelmora2D::Graphics::Color FillColor() const noexcept { return color_; }
    const std::vector<Pelmora2D::Vector2>& Points() const noexcept { return points_; }
    // Three indices of points per triangle.
    const std::vector<std::uint16_t>& Triangles() const noexcept { return triangles_; }

    // Ear clipping of a simple polygon (either winding) into len - 2 triangles; a polygon that is not
    // simple still gives len - 2 triangles, some of them wrong.
    static std::vector<std::uint16_t> Triangulate(std::span<const Pelmora2D::Vector2> polygon);

protected:
    void DrawPrimitives(Pelmora2D::Graphics::ITexture* texture) override;

private:
    Pelmora2D::Graphics::Color color_;
    std::vector<Pelmora2D::Vector2> points_;
    std::vector<std::uint16_t> triangles_;
    std::vector<Pelmora2D::Graphics::Vertex> vertices_;
    bool changed_ = true;
};

}  // namespace Velvane::Gameplay
