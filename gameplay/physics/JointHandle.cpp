/*
 * Answers questions about one joint and supports its typed setters through a shared JointRecord.
 * Getters prefer the Box2D joint and fall back to the kept Setup variant and stored bodies before
 * it is made. Changes pass through LiveRecord or LiveSetup, which return null after logging a
 * skip. Typed handles reach the setup and engine joint through the ChangeSetting template.
 * CheckSetting builds the refusal text, and RefuseSetting passes it to the world.
 */
#include "gameplay/physics/JointHandle.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/util/Exceptions.h"
#include "gameplay/physics/BodyHandle.h"
#include "gameplay/physics/PhysicsWorld.h"
#include "gameplay/physics/detail/Box2DVectors.h"
#include "gameplay/physics/detail/PhysicsDoor.h"
#include "gameplay/physics/detail/PhysicsLog.h"
#include "gameplay/physics/detail/PhysicsRecords.h"

namespace Velvane::Gameplay {

using detail::FromB2;
using detail::JointRecord;
using Pelmora2D::Vector2;
namespace PhysicsLog = detail::PhysicsLog;

bool JointHandle::IsValid() const noexcept {
    return record_ != nullptr && record_->Alive;
}

b2JointType JointHandle::Type() const noexcept {
    // An empty handle reports e_unknownJoint.
    return record_ != nullptr ? record_->Type : e_unknownJoint;
}

BodyHandle JointHandle::BodyA() const {
    return record_ != nullptr ? record_->BodyA : BodyHandle();
}

BodyHandle JointHandle::BodyB() const {
    return record_ != nullptr ? record_->BodyB : BodyHandle();
}

bool JointHandle::CollideConnected() const noexcept {
    if (record_ == nullptr) {
        return false;
    }
    // Every Setup alternative has CollideConnected, so one generic lambda reads it whatever the
    // joint type.
    return std::visit([](const auto& setup) { return setup.CollideConnected; }, record_->Setup);
}

Vector2 JointHandle::AnchorA() const noexcept {
    return Anchor(true);
}

Vector2 JointHandle::AnchorB() const noexcept {
    return Anchor(false);
}

// Before the joint is made the anchors follow from its setup and its bodies' transforms; a mouse
// joint starts with both at its target.
Vector2 JointHandle::Anchor(bool first) const noexcept {
    if (record_ == nullptr) {
        return {};
    }
    if (record_->Joint != nullptr) {
        // Box2D's GetAnchorA and GetAnchorB already return world points.
        return FromB2(first ? record_->Joint->GetAnchorA() : record_->Joint->GetAnchorB());
    }
    return std::visit(
        [this, first](const auto& setup) {
            // This is chosen at compile time per alternative. Setups with local anchors are placed
            // through the bodies' current transforms. Every branch must yield Vector2 for
            // std::visit to compile.
            if constexpr (requires { setup.LocalAnchorA; }) {
                return first ? record_->BodyA.GetWorldPoint(setup.LocalAnchorA)
                             : record_->BodyB.GetWorldPoint(setup.LocalAnchorB);
            } else {
                return setup.Target;
            }
        },
        record_->Setup);
}

Vector2 JointHandle::ReactionForce(float inverseStep) const noexcept {
    const b2Joint* joint = Box2D();
    // A joint not yet made reports zero force and torque.
    return joint != nullptr ? FromB2(joint->GetReactionForce(inverseStep)) : Vector2();
}

float JointHandle::ReactionTorque(float inverseStep) const noexcept {
    const b2Joint* joint = Box2D();
    return joint != nullptr ? joint->GetReactionTorque(inverseStep) : 0.0f;
}

float JointHandle::Breakpoint() const noexcept {
    // An empty handle reports infinity, the "never breaks" value.
    return record_ != nullptr ? record_->Breakpoint : std::numeric_limits<float>::infinity();
}

void JointHandle::SetBreakpoint(float newtons) const {
    if (JointRecord* record = LiveRecord("SetBreakpoint")) {
        // The breakpoint lives only in the record, so setting it works the same whether or not the
        // engine joint exists.
        record->Breakpoint = newtons;
    }
}

Pelmora2D::Events::EventSender<float>& JointHandle::BrokeEvent() const {
    if (record_ == nullptr) {
        // It throws because a reference must be returned and there is no record to own a sender.
        throw Pelmora2D::InvalidOperationException("The joint handle is empty.");
    }
    return record_->BrokeEvent;
}

void JointHandle::Destroy() const {
    if (JointRecord* record = LiveRecord("DestroyJoint")) {
        record->World->DestroyJoint(record_);
    }
}

HolderLink JointHandle::AddHolder(IHandleHolder& holder) const {
    if (record_ == nullptr) {
        return {};
    }
    // Only an empty handle yields an unlinked link. The returned link holds the record weakly, so
    // freeing the record ends it too.
    record_->Holders.push_back(&holder);
    return HolderLink(record_, &holder);
}

const b2Joint* JointHandle::Box2D() const noexcept {
    return EngineJoint();
}

std::shared_ptr<JointRecord> JointHandle::OfType(const JointHandle& joint, b2JointType type) noexcept {
    // Null when the handle is empty or the type differs.
    return joint.record_ != nullptr && joint.record_->Type == type ? joint.record_ : nullptr;
}

JointRecord* JointHandle::LiveRecord(const char* change) const {
    return detail::Changeable(record_.get(), change, PhysicsLog::JointGone) ? record_.get() : nullptr;
}

void* JointHandle::LiveSetup(const char* change) const {
    JointRecord* record = LiveRecord(change);
    if (record == nullptr) {
        return nullptr;
    }
    // This returns the address of the active alternative; a caller must cast it to that exact
    // setup type.
    return std::visit([](auto& setup) -> void* { return &setup; }, record->Setup);
}

void JointHandle::CheckSetting(const char* what, float value, bool nonNegative) const {
    // With what "motor speed", a NaN value and nonNegative false, the text is "motor speed " +
    // Text(NaN) + ", which is not a finite number".
    if (nonNegative ? detail::PhysicsDoor::FiniteNonNegative(value) : std::isfinite(value)) {
        return;
    }
    RefuseSetting(std::string(what) + " " + detail::PhysicsDoor::Text(value) +
                  (nonNegative ? ", which is not a finite number of at least 0" : ", which is not a finite number"));
}

void JointHandle::CheckSetting(const char* what, Pelmora2D::Vector2 value) const {
    if (std::isfinite(value.X) && std::isfinite(value.Y)) {
        return;
    }
    // The vector is converted to b2Vec2 because that is the form PhysicsDoor::Text formats.
    RefuseSetting(std::string(what) + " " + detail::PhysicsDoor::Text(detail::ToB2(value)) +
                  ", which is not a finite vector");
}

void JointHandle::RefuseSetting(const std::string& what) const {
    if (record_ != nullptr && record_->Alive && record_->World != nullptr) {
        // A null body pointer and this record tell the world the refused value belongs to a joint.
        record_->World->RefuseValue(nullptr, record_.get(), what);
    }
}

b2Joint* JointHandle::EngineJoint() const noexcept {
    // This is the mutable pointer typed setters write through; Box2D() offers only a const view.
    return record_ != nullptr ? record_->Joint : nullptr;
}

}  // namespace Velvane::Gameplay
