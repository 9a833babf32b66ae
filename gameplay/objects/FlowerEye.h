#pragma once

#include "gameplay/objects/MonsterEye.h"

namespace Velvane::Gameplay {

// The eye of the hero-eating flower: the whole eye moves twice as far as its eyeball from the base
// position its owner gives it (view units).
class FlowerEye : public MonsterEye {
public:
    using MonsterEye::MonsterEye;

    // The eye's place, and the base it moves around.
    void SetPosition(Pelmora2D::Vector2 value) override;
    Pelmora2D::Vector2 BasePosition() const noexcept { return basePosition_; }

    void Update(float dt) override;

private:
    Pelmora2D::Vector2 basePosition_;
};

}  // namespace Velvane::Gameplay
