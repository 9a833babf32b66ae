#pragma once

#include <box2d/b2_world_callbacks.h>

#include <string>

namespace Velvane::Gameplay {

class BodyHandle;
class PhysicsContact;

// What the physics glue needs of the object a body's user data points to: the body clip. The
// contact listener delivers each contact of the body's fixtures here, with the other body of the
// contact. These run inside the physics step, or inside a world change that ends contacts (a type
// change, a destruction, disabling a body); world changes asked for here wait in the world's queue
// until that is over, and may arrive again from within such a change.
class IContactHandler {
public:
    virtual ~IContactHandler() = default;

    // Every step while the contact touches (not for sensor contacts), before the solver runs; the
    // contact may be disabled for this step here.
    virtual void OnCollisionPoint(const BodyHandle& /*other*/, PhysicsContact& /*contact*/) {}
    // When the fixtures start touching.
    virtual void OnCollisionStartPoint(const BodyHandle& /*other*/, PhysicsContact& /*contact*/) {}
    // When they stop touching, or when the contact is destroyed while touching.
    virtual void OnCollisionEndPoint(const BodyHandle& /*other*/, PhysicsContact& /*contact*/) {}
    // After the solver, with the impulses it applied (newton seconds).
    virtual void PostSolvePointImpulse(const BodyHandle& /*other*/, PhysicsContact& /*contact*/,
                                       const b2ContactImpulse& /*impulse*/) {}

    // How errors about the body name what it belongs to ("hero item 'hero'"); empty when nothing.
    virtual std::string ItemName() const { return {}; }
};

}  // namespace Velvane::Gameplay
