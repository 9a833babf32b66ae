#pragma once

#include "gameplay/objects/springs/RotatableSpringBase.h"

namespace Velvane::Gameplay {

class RotatorBodyClip;

// A spring mounted on the wheel under it: it keeps its place and angle on the wheel and turns with
// it, and what it holds turns along. The wheel is the first rotator wheel found around the spring
// when it is built; without one it stays where it is.
class JoinableSpringBodyClip : public RotatableSpringBase {
public:
    // Half the side of the square searched for the wheel, metres.
    static constexpr float WheelSearchHalfSide = 1.6666666f;

    using RotatableSpringBase::RotatableSpringBase;

    void Update(float dt) override;

    // A wheel is attached and turning.
    bool IsMoving() const;
    RotatorBodyClip* Rotator() const noexcept { return rotator_; }
    float AngleOffset() const noexcept { return angleOffset_; }
    Pelmora2D::Vector2 LocalPosition() const noexcept { return localPosition_; }

protected:
    void Initialize() override;
    void CreateShadow() override {}
    void BodyDestroyed(const BodyHandle& body) override;
    // Places the body on the wheel.
    void FixPosition();

private:
    RotatorBodyClip* rotator_ = nullptr;
    BodyHandle rotatorBody_;
    HolderLink rotatorLink_;
    float angleOffset_ = 0;
    Pelmora2D::Vector2 localPosition_;
};

}  // namespace Velvane::Gameplay
