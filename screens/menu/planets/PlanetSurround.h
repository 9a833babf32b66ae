#pragma once

#include <memory>
#include <vector>

#include "engine/util/IUpdatable.h"

namespace Velvane::Content::Effects {
class ButterFly;
class ParticleSystem;
}  // namespace Velvane::Content::Effects

namespace Velvane::Screens {

// A swarm of 128 flies fluttering on a ring about 115 units round a planet.
class PlanetSurround : public Pelmora2D::IUpdatable {
public:
    static constexpr int FliesCount = 128;
    static constexpr float RadiusMean = 115;
    static constexpr float RadiusVariance = 5;
    static constexpr float SpeedMean = 0.3f;
    static constexpr float SpeedVariance = 0.15f;

    explicit PlanetSurround(Content::Effects::ParticleSystem& flies);
    ~PlanetSurround() override;

    // Each fly's own update: its flutter and its target move on once per update.
    void Update(float dt) override;
    const std::vector<std::shared_ptr<Content::Effects::ButterFly>>& Flies() const noexcept { return flies_; }

private:
    std::vector<std::shared_ptr<Content::Effects::ButterFly>> flies_;
};

}  // namespace Velvane::Screens
