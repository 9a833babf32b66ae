#pragma once

#include "gameplay/ground/PlasticineBorder.h"

namespace Velvane::Gameplay {

// The out border of the ten-level chapter: a solid yellow line without soft edges.
class NewFriendPlasticineBorder final : public PlasticineBorder {
public:
    using PlasticineBorder::PlasticineBorder;

    float BorderWidth() const override;
    Pelmora2D::Graphics::Color OutColor() const override;
    Pelmora2D::Graphics::Color InColor() const override;
    Pelmora2D::Graphics::Color CenterColor() const override;
};

}  // namespace Velvane::Gameplay
