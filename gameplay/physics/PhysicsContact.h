#pragma once

#include <box2d/b2_contact.h>

#include <array>

#include "engine/util/Vector.h"

namespace Velvane::Gameplay {

class BodyHandle;
class FixtureHandle;

// Where two fixtures touch, in world coordinates (metres).
struct ContactManifold {
    // From fixture A toward fixture B; zero when there are no points.
    Pelmora2D::Vector2 Normal;
    std::array<Pelmora2D::Vector2, 2> Points{};
    // Negative when the shapes overlap.
    std::array<float, 2> Separations{};
    int PointCount = 0;
};

// A view of one Box2D contact handed to contact handlers for the duration of a callback (or of a
// walk over a body's contacts); it must not be kept. It gives the contact's fixtures and bodies as
// handles and the per-step settings Box2D accepts during a step; it offers no world change.
class PhysicsContact {
public:
    explicit PhysicsContact(b2Contact& contact) noexcept : contact_(&contact) {}

    bool IsTouching() const noexcept { return contact_->IsTouching(); }
    bool IsEnabled() const noexcept { return contact_->IsEnabled(); }
    // Enabling holds for the current step only; Box2D enables every contact again at the next.
    void SetEnabled(bool enabled) noexcept { contact_->SetEnabled(enabled); }

    FixtureHandle FixtureA() const;
    FixtureHandle FixtureB() const;
    BodyHandle BodyA() const;
    BodyHandle BodyB() const;
    // The contact's other body as seen from one of its two bodies.
    BodyHandle OtherBody(const BodyHandle& body) const;
    // Either fixture is a sensor.
    bool IsSensor() const noexcept;

    // The contact points in the world. Sensor contacts, and contacts that do not touch, have none:
    // PointCount is 0 and every vector zero (Box2D leaves them unset then).
    ContactManifold WorldManifold() const noexcept;

    float Friction() const noexcept { return contact_->GetFriction(); }
    void SetFriction(float friction) noexcept { contact_->SetFriction(friction); }
    float Restitution() const noexcept { return contact_->GetRestitution(); }
    void SetRestitution(float restitution) noexcept { contact_->SetRestitution(restitution); }
    // Metres per second along the surface (conveyor belts).
    float TangentSpeed() const noexcept { return contact_->GetTangentSpeed(); }
    void SetTangentSpeed(float speed) noexcept { contact_->SetTangentSpeed(speed); }

    // Read-only access to the engine's contact, for diagnostics and tests.
    const b2Contact& Box2D() const noexcept { return *contact_; }

private:
    b2Contact* contact_;
};

}  // namespace Velvane::Gameplay
