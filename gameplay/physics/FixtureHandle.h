#pragma once

#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_shape.h>

#include <cstddef>
#include <functional>
#include <limits>
#include <memory>

#include "engine/util/Vector.h"
#include "gameplay/physics/CollisionFilter.h"
#include "gameplay/physics/FixtureUserData.h"

namespace Velvane::Gameplay {

class BodyHandle;

namespace detail {
struct FixtureRecord;
}

// The game's hold on a fixture. Making and destroying fixtures are world changes (queued while the
// world steps or a contact callback runs); sensor flag, filter, density, friction and restitution
// change at once, except while the fixture's creation, or a type change of its body, waits in the
// queue. Valid from creation until its own or its body's destruction is asked for.
class FixtureHandle {
public:
    FixtureHandle() = default;

    bool IsValid() const noexcept;
    explicit operator bool() const noexcept { return IsValid(); }
    friend bool operator==(const FixtureHandle& a, const FixtureHandle& b) noexcept {
        return a.record_ == b.record_;
    }

    BodyHandle Body() const;
    // The fixture's shape in body coordinates (the copy given at creation until Box2D has made it).
    const b2Shape* Shape() const noexcept;
    b2Shape::Type ShapeType() const noexcept;
    bool IsSensor() const noexcept;
    b2Filter FilterData() const noexcept;
    float Density() const noexcept;
    float Friction() const noexcept;
    float Restitution() const noexcept;
    const FixtureUserData& UserData() const noexcept;
    void SetUserData(FixtureUserData userData) const;
    // Whether the world point lies inside the shape (false before the fixture is made).
    bool TestPoint(Pelmora2D::Vector2 worldPoint) const noexcept;
    b2AABB AABB(int childIndex = 0) const noexcept;

    void SetSensor(bool sensor) const;
    void SetFilterData(const b2Filter& filter) const;
    // The 32-bit filter of the content, cut to Box2D's 16 bits.
    void SetFilter(const CollisionFilter& filter) const { SetFilterData(filter.ToBox2D()); }
    // Takes effect on the body's mass at its next ResetMassData.
    void SetDensity(float density) const;
    void SetFriction(float friction) const;
    void SetRestitution(float restitution) const;
    void Destroy() const;

    const b2Fixture* Box2D() const noexcept;

private:
    friend class PhysicsWorld;
    friend class BodyHandle;
    friend class PhysicsContact;
    friend struct std::hash<FixtureHandle>;

    explicit FixtureHandle(std::shared_ptr<detail::FixtureRecord> record) noexcept
        : record_(std::move(record)) {}
    // Writes a setting into the definition (which a fixture still waiting to be made is built from)
    // and into the engine's fixture, now or behind a waiting type change of the body.
    void ChangeSetting(const char* change, const std::function<void(b2FixtureDef&)>& define,
                       std::function<void(b2Fixture&)> apply) const;
    // The door's check of a setting (PhysicsWorld::Refuse, PhysicsDoor::SettingFault): finite, at
    // least 0 and at most `most`. `what` ends with a space ("a friction of ").
    void CheckSetting(const char* what, float value,
                      float most = std::numeric_limits<float>::infinity()) const;

    std::shared_ptr<detail::FixtureRecord> record_;
};

}  // namespace Velvane::Gameplay

template <>
struct std::hash<Velvane::Gameplay::FixtureHandle> {
    std::size_t operator()(const Velvane::Gameplay::FixtureHandle& fixture) const noexcept {
        return std::hash<const void*>()(fixture.record_.get());
    }
};
