#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/util/IUpdatable.h"
#include "engine/util/Vector.h"

namespace Velvane::Content::Effects {
class ParticleSystem;
class Satellite;
}  // namespace Velvane::Content::Effects

namespace Velvane::Screens {

// Five energy balls of a particle system circling a point of a planet, 72 degrees apart at the
// start.
class PlanetEnergy : public Pelmora2D::IUpdatable {
public:
    static constexpr int BallsCount = 5;

    struct TurnRange {
        float Mean;
        float Variance;
    };

    PlanetEnergy(Content::Effects::ParticleSystem& particles, Pelmora2D::Vector2 centre,
                 std::optional<TurnRange> turnRate = std::nullopt);
    ~PlanetEnergy() override;

    void Update(float dt) override;
    const std::vector<std::shared_ptr<Content::Effects::Satellite>>& Satellites() const noexcept {
        return satellites_;
    }

private:
    std::vector<std::shared_ptr<Content::Effects::Satellite>> satellites_;
};

}  // namespace Velvane::Screens
