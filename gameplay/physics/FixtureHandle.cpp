/*
 * Answers questions about one fixture and changes its settings through a shared FixtureRecord.
 * Getters read the Box2D fixture once it exists, and otherwise the kept b2FixtureDef and shape
 * copy. An empty handle gets neutral defaults. Setters first pass their value through
 * CheckSetting, which only reports a bad value. They then call ChangeSetting, which always writes
 * the definition and, unless creation is pending, hands an apply lambda to the world's
 * AdjustFixture. Destroy likewise goes through the world.
 */
#include "gameplay/physics/FixtureHandle.h"

#include <box2d/box2d.h>

#include <cmath>
#include <string>
#include <utility>

#include "gameplay/physics/BodyHandle.h"
#include "gameplay/physics/PhysicsWorld.h"
#include "gameplay/physics/detail/Box2DVectors.h"
#include "gameplay/physics/detail/PhysicsDoor.h"
#include "gameplay/physics/detail/PhysicsLog.h"
#include "gameplay/physics/detail/PhysicsRecords.h"

namespace Velvane::Gameplay {

using detail::FixtureRecord;
using detail::ToB2;
namespace PhysicsLog = detail::PhysicsLog;

namespace {

// The record when the fixture may still be changed; otherwise logs the change as skipped.
FixtureRecord* Live(const std::shared_ptr<FixtureRecord>& record, const char* change) {
    // A false answer from Changeable becomes null, so callers can write `if (auto* r = Live(...))`
    // and skip the change.
    return detail::Changeable(record.get(), change, PhysicsLog::FixtureGone) ? record.get() : nullptr;
}

// A setting of the fixture, from its definition before the fixture is made (and after it is destroyed).
template <class T>
T FromFixtureOrDef(const FixtureRecord* record, T (b2Fixture::*get)() const,
                   T b2FixtureDef::*field) noexcept {
    if (record == nullptr) {
        // An empty handle gets T{}, so IsSensor is false and density, friction and restitution are
        // 0.
        return T{};
    }
    // For Friction, get is &b2Fixture::GetFriction and field is &b2FixtureDef::friction, so a
    // fixture not yet made answers Def.friction.
    return record->Fixture != nullptr ? (record->Fixture->*get)() : record->Def.*field;
}

const FixtureUserData& NoUserData() {
    // A function-local static lets UserData return a reference even for an empty handle; it holds
    // the monostate, so IsEmpty() is true.
    static const FixtureUserData none;
    return none;
}

}  // namespace

bool FixtureHandle::IsValid() const noexcept {
    // Copies share one record, so destruction through any copy makes every copy invalid.
    return record_ != nullptr && record_->Alive;
}

BodyHandle FixtureHandle::Body() const {
    // The body is held weakly; once its record is freed this gives an empty BodyHandle.
    return record_ != nullptr ? BodyHandle(record_->Body.lock()) : BodyHandle();
}

const b2Shape* FixtureHandle::Shape() const noexcept {
    if (record_ == nullptr) {
        return nullptr;
    }
    // The fallback points into the record, so it stays usable only as long as some handle keeps
    // the record alive.
    return record_->Fixture != nullptr ? record_->Fixture->GetShape() : &record_->Shape.Get();
}

b2Shape::Type FixtureHandle::ShapeType() const noexcept {
    const b2Shape* shape = Shape();
    // e_typeCount is a marker for "no shape", not a real shape type.
    return shape != nullptr ? shape->GetType() : b2Shape::e_typeCount;
}

bool FixtureHandle::IsSensor() const noexcept {
    return FromFixtureOrDef(record_.get(), &b2Fixture::IsSensor, &b2FixtureDef::isSensor);
}

b2Filter FixtureHandle::FilterData() const noexcept {
    if (record_ == nullptr) {
        return {};
    }
    // Not done through FromFixtureOrDef because GetFilterData returns a reference, which does not
    // fit that template's getter type.
    return record_->Fixture != nullptr ? record_->Fixture->GetFilterData() : record_->Def.filter;
}

float FixtureHandle::Density() const noexcept {
    return FromFixtureOrDef(record_.get(), &b2Fixture::GetDensity, &b2FixtureDef::density);
}

float FixtureHandle::Friction() const noexcept {
    return FromFixtureOrDef(record_.get(), &b2Fixture::GetFriction, &b2FixtureDef::friction);
}

float FixtureHandle::Restitution() const noexcept {
    return FromFixtureOrDef(record_.get(), &b2Fixture::GetRestitution, &b2FixtureDef::restitution);
}

const FixtureUserData& FixtureHandle::UserData() const noexcept {
    // User data lives in the record, not in Box2D's fixture user data, so it survives before
    // creation and after destruction.
    return record_ != nullptr ? record_->UserData : NoUserData();
}

void FixtureHandle::SetUserData(FixtureUserData userData) const {
    // No Live check here: user data can be set on a pending or destroyed fixture, and nothing is
    // logged.
    if (record_ != nullptr) {
        record_->UserData = std::move(userData);
    }
}

bool FixtureHandle::TestPoint(Pelmora2D::Vector2 worldPoint) const noexcept {
    return record_ != nullptr && record_->Fixture != nullptr && record_->Fixture->TestPoint(ToB2(worldPoint));
}

// b2Vec2's default constructor leaves its fields unset, so both bounds are zeroed explicitly
// before returning the empty box.
b2AABB FixtureHandle::AABB(int childIndex) const noexcept {
    if (record_ == nullptr || record_->Fixture == nullptr) {
        b2AABB none;
        none.lowerBound.SetZero();
        none.upperBound.SetZero();
        return none;
    }
    return record_->Fixture->GetAABB(childIndex);
}

void FixtureHandle::ChangeSetting(const char* change, const std::function<void(b2FixtureDef&)>& define,
                                  std::function<void(b2Fixture&)> apply) const {
    if (FixtureRecord* record = Live(record_, change)) {
        // The definition is written first and always, so getters and a still-queued creation both
        // see the new value.
        define(record->Def);
        // A pending creation will be built from Def, so apply is dropped; otherwise the world
        // applies it now or queues it.
        if (!record->CreationPending) {
            record->World->AdjustFixture(record_, change, std::move(apply));
        }
    }
}

void FixtureHandle::SetSensor(bool sensor) const {
    ChangeSetting(
        "SetSensor", [sensor](b2FixtureDef& def) { def.isSensor = sensor; },
        [sensor](b2Fixture& fixture) { fixture.SetSensor(sensor); });
}

void FixtureHandle::SetFilterData(const b2Filter& filter) const {
    ChangeSetting(
        "SetFilterData", [filter](b2FixtureDef& def) { def.filter = filter; },
        [filter](b2Fixture& fixture) { fixture.SetFilterData(filter); });
}

void FixtureHandle::CheckSetting(const char* what, float value, float most) const {
    std::string fault = detail::PhysicsDoor::SettingFault(value, most);
    // SettingFault returns an empty string for an acceptable value. A dead or world-less fixture
    // reports nothing.
    if (fault.empty() || record_ == nullptr || !record_->Alive || record_->World == nullptr) {
        return;
    }
    const std::shared_ptr<detail::BodyRecord> body = record_->Body.lock();
    // The body may already be gone, in which case a null body pointer is passed. The joint
    // argument is null because the value belongs to a fixture. The message joins what and fault,
    // e.g. "a friction of " + fault.
    record_->World->RefuseValue(body.get(), nullptr, what + fault);
}

void FixtureHandle::SetDensity(float density) const {
    CheckSetting("a density of ", density);
    if (record_ != nullptr) {
        // The body is flagged before ChangeSetting runs, even if that change is then skipped.
        if (std::shared_ptr<detail::BodyRecord> body = record_->Body.lock()) {
            body->MassesStale = true;
        }
    }
    ChangeSetting(
        "SetDensity", [density](b2FixtureDef& def) { def.density = density; },
        [density](b2Fixture& fixture) { fixture.SetDensity(density); });
}

void FixtureHandle::SetFriction(float friction) const {
    CheckSetting("a friction of ", friction);
    ChangeSetting(
        "SetFriction", [friction](b2FixtureDef& def) { def.friction = friction; },
        [friction](b2Fixture& fixture) { fixture.SetFriction(friction); });
}

void FixtureHandle::SetRestitution(float restitution) const {
    // Only restitution has an upper bound; density and friction keep the default limit of
    // infinity.
    CheckSetting("a restitution of ", restitution, detail::PhysicsDoor::MaxRestitution);
    ChangeSetting(
        "SetRestitution", [restitution](b2FixtureDef& def) { def.restitution = restitution; },
        [restitution](b2Fixture& fixture) { fixture.SetRestitution(restitution); });
}

void FixtureHandle::Destroy() const {
    if (FixtureRecord* record = Live(record_, "DestroyFixture")) {
        // The world decides whether the destruction happens now or waits in its queue.
        record->World->DestroyFixture(record_);
    }
}

const b2Fixture* FixtureHandle::Box2D() const noexcept {
    // This is null whenever the record holds no b2Fixture, for example while creation is pending.
    return record_ != nullptr ? record_->Fixture : nullptr;
}

}  // namespace Velvane::Gameplay
