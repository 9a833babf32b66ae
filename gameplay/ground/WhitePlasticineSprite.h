#pragma once

#include "gameplay/ground/PlasticineSprite.h"

namespace Velvane::Gameplay {

// The interior of the white look's ground: always the white ground colour.
class WhitePlasticineSprite final : public PlasticineSprite {
public:
    WhitePlasticineSprite();

    Pelmora2D::Graphics::Color Color() const override;
};

}  // namespace Velvane::Gameplay
