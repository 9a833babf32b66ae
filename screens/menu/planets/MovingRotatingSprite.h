#pragma once

#include <optional>

#include "engine/effects/easing/CosChanger.h"
#include "screens/menu/planets/RotatingSprite.h"

namespace Velvane::Screens {

// A spiked wheel that rolls to and fro along x about the position it was given while it turns.
class MovingRotatingSprite : public RotatingSprite {
public:
    using RotatingSprite::RotatingSprite;

    // The wheel's rest position.
    void SetPosition(Pelmora2D::Vector2 value) override;
    // The roll: up to amplitude units either side, a half swing a second, from the start phase.
    void InitializeSwing(float amplitude, float startPhase);
    void Update(float dt) override;

    Pelmora2D::Vector2 RestPosition() const noexcept { return restPosition_; }

private:
    std::optional<Pelmora2D::Effects::Easing::CosChanger> changer_;
    Pelmora2D::Vector2 restPosition_;
};

}  // namespace Velvane::Screens
