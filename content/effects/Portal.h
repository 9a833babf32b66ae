#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/effects/Satellite.h"
#include "content/effects/particles/ParticleSystem.h"

namespace Velvane::Content::Effects {

class IPlayScreen;

// The swirl of a portal: five glowing particles of the named sprite art, drawn additively, each
// steered by a Satellite round the centre, so they circle it. The whole swirl eases toward a target
// scale and is hidden while its scale is 0.
//
// With a play screen the satellites are updated by the play screen; without one the owner updates
// them (Satellites).
class Portal : public ParticleSystem {
public:
    static constexpr int SatelliteCount = 5;

    // centre: view units in the portal's coordinates.
    Portal(IPlayScreen* game, Pelmora2D::Vector2 centre, const std::string& artName);

    // The scale the swirl eases toward (2 at first). A new target that differs from the current
    // scale shows the swirl again.
    float TargetScale() const noexcept { return targetScale_; }
    void SetTargetScale(float value);
    // The swirl's current scale (1 at first), given to every particle at the next update. Set
    // together with the target to jump there at once.
    float ScaleValue() const noexcept { return scaleValue_; }
    void SetScaleValue(float value) noexcept { scaleValue_ = value; }
    // Scale change per 1/30 s (0.05 at first).
    float EaseRate() const noexcept { return easeRate_; }
    void SetEaseRate(float value) noexcept { easeRate_ = value; }
    // The speed of the five satellites, units per second.
    void SetSpeedValue(float value);

    const std::vector<std::shared_ptr<Satellite>>& Satellites() const noexcept { return satellites_; }

    void Update(float dt) override;

protected:
    void Initialize() override;
    void UpdateParticleTime(Particle& particle, float dt) override;

private:
    IPlayScreen* game_;
    Pelmora2D::Vector2 centre_;
    std::vector<std::shared_ptr<Satellite>> satellites_;
    float targetScale_ = 2;
    float scaleValue_ = 1;
    float easeRate_ = 0.05f;
};

}  // namespace Velvane::Content::Effects
