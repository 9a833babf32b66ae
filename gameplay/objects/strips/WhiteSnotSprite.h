#pragma once

#include "gameplay/objects/strips/BlackSnotSprite.h"

namespace Velvane::Gameplay {

// The white look's band: from a darker to a lighter grey.
class WhiteSnotSprite : public BlackSnotSprite {
public:
    using BlackSnotSprite::BlackSnotSprite;

    Pelmora2D::Graphics::Color InitialStartColor() const override;
    Pelmora2D::Graphics::Color InitialEndColor() const override;
    // Between the two colours by Glow, alpha 0.
    Pelmora2D::Graphics::Color EndColor() const override;
};

}  // namespace Velvane::Gameplay
