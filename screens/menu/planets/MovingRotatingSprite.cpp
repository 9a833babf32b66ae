/*
 * Turns like RotatingSprite and, once a swing is set, offsets x from the rest position by a cosine
 * changer's value on each update.
 */
#include "screens/menu/planets/MovingRotatingSprite.h"

#include <numbers>

namespace Velvane::Screens {

void MovingRotatingSprite::SetPosition(Pelmora2D::Vector2 value) {
    RotatingSprite::SetPosition(value);
    restPosition_ = value;
}

void MovingRotatingSprite::InitializeSwing(float amplitude, float startPhase) {
    changer_.emplace(-amplitude, amplitude, std::numbers::pi_v<float>, startPhase);
}

void MovingRotatingSprite::Update(float dt) {
    RotatingSprite::Update(dt);
    if (changer_) {
        const float value = changer_->Update(dt);
        // Calls the base setter so restPosition_ keeps the given rest point.
        RotatingSprite::SetPosition(restPosition_ + Pelmora2D::Vector2{value, 0});
    }
}

}  // namespace Velvane::Screens
