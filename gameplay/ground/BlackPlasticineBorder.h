#pragma once

#include "gameplay/ground/PlasticineBorder.h"

namespace Velvane::Gameplay {

// The out border of the black look: the black-level blue.
class BlackPlasticineBorder : public PlasticineBorder {
public:
    using PlasticineBorder::PlasticineBorder;

    Pelmora2D::Graphics::Color OutColor() const override;
    Pelmora2D::Graphics::Color InColor() const override;
    Pelmora2D::Graphics::Color CenterColor() const override;
};

}  // namespace Velvane::Gameplay
