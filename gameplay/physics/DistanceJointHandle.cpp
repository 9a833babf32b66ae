/*
 * Reads and changes a distance joint through its setup record until the Box2D joint exists, and
 * through the live joint after that; each getter prefers the live joint. ApplyRange keeps the
 * length bounds in step with the joint's kind, free spring or rigid rod, and both setters reapply
 * it.
 */
#include "gameplay/physics/DistanceJointHandle.h"

#include <box2d/b2_common.h>

#include <algorithm>
#include <cfloat>

#include "gameplay/physics/detail/Box2DVectors.h"
#include "gameplay/physics/detail/PhysicsRecords.h"

namespace Velvane::Gameplay {

using detail::FromB2;
using Pelmora2D::Vector2;

namespace {

// A spring is free between Box2D's smallest length and no upper bound; a rod (frequency 0) is held
// at its rest length. Box2D clamps each bound against the other, so the upper bound opens first.
void ApplyRange(b2DistanceJoint& joint, const DistanceJointSetup& setup) {
    // Opening the maximum first stops an old bound from clamping the new minimum. For example, a
    // rod of length 2 set to length 5 would otherwise have SetMinLength(5) clamped to the old
    // maximum of 2.
    joint.SetMaxLength(DistanceJointHandle::SpringMaxLength);
    if (setup.FrequencyHz > 0.0f) {
        joint.SetMinLength(0.0f);
    } else {
        // The minimum goes first, then the maximum, which is clamped up to the minimum, so both
        // end at the rest length.
        joint.SetMinLength(joint.GetLength());
        joint.SetMaxLength(joint.GetLength());
    }
}

}  // namespace

void DistanceJointSetup::Initialize(const BodyHandle& bodyA, const BodyHandle& bodyB, Vector2 worldAnchorA,
                                    Vector2 worldAnchorB) {
    BodyA = bodyA;
    BodyB = bodyB;
    LocalAnchorA = bodyA.GetLocalPoint(worldAnchorA);
    LocalAnchorB = bodyB.GetLocalPoint(worldAnchorB);
    Length = Vector2::Distance(worldAnchorA, worldAnchorB);
}

DistanceJointHandle::DistanceJointHandle(const JointHandle& joint) noexcept
    : SpringJointHandle(OfType(joint, e_distanceJoint)) {}

const DistanceJointSetup& DistanceJointHandle::Setup() const noexcept {
    static const DistanceJointSetup none;
    // An empty handle reads a default-constructed setup instead of a null record.
    return record_ != nullptr ? std::get<DistanceJointSetup>(record_->Setup) : none;
}

const b2DistanceJoint* DistanceJointHandle::Joint() const noexcept {
    return static_cast<const b2DistanceJoint*>(EngineJoint());
}

Vector2 DistanceJointHandle::LocalAnchorA() const noexcept {
    return Joint() != nullptr ? FromB2(Joint()->GetLocalAnchorA()) : Setup().LocalAnchorA;
}

Vector2 DistanceJointHandle::LocalAnchorB() const noexcept {
    return Joint() != nullptr ? FromB2(Joint()->GetLocalAnchorB()) : Setup().LocalAnchorB;
}

// Before the joint is made, the lengths it will have.
float DistanceJointHandle::Length() const noexcept {
    // While the joint is unmade, the length is raised to b2_linearSlop, as Box2D raises it on
    // creation.
    return Joint() != nullptr ? Joint()->GetLength() : std::max(Setup().Length, b2_linearSlop);
}

float DistanceJointHandle::MinLength() const noexcept {
    if (Joint() != nullptr) {
        return Joint()->GetMinLength();
    }
    // While the joint is unmade, a spring reports Box2D's smallest length and a rod its rest
    // length, matching what ApplyRange will set.
    return FrequencyHz() > 0.0f ? b2_linearSlop : Length();
}

float DistanceJointHandle::MaxLength() const noexcept {
    if (Joint() != nullptr) {
        return Joint()->GetMaxLength();
    }
    return FrequencyHz() > 0.0f ? FLT_MAX : Length();
}

float DistanceJointHandle::CurrentLength() const noexcept {
    return Joint() != nullptr ? Joint()->GetCurrentLength() : Vector2::Distance(AnchorA(), AnchorB());
}

void DistanceJointHandle::SetLength(float length) const {
    CheckSetting("a joint length of", length);
    ChangeSetting<DistanceJointSetup, b2DistanceJoint>("SetLength", [length](auto& setup, auto* joint) {
        setup.Length = length;
        if (joint != nullptr) {
            joint->SetLength(length);
            // SetLength changes only the rest length, so a rod's bounds would stay at the old
            // length without ApplyRange.
            ApplyRange(*joint, setup);
        }
    });
}

void DistanceJointHandle::SetFrequencyHz(float frequency) const {
    SpringJointHandle::SetFrequencyHz(frequency);
    // ApplyRange reads the frequency from Setup(), so it runs after the base call. Switching from
    // 2 Hz to 0 pins both bounds to the length.
    auto* joint = static_cast<b2DistanceJoint*>(EngineJoint());
    if (IsValid() && joint != nullptr) {
        ApplyRange(*joint, Setup());
    }
}

}  // namespace Velvane::Gameplay
