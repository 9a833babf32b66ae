#pragma once

#include <box2d/b2_collision.h>
#include <box2d/b2_world.h>

#include <cmath>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/util/Vector.h"
#include "gameplay/physics/BodyHandle.h"
#include "gameplay/physics/Box2DConfig.h"
#include "gameplay/physics/DistanceJointHandle.h"
#include "gameplay/physics/FixtureHandle.h"
#include "gameplay/physics/JointHandle.h"
#include "gameplay/physics/MouseJointHandle.h"
#include "gameplay/physics/RevoluteJointHandle.h"
#include "gameplay/physics/detail/PhysicsDoor.h"
#include "gameplay/physics/detail/WorldChangeQueue.h"

namespace Velvane::Gameplay {

class IContactHandler;
class IWorldContactListener;

namespace detail {
struct BodyRecord;
struct FixtureRecord;
struct JointRecord;
class WorldCallbacks;
struct HandleRecord;
}  // namespace detail

// The physics world of one play screen: it owns the Box2D world, steps it, and makes every change to
// it. Game code holds handles (BodyHandle, FixtureHandle, the joint handles) and never the engine's
// objects.
//
// Box2D refuses world changes while it steps, and a contact destroyed while it is being reported
// (a type change, a destruction or a disabled body inside a contact callback) frees memory Box2D is
// still walking. So world changes (making and destroying bodies, fixtures and joints, type,
// transform, enabled flag, mass data) asked for while the world steps, while a contact callback
// runs, or while another change is being made, wait in one queue. The queue runs right after each
// step (before the next step and before the body clips follow their bodies), or right after the
// change that was being made, first in first out; changes asked for while it runs join the same run.
// Reads show the waiting type, enabled flag and transform at once. A destruction asked for turns the
// handles invalid at once and tells their holders; a waiting change whose body or joint was
// destroyed before its turn is skipped with a debug log line.
//
// Bodies are kept in creation order, oldest first (Box2D's own list runs newest first); every walk
// over the bodies in "world order" uses that order, through a snapshot.
class PhysicsWorld {
public:
    explicit PhysicsWorld(Pelmora2D::Vector2 gravity = Box2DConfig::DefaultConfig().Gravity);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // A static body at the origin without user data, made with the world: joints that find no body
    // of their own hold on to it, and mouse joints use it as their first body.
    const BodyHandle& GroundBody() const noexcept { return ground_; }

    // def.userData is ignored (set the body clip through the handle).
    BodyHandle CreateBody(const b2BodyDef& def);
    // An empty handle, and nothing made, when a body is already destroyed (debug log line).
    RevoluteJointHandle CreateRevoluteJoint(const RevoluteJointSetup& setup);
    DistanceJointHandle CreateDistanceJoint(const DistanceJointSetup& setup);
    MouseJointHandle CreateMouseJoint(const MouseJointSetup& setup);

    // One frame of play: two steps of SubStepLength each.
    void StepFrame(float dt, float fixedStep, float timeScale);
    // min(dt, fixedStep) x timeScale x 0.5, in seconds.
    static float SubStepLength(float dt, float fixedStep, float timeScale) noexcept;
    // One step of the given length (seconds) with the process-wide iteration counts and continuous
    // collision switch, then the joint break check, then the queued changes. Not allowed from inside
    // the world's own callbacks or changes (invalid operation).
    void Step(float timeStep);

    // The two doors. Every value handed to Box2D is checked when it is asked for (positions,
    // angles, velocities, forces, impulses, torques, damping, gravity scales, mass data, shapes,
    // joint anchors, lengths, limits, motors and targets): a value that is not finite, or a shape
    // or mass Box2D cannot hold, is refused with an InvalidDataException before Box2D sees it, so
    // Box2D never asserts and no NaN enters the world. The error names who hands the value: the
    // body clip acting now (ActorScope), else the level item being built (SetCreationOrigin), else
    // the item of the body it is written to, else "a body made during play".
    //
    // After each step, every body's position, angle and velocities must still be finite: numbers
    // that pass can still overflow inside the solver. A body that is not finite stops the world
    // with the same kind of error, naming the moving body first (dynamic, then kinematic, then
    // static, each in creation order), and this error wins over any failure a contact handler
    // raised in that step.
    //
    // Whether the body's position, angle and both velocities are finite numbers.
    static bool IsFinite(const b2Body& body) noexcept;
    // The name that bodies made from now on carry into such errors (the level item being built);
    // null for none.
    void SetCreationOrigin(std::shared_ptr<const std::string> origin) noexcept {
        origin_ = std::move(origin);
    }
    // While it lives, values handed to the world are the clip's doing: errors name its item, and
    // bodies it makes carry its name. Scopes nest; a null clip names nobody.
    class ActorScope {
    public:
        ActorScope(PhysicsWorld& world, const IContactHandler* clip) noexcept
            : world_(world), outer_(world.actor_) {
            world_.actor_ = clip;
        }
        ~ActorScope() { world_.actor_ = outer_; }
        ActorScope(const ActorScope&) = delete;
        ActorScope& operator=(const ActorScope&) = delete;

    private:
        PhysicsWorld& world_;
        const IContactHandler* outer_;
    };
    // The most fixtures one body may have: far above any body a level or the game makes, low
    // enough that a body's mass check and Box2D's own mass sums stay cheap.
    static constexpr std::size_t MaxShapesPerBody = 64;
    // Throws the InvalidDataException of a value the physics cannot take: "<who> hands the physics
    // <what>.", who named as above (body: the body written to, or null).
    [[noreturn]] void Refuse(const BodyHandle* body, const std::string& what) const;

    // True while the world steps or is locked: a change requested then is queued, not applied.
    bool IsDeferring() const noexcept;
    bool IsLocked() const noexcept { return world_->IsLocked(); }
    std::size_t PendingChangeCount() const noexcept { return queue_.Size(); }

    Pelmora2D::Vector2 Gravity() const noexcept;
    void SetGravity(Pelmora2D::Vector2 gravity);

    // Contact event subscribers, called in the order they subscribed. A subscriber removed during a
    // callback is not called by it any more; one added is called from the next callback on.
    void AddContactListener(IWorldContactListener& listener);
    void RemoveContactListener(IWorldContactListener& listener);

    // The bodies not yet destroyed, oldest first (the ground body first).
    std::vector<BodyHandle> Bodies() const;
    // The same into a list the caller reuses (cleared first), so per-frame walks need no allocation.
    void BodySnapshot(std::vector<BodyHandle>& out) const;
    std::size_t BodyCount() const noexcept;
    // The joints not yet destroyed, oldest first.
    std::vector<JointHandle> Joints() const;

    // Calls report(const FixtureHandle&) -> bool for each fixture whose bounding box overlaps box,
    // in Box2D's order, until it returns false. Fixtures whose destruction was asked for are left out.
    template <class F>
    void QueryAABB(const b2AABB& box, F&& report) const {
        QueryAABB(box, &CallReport<F>, &report);
    }

    // Read-only access to the engine's world, for diagnostics and tests.
    const b2World& Box2D() const noexcept { return *world_; }

private:
    friend class BodyHandle;
    friend class FixtureHandle;
    friend class JointHandle;
    friend class SpringJointHandle;
    friend class RevoluteJointHandle;
    friend class DistanceJointHandle;
    friend class MouseJointHandle;
    friend class detail::WorldCallbacks;

    using FixtureReport = bool (*)(void* context, const FixtureHandle& fixture);
    template <class F>
    static bool CallReport(void* context, const FixtureHandle& fixture) {
        return (*static_cast<std::remove_reference_t<F>*>(context))(fixture);
    }
    void QueryAABB(const b2AABB& box, FixtureReport report, void* context) const;

    class BusyScope;

    // Runs change now, or queues it while the world is deferring.
    void ChangeWorld(std::string_view name, std::function<void()> change);
    // ChangeWorld for changes asked every frame: change is wrapped in a std::function (which may
    // allocate) only when it has to wait in the queue.
    template <class F>
    void ChangeWorldInPlace(std::string_view name, F&& change) {
        if (IsDeferring()) {
            ChangeWorld(name, std::function<void()>(std::forward<F>(change)));
            return;
        }
        RunChange(&CallChange<F>, &change);
    }
    using ChangeCall = void (*)(void* context);
    template <class F>
    static void CallChange(void* context) {
        (*static_cast<std::remove_reference_t<F>*>(context))();
    }
    // The part of ChangeWorld that runs a change now.
    void RunChange(ChangeCall call, void* context);
    // ChangeWorld, then tell(): holders of what the change destroys hear of it at once, whether the
    // change runs now or waits.
    void ChangeThenTell(std::string_view name, std::function<void()> change,
                        const std::function<void()>& tell);
    // Queues adjust(b2Body&) behind the body's waiting creation or type change.
    void QueueBodyAdjustment(const std::shared_ptr<detail::BodyRecord>& body, std::string_view name,
                             std::function<void(b2Body&)> adjust);
    void AdjustFixture(const std::shared_ptr<detail::FixtureRecord>& fixture, std::string_view name,
                       std::function<void(b2Fixture&)> adjust);
    void RunQueueIfIdle();
    // The engine's body for a queued change, or null after a skip line when it is gone.
    static b2Body* Target(detail::BodyRecord& body, std::string_view name);

    FixtureHandle CreateFixture(const std::shared_ptr<detail::BodyRecord>& body, const b2FixtureDef& def,
                                FixtureUserData userData);
    // Registers a joint record made from a setup and makes (or queues) its engine joint; false, after
    // a skip line, when one of its bodies is already destroyed.
    bool AddJoint(const std::shared_ptr<detail::JointRecord>& joint, std::string_view name);
    void DestroyBody(const std::shared_ptr<detail::BodyRecord>& body);
    void DestroyFixture(const std::shared_ptr<detail::FixtureRecord>& fixture);
    void DestroyJoint(const std::shared_ptr<detail::JointRecord>& joint);
    // Tells the record's holders that it is destroyed: the joint when one is given, else the body.
    void TellHolders(detail::HandleRecord& record, const BodyHandle& body, const JointHandle& joint);

    // Drops a joint that Box2D has destroyed from its bodies' lists.
    static void Unlink(const detail::JointRecord& joint);
    // Recomputes the stiffness and damping of the body's distance and mouse joints.
    void RefreshSprings(detail::BodyRecord& body);
    static void ApplySpring(detail::JointRecord& joint);
    void CheckJointBreaks(float timeStep);
    // Throws the error of a body whose state is not finite, the moving ones first (see IsFinite).
    void CheckBodiesFinite() const;
    // The door's checks (see Refuse); body or joint: what the value is written to (may be null).
    [[noreturn]] void RefuseValue(const detail::BodyRecord* body, const detail::JointRecord* joint,
                                  const std::string& what) const;
    // Throws "<who> <predicate>." (who as for Refuse).
    [[noreturn]] void Blame(const detail::BodyRecord* body, const detail::JointRecord* joint,
                            const std::string& predicate) const;
    void CheckFinite(const detail::BodyRecord* body, const char* what, float value) const {
        if (!std::isfinite(value)) [[unlikely]] {
            RefuseFinite(body, nullptr, what, value);
        }
    }
    void CheckFinite(const detail::BodyRecord* body, const char* what, b2Vec2 value) const {
        if (!std::isfinite(value.x) || !std::isfinite(value.y)) [[unlikely]] {
            RefuseFinite(body, nullptr, what, value);
        }
    }
    [[noreturn]] void RefuseFinite(const detail::BodyRecord* body, const detail::JointRecord* joint,
                                   const char* what, float value) const;
    [[noreturn]] void RefuseFinite(const detail::BodyRecord* body, const detail::JointRecord* joint,
                                   const char* what, b2Vec2 value) const;
    // Refuses a fixture Box2D cannot hold on the body: a faulty shape or settings, one shape too
    // many, or a mass a dynamic body cannot keep once the shape joins.
    void CheckFixture(detail::BodyRecord& body, const b2FixtureDef& def) const;
    // Refuses to have the body of these masses be of the type with its rotation so: a dynamic body
    // must keep a mass and inertia Box2D can divide by.
    void CheckMass(const detail::BodyRecord& body, const detail::PhysicsDoor::MassSum& masses, b2BodyType type,
                   bool fixedRotation) const;
    void CheckJointSetup(const detail::JointRecord& joint) const;
    // Who the door names (see Refuse); empty when nobody.
    std::string Culprit(const detail::BodyRecord* body, const detail::JointRecord* joint) const;

    // Box2D's callbacks.
    void OnBeginContact(b2Contact& contact);
    void OnEndContact(b2Contact& contact);
    void OnPreSolve(b2Contact& contact, const b2Manifold& oldManifold);
    void OnPostSolve(b2Contact& contact, const b2ContactImpulse& impulse);
    void OnJointGoodbye(b2Joint& joint);
    void OnFixtureGoodbye(b2Fixture& fixture);
    template <class F>
    void Dispatch(F&& call);
    // A failure thrown by a subscriber is kept and thrown once Box2D has returned, so it never
    // unwinds through the engine and leaves it half way through a step or a change.
    void RethrowCallbackFailure();

    std::unique_ptr<b2World> world_;
    std::unique_ptr<detail::WorldCallbacks> callbacks_;
    BodyHandle ground_;
    // Registries in creation order; a record stays until Box2D has destroyed its object.
    std::vector<std::shared_ptr<detail::BodyRecord>> bodies_;
    std::vector<std::shared_ptr<detail::JointRecord>> joints_;
    std::vector<std::shared_ptr<detail::JointRecord>> broken_;
    detail::WorldChangeQueue queue_;
    std::shared_ptr<const std::string> origin_;
    const IContactHandler* actor_ = nullptr;
    // Steps, callbacks, changes and queue runs in progress.
    int busy_ = 0;
    std::vector<IWorldContactListener*> listeners_;
    // One snapshot per nesting level of dispatches; deque so that deeper ones never move outer ones.
    std::deque<std::vector<IWorldContactListener*>> snapshots_;
    std::size_t dispatchDepth_ = 0;
    std::exception_ptr callbackFailure_;
};

}  // namespace Velvane::Gameplay
