#include "gameplay/physics/PhysicsUpdater.h"

#include "engine/util/IUpdatable.h"
#include "gameplay/physics/IContactHandler.h"
#include "gameplay/physics/PhysicsWorld.h"

namespace Velvane::Gameplay {

PhysicsUpdater::PhysicsUpdater(PhysicsWorld& world) : world_(world), contacts_(world) {}

void PhysicsUpdater::Update(float dt) {
    // A clip that runs the updater again from its own update gets a walk of its own.
    const bool outer = !updating_;
    std::vector<BodyHandle> nested;
    std::vector<BodyHandle>& bodies = outer ? snapshot_ : nested;
    struct WalkEnd {
        PhysicsUpdater& updater;
        bool outer;
        ~WalkEnd() {
            if (outer) {
                updater.updating_ = false;
                // Keeps the capacity; drops the references so destroyed records can go.
                updater.snapshot_.clear();
            }
        }
    } walkEnd{*this, outer};
    updating_ = true;
    world_.BodySnapshot(bodies);
    for (const BodyHandle& body : bodies) {
        if (!body.IsValid()) {
            continue;
        }
        IContactHandler* handler = body.UserData();
        if (auto* clip = dynamic_cast<Pelmora2D::IUpdatable*>(handler)) {
            PhysicsWorld::ActorScope acting(world_, handler);
            clip->Update(dt);
        }
    }
}

}  // namespace Velvane::Gameplay
