#pragma once

#include <vector>

#include "gameplay/Updatable.h"
#include "gameplay/physics/BodyHandle.h"
#include "gameplay/physics/ContactListener.h"

namespace Velvane::Gameplay {

class PhysicsWorld;

// Lets the body clips follow their bodies once per frame, after the frame's physics steps, and
// keeps the world's contact listener (made with it) that brings contacts to the clips.
class PhysicsUpdater : public Updatable {
public:
    explicit PhysicsUpdater(PhysicsWorld& world);

    PhysicsWorld& World() const noexcept { return world_; }

    // For every body in world order (oldest first, a snapshot taken on entry): when the body is not
    // destroyed and its user data is an updatable body clip, the clip's Update(dt). A body destroyed
    // by an earlier clip of the same walk is passed over; bodies made during the walk wait for the
    // next frame.
    void Update(float dt) override;

private:
    PhysicsWorld& world_;
    ContactListener contacts_;
    std::vector<BodyHandle> snapshot_;
    bool updating_ = false;
};

}  // namespace Velvane::Gameplay
