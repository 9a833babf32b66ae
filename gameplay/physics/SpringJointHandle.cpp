/*
 * Reads and changes the spring of a distance or mouse joint. The design values, frequency and
 * damping ratio, live in the joint record's setup variant and are read through WithSpring, while
 * stiffness and damping come straight from the Box2D joint. Each setter checks its value, stores
 * it in the setup through ChangeSpring, and, once the Box2D joint exists, has
 * PhysicsWorld::ApplySpring derive Box2D's values from the stored ones.
 */
#include "gameplay/physics/SpringJointHandle.h"

#include <box2d/b2_distance_joint.h>
#include <box2d/b2_mouse_joint.h>

#include "gameplay/physics/PhysicsWorld.h"
#include "gameplay/physics/detail/PhysicsRecords.h"

namespace Velvane::Gameplay {

namespace {

// The kept frequency and ratio of a distance or mouse joint's setup.
template <class F>
auto WithSpring(const detail::JointRecord& record, F&& read) {
    return std::visit(
        [&read](const auto& setup) {
            // Only setups with a FrequencyHz member carry a spring; any other, such as the
            // revolute setup, reads as frequency 0 and ratio 0.
            if constexpr (requires { setup.FrequencyHz; }) {
                return read(setup.FrequencyHz, setup.DampingRatio);
            } else {
                return read(0.0f, 0.0f);
            }
        },
        record.Setup);
}

}  // namespace

float SpringJointHandle::FrequencyHz() const noexcept {
    return record_ != nullptr ? WithSpring(*record_, [](float frequency, float) { return frequency; }) : 0.0f;
}

float SpringJointHandle::DampingRatio() const noexcept {
    return record_ != nullptr ? WithSpring(*record_, [](float, float ratio) { return ratio; }) : 0.0f;
}

float SpringJointHandle::Stiffness() const noexcept {
    const b2Joint* joint = Box2D();
    if (joint == nullptr) {
        return 0.0f;
    }
    // Any joint that is not a distance joint is read as a mouse joint, the other spring kind.
    return joint->GetType() == e_distanceJoint ? static_cast<const b2DistanceJoint*>(joint)->GetStiffness()
                                               : static_cast<const b2MouseJoint*>(joint)->GetStiffness();
}

float SpringJointHandle::Damping() const noexcept {
    const b2Joint* joint = Box2D();
    if (joint == nullptr) {
        return 0.0f;
    }
    return joint->GetType() == e_distanceJoint ? static_cast<const b2DistanceJoint*>(joint)->GetDamping()
                                               : static_cast<const b2MouseJoint*>(joint)->GetDamping();
}

void SpringJointHandle::SetFrequencyHz(float frequency) const {
    CheckSetting("a spring frequency of", frequency, true);
    ChangeSpring("SetFrequencyHz", &frequency, nullptr);
}

void SpringJointHandle::SetDampingRatio(float ratio) const {
    CheckSetting("a spring damping ratio of", ratio, true);
    ChangeSpring("SetDampingRatio", nullptr, &ratio);
}

void SpringJointHandle::ChangeSpring(const char* change, const float* frequency, const float* ratio) const {
    detail::JointRecord* record = LiveRecord(change);
    if (record == nullptr) {
        return;
    }
    // Only the value passed as non-null is overwritten; the other keeps what the setup already
    // holds.
    std::visit(
        [frequency, ratio](auto& setup) {
            if constexpr (requires { setup.FrequencyHz; }) {
                setup.FrequencyHz = frequency != nullptr ? *frequency : setup.FrequencyHz;
                setup.DampingRatio = ratio != nullptr ? *ratio : setup.DampingRatio;
            }
        },
        record->Setup);
    // Without a Box2D joint yet, only the stored values change; Box2D's stiffness is derived from
    // them once the joint is made.
    if (record->Joint != nullptr) {
        PhysicsWorld::ApplySpring(*record);
    }
}

}  // namespace Velvane::Gameplay
