/*
 * Wraps one Box2D contact for handlers. Fixtures and bodies are found through the records whose
 * addresses Box2D holds as user data, and they are returned as handles sharing those records. The
 * manifold is converted into world coordinates.
 */
#include "gameplay/physics/PhysicsContact.h"

#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>

#include "gameplay/physics/BodyHandle.h"
#include "gameplay/physics/FixtureHandle.h"
#include "gameplay/physics/detail/Box2DVectors.h"
#include "gameplay/physics/detail/PhysicsRecords.h"

namespace Velvane::Gameplay {

namespace {

std::shared_ptr<detail::FixtureRecord> FixtureRecordOf(const b2Fixture* fixture) {
    // shared_from_this gives the handle shared ownership of the existing record rather than a new
    // record.
    return detail::RecordOf(fixture)->shared_from_this();
}

std::shared_ptr<detail::BodyRecord> BodyRecordOf(const b2Fixture* fixture) {
    return detail::RecordOf(fixture->GetBody())->shared_from_this();
}

}  // namespace

FixtureHandle PhysicsContact::FixtureA() const {
    return FixtureHandle(FixtureRecordOf(contact_->GetFixtureA()));
}

FixtureHandle PhysicsContact::FixtureB() const {
    return FixtureHandle(FixtureRecordOf(contact_->GetFixtureB()));
}

BodyHandle PhysicsContact::BodyA() const {
    return BodyHandle(BodyRecordOf(contact_->GetFixtureA()));
}

BodyHandle PhysicsContact::BodyB() const {
    return BodyHandle(BodyRecordOf(contact_->GetFixtureB()));
}

// Only A is compared: A gives B, and anything else gives A, so a body that is in neither end of
// the contact also yields A.
BodyHandle PhysicsContact::OtherBody(const BodyHandle& body) const {
    BodyHandle bodyA = BodyA();
    return bodyA == body ? BodyB() : bodyA;
}

bool PhysicsContact::IsSensor() const noexcept {
    return contact_->GetFixtureA()->IsSensor() || contact_->GetFixtureB()->IsSensor();
}

ContactManifold PhysicsContact::WorldManifold() const noexcept {
    ContactManifold result;
    const b2Manifold* manifold = contact_->GetManifold();
    // With no points, the zero-filled result is returned without asking Box2D for a world
    // manifold.
    if (manifold->pointCount == 0) {
        return result;
    }
    b2WorldManifold world;
    contact_->GetWorldManifold(&world);
    result.Normal = detail::FromB2(world.normal);
    result.PointCount = manifold->pointCount;
    // Only the first pointCount of Box2D's two points are copied; the remaining entries stay zero.
    for (int i = 0; i < manifold->pointCount; ++i) {
        result.Points[static_cast<std::size_t>(i)] = detail::FromB2(world.points[i]);
        result.Separations[static_cast<std::size_t>(i)] = world.separations[i];
    }
    return result;
}

}  // namespace Velvane::Gameplay
