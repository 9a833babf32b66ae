/*
 * Squashes and stretches a sprite about a rest scale, using a cosine changer that runs at a random
 * per-sprite speed in [0.03, 0.05).
 */
#include "screens/menu/planets/BouncingSprite.h"

#include "engine/util/Maths.h"

namespace Velvane::Screens {

namespace {

float SwingSpeed() {
    return static_cast<float>(Pelmora2D::Maths::Random().NextDouble()) * 0.02f + 0.03f;
}

}  // namespace

BouncingSprite::BouncingSprite(const std::string& art) : Sprite(art), changer_(0, 1, SwingSpeed()) {
    changer_.SetFrom(0.95f);
    changer_.SetTo(1.04f);
}

void BouncingSprite::SetScaleVec(Pelmora2D::Vector2 value) {
    Sprite::SetScaleVec(value);
    baseScale_ = value.X;
}

void BouncingSprite::Update(float dt) {
    const float v = changer_.Update(dt);
    // Calls the base setter so baseScale_ stays put; a v of 1.04 gives 1.04 and 0.96 times the
    // base.
    Sprite::SetScaleVec({v * baseScale_, baseScale_ * (2 - v)});
    if (changer_.IsMax()) {
        maxBounce_.SendObject(this);
    }
}

}  // namespace Velvane::Screens
