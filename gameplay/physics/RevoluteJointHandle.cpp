/*
 * Gives game code a revolute joint handle whose reads and writes work whether or not Box2D's joint
 * exists. Each getter reads the engine joint when there is one, and otherwise reads the
 * RevoluteJointSetup kept in the handle's shared record; an empty handle falls back to a default
 * setup. Each setter first checks its numbers, then hands ChangeSetting a lambda that writes the
 * setup and, when present, the engine joint. Both therefore hold the same settings, and a joint
 * made from the setup later starts with them. RevoluteJointSetup::Initialize fills a setup from
 * two bodies and one world point.
 */
#include "gameplay/physics/RevoluteJointHandle.h"

#include "engine/util/Exceptions.h"
#include "gameplay/physics/detail/Box2DVectors.h"
#include "gameplay/physics/detail/PhysicsRecords.h"

namespace Velvane::Gameplay {

using detail::FromB2;
using Pelmora2D::Vector2;

// Both local anchors come from the same world point, so they coincide when the joint is made. The
// reference angle makes the joint angle start at zero: A at 0.5 rad and B at 1.2 rad give 0.7.
void RevoluteJointSetup::Initialize(const BodyHandle& bodyA, const BodyHandle& bodyB, Vector2 worldAnchor) {
    BodyA = bodyA;
    BodyB = bodyB;
    LocalAnchorA = bodyA.GetLocalPoint(worldAnchor);
    LocalAnchorB = bodyB.GetLocalPoint(worldAnchor);
    ReferenceAngle = bodyB.Angle() - bodyA.Angle();
}

RevoluteJointHandle::RevoluteJointHandle(const JointHandle& joint) noexcept
    : JointHandle(OfType(joint, e_revoluteJoint)) {}

const RevoluteJointSetup& RevoluteJointHandle::Setup() const noexcept {
    // Empty handles read this default-made setup instead of a record they do not have.
    static const RevoluteJointSetup none;
    return record_ != nullptr ? std::get<RevoluteJointSetup>(record_->Setup) : none;
}

const b2RevoluteJoint* RevoluteJointHandle::Joint() const noexcept {
    return static_cast<const b2RevoluteJoint*>(EngineJoint());
}

Vector2 RevoluteJointHandle::LocalAnchorA() const noexcept {
    return Joint() != nullptr ? FromB2(Joint()->GetLocalAnchorA()) : Setup().LocalAnchorA;
}

Vector2 RevoluteJointHandle::LocalAnchorB() const noexcept {
    return Joint() != nullptr ? FromB2(Joint()->GetLocalAnchorB()) : Setup().LocalAnchorB;
}

float RevoluteJointHandle::ReferenceAngle() const noexcept {
    return Joint() != nullptr ? Joint()->GetReferenceAngle() : Setup().ReferenceAngle;
}

float RevoluteJointHandle::JointAngle() const noexcept {
    if (Joint() != nullptr) {
        return Joint()->GetJointAngle();
    }
    // With no engine joint, the angle is worked out the way Box2D does it: B's angle minus A's
    // angle minus the reference angle. For example, with bodies at 0.5 and 1.2 rad and a reference
    // of 0.7, this gives 0. An empty handle reads 0.
    return record_ != nullptr ? BodyB().Angle() - BodyA().Angle() - Setup().ReferenceAngle : 0.0f;
}

float RevoluteJointHandle::JointSpeed() const noexcept {
    // With no engine joint this reports 0, rather than deriving a speed from the bodies.
    return Joint() != nullptr ? Joint()->GetJointSpeed() : 0.0f;
}

bool RevoluteJointHandle::IsLimitEnabled() const noexcept {
    return Joint() != nullptr ? Joint()->IsLimitEnabled() : Setup().EnableLimit;
}

float RevoluteJointHandle::LowerLimit() const noexcept {
    return Joint() != nullptr ? Joint()->GetLowerLimit() : Setup().LowerAngle;
}

float RevoluteJointHandle::UpperLimit() const noexcept {
    return Joint() != nullptr ? Joint()->GetUpperLimit() : Setup().UpperAngle;
}

bool RevoluteJointHandle::IsMotorEnabled() const noexcept {
    return Joint() != nullptr ? Joint()->IsMotorEnabled() : Setup().EnableMotor;
}

float RevoluteJointHandle::MotorSpeed() const noexcept {
    return Joint() != nullptr ? Joint()->GetMotorSpeed() : Setup().MotorSpeed;
}

float RevoluteJointHandle::MaxMotorTorque() const noexcept {
    return Joint() != nullptr ? Joint()->GetMaxMotorTorque() : Setup().MaxMotorTorque;
}

void RevoluteJointHandle::EnableLimit(bool enable) const {
    ChangeSetting<RevoluteJointSetup, b2RevoluteJoint>("EnableLimit", [enable](auto& setup, auto* joint) {
        setup.EnableLimit = enable;
        if (joint != nullptr) {
            joint->EnableLimit(enable);
        }
    });
}

void RevoluteJointHandle::SetLimits(float lower, float upper) const {
    CheckSetting("a joint lower limit of", lower);
    CheckSetting("a joint upper limit of", upper);
    // Box2D asserts on this, which ends the process.
    if (!(lower <= upper)) {
        // The negated test also refuses a pair where either value is NaN. Equal limits pass.
        RefuseSetting("joint limits from " + detail::PhysicsDoor::Text(lower) + " to " +
                      detail::PhysicsDoor::Text(upper) + " rad, whose lower limit is above the upper one");
        return;
    }
    // One lambda writes both bounds, so the setup never holds one new bound and one old one.
    ChangeSetting<RevoluteJointSetup, b2RevoluteJoint>("SetLimits", [lower, upper](auto& setup, auto* joint) {
        setup.LowerAngle = lower;
        setup.UpperAngle = upper;
        if (joint != nullptr) {
            joint->SetLimits(lower, upper);
        }
    });
}

void RevoluteJointHandle::EnableMotor(bool enable) const {
    ChangeSetting<RevoluteJointSetup, b2RevoluteJoint>("EnableMotor", [enable](auto& setup, auto* joint) {
        setup.EnableMotor = enable;
        if (joint != nullptr) {
            joint->EnableMotor(enable);
        }
    });
}

void RevoluteJointHandle::SetMotorSpeed(float speed) const {
    CheckSetting("a joint motor speed of", speed);
    ChangeSetting<RevoluteJointSetup, b2RevoluteJoint>("SetMotorSpeed", [speed](auto& setup, auto* joint) {
        setup.MotorSpeed = speed;
        if (joint != nullptr) {
            joint->SetMotorSpeed(speed);
        }
    });
}

void RevoluteJointHandle::SetMaxMotorTorque(float torque) const {
    CheckSetting("a joint motor torque of", torque);
    ChangeSetting<RevoluteJointSetup, b2RevoluteJoint>("SetMaxMotorTorque",
                                                       [torque](auto& setup, auto* joint) {
                                                           setup.MaxMotorTorque = torque;
                                                           if (joint != nullptr) {
                                                               joint->SetMaxMotorTorque(torque);
                                                           }
                                                       });
}

}  // namespace Velvane::Gameplay
