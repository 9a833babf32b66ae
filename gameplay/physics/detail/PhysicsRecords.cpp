/*
 * Implements the shared handle records' helpers: finding a record from a Box2D object's user data,
 * reading a body's live or kept state, summing its fixtures' masses on demand, counting live
 * fixtures and deciding whether a change may still run.
 */
#include "gameplay/physics/detail/PhysicsRecords.h"

#include "gameplay/physics/detail/PhysicsLog.h"

namespace Velvane::Gameplay::detail {

BodyRecord* RecordOf(const b2Body* body) noexcept {
    // Reads back the record address stored in Box2D's user data pointer.
    return reinterpret_cast<BodyRecord*>(const_cast<b2Body*>(body)->GetUserData().pointer);
}

FixtureRecord* RecordOf(const b2Fixture* fixture) noexcept {
    return reinterpret_cast<FixtureRecord*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

JointRecord* RecordOf(const b2Joint* joint) noexcept {
    return reinterpret_cast<JointRecord*>(const_cast<b2Joint*>(joint)->GetUserData().pointer);
}

BodyState BodyRecord::Current() const noexcept {
    if (Body == nullptr) {
        return Last;
    }
    return {Body->GetType(),  Body->IsEnabled(),         Body->GetPosition(),
            Body->GetAngle(), Body->GetLinearVelocity(), Body->GetAngularVelocity()};
}

const PhysicsDoor::MassSum& BodyRecord::Masses() {
    // The sum is rebuilt from every live fixture with a nonzero density, so a removed or
    // re-weighted fixture drops out; fixtures of density 0 are skipped as Box2D skips them.
    if (MassesStale) {
        MassesKept = {};
        for (const auto& fixture : Fixtures) {
            if (fixture->Alive && fixture->Def.density != 0.0f) {
                MassesKept.Add(fixture->Shape.Get(), fixture->Def.density);
            }
        }
        MassesStale = false;
    }
    return MassesKept;
}

std::size_t BodyRecord::FixtureCount() const noexcept {
    std::size_t count = 0;
    for (const auto& fixture : Fixtures) {
        count += fixture->Alive ? 1 : 0;
    }
    return count;
}

bool Changeable(const HandleRecord* record, std::string_view change, std::string_view gone) {
    // The checks run in this order, so an empty handle is reported before a gone world, and a gone
    // world before a destroyed object.
    if (record == nullptr) {
        PhysicsLog::ChangeSkipped(change, PhysicsLog::EmptyHandle);
        return false;
    }
    if (record->World == nullptr) {
        PhysicsLog::ChangeSkipped(change, PhysicsLog::WorldGone);
        return false;
    }
    if (!record->Alive) {
        PhysicsLog::ChangeSkipped(change, gone);
        return false;
    }
    return true;
}

}  // namespace Velvane::Gameplay::detail
