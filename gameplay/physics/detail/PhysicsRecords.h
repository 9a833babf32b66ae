#pragma once

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_joint.h>

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/util/EventSender.h"
#include "gameplay/physics/DistanceJointHandle.h"
#include "gameplay/physics/FixtureUserData.h"
#include "gameplay/physics/MouseJointHandle.h"
#include "gameplay/physics/RevoluteJointHandle.h"
#include "gameplay/physics/detail/PhysicsDoor.h"
#include "gameplay/physics/detail/ShapeCopy.h"

// What handles share: one record per body, fixture and joint, owned by the handles, the world's
// registries and the queued changes that name it. Box2D's user data points at the record.
namespace Velvane::Gameplay {
class IContactHandler;
class IHandleHolder;
class PhysicsWorld;
}  // namespace Velvane::Gameplay

namespace Velvane::Gameplay::detail {

// A value set by changes that still wait in the queue: the newest asked value, and how many such
// changes wait.
template <class T>
struct PendingValue {
    T Value{};
    int Count = 0;

    void Push(T value) {
        Value = value;
        ++Count;
    }
    void Pop() noexcept { --Count; }
    bool Has() const noexcept { return Count > 0; }
};

struct HandleRecord {
    virtual ~HandleRecord() = default;

    // Null once the world is gone.
    PhysicsWorld* World = nullptr;
    // False from the moment the destruction is asked for.
    bool Alive = true;
    // True while its creation waits in the queue.
    bool CreationPending = false;
    std::vector<IHandleHolder*> Holders;
};

struct BodyState {
    b2BodyType Type = b2_staticBody;
    bool Enabled = true;
    b2Vec2 Position{0.0f, 0.0f};
    float Angle = 0.0f;
    b2Vec2 LinearVelocity{0.0f, 0.0f};
    float AngularVelocity = 0.0f;
};

// A position (metres) and angle (radians) asked for by a transform change.
struct Placement {
    b2Vec2 Position{0.0f, 0.0f};
    float Angle = 0.0f;
};

struct FixtureRecord;
struct JointRecord;

struct BodyRecord final : HandleRecord, std::enable_shared_from_this<BodyRecord> {
    b2Body* Body = nullptr;
    // What the body is made from while its creation waits.
    b2BodyDef Def;
    IContactHandler* UserData = nullptr;
    // How errors name the body: the level item being built when it was made (PhysicsWorld::
    // SetCreationOrigin), or null for a body made outside the build.
    std::shared_ptr<const std::string> Origin;
    // The definition's values before the body exists, the last values after it is destroyed.
    BodyState Last;
    PendingValue<b2BodyType> Type;
    PendingValue<bool> Enabled;
    PendingValue<Placement> Transform;
    // Oldest first; a fixture leaves the list when Box2D destroys it.
    std::vector<std::shared_ptr<FixtureRecord>> Fixtures;
    // The mass of the live fixtures that have a density, summed as they join, so that checking a
    // body of n shapes costs n mass computations in all; a fixture that leaves or changes its
    // density marks it stale, and Masses() sums it anew.
    PhysicsDoor::MassSum MassesKept;
    bool MassesStale = false;
    // Oldest first.
    std::vector<std::weak_ptr<JointRecord>> Joints;

    // Changes that act at once must wait behind the body's creation or type change.
    bool MustWait() const noexcept { return CreationPending || Type.Has(); }
    const PhysicsDoor::MassSum& Masses();
    // The live fixtures.
    std::size_t FixtureCount() const noexcept;
    // The state now, from Box2D when the body exists, else the kept one; pending values not applied.
    BodyState Current() const noexcept;
};

struct FixtureRecord final : HandleRecord, std::enable_shared_from_this<FixtureRecord> {
    FixtureRecord(std::weak_ptr<BodyRecord> body, const b2FixtureDef& def, FixtureUserData userData)
        : Body(std::move(body)), Def(def), Shape(*def.shape), UserData(std::move(userData)) {
        Def.shape = nullptr;
        Def.userData = b2FixtureUserData();
    }

    std::weak_ptr<BodyRecord> Body;
    b2Fixture* Fixture = nullptr;
    // The settings the fixture is made from while its creation waits (kept up to date by setters).
    b2FixtureDef Def;
    ShapeCopy Shape;
    FixtureUserData UserData;
};

struct JointRecord final : HandleRecord, std::enable_shared_from_this<JointRecord> {
    using Setups = std::variant<RevoluteJointSetup, DistanceJointSetup, MouseJointSetup>;

    JointRecord(b2JointType type, Setups setup) : Type(type), Setup(std::move(setup)) {}

    b2JointType Type;
    b2Joint* Joint = nullptr;
    BodyHandle BodyA;
    BodyHandle BodyB;
    // What the joint was made from, kept up to date by the typed setters.
    Setups Setup;
    float Breakpoint = std::numeric_limits<float>::infinity();
    Pelmora2D::Events::EventSender<float> BrokeEvent;

    // Distance and mouse joints carry a frequency and damping ratio that Box2D needs as stiffness.
    bool IsSpring() const noexcept { return Type == e_distanceJoint || Type == e_mouseJoint; }
};

// Whether the object may still be changed; otherwise logs the change as skipped, with gone as the
// reason when its destruction was asked for.
bool Changeable(const HandleRecord* record, std::string_view change, std::string_view gone);

// The record behind an engine object's user data.
BodyRecord* RecordOf(const b2Body* body) noexcept;
FixtureRecord* RecordOf(const b2Fixture* fixture) noexcept;
JointRecord* RecordOf(const b2Joint* joint) noexcept;

}  // namespace Velvane::Gameplay::detail
