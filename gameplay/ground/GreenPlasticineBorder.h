#pragma once

#include "gameplay/ground/BlackPlasticineBorder.h"

namespace Velvane::Gameplay {

// The out border of the bonus chapter: the chapter's green.
class GreenPlasticineBorder final : public BlackPlasticineBorder {
public:
    using BlackPlasticineBorder::BlackPlasticineBorder;

    Pelmora2D::Graphics::Color OutColor() const override;
    Pelmora2D::Graphics::Color InColor() const override;
    Pelmora2D::Graphics::Color CenterColor() const override;
};

}  // namespace Velvane::Gameplay
