/*
 * Body handles over a shared record that holds the engine body once made, its definition, its last
 * state, and pending type, enabled and transform values. Reads take a pending value first, then
 * the live engine body, then what the record kept, so callers see their own queued changes at
 * once. Each change first asks LiveWorld whether the body may still change. Type, enabled and
 * transform changes push a pending value and queue a closure that pops and applies it; the lighter
 * changes pass through Adjust, which applies them now or queues them behind a waiting creation or
 * type change.
 */
#include "gameplay/physics/BodyHandle.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <utility>

#include "gameplay/physics/FarseerUtil.h"
#include "gameplay/physics/FixtureHandle.h"
#include "gameplay/physics/JointHandle.h"
#include "gameplay/physics/PhysicsWorld.h"
#include "gameplay/physics/detail/Box2DVectors.h"
#include "gameplay/physics/detail/PhysicsDoor.h"
#include "gameplay/physics/detail/PhysicsLog.h"
#include "gameplay/physics/detail/PhysicsRecords.h"

namespace Velvane::Gameplay {

using detail::FromB2;
using detail::ToB2;
using Pelmora2D::Vector2;
namespace PhysicsLog = detail::PhysicsLog;

namespace {

// A setting of the body, from its definition before the body is made (and after it is destroyed).
template <class T>
T FromBodyOrDef(const detail::BodyRecord* record, T (b2Body::*get)() const, T b2BodyDef::*field,
                T none) noexcept {
    if (record == nullptr) {
        return none;
    }
    // The definition answers while Body is null, both before the queued creation runs and after
    // destruction, so these reads never touch a missing engine body; a default handle gets the
    // caller's none value.
    return record->Body != nullptr ? (record->Body->*get)() : record->Def.*field;
}

}  // namespace

bool BodyHandle::IsValid() const noexcept {
    // Alive lives on the shared record, so every copy of the handle turns invalid together.
    return record_ != nullptr && record_->Alive;
}

PhysicsWorld* BodyHandle::World() const noexcept {
    return record_ != nullptr ? record_->World : nullptr;
}

b2BodyType BodyHandle::Type() const noexcept {
    if (record_ == nullptr) {
        return b2_staticBody;
    }
    // A pending type wins, so a SetType still waiting in the queue is already seen here, and so by
    // CheckMass and SetMassData.
    return record_->Type.Has() ? record_->Type.Value : record_->Current().Type;
}

bool BodyHandle::IsEnabled() const noexcept {
    if (record_ == nullptr) {
        return false;
    }
    return record_->Enabled.Has() ? record_->Enabled.Value : record_->Current().Enabled;
}

Vector2 BodyHandle::Position() const noexcept {
    if (record_ == nullptr) {
        return {};
    }
    return FromB2(record_->Transform.Has() ? record_->Transform.Value.Position : record_->Current().Position);
}

float BodyHandle::Angle() const noexcept {
    if (record_ == nullptr) {
        return 0.0f;
    }
    return record_->Transform.Has() ? record_->Transform.Value.Angle : record_->Current().Angle;
}

b2Transform BodyHandle::Transform() const noexcept {
    if (record_ == nullptr) {
        b2Transform identity;
        identity.SetIdentity();
        return identity;
    }
    // Order: a pending transform, then the live engine body, then the record's Last state when no
    // engine body exists; a default handle gives the identity.
    if (record_->Transform.Has()) {
        return {record_->Transform.Value.Position, b2Rot(record_->Transform.Value.Angle)};
    }
    if (record_->Body != nullptr) {
        return record_->Body->GetTransform();
    }
    return {record_->Last.Position, b2Rot(record_->Last.Angle)};
}

Vector2 BodyHandle::LocalCenter() const noexcept {
    const b2Body* body = Box2D();
    return body != nullptr ? FromB2(body->GetLocalCenter()) : Vector2();
}

Vector2 BodyHandle::WorldCenter() const noexcept {
    const b2Body* body = Box2D();
    // The engine's centre is used only when no transform is pending; otherwise the local centre
    // goes through Transform(), so a queued move to (2, 3) at angle 0 with local centre (0.5, 0)
    // gives (2.5, 3). With no engine body the local centre is zero and the result is the position.
    if (body != nullptr && !record_->Transform.Has()) {
        return FromB2(body->GetWorldCenter());
    }
    return GetWorldPoint(LocalCenter());
}

Vector2 BodyHandle::LinearVelocity() const noexcept {
    // Velocities have no pending copy: a SetLinearVelocity queued behind a waiting creation is not
    // shown here until it runs.
    return record_ != nullptr ? FromB2(record_->Current().LinearVelocity) : Vector2();
}

float BodyHandle::AngularVelocity() const noexcept {
    return record_ != nullptr ? record_->Current().AngularVelocity : 0.0f;
}

float BodyHandle::Mass() const noexcept {
    // Mass, inertia and mass data read zero before the engine body exists, and they show a queued
    // SetMassData only once it has run.
    const b2Body* body = Box2D();
    return body != nullptr ? body->GetMass() : 0.0f;
}

float BodyHandle::Inertia() const noexcept {
    const b2Body* body = Box2D();
    return body != nullptr ? body->GetInertia() : 0.0f;
}

b2MassData BodyHandle::MassData() const noexcept {
    b2MassData data{};
    if (const b2Body* body = Box2D()) {
        body->GetMassData(&data);
    }
    return data;
}

bool BodyHandle::IsAwake() const noexcept {
    return FromBodyOrDef(record_.get(), &b2Body::IsAwake, &b2BodyDef::awake, false);
}

bool BodyHandle::IsBullet() const noexcept {
    return FromBodyOrDef(record_.get(), &b2Body::IsBullet, &b2BodyDef::bullet, false);
}

bool BodyHandle::IsFixedRotation() const noexcept {
    return FromBodyOrDef(record_.get(), &b2Body::IsFixedRotation, &b2BodyDef::fixedRotation, false);
}

bool BodyHandle::IsSleepingAllowed() const noexcept {
    // Unlike the other flags, a handle with no record reports sleeping as allowed; GravityScale
    // likewise falls back to 1.
    return FromBodyOrDef(record_.get(), &b2Body::IsSleepingAllowed, &b2BodyDef::allowSleep, true);
}

float BodyHandle::LinearDamping() const noexcept {
    return FromBodyOrDef(record_.get(), &b2Body::GetLinearDamping, &b2BodyDef::linearDamping, 0.0f);
}

float BodyHandle::AngularDamping() const noexcept {
    return FromBodyOrDef(record_.get(), &b2Body::GetAngularDamping, &b2BodyDef::angularDamping, 0.0f);
}

float BodyHandle::GravityScale() const noexcept {
    return FromBodyOrDef(record_.get(), &b2Body::GetGravityScale, &b2BodyDef::gravityScale, 1.0f);
}

Vector2 BodyHandle::GetWorldPoint(Vector2 localPoint) const noexcept {
    // These conversions use Transform(), so they follow a queued SetTransform before it reaches
    // the engine.
    return FromB2(b2Mul(Transform(), ToB2(localPoint)));
}

Vector2 BodyHandle::GetWorldVector(Vector2 localVector) const noexcept {
    return FromB2(b2Mul(Transform().q, ToB2(localVector)));
}

Vector2 BodyHandle::GetLocalPoint(Vector2 worldPoint) const noexcept {
    return FromB2(b2MulT(Transform(), ToB2(worldPoint)));
}

Vector2 BodyHandle::GetLocalVector(Vector2 worldVector) const noexcept {
    return FromB2(b2MulT(Transform().q, ToB2(worldVector)));
}

Vector2 BodyHandle::GetLinearVelocityFromWorldPoint(Vector2 worldPoint) const noexcept {
    // Velocity of a point fixed to the body, v + ω × r with r taken from the world centre: with ω
    // = 2 rad/s, r = (1, 0) and v = (0, 0) the result is (0, 2).
    b2Vec2 offset = ToB2(worldPoint) - ToB2(WorldCenter());
    return FromB2(ToB2(LinearVelocity()) + b2Cross(AngularVelocity(), offset));
}

IContactHandler* BodyHandle::UserData() const noexcept {
    return record_ != nullptr ? record_->UserData : nullptr;
}

void BodyHandle::SetUserData(IContactHandler* clip) const noexcept {
    if (record_ != nullptr) {
        record_->UserData = clip;
    }
}

std::vector<FixtureHandle> BodyHandle::Fixtures() const {
    std::vector<FixtureHandle> fixtures;
    if (record_ != nullptr) {
        for (const auto& fixture : record_->Fixtures) {
            // A fixture whose destruction was asked for may stay in the record; only those still
            // Alive are listed.
            if (fixture->Alive) {
                fixtures.push_back(FixtureHandle(fixture));
            }
        }
    }
    return fixtures;
}

std::vector<JointHandle> BodyHandle::Joints() const {
    std::vector<JointHandle> joints;
    if (record_ != nullptr) {
        for (const auto& weak : record_->Joints) {
            // The record holds joints weakly, so both expired entries and joints marked dead are
            // skipped.
            if (auto joint = weak.lock(); joint != nullptr && joint->Alive) {
                joints.push_back(JointHandle(std::move(joint)));
            }
        }
    }
    return joints;
}

PhysicsWorld* BodyHandle::LiveWorld(const char* change) const {
    // Changeable makes the decision; a refusal yields null, and every caller then returns without
    // touching the record.
    return detail::Changeable(record_.get(), change, PhysicsLog::BodyGone) ? record_->World : nullptr;
}

void BodyHandle::RefuseFinite(const char* what, float value) const {
    if (record_ != nullptr && record_->Alive && record_->World != nullptr) {
        record_->World->RefuseFinite(record_.get(), nullptr, what, value);
    }
}

void BodyHandle::RefuseFinite(const char* what, Vector2 value) const {
    if (record_ != nullptr && record_->Alive && record_->World != nullptr) {
        record_->World->RefuseFinite(record_.get(), nullptr, what, ToB2(value));
    }
}

void BodyHandle::CheckDamping(const char* what, float value) const {
    std::string fault = detail::PhysicsDoor::SettingFault(value);
    // An empty fault means the value passes; otherwise the fault text is appended to what to form
    // the refusal.
    if (!fault.empty() && record_ != nullptr && record_->Alive && record_->World != nullptr) {
        record_->World->RefuseValue(record_.get(), nullptr, what + fault);
    }
}

void BodyHandle::CheckMass(b2BodyType type, bool fixedRotation) const {
    // Only a dynamic target type is checked; static and kinematic targets pass.
    if (type == b2_dynamicBody && record_ != nullptr && record_->Alive && record_->World != nullptr) {
        record_->World->CheckMass(*record_, record_->Masses(), type, fixedRotation);
    }
}

void BodyHandle::SetType(b2BodyType type) const {
    PhysicsWorld* world = LiveWorld("SetType");
    if (world == nullptr) {
        return;
    }
    // The mass check sees the new type before it is pushed, together with the rotation lock as it
    // reads now.
    CheckMass(type, IsFixedRotation());
    // Pushed before queueing, so Type() reports the new type at once, even to calls made before
    // the queue runs.
    record_->Type.Push(type);
    // The closure holds the record by shared_ptr, which keeps it alive until the queued change
    // runs even if every handle is gone.
    world->ChangeWorld("SetType", [world, body = record_, type] {
        // Popped first, and even when the engine body is gone, so the pending value never outlives
        // its change.
        body->Type.Pop();
        if (b2Body* engineBody = PhysicsWorld::Target(*body, "SetType")) {
            engineBody->SetType(type);
            world->RefreshSprings(*body);
        }
    });
}

void BodyHandle::SetTransform(Vector2 position, float angle) const {
    PhysicsWorld* world = LiveWorld("SetTransform");
    if (world == nullptr) {
        return;
    }
    // Both values are checked here at the call rather than when the queued change runs.
    CheckFinite("a body position of", position);
    CheckFinite("a body angle of", angle);
    record_->Transform.Push({ToB2(position), angle});
    // Parts of a ground move this way every frame: no std::function unless the change must wait.
    world->ChangeWorldInPlace("SetTransform", [body = record_, position, angle] {
        body->Transform.Pop();
        if (b2Body* engineBody = PhysicsWorld::Target(*body, "SetTransform")) {
            engineBody->SetTransform(ToB2(position), angle);
        }
    });
}

void BodyHandle::SetEnabled(bool enabled) const {
    PhysicsWorld* world = LiveWorld("SetEnabled");
    if (world == nullptr) {
        return;
    }
    record_->Enabled.Push(enabled);
    world->ChangeWorld("SetEnabled", [body = record_, enabled] {
        body->Enabled.Pop();
        if (b2Body* engineBody = PhysicsWorld::Target(*body, "SetEnabled")) {
            engineBody->SetEnabled(enabled);
        }
    });
}

void BodyHandle::SetMassData(const b2MassData& massData) const {
    PhysicsWorld* world = LiveWorld("SetMassData");
    if (world == nullptr) {
        return;
    }
    CheckFinite("a body mass of", massData.mass);
    CheckFinite("a centre of mass of", FromB2(massData.center));
    CheckFinite("a rotational inertia of", massData.I);
    // Box2D takes 1 kg for a mass of 0 or less, and asserts that the inertia left about the centre
    // of mass is above 0.
    const double mass = massData.mass > 0.0f ? massData.mass : 1.0;
    if (Type() == b2_dynamicBody &&
        (mass < FarseerUtil::LeastMass ||
         (massData.I > 0.0f && !IsFixedRotation() &&
          !FarseerUtil::CentredInertiaHolds(mass, massData.center.x, massData.center.y, massData.I)))) {
        world->RefuseValue(record_.get(), nullptr,
                           "a mass of " + detail::PhysicsDoor::Text(massData.mass) + " kg and inertia of " +
                               detail::PhysicsDoor::Text(massData.I) +
                               " kg m^2, which the physics engine cannot hold");
    }
    // No pending copy is pushed, so Mass() and MassData() show the old values until this runs;
    // massData is captured by value.
    world->ChangeWorld("SetMassData", [world, body = record_, massData] {
        if (b2Body* engineBody = PhysicsWorld::Target(*body, "SetMassData")) {
            engineBody->SetMassData(&massData);
            world->RefreshSprings(*body);
        }
    });
}

FixtureHandle BodyHandle::CreateFixture(const b2FixtureDef& def, FixtureUserData userData) const {
    PhysicsWorld* world = LiveWorld("CreateFixture");
    if (world == nullptr) {
        return {};
    }
    // A body that may not change yields a default-constructed handle.
    return world->CreateFixture(record_, def, std::move(userData));
}

void BodyHandle::Destroy() const {
    if (PhysicsWorld* world = LiveWorld("DestroyBody")) {
        world->DestroyBody(record_);
    }
}

template <class F>
void BodyHandle::Adjust(const char* change, F adjust) const {
    PhysicsWorld* world = LiveWorld(change);
    if (world == nullptr) {
        return;
    }
    // MustWait holds while the body's creation or type change waits. The adjustment is then
    // wrapped and queued behind it, keeping order with those changes; otherwise Target finds the
    // engine body and the change applies now, and a null target drops it.
    if (record_->MustWait()) {
        world->QueueBodyAdjustment(record_, change, std::function<void(b2Body&)>(std::move(adjust)));
    } else if (b2Body* body = PhysicsWorld::Target(*record_, change)) {
        adjust(*body);
    }
}

void BodyHandle::SetLinearVelocity(Vector2 velocity) const {
    // The value is checked before Adjust, so it is checked even when the change then waits. The
    // lambdas capture their values by copy, so a queued change uses the value given at the call.
    CheckFinite("a velocity of", velocity);
    Adjust("SetLinearVelocity", [velocity](b2Body& body) { body.SetLinearVelocity(ToB2(velocity)); });
}

void BodyHandle::SetAngularVelocity(float omega) const {
    CheckFinite("an angular velocity of", omega);
    Adjust("SetAngularVelocity", [omega](b2Body& body) { body.SetAngularVelocity(omega); });
}

void BodyHandle::ApplyForce(Vector2 force, Vector2 point, bool wake) const {
    CheckFinite("a force of", force);
    CheckFinite("a force's point of", point);
    Adjust("ApplyForce",
           [force, point, wake](b2Body& body) { body.ApplyForce(ToB2(force), ToB2(point), wake); });
}

void BodyHandle::ApplyForceToCenter(Vector2 force, bool wake) const {
    CheckFinite("a force of", force);
    Adjust("ApplyForceToCenter", [force, wake](b2Body& body) { body.ApplyForceToCenter(ToB2(force), wake); });
}

void BodyHandle::ApplyTorque(float torque, bool wake) const {
    CheckFinite("a torque of", torque);
    Adjust("ApplyTorque", [torque, wake](b2Body& body) { body.ApplyTorque(torque, wake); });
}

void BodyHandle::ApplyLinearImpulse(Vector2 impulse, Vector2 point, bool wake) const {
    CheckFinite("an impulse of", impulse);
    CheckFinite("an impulse's point of", point);
    Adjust("ApplyLinearImpulse", [impulse, point, wake](b2Body& body) {
        body.ApplyLinearImpulse(ToB2(impulse), ToB2(point), wake);
    });
}

void BodyHandle::ApplyLinearImpulseToCenter(Vector2 impulse, bool wake) const {
    CheckFinite("an impulse of", impulse);
    Adjust("ApplyLinearImpulseToCenter",
           [impulse, wake](b2Body& body) { body.ApplyLinearImpulseToCenter(ToB2(impulse), wake); });
}

void BodyHandle::ApplyAngularImpulse(float impulse, bool wake) const {
    CheckFinite("an angular impulse of", impulse);
    Adjust("ApplyAngularImpulse", [impulse, wake](b2Body& body) { body.ApplyAngularImpulse(impulse, wake); });
}

void BodyHandle::SetLinearDamping(float damping) const {
    CheckDamping("a damping of ", damping);
    Adjust("SetLinearDamping", [damping](b2Body& body) { body.SetLinearDamping(damping); });
}

void BodyHandle::SetAngularDamping(float damping) const {
    CheckDamping("an angular damping of ", damping);
    Adjust("SetAngularDamping", [damping](b2Body& body) { body.SetAngularDamping(damping); });
}

void BodyHandle::SetGravityScale(float scale) const {
    CheckFinite("a gravity scale of", scale);
    Adjust("SetGravityScale", [scale](b2Body& body) { body.SetGravityScale(scale); });
}

void BodyHandle::SetBullet(bool bullet) const {
    Adjust("SetBullet", [bullet](b2Body& body) { body.SetBullet(bullet); });
}

void BodyHandle::SetAwake(bool awake) const {
    Adjust("SetAwake", [awake](b2Body& body) { body.SetAwake(awake); });
}

void BodyHandle::SetSleepingAllowed(bool allowed) const {
    Adjust("SetSleepingAllowed", [allowed](b2Body& body) { body.SetSleepingAllowed(allowed); });
}

void BodyHandle::SetFixedRotation(bool fixed) const {
    // Checked with the type as read now, pending type included, and with the requested lock.
    CheckMass(Type(), fixed);
    // Read here for the closure; Adjust runs the closure only when the body is still changeable.
    PhysicsWorld* world = World();
    Adjust("SetFixedRotation", [world, body = record_.get(), fixed](b2Body& engineBody) {
        engineBody.SetFixedRotation(fixed);
        // Springs are refreshed after the lock changes, whether now or when the queued adjustment
        // runs.
        world->RefreshSprings(*body);
    });
}

void BodyHandle::ResetMassData() const {
    // Checked with the current type and rotation lock, since the mass is rebuilt from the
    // fixtures' densities.
    CheckMass(Type(), IsFixedRotation());
    PhysicsWorld* world = World();
    Adjust("ResetMassData", [world, body = record_.get()](b2Body& engineBody) {
        engineBody.ResetMassData();
        world->RefreshSprings(*body);
    });
}

HolderLink BodyHandle::AddHolder(IHandleHolder& holder) const {
    if (record_ == nullptr) {
        return {};
    }
    // The holder is kept as a raw pointer in the shared record; a default handle registers nothing
    // and returns an empty link.
    record_->Holders.push_back(&holder);
    return HolderLink(record_, &holder);
}

const b2Body* BodyHandle::Box2D() const noexcept {
    return record_ != nullptr ? record_->Body : nullptr;
}

}  // namespace Velvane::Gameplay
