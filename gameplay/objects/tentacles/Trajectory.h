#pragma once

#include "content/effects/particles/ParticleSystem.h"

namespace Velvane::Gameplay {

class VelvaneGame;

// The dotted launch path of a pulled trampoline: seven dots from the band's centre along Angle,
// spaced by Power, falling away as a thrown body would. Positions are level pixels in the path's
// own coordinates. It starts fully transparent; its owner fades it in and out.
class Trajectory : public Content::Effects::ParticleSystem {
public:
    static constexpr int DotCount = 7;

    explicit Trajectory(const VelvaneGame& game);

    float Angle() const noexcept { return angle_; }
    void SetAngle(float radians) noexcept { angle_ = radians; }
    float Power() const noexcept { return power_; }
    void SetPower(float value) noexcept { power_ = value; }
    bool Shown() const noexcept { return shown_; }
    void SetShown(bool value) noexcept { shown_ = value; }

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
