#pragma once

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <cmath>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/util/Vector.h"
#include "gameplay/physics/FixtureUserData.h"
#include "gameplay/physics/HolderLink.h"
#include "gameplay/physics/PhysicsContact.h"

namespace Velvane::Gameplay {

class FixtureHandle;
class IContactHandler;
class IHandleHolder;
class JointHandle;
class PhysicsWorld;

namespace detail {
struct BodyRecord;
}

// The game's hold on a body of a PhysicsWorld. Copies share one body. Every change goes through the
// world: world changes (type, transform, enabled flag, mass data, fixtures, destruction) wait in the
// world's queue while it steps or a contact callback runs; the others (velocities, forces, impulses,
// damping, gravity scale, flags) act at once, except while a creation or a type change of this body
// waits in the queue, where they wait behind it. Positions and vectors are in metres, angles in
// radians.
//
// A handle is valid from the body's creation until its destruction is asked for; after that every
// change is skipped (with a debug log line) and the reads give the body's last state. A default
// handle holds no body.
class BodyHandle {
public:
    BodyHandle() = default;

    bool IsValid() const noexcept;
    explicit operator bool() const noexcept { return IsValid(); }
    // The same body (or both empty).
    friend bool operator==(const BodyHandle& a, const BodyHandle& b) noexcept {
        return a.record_ == b.record_;
    }
    PhysicsWorld* World() const noexcept;

    // Reads. Type, enabled flag and transform show changes that still wait in the queue.
    b2BodyType Type() const noexcept;
    bool IsEnabled() const noexcept;
    Pelmora2D::Vector2 Position() const noexcept;
    float Angle() const noexcept;
    b2Transform Transform() const noexcept;
    Pelmora2D::Vector2 WorldCenter() const noexcept;
    Pelmora2D::Vector2 LocalCenter() const noexcept;
    Pelmora2D::Vector2 LinearVelocity() const noexcept;
    float AngularVelocity() const noexcept;
    float Mass() const noexcept;
    // About the local origin.
    float Inertia() const noexcept;
    b2MassData MassData() const noexcept;
    bool IsAwake() const noexcept;
    bool IsBullet() const noexcept;
    bool IsFixedRotation() const noexcept;
    bool IsSleepingAllowed() const noexcept;
    float LinearDamping() const noexcept;
    float AngularDamping() const noexcept;
    float GravityScale() const noexcept;
    Pelmora2D::Vector2 GetWorldPoint(Pelmora2D::Vector2 localPoint) const noexcept;
    Pelmora2D::Vector2 GetWorldVector(Pelmora2D::Vector2 localVector) const noexcept;
    Pelmora2D::Vector2 GetLocalPoint(Pelmora2D::Vector2 worldPoint) const noexcept;
    Pelmora2D::Vector2 GetLocalVector(Pelmora2D::Vector2 worldVector) const noexcept;
    Pelmora2D::Vector2 GetLinearVelocityFromWorldPoint(Pelmora2D::Vector2 worldPoint) const noexcept;

    // The body clip, or null. Setting it is never queued.
    IContactHandler* UserData() const noexcept;
    void SetUserData(IContactHandler* clip) const noexcept;

    // The fixtures and joints not yet destroyed, oldest first (also those still waiting to be made).
    std::vector<FixtureHandle> Fixtures() const;
    std::vector<JointHandle> Joints() const;

    // Calls visit(PhysicsContact&) for each contact of the body's fixtures, in Box2D's order.
    template <class F>
    void ForEachContact(F&& visit) const {
        const b2Body* body = Box2D();
        if (body == nullptr) {
            return;
        }
        for (const b2ContactEdge* edge = body->GetContactList(); edge != nullptr; edge = edge->next) {
            PhysicsContact contact(*edge->contact);
            visit(contact);
        }
    }

    // World changes.
    void SetType(b2BodyType type) const;
    void SetTransform(Pelmora2D::Vector2 position, float angle) const;
    void SetEnabled(bool enabled) const;
    void SetMassData(const b2MassData& massData) const;
    // def.shape is copied; def.userData is ignored in favour of userData.
    FixtureHandle CreateFixture(const b2FixtureDef& def, FixtureUserData userData = {}) const;
    // The body's fixtures and joints go with it: their handles turn invalid at once.
    void Destroy() const;

    // Changes that act at once.
    void SetLinearVelocity(Pelmora2D::Vector2 velocity) const;
    void SetAngularVelocity(float omega) const;
    void ApplyForce(Pelmora2D::Vector2 force, Pelmora2D::Vector2 point, bool wake = true) const;
    void ApplyForceToCenter(Pelmora2D::Vector2 force, bool wake = true) const;
    void ApplyTorque(float torque, bool wake = true) const;
    void ApplyLinearImpulse(Pelmora2D::Vector2 impulse, Pelmora2D::Vector2 point, bool wake = true) const;
    void ApplyLinearImpulseToCenter(Pelmora2D::Vector2 impulse, bool wake = true) const;
    void ApplyAngularImpulse(float impulse, bool wake = true) const;
    void SetLinearDamping(float damping) const;
    void SetAngularDamping(float damping) const;
    void SetGravityScale(float scale) const;
    void SetBullet(bool bullet) const;
    void SetAwake(bool awake) const;
    void SetSleepingAllowed(bool allowed) const;
    void SetFixedRotation(bool fixed) const;
    // The mass from the fixtures' densities.
    void ResetMassData() const;

    // Registers holder to be told when the body is destroyed, for as long as the link lives.
    [[nodiscard]] HolderLink AddHolder(IHandleHolder& holder) const;

    // Read-only access to the engine's body (null before it is made and after it is destroyed), for
    // diagnostics and tests.
    const b2Body* Box2D() const noexcept;

private:
    friend class PhysicsWorld;
    friend class FixtureHandle;
    friend class JointHandle;
    friend class PhysicsContact;
    friend struct std::hash<BodyHandle>;

    explicit BodyHandle(std::shared_ptr<detail::BodyRecord> record) noexcept : record_(std::move(record)) {}
    // The world when the body may still be changed; otherwise logs the change as skipped.
    PhysicsWorld* LiveWorld(const char* change) const;
    // The door's check of a value written to the body (PhysicsWorld::Refuse): a value that is not
    // finite is refused, naming who writes it; a handle that may not be changed any more leaves it
    // to the change's skip line.
    void CheckFinite(const char* what, float value) const {
        if (!std::isfinite(value)) [[unlikely]] {
            RefuseFinite(what, value);
        }
    }
    void CheckFinite(const char* what, Pelmora2D::Vector2 value) const {
        if (!std::isfinite(value.X) || !std::isfinite(value.Y)) [[unlikely]] {
            RefuseFinite(what, value);
        }
    }
    void RefuseFinite(const char* what, float value) const;
    void RefuseFinite(const char* what, Pelmora2D::Vector2 value) const;
    // The door's check of a damping (PhysicsDoor::SettingFault): finite and at least 0. `what`
    // ends with a space ("a damping of ").
    void CheckDamping(const char* what, float value) const;
    // Refuses to leave the body dynamic, of this rotation lock, with shapes whose mass it cannot keep.
    void CheckMass(b2BodyType type, bool fixedRotation) const;
    // A change Box2D accepts during a step: now, or behind the body's waiting creation or type change.
    // Only a change that waits is kept in a std::function (which may allocate): forces and
    // velocities are set every frame.
    template <class F>
    void Adjust(const char* change, F adjust) const;

    std::shared_ptr<detail::BodyRecord> record_;
};

}  // namespace Velvane::Gameplay

template <>
struct std::hash<Velvane::Gameplay::BodyHandle> {
    std::size_t operator()(const Velvane::Gameplay::BodyHandle& body) const noexcept {
        return std::hash<const void*>()(body.record_.get());
    }
};
