#pragma once

#include "content/effects/particles/ParticleSystem.h"

namespace Velvane::Content::Effects {
class IPlayScreen;
}

namespace Velvane::Gameplay {

// The dotted launch path a slingshot or an aimed spring shows: seven dots along a falling arc
// from the node's position (pixels of its parent), in the direction Angle (radians), spaced by
// Power. Switching it on fades it in over half a second; switching it off fades it out and then
// hides it.
class Trajectory : public Content::Effects::ParticleSystem {
public:
    static constexpr int DotCount = 7;
    static constexpr float FadeSeconds = 0.5f;

    explicit Trajectory(const Content::Effects::IPlayScreen& game);

    void Update(float dt) override;

    float Angle = 0;
    float Power = 1;
    bool Shown() const noexcept { return shown_; }
    void SetShown(bool value);

protected:
    void Initialize() override;

private:
    bool shown_ = false;
};

}  // namespace Velvane::Gameplay
