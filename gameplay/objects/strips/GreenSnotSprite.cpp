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
    Graphics::Color color = Graphics::Color::Lerp(InitialStartColor(), InitialEndColor(), Glow());
    color.SetA(0);
    return color;
}

}  // namespace Velvane::Gameplay
