#pragma once

#include <box2d/b2_revolute_joint.h>

#include "gameplay/physics/BodyHandle.h"
#include "gameplay/physics/JointHandle.h"

namespace Velvane::Gameplay {

// What a revolute joint is made from: two bodies pinned at one point, each anchor in its body's
// coordinates (metres), angles in radians, motor speed in radians per second, torque in newton metres.
struct RevoluteJointSetup {
    BodyHandle BodyA;
    BodyHandle BodyB;
    Pelmora2D::Vector2 LocalAnchorA;
    Pelmora2D::Vector2 LocalAnchorB;
    float ReferenceAngle = 0.0f;
    bool EnableLimit = false;
    float LowerAngle = 0.0f;
    float UpperAngle = 0.0f;
    bool EnableMotor = false;
    float MotorSpeed = 0.0f;
    float MaxMotorTorque = 0.0f;
    bool CollideConnected = false;

    // Both anchors at the world point, the reference angle from the bodies' current angles.
    void Initialize(const BodyHandle& bodyA, const BodyHandle& bodyB, Pelmora2D::Vector2 worldAnchor);
};

// A revolute joint made by PhysicsWorld::CreateRevoluteJoint.
class RevoluteJointHandle : public JointHandle {
public:
    RevoluteJointHandle() = default;
    // The same joint when it is a revolute joint, else an empty handle.
    explicit RevoluteJointHandle(const JointHandle& joint) noexcept;

    Pelmora2D::Vector2 LocalAnchorA() const noexcept;
    Pelmora2D::Vector2 LocalAnchorB() const noexcept;
    float ReferenceAngle() const noexcept;
    float JointAngle() const noexcept;
    float JointSpeed() const noexcept;
    bool IsLimitEnabled() const noexcept;
    float LowerLimit() const noexcept;
    float UpperLimit() const noexcept;
    bool IsMotorEnabled() const noexcept;
    float MotorSpeed() const noexcept;
    float MaxMotorTorque() const noexcept;

    void EnableLimit(bool enable) const;
    void SetLimits(float lower, float upper) const;
    void EnableMotor(bool enable) const;
    void SetMotorSpeed(float speed) const;
    void SetMaxMotorTorque(float torque) const;

private:
    friend class PhysicsWorld;
    using JointHandle::JointHandle;
    const RevoluteJointSetup& Setup() const noexcept;
    const b2RevoluteJoint* Joint() const noexcept;
};

}  // namespace Velvane::Gameplay
