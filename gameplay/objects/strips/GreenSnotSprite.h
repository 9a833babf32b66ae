#pragma once

#include "gameplay/objects/strips/BlackSnotSprite.h"

namespace Velvane::Gameplay {

// The band of the bonus chapter's grabbable tentacles: one bright green from root to tip.
class GreenSnotSprite : public BlackSnotSprite {
public:
    using BlackSnotSprite::BlackSnotSprite;

    Pelmora2D::Graphics::Color InitialStartColor() const override;
    Pelmora2D::Graphics::Color InitialEndColor() const override;
    // Between the two colours by Glow, alpha 0.
    Pelmora2D::Graphics::Color EndColor() const override;
};

}  // namespace Velvane::Gameplay
