/*
 * Owns one Box2D world and the records behind every body, fixture and joint handle. Each create or
 * destroy updates the records at once and passes the engine change to ChangeWorld. That change
 * runs now, or, while the world steps, dispatches contacts or runs another change, it is queued
 * until the outermost busy scope ends. Box2D's callbacks arrive through WorldCallbacks. Dispatch
 * passes contact events to the listeners and stores a listener's exception for rethrow once the
 * step or change is over. After each step, joints past their breakpoint are destroyed and bodies
 * are checked for non-finite state, with errors naming the item responsible.
 */
#include "gameplay/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/util/Exceptions.h"
#include "gameplay/physics/IContactHandler.h"
#include "gameplay/physics/IHandleHolder.h"
#include "gameplay/physics/IWorldContactListener.h"
#include "gameplay/physics/PhysicsContact.h"
#include "gameplay/physics/PhysicsSettings.h"
#include "gameplay/physics/detail/Box2DVectors.h"
#include "gameplay/physics/detail/PhysicsDoor.h"
#include "gameplay/physics/detail/PhysicsLog.h"
#include "gameplay/physics/detail/PhysicsRecords.h"

namespace Velvane::Gameplay {

namespace detail {

// Box2D's listeners of one world, passed on to the world.
class WorldCallbacks final : public b2ContactListener, public b2DestructionListener {
public:
    explicit WorldCallbacks(PhysicsWorld& world) noexcept : world_(world) {}

    void BeginContact(b2Contact* contact) override { world_.OnBeginContact(*contact); }
    void EndContact(b2Contact* contact) override { world_.OnEndContact(*contact); }
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override {
        world_.OnPreSolve(*contact, *oldManifold);
    }
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override {
        world_.OnPostSolve(*contact, *impulse);
    }
    // Box2D calls these for the joints and fixtures it destroys implicitly along with their body.
    void SayGoodbye(b2Joint* joint) override { world_.OnJointGoodbye(*joint); }
    void SayGoodbye(b2Fixture* fixture) override { world_.OnFixtureGoodbye(*fixture); }

private:
    PhysicsWorld& world_;
};

}  // namespace detail

namespace {

using detail::BodyRecord;
using detail::FixtureRecord;
using detail::JointRecord;
using detail::ToB2;
namespace PhysicsLog = detail::PhysicsLog;

template <class T>
std::uintptr_t UserDataOf(const std::shared_ptr<T>& record) noexcept {
    // Box2D keeps only this raw address and no reference count, so the shared_ptr held by the
    // world's lists is what keeps the record alive.
    return reinterpret_cast<std::uintptr_t>(record.get());
}

// Box2D's distance joint is rigid where its minimum and maximum lengths are equal, and a spring
// free between them otherwise: a spring gets the widest range Box2D allows. The upper bound is
// Box2D's own largest length, not the largest float: the solver multiplies the bound's slack by
// the inverse step, and the infinity that gives turns into NaN velocities on a joint whose two
// bodies are both kinematic (Box2D solves such joints too).
void SetDistanceRange(b2DistanceJointDef& def, const DistanceJointSetup& setup) noexcept {
    // Example: FrequencyHz 0 with Length 2 gives minLength = maxLength = 2, a rigid rod.
    // FrequencyHz 4 gives the range 0 to SpringMaxLength, where only the spring holds the joint
    // near Length.
    if (setup.FrequencyHz > 0.0f) {
        def.minLength = 0.0f;
        def.maxLength = DistanceJointHandle::SpringMaxLength;
    } else {
        def.minLength = setup.Length;
        def.maxLength = setup.Length;
    }
}

// Builds the Box2D joint whose kind follows the setup's variant alternative. Every definition
// carries the record's address as user data, so callbacks can find the record again.
b2Joint* MakeJoint(b2World& world, JointRecord& record, b2Body& bodyA, b2Body& bodyB) {
    b2JointUserData userData;
    userData.pointer = reinterpret_cast<std::uintptr_t>(&record);
    if (const auto* revolute = std::get_if<RevoluteJointSetup>(&record.Setup)) {
        b2RevoluteJointDef def;
        def.bodyA = &bodyA;
        def.bodyB = &bodyB;
        def.localAnchorA = ToB2(revolute->LocalAnchorA);
        def.localAnchorB = ToB2(revolute->LocalAnchorB);
        def.referenceAngle = revolute->ReferenceAngle;
        def.enableLimit = revolute->EnableLimit;
        def.lowerAngle = revolute->LowerAngle;
        def.upperAngle = revolute->UpperAngle;
        def.enableMotor = revolute->EnableMotor;
        def.motorSpeed = revolute->MotorSpeed;
        def.maxMotorTorque = revolute->MaxMotorTorque;
        def.collideConnected = revolute->CollideConnected;
        def.userData = userData;
        return world.CreateJoint(&def);
    }
    if (const auto* distance = std::get_if<DistanceJointSetup>(&record.Setup)) {
        b2DistanceJointDef def;
        def.bodyA = &bodyA;
        def.bodyB = &bodyB;
        def.localAnchorA = ToB2(distance->LocalAnchorA);
        def.localAnchorB = ToB2(distance->LocalAnchorB);
        def.length = distance->Length;
        SetDistanceRange(def, *distance);
        // Turns frequency and damping ratio into Box2D's stiffness and damping from the two
        // bodies' masses; a frequency of 0 gives zero stiffness. Because the result depends on
        // mass, RefreshSprings recomputes it whenever fixtures change.
        b2LinearStiffness(def.stiffness, def.damping, distance->FrequencyHz, distance->DampingRatio, &bodyA,
                          &bodyB);
        def.collideConnected = distance->CollideConnected;
        def.userData = userData;
        return world.CreateJoint(&def);
    }
    // A setup that is neither revolute nor distance is read as a mouse setup, and std::get throws
    // std::bad_variant_access if it is not one. Here bodyA is the ground body that
    // CreateMouseJoint placed in BodyA.
    const auto& mouse = std::get<MouseJointSetup>(record.Setup);
    b2MouseJointDef def;
    def.bodyA = &bodyA;
    def.bodyB = &bodyB;
    def.target = ToB2(mouse.Target);
    def.maxForce = mouse.MaxForce;
    b2LinearStiffness(def.stiffness, def.damping, mouse.FrequencyHz, mouse.DampingRatio, &bodyA, &bodyB);
    def.collideConnected = mouse.CollideConnected;
    def.userData = userData;
    return world.CreateJoint(&def);
}

}  // namespace

class PhysicsWorld::BusyScope {
public:
    // This is a counter rather than a flag, so nested scopes keep the world busy until the
    // outermost one ends. An example is a change started from a contact dispatch inside a step.
    explicit BusyScope(PhysicsWorld& world) noexcept : world_(world) { ++world_.busy_; }
    ~BusyScope() { --world_.busy_; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    PhysicsWorld& world_;
};

// Drops the joint from its bodies' lists once Box2D has destroyed it.
void PhysicsWorld::Unlink(const JointRecord& joint) {
    // When both ends are the same body, that record is visited twice, and the second pass finds
    // nothing left to erase.
    for (const BodyHandle* body : {&joint.BodyA, &joint.BodyB}) {
        if (BodyRecord* record = body->record_.get()) {
            // Expired weak pointers are pruned in the same pass.
            std::erase_if(record->Joints, [&joint](const std::weak_ptr<JointRecord>& weak) {
                auto held = weak.lock();
                return held == nullptr || held.get() == &joint;
            });
        }
    }
}

PhysicsWorld::PhysicsWorld(Pelmora2D::Vector2 gravity)
    : world_(std::make_unique<b2World>(ToB2(gravity))),
      callbacks_(std::make_unique<detail::WorldCallbacks>(*this)) {
    world_->SetContactListener(callbacks_.get());
    world_->SetDestructionListener(callbacks_.get());
    // origin_ is set only around the ground body's creation, so only that body is named after it.
    // Later bodies are named after the acting clip, if there is one.
    origin_ = std::make_shared<const std::string>("ground body of the level");
    ground_ = CreateBody(b2BodyDef());
    origin_ = nullptr;
}

PhysicsWorld::~PhysicsWorld() {
    // The level goes with its world: handles turn invalid without telling their holders, and keep
    // the last state for any late read.
    queue_.Clear();
    world_->SetContactListener(nullptr);
    world_->SetDestructionListener(nullptr);
    // Each record keeps its last state in Last and loses its world, its engine pointer and its
    // links to fixtures and joints. Records that outlive the world therefore keep no engine
    // pointers.
    for (const auto& body : bodies_) {
        body->Last = body->Current();
        body->World = nullptr;
        body->Alive = false;
        body->CreationPending = false;
        body->Body = nullptr;
        for (const auto& fixture : body->Fixtures) {
            fixture->World = nullptr;
            fixture->Alive = false;
            fixture->CreationPending = false;
            fixture->Fixture = nullptr;
        }
        body->Fixtures.clear();
        body->Joints.clear();
    }
    for (const auto& joint : joints_) {
        joint->World = nullptr;
        joint->Alive = false;
        joint->CreationPending = false;
        joint->Joint = nullptr;
    }
    world_.reset();
}

// All checks run before any state changes, so a refused definition leaves no record behind. The
// record joins bodies_ at once, with Last seeded from the definition, so a handle can answer reads
// before the engine body exists.
BodyHandle PhysicsWorld::CreateBody(const b2BodyDef& def) {
    // Box2D asserts on all of these as it makes the body.
    CheckFinite(nullptr, "a body position of", def.position);
    CheckFinite(nullptr, "a body angle of", def.angle);
    CheckFinite(nullptr, "a body velocity of", def.linearVelocity);
    CheckFinite(nullptr, "a body angular velocity of", def.angularVelocity);
    CheckFinite(nullptr, "a body gravity scale of", def.gravityScale);
    for (float damping : {def.linearDamping, def.angularDamping}) {
        // An empty fault string means the value is accepted.
        if (std::string fault = detail::PhysicsDoor::SettingFault(damping); !fault.empty()) {
            RefuseValue(nullptr, nullptr, "a body damping of " + fault);
        }
    }
    auto body = std::make_shared<BodyRecord>();
    body->World = this;
    body->Def = def;
    // The stored definition keeps no user data; the engine copy gets the record's address only
    // when the body is actually made.
    body->Def.userData = b2BodyUserData();
    body->Last = {def.type, def.enabled, def.position, def.angle, def.linearVelocity, def.angularVelocity};
    body->CreationPending = true;
    body->Origin = origin_;
    if (body->Origin == nullptr && actor_ != nullptr) {
        // A body made during play is named after the clip that makes it.
        if (std::string name = actor_->ItemName(); !name.empty()) {
            body->Origin = std::make_shared<const std::string>(std::move(name));
        }
    }
    bodies_.push_back(body);
    // This may run now or later. Until it runs, CreationPending stays true and Body stays null.
    ChangeWorld("CreateBody", [this, body] {
        body->CreationPending = false;
        b2BodyDef made = body->Def;
        made.userData.pointer = UserDataOf(body);
        body->Body = world_->CreateBody(&made);
    });
    return BodyHandle(body);
}

FixtureHandle PhysicsWorld::CreateFixture(const std::shared_ptr<BodyRecord>& body, const b2FixtureDef& def,
                                          FixtureUserData userData) {
    // The shape is checked for null before CheckFixture dereferences it.
    if (def.shape == nullptr) {
        throw Pelmora2D::ArgumentNullException("shape");
    }
    CheckFixture(*body, def);
    auto fixture = std::make_shared<FixtureRecord>(body, def, std::move(userData));
    fixture->World = this;
    fixture->CreationPending = true;
    body->Fixtures.push_back(fixture);
    // The running mass sum is only added to while it is not stale; once a fixture destruction
    // marks it stale, additions stop here. A density of 0 adds no mass.
    if (def.density != 0.0f && !body->MassesStale) {
        body->MassesKept.Add(*def.shape, def.density);
    }
    // If the body was destroyed before this deferred change runs, Target logs the skip and no
    // engine fixture is made. The record stays with Fixture null.
    ChangeWorld("CreateFixture", [this, body, fixture] {
        fixture->CreationPending = false;
        b2Body* engineBody = Target(*body, "CreateFixture");
        if (engineBody == nullptr) {
            return;
        }
        b2FixtureDef made = fixture->Def;
        made.shape = &fixture->Shape.Get();
        made.userData.pointer = UserDataOf(fixture);
        fixture->Fixture = engineBody->CreateFixture(&made);
        // A new fixture changes the body's mass, and spring stiffness is derived from mass, so the
        // body's spring joints are recomputed.
        RefreshSprings(*body);
    });
    return FixtureHandle(fixture);
}

// A refused setup throws from CheckJointSetup before the joint enters any list. A body that is
// invalid or belongs to another world is only logged, and the caller then returns an empty handle.
bool PhysicsWorld::AddJoint(const std::shared_ptr<JointRecord>& joint, std::string_view name) {
    if (!joint->BodyA.IsValid() || !joint->BodyB.IsValid() || joint->BodyA.World() != this ||
        joint->BodyB.World() != this) {
        PhysicsLog::ChangeSkipped(name, PhysicsLog::BodyGone);
        return false;
    }
    CheckJointSetup(*joint);
    joint->World = this;
    joint->CreationPending = true;
    joints_.push_back(joint);
    // The joint is listed on each end, and only once when both ends are the same body, so Unlink
    // and DestroyBody can find it.
    joint->BodyA.record_->Joints.push_back(joint);
    if (joint->BodyB != joint->BodyA) {
        joint->BodyB.record_->Joints.push_back(joint);
    }
    ChangeWorld(name, [this, joint, name] {
        joint->CreationPending = false;
        b2Body* bodyA = Target(*joint->BodyA.record_, name);
        b2Body* bodyB = Target(*joint->BodyB.record_, name);
        // If a body was destroyed between queueing and running, the joint is removed from every
        // list instead of being made.
        if (bodyA == nullptr || bodyB == nullptr) {
            joint->Alive = false;
            Unlink(*joint);
            std::erase(joints_, joint);
            return;
        }
        joint->Joint = MakeJoint(*world_, *joint, *bodyA, *bodyB);
    });
    return true;
}

// Each of the three factories copies the setup into a record, sets its two ends, and returns an
// empty handle when AddJoint refuses.
RevoluteJointHandle PhysicsWorld::CreateRevoluteJoint(const RevoluteJointSetup& setup) {
    auto joint = std::make_shared<JointRecord>(e_revoluteJoint, setup);
    joint->BodyA = setup.BodyA;
    joint->BodyB = setup.BodyB;
    return AddJoint(joint, "CreateRevoluteJoint") ? RevoluteJointHandle(joint) : RevoluteJointHandle();
}

DistanceJointHandle PhysicsWorld::CreateDistanceJoint(const DistanceJointSetup& setup) {
    auto joint = std::make_shared<JointRecord>(e_distanceJoint, setup);
    joint->BodyA = setup.BodyA;
    joint->BodyB = setup.BodyB;
    return AddJoint(joint, "CreateDistanceJoint") ? DistanceJointHandle(joint) : DistanceJointHandle();
}

MouseJointHandle PhysicsWorld::CreateMouseJoint(const MouseJointSetup& setup) {
    auto joint = std::make_shared<JointRecord>(e_mouseJoint, setup);
    // A mouse joint's first end is always the world's ground body, whatever the setup holds.
    joint->BodyA = ground_;
    joint->BodyB = setup.Body;
    return AddJoint(joint, "CreateMouseJoint") ? MouseJointHandle(joint) : MouseJointHandle();
}

// Records go dead at once, so Bodies, BodyCount and snapshots skip them even while the engine
// destruction waits in the queue.
void PhysicsWorld::DestroyBody(const std::shared_ptr<BodyRecord>& body) {
    body->Alive = false;
    std::vector<std::shared_ptr<JointRecord>> joints;
    // Live joints are collected now because the change clears body->Joints before the holders are
    // told.
    for (const auto& weak : body->Joints) {
        if (auto joint = weak.lock(); joint != nullptr && joint->Alive) {
            joint->Alive = false;
            joints.push_back(std::move(joint));
        }
    }
    for (const auto& fixture : body->Fixtures) {
        fixture->Alive = false;
    }
    ChangeThenTell(
        "DestroyBody",
        [this, body] {
            b2Body* engineBody = Target(*body, "DestroyBody");
            if (engineBody == nullptr) {
                return;
            }
            // The state is saved before destruction, so late reads through the handle still see
            // it.
            body->Last = body->Current();
            // Box2D says goodbye to the body's joints and fixtures and ends its touching contacts.
            world_->DestroyBody(engineBody);
            body->Body = nullptr;
            body->Fixtures.clear();
            body->Joints.clear();
            // The erase keeps the creation order of bodies_, which both Bodies and the blame order
            // of CheckBodiesFinite follow.
            std::erase(bodies_, body);
        },
        [this, &body, &joints] {
            for (const auto& joint : joints) {
                TellHolders(*joint, BodyHandle(), JointHandle(joint));
            }
            TellHolders(*body, BodyHandle(body), JointHandle());
        });
}

void PhysicsWorld::DestroyFixture(const std::shared_ptr<FixtureRecord>& fixture) {
    // The kept mass sum would still count this fixture, so it is marked stale rather than
    // adjusted.
    fixture->Alive = false;
    if (std::shared_ptr<BodyRecord> body = fixture->Body.lock()) {
        body->MassesStale = true;
    }
    ChangeWorld("DestroyFixture", [this, fixture] {
        std::shared_ptr<BodyRecord> body = fixture->Body.lock();
        // The fixture may already be gone when this runs, for example removed with its body
        // through a goodbye, or by an earlier destruction.
        if (fixture->Fixture == nullptr || body == nullptr || body->Body == nullptr) {
            PhysicsLog::ChangeSkipped("DestroyFixture", PhysicsLog::FixtureGone);
            return;
        }
        body->Body->DestroyFixture(fixture->Fixture);
        fixture->Fixture = nullptr;
        std::erase(body->Fixtures, fixture);
        // Less mass means new spring stiffness.
        RefreshSprings(*body);
    });
}

void PhysicsWorld::DestroyJoint(const std::shared_ptr<JointRecord>& joint) {
    // Marked dead now, so the break check and Joints skip it before the engine joint is actually
    // destroyed.
    joint->Alive = false;
    ChangeThenTell(
        "DestroyJoint",
        [this, joint] {
            // The engine joint may already be gone, for example through OnJointGoodbye when its
            // body was destroyed first.
            if (joint->Joint == nullptr) {
                PhysicsLog::ChangeSkipped("DestroyJoint", PhysicsLog::JointGone);
                return;
            }
            world_->DestroyJoint(joint->Joint);
            joint->Joint = nullptr;
            Unlink(*joint);
            std::erase(joints_, joint);
        },
        [this, &joint] { TellHolders(*joint, BodyHandle(), JointHandle(joint)); });
}

// The kind of news follows which handle is non-empty: a joint handle means JointDestroyed,
// otherwise BodyDestroyed.
void PhysicsWorld::TellHolders(detail::HandleRecord& record, const BodyHandle& body,
                               const JointHandle& joint) {
    if (record.Holders.empty()) {
        return;
    }
    // A holder may drop its own link, or another's, while it is told.
    std::vector<IHandleHolder*> holders = record.Holders;
    for (IHandleHolder* holder : holders) {
        // Holders removed by an earlier holder's call are skipped.
        if (std::find(record.Holders.begin(), record.Holders.end(), holder) == record.Holders.end()) {
            continue;
        }
        if (joint.record_ != nullptr) {
            holder->JointDestroyed(joint);
        } else {
            holder->BodyDestroyed(body);
        }
    }
}

// Outside any busy scope the change runs at once, and any changes it queued run before this
// returns.
void PhysicsWorld::ChangeWorld(std::string_view name, std::function<void()> change) {
    if (IsDeferring()) {
        queue_.Push(name, std::move(change));
        return;
    }
    RunChange(&CallChange<std::function<void()>&>, &change);
}

// The busy scope ends before the queue runs, so only the outermost caller runs the queue, once
// busy_ is back to 0.
void PhysicsWorld::RunChange(ChangeCall call, void* context) {
    {
        BusyScope busy(*this);
        call(context);
    }
    RunQueueIfIdle();
}

void PhysicsWorld::ChangeThenTell(std::string_view name, std::function<void()> change,
                                  const std::function<void()>& tell) {
    bool defer = IsDeferring();
    {
        // Changes the holders ask for wait behind this one, and a failure of a contact subscriber
        // during the change is thrown only once the holders have heard.
        BusyScope busy(*this);
        if (defer) {
            queue_.Push(name, std::move(change));
        } else {
            change();
        }
        // tell runs whether the change ran or was queued, so when deferred, holders hear of the
        // destruction before the engine object goes.
        tell();
    }
    RunQueueIfIdle();
}

// This always goes through the queue, so the adjustment runs after changes queued before it. When
// the world is idle it runs before this returns.
void PhysicsWorld::QueueBodyAdjustment(const std::shared_ptr<BodyRecord>& body, std::string_view name,
                                       std::function<void(b2Body&)> adjust) {
    // The body is looked up when the adjustment runs, so a body destroyed in the meantime is
    // logged and skipped.
    queue_.Push(name, [body, name, adjust = std::move(adjust)] {
        if (b2Body* engineBody = Target(*body, name)) {
            adjust(*engineBody);
        }
    });
    RunQueueIfIdle();
}

void PhysicsWorld::AdjustFixture(const std::shared_ptr<FixtureRecord>& fixture, std::string_view name,
                                 std::function<void(b2Fixture&)> adjust) {
    std::shared_ptr<BodyRecord> body = fixture->Body.lock();
    // The change waits in the queue only when the body must wait. Otherwise a live fixture is
    // adjusted at once and a gone one is logged.
    if (body != nullptr && body->MustWait()) {
        queue_.Push(name, [fixture, name, adjust = std::move(adjust)] {
            if (fixture->Fixture == nullptr) {
                PhysicsLog::ChangeSkipped(name, PhysicsLog::FixtureGone);
                return;
            }
            adjust(*fixture->Fixture);
        });
        RunQueueIfIdle();
        return;
    }
    if (fixture->Fixture == nullptr) {
        PhysicsLog::ChangeSkipped(name, PhysicsLog::FixtureGone);
        return;
    }
    adjust(*fixture->Fixture);
}

// Only the outermost scope runs the queue. A stored listener failure is thrown here after queued
// changes have run, even when the queue was empty.
void PhysicsWorld::RunQueueIfIdle() {
    if (busy_ != 0) {
        return;
    }
    if (!queue_.Empty()) {
        // The queue runs inside a busy scope, so changes made by queued changes are queued as well
        // instead of running partway through.
        BusyScope busy(*this);
        queue_.Run();
    }
    RethrowCallbackFailure();
}

b2Body* PhysicsWorld::Target(BodyRecord& body, std::string_view name) {
    if (body.Body == nullptr) {
        // The log reason is WorldGone when the world's destructor has cleared the record's world,
        // and BodyGone otherwise.
        PhysicsLog::ChangeSkipped(name, body.World == nullptr ? PhysicsLog::WorldGone : PhysicsLog::BodyGone);
    }
    return body.Body;
}

bool PhysicsWorld::IsDeferring() const noexcept {
    // Box2D locks the world during its step, which is when its callbacks run, and bodies and
    // joints cannot be made or destroyed then.
    return busy_ > 0 || world_->IsLocked();
}

float PhysicsWorld::SubStepLength(float dt, float fixedStep, float timeScale) noexcept {
    // Each frame takes two half steps that together cover at most one fixed step, scaled by the
    // time scale. Example: dt 0.05, fixedStep 0.02 and timeScale 1 give 0.01 per sub-step; dt 0.01
    // gives 0.005.
    return std::min(dt, fixedStep) * timeScale * 0.5f;
}

void PhysicsWorld::StepFrame(float dt, float fixedStep, float timeScale) {
    float step = SubStepLength(dt, fixedStep, timeScale);
    Step(step);
    Step(step);
}

void PhysicsWorld::Step(float timeStep) {
    // Any open busy scope means a step, a contact dispatch or a change is still running, so a
    // nested step is refused.
    if (busy_ != 0) {
        throw Pelmora2D::InvalidOperationException(
            "The physics world cannot step while it steps, reports contacts or makes a change.");
    }
    {
        BusyScope busy(*this);
        // The settings are read at every step, so a change to PhysicsSettings takes effect on the
        // next step.
        world_->SetContinuousPhysics(PhysicsSettings::ContinuousPhysics());
        world_->Step(timeStep, PhysicsSettings::VelocityIterations(), PhysicsSettings::PositionIterations());
        // Breaks are found while the world is busy, so their destructions are queued and then
        // applied by queue_.Run below, within the same step.
        CheckJointBreaks(timeStep);
        queue_.Run();
    }
    // A handler that fails on a NaN the solver made would otherwise hide the body it came from.
    if (callbackFailure_ != nullptr) {
        try {
            CheckBodiesFinite();
        } catch (...) {
            // The body error wins: the stored listener failure is dropped so it is not rethrown
            // later.
            callbackFailure_ = nullptr;
            throw;
        }
    }
    RethrowCallbackFailure();
    // This check runs even when no listener failed.
    CheckBodiesFinite();
}

// Position, angle and both velocities are checked; any NaN or infinity fails.
bool PhysicsWorld::IsFinite(const b2Body& body) noexcept {
    const b2Vec2& position = body.GetPosition();
    const b2Vec2& velocity = body.GetLinearVelocity();
    return std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(body.GetAngle()) &&
           std::isfinite(velocity.x) && std::isfinite(velocity.y) && std::isfinite(body.GetAngularVelocity());
}

namespace {

// How errors name a body: the item it was made for, else its clip's item; empty for neither.
std::string NameOf(const BodyRecord& record) {
    if (record.Origin != nullptr) {
        return *record.Origin;
    }
    return record.UserData != nullptr ? record.UserData->ItemName() : std::string();
}

// The order in which the step check blames bodies that are not finite: a NaN spreads within a
// step from the body it starts at to every body joined to it or touching it, static ones included
// (the solver writes their positions back too), so the moving bodies come first.
int BlameRank(b2BodyType type) noexcept {
    // Dynamic bodies rank 0, kinematic 1, and static or any other type 2.
    switch (type) {
        case b2_dynamicBody:
            return 0;
        case b2_kinematicBody:
            return 1;
        case b2_staticBody:
            break;
    }
    return 2;
}

// "The spring item 's' at (1, 2)", or "A body made during play" for nobody.
std::string Subject(const std::string& name) {
    return name.empty() ? std::string("A body made during play") : "The " + name;
}

}  // namespace

// Example: in creation order, a static body named wall, an unnamed dynamic body and a dynamic body
// named crate all turn NaN. The wall is taken first, the unnamed dynamic body replaces it by rank,
// and the crate replaces that by having a name, so the error names the crate.
void PhysicsWorld::CheckBodiesFinite() const {
    const BodyRecord* blamed = nullptr;
    bool named = false;
    for (const auto& record : bodies_) {
        // Bodies without an engine body, whether pending or destroyed, are not checked.
        if (record->Body == nullptr || IsFinite(*record->Body)) {
            continue;
        }
        // Ranked by type first, then a name before none, then creation order.
        const bool hasName = !NameOf(*record).empty();
        if (blamed == nullptr) {
            blamed = record.get();
            named = hasName;
            continue;
        }
        const int rank = BlameRank(record->Body->GetType());
        const int blamedRank = BlameRank(blamed->Body->GetType());
        if (rank < blamedRank || (rank == blamedRank && hasName && !named)) {
            blamed = record.get();
            named = hasName;
        }
    }
    if (blamed == nullptr) {
        return;
    }
    const std::string name = NameOf(*blamed);
    // Only one body is reported, even when several are broken.
    throw Pelmora2D::InvalidDataException(
        "The physics world broke down at " + (name.empty() ? std::string("a body made during play") : "the " + name) +
        ": after a step its position, angle or velocity is no longer a finite number.");
}

// Decides whom an error names, and the first match wins. The order is the clip acting now, then
// the ground body's origin during construction, then the given body, then the joint's bodies.
std::string PhysicsWorld::Culprit(const BodyRecord* body, const JointRecord* joint) const {
    if (actor_ != nullptr) {
        if (std::string name = actor_->ItemName(); !name.empty()) {
            return name;
        }
    }
    if (origin_ != nullptr) {
        return *origin_;
    }
    if (body != nullptr) {
        return NameOf(*body);
    }
    if (joint != nullptr) {
        // BodyB is tried first because a mouse joint's BodyA is the ground body, whose name would
        // otherwise hide the dragged body's.
        for (const BodyHandle* end : {&joint->BodyB, &joint->BodyA}) {
            if (end->record_ != nullptr) {
                if (std::string name = NameOf(*end->record_); !name.empty()) {
                    return name;
                }
            }
        }
    }
    // An empty name makes Subject say a body made during play.
    return {};
}

void PhysicsWorld::Refuse(const BodyHandle* body, const std::string& what) const {
    RefuseValue(body != nullptr ? body->record_.get() : nullptr, nullptr, what);
}

void PhysicsWorld::RefuseValue(const BodyRecord* body, const JointRecord* joint, const std::string& what) const {
    Blame(body, joint, "hands the physics " + what);
}

// Example: with the acting clip named crate, the predicate "hands the physics a density of …"
// gives "The crate hands the physics a density of …."
void PhysicsWorld::Blame(const BodyRecord* body, const JointRecord* joint, const std::string& predicate) const {
    throw Pelmora2D::InvalidDataException(Subject(Culprit(body, joint)) + " " + predicate + ".");
}

void PhysicsWorld::RefuseFinite(const BodyRecord* body, const JointRecord* joint, const char* what,
                                float value) const {
    RefuseValue(body, joint,
                std::string(what) + " " + detail::PhysicsDoor::Text(value) + ", which is not a finite number");
}

void PhysicsWorld::RefuseFinite(const BodyRecord* body, const JointRecord* joint, const char* what,
                                b2Vec2 value) const {
    RefuseValue(body, joint,
                std::string(what) + " " + detail::PhysicsDoor::Text(value) + ", which is not a finite vector");
}

// The checks run in order and the first fault throws. Nothing has been added to the body at that
// point.
void PhysicsWorld::CheckFixture(BodyRecord& body, const b2FixtureDef& def) const {
    if (std::string fault = detail::PhysicsDoor::ShapeFault(*def.shape); !fault.empty()) {
        RefuseValue(&body, nullptr, fault);
    }
    const std::pair<const char*, std::string> settings[] = {
        {"a density of ", detail::PhysicsDoor::SettingFault(def.density)},
        {"a friction of ", detail::PhysicsDoor::SettingFault(def.friction)},
        {"a restitution of ",
         detail::PhysicsDoor::SettingFault(def.restitution, detail::PhysicsDoor::MaxRestitution)},
    };
    for (const auto& [what, fault] : settings) {
        if (!fault.empty()) {
            RefuseValue(&body, nullptr, what + fault);
        }
    }
    // The count is taken before adding, so a body that already has MaxShapesPerBody shapes is
    // refused one more.
    if (body.FixtureCount() >= MaxShapesPerBody) {
        RefuseValue(&body, nullptr,
                    "a body of more than " + std::to_string(MaxShapesPerBody) +
                        " shapes, more than one body may have");
    }
    // The mass check works on a copy with the new shape added, so a refused fixture leaves the
    // body's sums unchanged. A density of 0 adds nothing and is not checked.
    if (def.density != 0.0f) {
        detail::PhysicsDoor::MassSum joined = body.Masses();
        joined.Add(*def.shape, def.density);
        // A handle over the same record answers the body's type and fixed rotation.
        const BodyHandle handle(body.shared_from_this());
        CheckMass(body, joined, handle.Type(), handle.IsFixedRotation());
    }
}

void PhysicsWorld::CheckMass(const BodyRecord& body, const detail::PhysicsDoor::MassSum& masses, b2BodyType type,
                             bool fixedRotation) const {
    // Static and kinematic bodies pass without a mass check.
    if (type != b2_dynamicBody || detail::PhysicsDoor::MassHolds(masses, fixedRotation)) {
        return;
    }
    // A body of zero mass would not abort: Box2D leaves such a dynamic body where it stands. But the
    // level means it to move, and a mass or inertia too small to divide by sends it out of the world.
    Blame(&body, nullptr,
          "makes a body that moves but whose mass or rotational inertia the physics engine cannot hold: "
          "a shape is too small, or too small for its distance from the body's origin");
}

void PhysicsWorld::CheckJointSetup(const JointRecord& joint) const {
    // This is a generic lambda: value is a float or a b2Vec2, each with its own Finite and
    // RefuseFinite overload.
    const auto finite = [this, &joint](const char* what, auto value) {
        if (!detail::PhysicsDoor::Finite(value)) {
            RefuseFinite(nullptr, &joint, what, value);
        }
    };
    const auto notNegative = [this, &joint](const char* what, float value) {
        if (!detail::PhysicsDoor::FiniteNonNegative(value)) {
            RefuseValue(nullptr, &joint,
                        std::string(what) + " " + detail::PhysicsDoor::Text(value) +
                            ", which is not a finite number of at least 0");
        }
    };
    if (const auto* revolute = std::get_if<RevoluteJointSetup>(&joint.Setup)) {
        finite("a joint anchor of", ToB2(revolute->LocalAnchorA));
        finite("a joint anchor of", ToB2(revolute->LocalAnchorB));
        finite("a joint reference angle of", revolute->ReferenceAngle);
        finite("a joint lower limit of", revolute->LowerAngle);
        finite("a joint upper limit of", revolute->UpperAngle);
        finite("a joint motor speed of", revolute->MotorSpeed);
        finite("a joint motor torque of", revolute->MaxMotorTorque);
        // Limits are compared only when they are enabled. Example: lower 1 and upper 0.5 with the
        // limit on is refused; with the limit off, any finite pair passes.
        if (revolute->EnableLimit && !(revolute->LowerAngle <= revolute->UpperAngle)) {
            RefuseValue(nullptr, &joint,
                        "joint limits from " + detail::PhysicsDoor::Text(revolute->LowerAngle) + " to " +
                            detail::PhysicsDoor::Text(revolute->UpperAngle) +
                            " rad, whose lower limit is above the upper one");
        }
    } else if (const auto* distance = std::get_if<DistanceJointSetup>(&joint.Setup)) {
        finite("a joint anchor of", ToB2(distance->LocalAnchorA));
        finite("a joint anchor of", ToB2(distance->LocalAnchorB));
        finite("a joint length of", distance->Length);
        notNegative("a spring frequency of", distance->FrequencyHz);
        notNegative("a spring damping ratio of", distance->DampingRatio);
    } else if (const auto* mouse = std::get_if<MouseJointSetup>(&joint.Setup)) {
        finite("a drag target of", ToB2(mouse->Target));
        notNegative("a drag force of", mouse->MaxForce);
        notNegative("a spring frequency of", mouse->FrequencyHz);
        notNegative("a spring damping ratio of", mouse->DampingRatio);
    }
}

void PhysicsWorld::CheckJointBreaks(float timeStep) {
    // A zero, negative or NaN step has no inverse to turn impulses into forces, so no joint breaks
    // then.
    if (!(timeStep > 0.0f)) {
        return;
    }
    float inverseStep = 1.0f / timeStep;
    broken_.clear();
    for (const auto& joint : joints_) {
        if (joint->Alive && joint->Joint != nullptr && std::isfinite(joint->Breakpoint)) {
            // Squares are compared to avoid a square root. Example: Breakpoint 100 gives a limit
            // of 10000, and a reaction force of (60, 90) has a squared length of 11700, so the
            // joint breaks. An infinite or NaN Breakpoint fails isfinite and is never checked.
            float limit = joint->Breakpoint * joint->Breakpoint;
            if (joint->Joint->GetReactionForce(inverseStep).LengthSquared() > limit) {
                broken_.push_back(joint);
            }
        }
    }
    // Handlers of one break may destroy another broken joint.
    std::vector<std::shared_ptr<JointRecord>> broken;
    // The list is swapped into a local for the loop and handed back empty afterwards, so broken_
    // keeps its capacity from step to step.
    broken.swap(broken_);
    for (const auto& joint : broken) {
        if (!joint->Alive || joint->Joint == nullptr) {
            continue;
        }
        // The force is read before DestroyJoint marks the joint dead, and is then sent to the
        // break event.
        float force = joint->Joint->GetReactionForce(inverseStep).Length();
        DestroyJoint(joint);
        // The break event fires only after the holders have been told of the destruction.
        joint->BrokeEvent.SendObject(force);
    }
    broken.clear();
    broken_.swap(broken);
}

// Only live engine joints that count as springs are recomputed; links to destroyed joints are
// passed over.
void PhysicsWorld::RefreshSprings(BodyRecord& body) {
    for (const auto& weak : body.Joints) {
        if (auto joint = weak.lock(); joint != nullptr && joint->Joint != nullptr && joint->IsSpring()) {
            ApplySpring(*joint);
        }
    }
}

void PhysicsWorld::ApplySpring(JointRecord& joint) {
    b2Joint* engineJoint = joint.Joint;
    float stiffness = 0.0f;
    float damping = 0.0f;
    std::visit(
        [&](const auto& setup) {
            // Only setups that have a FrequencyHz compute stiffness; any other setup leaves both
            // values at zero.
            if constexpr (requires { setup.FrequencyHz; }) {
                b2LinearStiffness(stiffness, damping, setup.FrequencyHz, setup.DampingRatio,
                                  engineJoint->GetBodyA(), engineJoint->GetBodyB());
            }
        },
        joint.Setup);
    // Only distance and mouse joints receive the values.
    if (joint.Type == e_distanceJoint) {
        static_cast<b2DistanceJoint*>(engineJoint)->SetStiffness(stiffness);
        static_cast<b2DistanceJoint*>(engineJoint)->SetDamping(damping);
    } else if (joint.Type == e_mouseJoint) {
        static_cast<b2MouseJoint*>(engineJoint)->SetStiffness(stiffness);
        static_cast<b2MouseJoint*>(engineJoint)->SetDamping(damping);
    }
}

Pelmora2D::Vector2 PhysicsWorld::Gravity() const noexcept {
    return detail::FromB2(world_->GetGravity());
}

void PhysicsWorld::SetGravity(Pelmora2D::Vector2 gravity) {
    // The value is refused before Box2D sees it, so gravity stays unchanged on failure.
    CheckFinite(nullptr, "a gravity of", ToB2(gravity));
    world_->SetGravity(ToB2(gravity));
}

void PhysicsWorld::AddContactListener(IWorldContactListener& listener) {
    // There is no duplicate check, so a listener added twice is called twice per event, and
    // RemoveContactListener drops every copy.
    listeners_.push_back(&listener);
}

void PhysicsWorld::RemoveContactListener(IWorldContactListener& listener) {
    std::erase(listeners_, &listener);
    // Dispatches in progress each loop over their own copy of the list. The listener is nulled in
    // every active copy, and Dispatch skips null entries.
    for (std::size_t depth = 0; depth < dispatchDepth_; ++depth) {
        std::replace(snapshots_[depth].begin(), snapshots_[depth].end(), &listener,
                     static_cast<IWorldContactListener*>(nullptr));
    }
}

std::vector<BodyHandle> PhysicsWorld::Bodies() const {
    std::vector<BodyHandle> bodies;
    BodySnapshot(bodies);
    return bodies;
}

// out is cleared and refilled, so callers can reuse one buffer. Dead records are left out, and the
// order is creation order.
void PhysicsWorld::BodySnapshot(std::vector<BodyHandle>& out) const {
    out.clear();
    for (const auto& body : bodies_) {
        if (body->Alive) {
            out.push_back(BodyHandle(body));
        }
    }
}

std::size_t PhysicsWorld::BodyCount() const noexcept {
    return static_cast<std::size_t>(
        std::count_if(bodies_.begin(), bodies_.end(), [](const auto& body) { return body->Alive; }));
}

std::vector<JointHandle> PhysicsWorld::Joints() const {
    std::vector<JointHandle> joints;
    for (const auto& joint : joints_) {
        if (joint->Alive) {
            joints.push_back(JointHandle(joint));
        }
    }
    return joints;
}

// Dead fixtures, and fixtures of dead bodies, are passed over by returning true, which keeps
// Box2D's query going. Otherwise report's result goes back to Box2D, where false ends the query.
void PhysicsWorld::QueryAABB(const b2AABB& box, FixtureReport report, void* context) const {
    class Callback final : public b2QueryCallback {
    public:
        Callback(FixtureReport report, void* context) noexcept : report_(report), context_(context) {}
        bool ReportFixture(b2Fixture* fixture) override {
            FixtureRecord* record = detail::RecordOf(fixture);
            std::shared_ptr<BodyRecord> body = record->Body.lock();
            if (!record->Alive || body == nullptr || !body->Alive) {
                return true;
            }
            return report_(context_, FixtureHandle(record->shared_from_this()));
        }

    private:
        FixtureReport report_;
        void* context_;
    };
    Callback callback(report, context);
    world_->QueryAABB(&callback, box);
}

template <class F>
void PhysicsWorld::Dispatch(F&& call) {
    if (callbackFailure_ != nullptr) {
        // A subscriber failed earlier in this step or change: nothing more is reported until that
        // failure has been thrown.
        return;
    }
    // The world stays busy while listeners run, so any change they make is queued until the step
    // or change ends.
    BusyScope busy(*this);
    // There is one snapshot per nesting depth, so a dispatch started from inside a listener fills
    // its own entry rather than the outer loop's.
    if (snapshots_.size() <= dispatchDepth_) {
        snapshots_.emplace_back();
    }
    std::vector<IWorldContactListener*>& snapshot = snapshots_[dispatchDepth_];
    snapshot.assign(listeners_.begin(), listeners_.end());
    ++dispatchDepth_;
    try {
        for (IWorldContactListener* listener : snapshot) {
            if (listener != nullptr) {
                call(*listener);
            }
        }
    } catch (...) {
        // Only the first failure is kept. This loop stops at the failing listener, and later
        // dispatches return early until the failure is rethrown.
        callbackFailure_ = std::current_exception();
    }
    --dispatchDepth_;
}

void PhysicsWorld::RethrowCallbackFailure() {
    if (callbackFailure_ != nullptr) {
        // std::exchange clears the stored failure before the throw, so each failure is thrown
        // once.
        std::rethrow_exception(std::exchange(callbackFailure_, nullptr));
    }
}

void PhysicsWorld::OnBeginContact(b2Contact& contact) {
    PhysicsContact view(contact);
    // Any listener returning false disables the contact, and all listeners are still asked. When
    // dispatch is skipped after a stored failure, the contact stays enabled.
    bool enabled = true;
    Dispatch([&](IWorldContactListener& listener) {
        if (!listener.BeginContact(view)) {
            enabled = false;
        }
    });
    if (!enabled) {
        contact.SetEnabled(false);
    }
}

void PhysicsWorld::OnEndContact(b2Contact& contact) {
    PhysicsContact view(contact);
    Dispatch([&](IWorldContactListener& listener) { listener.EndContact(view); });
}

void PhysicsWorld::OnPreSolve(b2Contact& contact, const b2Manifold& oldManifold) {
    PhysicsContact view(contact);
    Dispatch([&](IWorldContactListener& listener) { listener.PreSolve(view, oldManifold); });
}

void PhysicsWorld::OnPostSolve(b2Contact& contact, const b2ContactImpulse& impulse) {
    PhysicsContact view(contact);
    Dispatch([&](IWorldContactListener& listener) { listener.PostSolve(view, impulse); });
}

void PhysicsWorld::OnJointGoodbye(b2Joint& engineJoint) {
    // Box2D is destroying this joint together with its body. The record goes dead, loses its
    // engine pointer and leaves every list, so a later DestroyJoint only logs a skip and the break
    // check ignores it.
    JointRecord* joint = detail::RecordOf(&engineJoint);
    joint->Alive = false;
    joint->Joint = nullptr;
    Unlink(*joint);
    std::erase_if(joints_, [joint](const auto& held) { return held.get() == joint; });
}

void PhysicsWorld::OnFixtureGoodbye(b2Fixture& engineFixture) {
    // The record stays in its body's Fixtures until the body's destruction change clears that
    // list.
    FixtureRecord* fixture = detail::RecordOf(&engineFixture);
    fixture->Alive = false;
    fixture->Fixture = nullptr;
}

}  // namespace Velvane::Gameplay
