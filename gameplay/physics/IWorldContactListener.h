#pragma once

#include <box2d/b2_collision.h>
#include <box2d/b2_world_callbacks.h>

namespace Velvane::Gameplay {

class PhysicsContact;

// A subscriber to a physics world's contact events. A world has one Box2D contact listener and
// passes every event on to its subscribers in the order they subscribed.
class IWorldContactListener {
public:
    virtual ~IWorldContactListener() = default;

    // False disables the contact for the current step (as if any one subscriber vetoes it).
    virtual bool BeginContact(PhysicsContact& /*contact*/) { return true; }
    // Also called synchronously when a touching contact is destroyed by a world change.
    virtual void EndContact(PhysicsContact& /*contact*/) {}
    // Touching, non-sensor contacts, every step before the solver.
    virtual void PreSolve(PhysicsContact& /*contact*/, const b2Manifold& /*oldManifold*/) {}
    // Touching, non-sensor contacts, after the solver.
    virtual void PostSolve(PhysicsContact& /*contact*/, const b2ContactImpulse& /*impulse*/) {}
};

}  // namespace Velvane::Gameplay
