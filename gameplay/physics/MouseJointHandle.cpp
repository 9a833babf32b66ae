/*
 * Reads and changes a mouse joint through its record. Each getter prefers the live Box2D joint and
 * falls back to the stored setup while no engine joint exists. Each setter checks its value first,
 * then writes the setup and, when present, the engine joint.
 */
#include "gameplay/physics/MouseJointHandle.h"

#include "gameplay/physics/detail/Box2DVectors.h"
#include "gameplay/physics/detail/PhysicsRecords.h"

namespace Velvane::Gameplay {

using detail::FromB2;
using detail::ToB2;
using Pelmora2D::Vector2;

MouseJointHandle::MouseJointHandle(const JointHandle& joint) noexcept
    : SpringJointHandle(OfType(joint, e_mouseJoint)) {}

// An empty handle has no record, so it reads from one default setup that all empty handles share.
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

// The value is checked before ChangeSetting runs, so a refused target leaves both the setup and
// the engine joint unchanged.
void MouseJointHandle::SetTarget(Vector2 target) const {
    CheckSetting("a drag target of", target);
    ChangeSetting<MouseJointSetup, b2MouseJoint>("SetTarget", [target](auto& setup, auto* joint) {
        setup.Target = target;
        if (joint != nullptr) {
            joint->SetTarget(ToB2(target));
        }
    });
}

void MouseJointHandle::SetMaxForce(float force) const {
    CheckSetting("a drag force of", force, true);
    ChangeSetting<MouseJointSetup, b2MouseJoint>("SetMaxForce", [force](auto& setup, auto* joint) {
        setup.MaxForce = force;
        if (joint != nullptr) {
            joint->SetMaxForce(force);
        }
    });
}

}  // namespace Velvane::Gameplay
