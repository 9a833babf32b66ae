/*
 * Fills a ground's interior with one coloured triangle strip. The colour is stored in color_, but
 * every repaint reads Color(), so a subclass that overrides Color decides what the vertices get.
 */
#include "gameplay/ground/PlasticineSprite.h"

#include "engine/visual/primitives/GraphUtil.h"

namespace Velvane::Gameplay {

using Pelmora2D::Visual::GraphUtil;

void PlasticineSprite::Initialize() {
    // Saved before the base set-up, which resets the node's colour, and put back after it.
    const Pelmora2D::Graphics::Color own = color_;
    PrimitivesNode::Initialize();
    color_ = own;
}

void PlasticineSprite::SetColor(Pelmora2D::Graphics::Color value) {
    if (value == Color()) {
        return;
    }
    color_ = value;
    RefreshColor();
}

void PlasticineSprite::RefreshColor() {
    GraphUtil::SetColor(vertices_, Color());
}

void PlasticineSprite::InitVertices(int count) {
    vertices_.assign(static_cast<std::size_t>(count),
                     Pelmora2D::Graphics::Vertex({0, 0, 0}, Color(), {0, 0}));
}

void PlasticineSprite::DrawPrimitives(Pelmora2D::Graphics::ITexture* /*texture*/) {
    GraphUtil::DrawTriangleStrip(vertices_);
}

}  // namespace Velvane::Gameplay
