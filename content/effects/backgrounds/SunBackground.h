#pragma once

#include "content/effects/backgrounds/MoveBackground.h"

namespace Velvane::Content::Effects {

// Drifting sun that drives the flies off. On a fresh entry fly opacity decreases by FadeStep each
// update starting at 255 (roughly 640 updates to reach 0); on a restart the flies start hidden and
// the sun does not drift. Once faded, the fly opacity is set to 0 every update.
class SunBackground : public MoveBackground {
public:
    // Fly opacity taken away per update, on the 0..255 scale.
    static constexpr float FadeStep = 0.4f;

    SunBackground(Pelmora2D::Visual::NodePtr view, std::shared_ptr<const Hashtable> config,
                  IPlayScreen* game);

    void Update(float dt) override;

    float FlyAlpha() const noexcept { return flyAlpha_; }

private:
    float flyAlpha_ = 0;
};

}  // namespace Velvane::Content::Effects
