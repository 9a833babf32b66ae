#pragma once

#include <memory>

#include "engine/effects/easing/CosChanger.h"
#include "engine/visual/Node.h"

namespace Pelmora2D::Visual {
class Sprite;
}

namespace Velvane::Screens {

// A moon that passes in front of its planet and behind it: it swings 150 units either side along
// a line that turns 20 degrees a second, smaller and fainter at the far end of its swing, where it
// goes behind the planet.
class PlanetSatellite : public Pelmora2D::Visual::Node {
public:
    static constexpr float TurnDegreesPerSecond = 20;
    // Below this scale the moon is behind the planet.
    static constexpr float BehindScale = 0.75f;

    PlanetSatellite();
    ~PlanetSatellite() override;

    void Update(float dt) override;
    const std::shared_ptr<Pelmora2D::Visual::Sprite>& Moon() const noexcept { return sprite_; }
    Pelmora2D::Effects::Easing::CosChanger& Changer() noexcept { return changer_; }

protected:
    void Initialize() override;

private:
    std::shared_ptr<Pelmora2D::Visual::Sprite> sprite_;
    Pelmora2D::Effects::Easing::CosChanger changer_;
};

}  // namespace Velvane::Screens
