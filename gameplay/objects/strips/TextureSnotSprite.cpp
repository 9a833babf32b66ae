/*
 * Textured, tinted band for the strong tentacle: texture coordinates are laid once when the
 * vectors are created, and the per-segment refresh does nothing, so they stay fixed.
 */
#include "gameplay/objects/strips/TextureSnotSprite.h"

#include "engine/visual/primitives/GraphUtil.h"
#include "gameplay/factory/ClipFactory.h"

namespace Velvane::Gameplay {

namespace Graphics = Pelmora2D::Graphics;
using Pelmora2D::Visual::GraphUtil;

TextureSnotSprite::TextureSnotSprite(const Content::Effects::IPlayScreen& game, SnotBodyClipBase& owner,
                                     float startWidth, float neckWidth, float endWidth,
                                     std::string_view textureName)
    : SpringSnotSprite(game, owner, startWidth, neckWidth, endWidth) {
    SetTexture(ClipFactory::GetTexture(textureName));
    SetNeckColor(Graphics::Color::White());
}

void TextureSnotSprite::SetTextureColor(Graphics::Color color) {
    // For the same colour, the vertices are not rewritten.
    if (color == textureColor_) {
        return;
    }
    textureColor_ = color;
    GraphUtil::SetColor(polygonVertices_, color);
}

void TextureSnotSprite::CreateVectors(int count) {
    SpringSnotSprite::CreateVectors(count);
    // Lays count / 2 - 1 segments, 0.1 u apart: count 10 gives 4 segments.
    GraphUtil::CreateTextureCoordsVerticesStep(count / 2 - 1, polygonVertices_, TextureStepPerSegment);
}

}  // namespace Velvane::Gameplay
