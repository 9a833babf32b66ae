#pragma once

#include "engine/graphics/Color.h"

namespace Velvane::Gameplay {

// The light of a level's look: the colour of lit ground edges' inner side (Color), the light's own
// colour (Light) and the same with its alpha cleared, for gradients that fade out.
struct LightColor {
    LightColor() = default;
    LightColor(Pelmora2D::Graphics::Color color, Pelmora2D::Graphics::Color light)
        : Color(color), Light(light), LightNoAlpha(Pelmora2D::Graphics::Color::FromPacked(light.PackedValue() & 0x00FFFFFFu)) {}

    Pelmora2D::Graphics::Color Color;
    Pelmora2D::Graphics::Color Light;
    Pelmora2D::Graphics::Color LightNoAlpha;
};

}  // namespace Velvane::Gameplay
