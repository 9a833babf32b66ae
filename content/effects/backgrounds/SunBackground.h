#pragma once

#include "content/effects/backgrounds/MoveBackground.h"

namespace Velvane::Content::Effects {

// A drifting sun that chases the level's flies away: entered afresh, the play screen's fly opacity
// falls from 255 by 0.4 per update (about 640 updates); after a restart the flies are hidden from
// the start and the sun stops drifting. Once faded, the fly opacity is set to 0 every update.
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
