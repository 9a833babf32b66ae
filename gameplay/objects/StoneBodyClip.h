#pragma once

#include "gameplay/VelvaneBodyClip.h"

namespace Velvane::Gameplay {

// A plain body whose view darkens with the level's light: every frame its colour is white times
// the play screen's light power (black at 0, white at 1).
class StoneBodyClip : public VelvaneBodyClip {
public:
    using VelvaneBodyClip::VelvaneBodyClip;

    void Update(float dt) override;
};

}  // namespace Velvane::Gameplay
