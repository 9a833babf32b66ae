/*
 * Forwards each of the world's four contact callbacks to both bodies' clips through
 * ProcessContact, one handler method per callback. Construction subscribes the listener to the
 * world and destruction unsubscribes it, so the world must outlive the listener.
 */
#include "gameplay/physics/ContactListener.h"

#include "gameplay/physics/PhysicsWorld.h"

namespace Velvane::Gameplay {

ContactListener::ContactListener(PhysicsWorld& world) : world_(world) {
    world_.AddContactListener(*this);
}

ContactListener::~ContactListener() {
    world_.RemoveContactListener(*this);
}

bool ContactListener::BeginContact(PhysicsContact& contact) {
    ProcessContact(contact, [&contact](IContactHandler& clip, const BodyHandle& other) {
        clip.OnCollisionStartPoint(other, contact);
    });
    // Returning true keeps the contact enabled, whatever the clips do.
    return true;
}

void ContactListener::EndContact(PhysicsContact& contact) {
    ProcessContact(contact, [&contact](IContactHandler& clip, const BodyHandle& other) {
        clip.OnCollisionEndPoint(other, contact);
    });
}

void ContactListener::PreSolve(PhysicsContact& contact, const b2Manifold& /*oldManifold*/) {
    // Contacts whose shapes do not touch are passed over, and PostSolve applies the same test.
    if (!contact.IsTouching()) {
        return;
    }
    ProcessContact(contact, [&contact](IContactHandler& clip, const BodyHandle& other) {
        clip.OnCollisionPoint(other, contact);
    });
}

void ContactListener::PostSolve(PhysicsContact& contact, const b2ContactImpulse& impulse) {
    if (!contact.IsTouching()) {
        return;
    }
    ProcessContact(contact, [&contact, &impulse](IContactHandler& clip, const BodyHandle& other) {
        clip.PostSolvePointImpulse(other, contact, impulse);
    });
}

}  // namespace Velvane::Gameplay
