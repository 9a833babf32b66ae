#pragma once

#include "gameplay/objects/PlanetEye.h"

namespace Velvane::Gameplay {

// The eye at the tip of a planet's tentacle: the planet eye's wandering look point, turned any
// way, with the common monster eye's sprites, blinks and view radius.
class PlanetSnotEye : public PlanetEye {
public:
    using PlanetEye::PlanetEye;

    std::span<const EyeAnimation> Animations() const override { return MonsterAnimations(); }
    float ViewRadius() const override { return 7; }

protected:
    // The sprites "common/McEyeMonster" and "common/McEyeBallMonster".
    void CreateDefaultView() override;
};

}  // namespace Velvane::Gameplay
