/*
 * Gives the inherited band green start and end colours from the constants table, and an end colour
 * taken from GlowBetweenColors rather than a fixed one.
 */
#include "gameplay/objects/strips/GreenSnotSprite.h"

#include "content/tables/VelvaneConstants.h"

namespace Velvane::Gameplay {

namespace Graphics = Pelmora2D::Graphics;

Graphics::Color GreenSnotSprite::InitialStartColor() const {
    return Content::VelvaneConstants::GreenSnotStartColor;
}

Graphics::Color GreenSnotSprite::InitialEndColor() const {
    return Content::VelvaneConstants::GreenSnotEndColor;
}

Graphics::Color GreenSnotSprite::EndColor() const {
    return GlowBetweenColors();
}

}  // namespace Velvane::Gameplay
