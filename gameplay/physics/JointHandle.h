#pragma once

#include <box2d/b2_joint.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/util/EventSender.h"
#include "engine/util/Vector.h"
#include "gameplay/physics/HolderLink.h"

namespace Velvane::Gameplay {

class BodyHandle;
class IHandleHolder;

namespace detail {
struct JointRecord;
}

// The game's hold on a joint. Making and destroying joints are world changes (queued while the world
// steps or a contact callback runs); the settings of the typed handles (motor, limits, lengths,
// targets) change at once, except while the joint's creation waits in the queue. Valid from creation
// until its own or one of its bodies' destruction is asked for.
class JointHandle {
public:
    JointHandle() = default;

    bool IsValid() const noexcept;
    explicit operator bool() const noexcept { return IsValid(); }
    friend bool operator==(const JointHandle& a, const JointHandle& b) noexcept {
        return a.record_ == b.record_;
    }

    b2JointType Type() const noexcept;
    BodyHandle BodyA() const;
    BodyHandle BodyB() const;
    bool CollideConnected() const noexcept;
    // World anchors, metres (from the bodies' current transforms).
    Pelmora2D::Vector2 AnchorA() const noexcept;
    Pelmora2D::Vector2 AnchorB() const noexcept;
    // Newtons and newton metres over the last step, given its inverse length (1/s).
    Pelmora2D::Vector2 ReactionForce(float inverseStep) const noexcept;
    float ReactionTorque(float inverseStep) const noexcept;

    // Breaking: after every step, a joint whose reaction force is above its breakpoint (newtons) is
    // destroyed and BrokeEvent is raised with that force. Infinity, the default, never breaks.
    float Breakpoint() const noexcept;
    void SetBreakpoint(float newtons) const;
    // The joint's break event; an empty handle has none (invalid operation).
    Pelmora2D::Events::EventSender<float>& BrokeEvent() const;

    void Destroy() const;

    // Registers holder to be told when the joint is destroyed, for as long as the link lives.
    [[nodiscard]] HolderLink AddHolder(IHandleHolder& holder) const;

    const b2Joint* Box2D() const noexcept;

protected:
    explicit JointHandle(std::shared_ptr<detail::JointRecord> record) noexcept : record_(std::move(record)) {}
    // The same joint when it is of the given type, else null.
    static std::shared_ptr<detail::JointRecord> OfType(const JointHandle& joint, b2JointType type) noexcept;
    // The record when the joint may still be changed; otherwise logs the change as skipped. Typed
    // setters write the kept setup, which a joint still waiting to be made is built from, and the
    // engine's joint when it exists.
    detail::JointRecord* LiveRecord(const char* change) const;
    b2Joint* EngineJoint() const noexcept;
    // Calls apply(Setup&, Joint*) with the kept setup and the engine's joint (null while the joint
    // waits to be made); logs the change as skipped instead when the joint may not be changed.
    template <class Setup, class Joint, class F>
    void ChangeSetting(const char* change, F&& apply) const {
        if (void* setup = LiveSetup(change)) {
            apply(*static_cast<Setup*>(setup), static_cast<Joint*>(EngineJoint()));
        }
    }
    // The kept setup of a live joint, else null after a skip line.
    void* LiveSetup(const char* change) const;
    // The door's check of a setting (PhysicsWorld::Refuse): finite, and not below 0 when asked; a
    // joint that may not be changed any more leaves it to the change's skip line.
    void CheckSetting(const char* what, float value, bool nonNegative = false) const;
    void CheckSetting(const char* what, Pelmora2D::Vector2 value) const;
    // Refuses the setting with the why given ("joint limits ..., whose ...").
    void RefuseSetting(const std::string& what) const;

    std::shared_ptr<detail::JointRecord> record_;

private:
    friend class PhysicsWorld;
    friend class BodyHandle;
    friend struct std::hash<JointHandle>;
    Pelmora2D::Vector2 Anchor(bool first) const noexcept;
};

}  // namespace Velvane::Gameplay

template <>
struct std::hash<Velvane::Gameplay::JointHandle> {
    std::size_t operator()(const Velvane::Gameplay::JointHandle& joint) const noexcept {
        return std::hash<const void*>()(joint.record_.get());
    }
};
