#pragma once

#include <box2d/b2_distance_joint.h>

#include "gameplay/physics/BodyHandle.h"
#include "gameplay/physics/SpringJointHandle.h"

namespace Velvane::Gameplay {

// What a distance joint is made from, in the terms the game designs springs in: a rest length and a
// frequency (hertz) with a damping ratio. A frequency of 0 makes a rigid rod of the rest length; any
// other makes a spring free to stretch and shrink. Box2D raises lengths below 0.005 m to 0.005 m.
struct DistanceJointSetup {
    BodyHandle BodyA;
    BodyHandle BodyB;
    Pelmora2D::Vector2 LocalAnchorA;
    Pelmora2D::Vector2 LocalAnchorB;
    // Metres.
    float Length = 1.0f;
    float FrequencyHz = 0.0f;
    float DampingRatio = 0.0f;
    bool CollideConnected = false;

    // Bodies, local anchors and rest length from two world anchors (the bodies' current transforms).
    // Unlike Box2D's own initializer it leaves the joint a spring when a frequency is set.
    void Initialize(const BodyHandle& bodyA, const BodyHandle& bodyB, Pelmora2D::Vector2 worldAnchorA,
                    Pelmora2D::Vector2 worldAnchorB);
};

// A distance joint that keeps its design frequency and damping ratio (see SpringJointHandle). As a
// spring its length is free between 0.005 m and unbounded; as a rod (frequency 0) the minimum and
// maximum equal the rest length.
class DistanceJointHandle : public SpringJointHandle {
public:
    // A spring's upper bound: Box2D's largest length (its b2_huge, which its headers do not give).
    static constexpr float SpringMaxLength = 100000.0f;

    DistanceJointHandle() = default;
    // The same joint when it is a distance joint, else an empty handle.
    explicit DistanceJointHandle(const JointHandle& joint) noexcept;

    Pelmora2D::Vector2 LocalAnchorA() const noexcept;
    Pelmora2D::Vector2 LocalAnchorB() const noexcept;
    float Length() const noexcept;
    float MinLength() const noexcept;
    float MaxLength() const noexcept;
    // The distance between the anchors now.
    float CurrentLength() const noexcept;

    void SetLength(float length) const;
    // Also switches between spring and rod.
    void SetFrequencyHz(float frequency) const;

private:
    friend class PhysicsWorld;
    using SpringJointHandle::SpringJointHandle;
    const DistanceJointSetup& Setup() const noexcept;
    const b2DistanceJoint* Joint() const noexcept;
};

}  // namespace Velvane::Gameplay
