/*
 * Sizes and draws a ground's surface band as two triangle strips of equal length. The solid strip
 * is drawn first and the gradient second; the vertex positions are written elsewhere.
 */
#include "gameplay/ground/PlasticineWideBorder.h"

#include "engine/visual/primitives/GraphUtil.h"

namespace Velvane::Gameplay {

using Pelmora2D::Graphics::Vertex;
using Pelmora2D::Visual::GraphUtil;

void PlasticineWideBorder::SetSizeBorderColorBorderOutColor(int partCount,
                                                            Pelmora2D::Graphics::Color borderColor,
                                                            Pelmora2D::Graphics::Color outColor) {
    borderColor_ = borderColor;
    outColor_ = outColor;
    // Four vertices per part plus the opening pair, so 3 parts give 14 vertices. Both strips start
    // in the border colour before the gradient colours are set.
    const std::size_t count = 4 * static_cast<std::size_t>(partCount) + 2;
    solid_.assign(count, Vertex({0, 0, 0}, borderColor, {0, 0}));
    gradient_.assign(count, Vertex({0, 0, 0}, borderColor, {0, 0}));
    GraphUtil::SetGradientColorsStrip(borderColor, outColor, gradient_);
}

void PlasticineWideBorder::DrawPrimitives(Pelmora2D::Graphics::ITexture* /*texture*/) {
    GraphUtil::DrawTriangleStrip(solid_);
    GraphUtil::DrawTriangleStrip(gradient_);
}

}  // namespace Velvane::Gameplay
