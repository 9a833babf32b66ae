#include "gameplay/physics/MouseJointHandle.h"

#include "gameplay/physics/PhysicsWorld.h"
#include "gameplay/physics/detail/Box2DVectors.h"
#include "gameplay/physics/detail/PhysicsRecords.h"

namespace Velvane::Gameplay {

using detail::FromB2;
using detail::JointRecord;
using detail::ToB2;
using Pelmora2D::Vector2;

MouseJointHandle::MouseJointHandle(const JointHandle& joint) noexcept
    : JointHandle(OfType(joint, e_mouseJoint)) {}

const MouseJointSetup& MouseJointHandle::Setup() const noexcept {
    static const MouseJointSetup none;
    return record_ != nullptr ? std::get<MouseJointSetup>(record_->Setup) : none;
}

const b2MouseJoint* MouseJointHandle::Joint() const noexcept {
    return static_cast<const b2MouseJoint*>(EngineJoint());
}

Vector2 MouseJointHandle::Target() const noexcept {
    return Joint() != nullptr ? FromB2(Joint()->GetTarget()) : Setup().Target;
}

float MouseJointHandle::MaxForce() const noexcept {
    return Joint() != nullptr ? Joint()->GetMaxForce() : Setup().MaxForce;
}

float MouseJointHandle::FrequencyHz() const noexcept {
    return Setup().FrequencyHz;
}

float MouseJointHandle::DampingRatio() const noexcept {
    return Setup().DampingRatio;
}

float MouseJointHandle::Stiffness() const noexcept {
    return Joint() != nullptr ? Joint()->GetStiffness() : 0.0f;
}

float MouseJointHandle::Damping() const noexcept {
    return Joint() != nullptr ? Joint()->GetDamping() : 0.0f;
}

void MouseJointHandle::SetTarget(Vector2 target) const {
    ChangeSetting<MouseJointSetup, b2MouseJoint>("SetTarget", [target](auto& setup, auto* joint) {
        setup.Target = target;
        if (joint != nullptr) {
            joint->SetTarget(ToB2(target));
        }
    });
}

void MouseJointHandle::SetMaxForce(float force) const {
    ChangeSetting<MouseJointSetup, b2MouseJoint>("SetMaxForce", [force](auto& setup, auto* joint) {
        setup.MaxForce = force;
        if (joint != nullptr) {
            joint->SetMaxForce(force);
        }
    });
}

void MouseJointHandle::SetFrequencyHz(float frequency) const {
    JointRecord* record = record_.get();
    ChangeSetting<MouseJointSetup, b2MouseJoint>("SetFrequencyHz",
                                                 [frequency, record](auto& setup, auto* joint) {
                                                     setup.FrequencyHz = frequency;
                                                     if (joint != nullptr) {
                                                         PhysicsWorld::ApplySpring(*record);
                                                     }
                                                 });
}

void MouseJointHandle::SetDampingRatio(float ratio) const {
    JointRecord* record = record_.get();
    ChangeSetting<MouseJointSetup, b2MouseJoint>("SetDampingRatio",
                                                 [ratio, record](auto& setup, auto* joint) {
                                                     setup.DampingRatio = ratio;
                                                     if (joint != nullptr) {
                                                         PhysicsWorld::ApplySpring(*record);
                                                     }
                                                 });
}

}  // namespace Velvane::Gameplay
