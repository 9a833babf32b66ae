#pragma once

#include <box2d/b2_mouse_joint.h>

#include "gameplay/physics/BodyHandle.h"
#include "gameplay/physics/SpringJointHandle.h"

namespace Velvane::Gameplay {

// What a mouse joint is made from: the dragged body pulled toward a world target (metres) by a soft
// spring of at most MaxForce newtons. Its other body is always the world's ground body.
struct MouseJointSetup {
    BodyHandle Body;
    Pelmora2D::Vector2 Target;
    float MaxForce = 0.0f;
    float FrequencyHz = 5.0f;
    float DampingRatio = 0.7f;
    bool CollideConnected = false;
};

// A mouse joint that keeps its frequency and damping ratio (see SpringJointHandle).
class MouseJointHandle : public SpringJointHandle {
public:
    MouseJointHandle() = default;
    // The same joint when it is a mouse joint, else an empty handle.
    explicit MouseJointHandle(const JointHandle& joint) noexcept;

    Pelmora2D::Vector2 Target() const noexcept;
    float MaxForce() const noexcept;

    // Wakes the body.
    void SetTarget(Pelmora2D::Vector2 target) const;
    void SetMaxForce(float force) const;

private:
    friend class PhysicsWorld;
    using SpringJointHandle::SpringJointHandle;
    const MouseJointSetup& Setup() const noexcept;
    const b2MouseJoint* Joint() const noexcept;
};

}  // namespace Velvane::Gameplay
