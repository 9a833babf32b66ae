#pragma once

#include <vector>

#include "engine/graphics/Color.h"
#include "engine/graphics/Vertex.h"
#include "engine/visual/primitives/PrimitivesNode.h"

namespace Velvane::Gameplay {

// The surface band of a ground: a solid strip from just above the parts' tops down to their box
// bottoms, following the smoothed chain of parts, and over it a thin gradient strip, the soft top
// edge, from the border colour to the out colour. Each strip holds 4n + 2 vertices for a ring of n
// parts: vertices 0 and 1 belong to the first part, and part i writes 4i + 2 to 4i + 5 (even
// vertices on the upper line, odd ones on the lower). Positions are level pixels.
class PlasticineWideBorder : public Pelmora2D::Visual::PrimitivesNode {
public:
    PlasticineWideBorder() = default;

    // Sizes both strips for a ring of partCount parts; the solid strip takes the border colour,
    // the gradient strip the border colour on even vertices and the out colour on odd ones.
    void SetSizeBorderColorBorderOutColor(int partCount, Pelmora2D::Graphics::Color borderColor,
                                          Pelmora2D::Graphics::Color outColor);

    Pelmora2D::Graphics::Color BorderColor() const noexcept { return borderColor_; }
    Pelmora2D::Graphics::Color OutColor() const noexcept { return outColor_; }
    // The parts write the positions, the light strips recolour the gradient.
    std::vector<Pelmora2D::Graphics::Vertex>& SolidVertices() noexcept { return solid_; }
    std::vector<Pelmora2D::Graphics::Vertex>& GradientVertices() noexcept { return gradient_; }
    const std::vector<Pelmora2D::Graphics::Vertex>& SolidVertices() const noexcept { return solid_; }
    const std::vector<Pelmora2D::Graphics::Vertex>& GradientVertices() const noexcept { return gradient_; }

protected:
    // The solid strip, then the gradient strip.
    void DrawPrimitives(Pelmora2D::Graphics::ITexture* texture) override;

private:
    Pelmora2D::Graphics::Color borderColor_ = Pelmora2D::Graphics::Color::Black();
    Pelmora2D::Graphics::Color outColor_ = Pelmora2D::Graphics::Color::Transparent();
    std::vector<Pelmora2D::Graphics::Vertex> solid_;
    std::vector<Pelmora2D::Graphics::Vertex> gradient_;
};

}  // namespace Velvane::Gameplay
