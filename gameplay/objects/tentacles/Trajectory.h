#pragma once

#include "content/effects/particles/ParticleSystem.h"

namespace Velvane::Content::Effects {
class IPlayScreen;
}

namespace Velvane::Gameplay {

// The dotted launch path of a pulled trampoline or an aimed spring: seven dots from the node's
// position along Angle, spaced by Power, falling away as a thrown body would. Positions are level
// pixels in the path's own coordinates. It starts fully transparent; showing it fades it in over
// half a second, hiding it fades it out and then hides the node.
class Trajectory : public Content::Effects::ParticleSystem {
public:
    static constexpr int DotCount = 7;
    static constexpr float FadeSeconds = 0.5f;

    explicit Trajectory(const Content::Effects::IPlayScreen& game);

    float Angle() const noexcept { return angle_; }
    void SetAngle(float radians) noexcept { angle_ = radians; }
    float Power() const noexcept { return power_; }
    void SetPower(float value) noexcept { power_ = value; }
    bool Shown() const noexcept { return shown_; }
    void SetShown(bool value);

    // Where dot i stands for the angle and power (pixels).
    Pelmora2D::Vector2 DotPosition(int index) const;
    void Update(float dt) override;

protected:
    void Initialize() override;

private:
    float angle_ = 0;
    float power_ = 1;
    bool shown_ = false;
};

}  // namespace Velvane::Gameplay
