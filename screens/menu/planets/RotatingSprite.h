#pragma once

#include "engine/visual/Sprite.h"

namespace Velvane::Screens {

// A gear or wheel of a planet that turns at a steady speed.
class RotatingSprite : public Pelmora2D::Visual::Sprite {
public:
    using Sprite::Sprite;

    // Degrees per second.
    float Speed() const noexcept { return speed_; }
    void SetSpeed(float degreesPerSecond) noexcept { speed_ = degreesPerSecond; }
    void Update(float dt) override;

private:
    float speed_ = 0;
};

}  // namespace Velvane::Screens
