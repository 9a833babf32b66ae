/*
 * Each update adds speed_ degrees per second, turned into radians, to the rotation.
 */
#include "screens/menu/planets/RotatingSprite.h"

#include <numbers>

namespace Velvane::Screens {

void RotatingSprite::Update(float dt) {
    SetRotation(Rotation() + speed_ * dt * std::numbers::pi_v<float> / 180);
}

}  // namespace Velvane::Screens
