#include "gameplay/objects/ropes/SnotData.h"

#include "engine/util/Exceptions.h"
#include "gameplay/BodyClip.h"
#include "gameplay/physics/PhysicsWorld.h"

namespace Velvane::Gameplay {

SnotData::SnotData(PhysicsWorld& world) : world_(world) {}

// The part clips go before the handles that name their bodies.
SnotData::~SnotData() = default;

const BodyHandle& SnotData::EndBody() const {
    if (parts_.empty()) {
        throw Pelmora2D::InvalidOperationException("Sequence contains no elements");
    }
    return parts_.back();
}

void SnotData::SetAnchorBody(const BodyHandle& body) {
    anchorBody_ = body;
    anchorLink_.Reset();
    // The ground body lasts as long as the world.
    if (anchorBody_ && !(anchorBody_ == world_.GroundBody())) {
        anchorLink_ = anchorBody_.AddHolder(*this);
    }
}

Pelmora2D::Vector2 SnotData::AnchorWorldPoint() const noexcept {
    return anchorBody_.GetWorldPoint(localAnchor_);
}

void SnotData::BodyDestroyed(const BodyHandle& body) {
    if (!(body == anchorBody_)) {
        return;
    }
    // The handle still answers the body's last transform.
    const Pelmora2D::Vector2 point = body.GetWorldPoint(localAnchor_);
    bool pinned = false;
    Pelmora2D::Vector2 rootSide;
    if (!(rootJoint_ == JointHandle())) {
        if (rootJoint_.BodyA() == body) {
            pinned = true;
            rootSide = rootJoint_.LocalAnchorB();
        } else if (rootJoint_.BodyB() == body) {
            pinned = true;
            rootSide = rootJoint_.LocalAnchorA();
        }
    }
    const BodyHandle& ground = world_.GroundBody();
    SetAnchorBody(ground);
    localAnchor_ = ground.GetLocalPoint(point);
    if (pinned) {
        // The old joint went with its body; the root keeps its own anchor and is held at the point.
        rootJoint_ = RevoluteJointHandle();
        if (rootBody_) {
            RevoluteJointSetup setup;
            setup.BodyA = ground;
            setup.BodyB = rootBody_;
            setup.LocalAnchorA = localAnchor_;
            setup.LocalAnchorB = rootSide;
            setup.ReferenceAngle = rootBody_.Angle() - ground.Angle();
            setup.CollideConnected = false;
            rootJoint_ = world_.CreateRevoluteJoint(setup);
        }
    }
    anchorReplaced_.SendEvent();
}

}  // namespace Velvane::Gameplay
