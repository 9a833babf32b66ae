#pragma once

#include "gameplay/physics/JointHandle.h"

namespace Velvane::Gameplay {

// A joint the game designs as a spring of a frequency (hertz) and a damping ratio: distance and mouse
// joints. Box2D 2.4 takes stiffness (N/m) and damping (N s/m) instead, which depend on the bodies'
// masses; the world derives them from the kept design values when the joint is made and again
// whenever the type or mass of either body changes.
class SpringJointHandle : public JointHandle {
public:
    float FrequencyHz() const noexcept;
    float DampingRatio() const noexcept;
    // What Box2D works with now (0 before the joint is made).
    float Stiffness() const noexcept;
    float Damping() const noexcept;

    void SetFrequencyHz(float frequency) const;
    void SetDampingRatio(float ratio) const;

protected:
    SpringJointHandle() = default;
    using JointHandle::JointHandle;

private:
    // Keeps the given values (null: unchanged) and derives Box2D's from them.
    void ChangeSpring(const char* change, const float* frequency, const float* ratio) const;
};

}  // namespace Velvane::Gameplay
