/*
 * Pins the interior to the white ground colour. Color always returns it, so every repaint through
 * RefreshColor or InitVertices uses it whatever color_ holds.
 */
#include "gameplay/ground/WhitePlasticineSprite.h"

#include "gameplay/ground/PlasticineConstants.h"

namespace Velvane::Gameplay {

WhitePlasticineSprite::WhitePlasticineSprite() {
    SetColor(PlasticineConstants::WhiteGroundColor);
}

Pelmora2D::Graphics::Color WhitePlasticineSprite::Color() const {
    return PlasticineConstants::WhiteGroundColor;
}

}  // namespace Velvane::Gameplay
