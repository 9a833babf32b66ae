#pragma once

#include <string>

#include "engine/effects/easing/CosChanger.h"
#include "engine/util/EventSender.h"
#include "engine/visual/Sprite.h"

namespace Velvane::Screens {

// A spring of a planet that squashes along one axis as it stretches along the other, and reports
// each time it is fully stretched.
class BouncingSprite : public Pelmora2D::Visual::Sprite {
public:
    explicit BouncingSprite(const std::string& art);

    // Sets the scale and takes its x as the rest scale.
    void SetScaleVec(Pelmora2D::Vector2 value) override;
    void Update(float dt) override;

    // Raised with the sprite at every update at which its swing is at its top.
    Pelmora2D::Events::EventSender<BouncingSprite*>& MaxBounceEvent() noexcept { return maxBounce_; }
    Pelmora2D::Effects::Easing::CosChanger& Changer() noexcept { return changer_; }
    float BaseScale() const noexcept { return baseScale_; }

private:
    float baseScale_ = 1;
    Pelmora2D::Effects::Easing::CosChanger changer_;
    Pelmora2D::Events::EventSender<BouncingSprite*> maxBounce_;
};

}  // namespace Velvane::Screens
