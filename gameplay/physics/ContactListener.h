#pragma once

#include "gameplay/physics/BodyHandle.h"
#include "gameplay/physics/IContactHandler.h"
#include "gameplay/physics/IWorldContactListener.h"
#include "gameplay/physics/PhysicsContact.h"
#include "gameplay/physics/PhysicsWorld.h"

namespace Velvane::Gameplay {

// Brings a world's contacts to the body clips: each contact goes to the clip of fixture A's body with
// body B as the other body, then to the clip of fixture B's body with body A. Bodies without a clip
// are passed over. It subscribes to the world for as long as it lives.
class ContactListener final : public IWorldContactListener {
public:
    explicit ContactListener(PhysicsWorld& world);
    ~ContactListener() override;
    ContactListener(const ContactListener&) = delete;
    ContactListener& operator=(const ContactListener&) = delete;

    // OnCollisionStartPoint; the contact stays enabled.
    bool BeginContact(PhysicsContact& contact) override;
    // OnCollisionEndPoint.
    void EndContact(PhysicsContact& contact) override;
    // OnCollisionPoint, while the contact touches.
    void PreSolve(PhysicsContact& contact, const b2Manifold& oldManifold) override;
    // PostSolvePointImpulse, while the contact touches.
    void PostSolve(PhysicsContact& contact, const b2ContactImpulse& impulse) override;

    // Calls action(clip, other body) for clip A, then for clip B, each as the world's actor; both
    // clips are read before either is called.
    template <class Action>
    void ProcessContact(PhysicsContact& contact, Action&& action) {
        BodyHandle bodyA = contact.BodyA();
        BodyHandle bodyB = contact.BodyB();
        IContactHandler* clipA = bodyA.UserData();
        IContactHandler* clipB = bodyB.UserData();
        if (clipA != nullptr) {
            PhysicsWorld::ActorScope acting(world_, clipA);
            action(*clipA, bodyB);
        }
        if (clipB != nullptr) {
            PhysicsWorld::ActorScope acting(world_, clipB);
            action(*clipB, bodyA);
        }
    }

private:
    PhysicsWorld& world_;
};

}  // namespace Velvane::Gameplay
