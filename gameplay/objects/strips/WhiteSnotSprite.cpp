/*
 * Gives the inherited band a dark grey start and a light grey end from the constants table, and an
 * end colour taken from GlowBetweenColors rather than a fixed one.
 */
#include "gameplay/objects/strips/WhiteSnotSprite.h"

#include "content/tables/VelvaneConstants.h"

namespace Velvane::Gameplay {

namespace Graphics = Pelmora2D::Graphics;

Graphics::Color WhiteSnotSprite::InitialStartColor() const {
    return Content::VelvaneConstants::WhiteDarkColor;
}

Graphics::Color WhiteSnotSprite::InitialEndColor() const {
    return Content::VelvaneConstants::WhiteLightColor;
}

Graphics::Color WhiteSnotSprite::EndColor() const {
    return GlowBetweenColors();
}

}  // namespace Velvane::Gameplay
