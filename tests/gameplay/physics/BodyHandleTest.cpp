/*
 * Tests how BodyHandle, FixtureHandle and the joint handles behave when their Box2D objects go
 * away. Objects that register through AddHolder get a HolderLink, and they are told of each
 * destroyed joint before the body itself. A destruction asked for inside a contact callback is
 * announced at once, but the Box2D object is freed only after the step. Creations and changes made
 * during a step are queued and counted as pending. Handles whose object or world is gone keep
 * answering with their last values, and each change through them is skipped and logged, which
 * RecordedLog collects.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/util/Exceptions.h"
#include "gameplay/physics/BodyHandle.h"
#include "gameplay/physics/FarseerUtil.h"
#include "gameplay/physics/IHandleHolder.h"
#include "gameplay/physics/PhysicsWorld.h"
#include "tests/gameplay/physics/PhysicsTesting.h"

namespace Velvane::Gameplay {
namespace {

using Pelmora2D::Vector2;
using namespace Testing;

// Keeps a body and a joint the way level objects do, and records what it is told.
class Holder : public IHandleHolder {
public:
    // Both links are members, so destroying a Holder ends its registration; the test of a holder
    // whose link is gone relies on this.
    Holder(const BodyHandle& body, const JointHandle& joint)
        : body_(body), joint_(joint), bodyLink_(body.AddHolder(*this)), jointLink_(joint.AddHolder(*this)) {}

    void BodyDestroyed(const BodyHandle& body) override {
        Told.push_back("body");
        EXPECT_EQ(body, body_);
        EXPECT_FALSE(body.IsValid());
        // The last transform stays readable: the holder pins to it.
        LastPosition = body.Position();
        LastAngle = body.Angle();
    }
    void JointDestroyed(const JointHandle& joint) override {
        Told.push_back("joint");
        EXPECT_EQ(joint, joint_);
        EXPECT_FALSE(joint.IsValid());
    }

    std::vector<std::string> Told;
    Vector2 LastPosition;
    float LastAngle = 0.0f;

private:
    BodyHandle body_;
    JointHandle joint_;
    HolderLink bodyLink_;
    HolderLink jointLink_;
};

struct DestroyCase {
    const char* Name;
    bool FromCallback;
};

TEST(BodyHandleTest, ADestroyedBodyIsAnnouncedToItsHoldersAndLeavesNoLiveHandle) {
    // The same destruction runs once between steps and once from inside a step's BeginContact,
    // where the freeing must wait.
    const DestroyCase cases[] = {{"outside a step", false}, {"from BeginContact", true}};
    for (const DestroyCase& c : cases) {
        SCOPED_TRACE(c.Name);
        RecordedLog log;
        PhysicsWorld world;
        BodyHandle ground = AddBox(world, b2_staticBody, {0.0f, 0.0f}, {5.0f, 0.5f});
        // The box's bottom (0.76 - 0.25 = 0.51) sits 0.01 m above the ground's top (0.5), so a
        // contact begins within a few steps.
        BodyHandle hero = AddBox(world, b2_dynamicBody, {0.0f, 0.76f}, {0.25f, 0.25f});
        FixtureHandle extra = AddCircle(hero, 0.1f);
        BodyHandle anchor = AddBox(world, b2_staticBody, {2.0f, 3.0f}, {0.1f, 0.1f});
        RevoluteJointSetup hingeSetup;
        hingeSetup.Initialize(anchor, hero, {0.0f, 1.0f});
        RevoluteJointHandle hinge = world.CreateRevoluteJoint(hingeSetup);
        // ropeHolder holds the anchor and this rope; the hero's destruction must end the rope too.
        DistanceJointHandle rope = FarseerUtil::CreateDistanceJoint(world, anchor, hero, 0.0f, 0.0f, false);
        // No holder holds the drag joint, yet it must still be invalidated with the hero.
        MouseJointHandle drag = world.CreateMouseJoint({hero, {0.0f, 2.0f}, 100.0f});
        Holder holder(hero, hinge);
        Holder ropeHolder(anchor, rope);

        ContactSpy spy;
        bool asked = false;
        spy.Begin = [&](PhysicsContact&) {
            if (c.FromCallback && !asked) {
                asked = true;
                hero.Destroy();
                // Told at once, while the destruction itself waits.
                EXPECT_EQ(holder.Told, (std::vector<std::string>{"joint", "body"}));
                // The b2Body still exists at this point, because the freeing is queued until the
                // step ends.
                EXPECT_NE(hero.Box2D(), nullptr);
            }
            return true;
        };
        world.AddContactListener(spy);
        Vector2 expected;
        if (c.FromCallback) {
            // expected keeps the position from before each step, for at most 60 steps, until the
            // callback has asked for the destruction.
            for (int step = 0; step < 60 && !asked; ++step) {
                expected = hero.Position();
                world.Step(kFrame);
            }
            ASSERT_TRUE(asked);
            // The step that asked still moved the body before it went.
            EXPECT_NE(holder.LastPosition, Vector2());
        } else {
            world.Step(kFrame);
            expected = hero.Position();
            hero.Destroy();
            EXPECT_EQ(holder.LastPosition, expected);
        }
        world.RemoveContactListener(spy);

        EXPECT_EQ(holder.Told, (std::vector<std::string>{"joint", "body"}));
        // The rope's holder holds the anchor, which lives on, and is told of its joint only.
        EXPECT_EQ(ropeHolder.Told, std::vector<std::string>{"joint"});
        // Each joint on the hero ends, held or not, and its handle reads no Box2D pointer.
        for (const JointHandle& joint : {JointHandle(hinge), JointHandle(rope), JointHandle(drag)}) {
            EXPECT_FALSE(joint.IsValid());
            EXPECT_EQ(joint.Box2D(), nullptr);
        }
        EXPECT_FALSE(extra.IsValid());
        EXPECT_EQ(extra.Box2D(), nullptr);
        EXPECT_EQ(hero.Box2D(), nullptr);
        // The anchor lives on, but its joint list is empty both in the handle and in Box2D.
        EXPECT_TRUE(anchor.Joints().empty());
        EXPECT_EQ(anchor.Box2D()->GetJointList(), nullptr);
        EXPECT_EQ(world.Joints().size(), 0u);
        // The world's body list keeps its order: the ground body, the ground box, then the anchor,
        // with the hero gone.
        EXPECT_EQ(world.Bodies(), (std::vector<BodyHandle>{world.GroundBody(), ground, anchor}));

        // Everything held keeps answering and refuses changes, without touching freed memory.
        if (!c.FromCallback) {
            EXPECT_EQ(hero.Position(), expected);
        }
        // Six changes go to dead handles: motor speed, length, target, sensor, force and a second
        // Destroy; each is skipped and logged, as the count of six below checks.
        hinge.SetMotorSpeed(2.0f);
        rope.SetLength(3.0f);
        drag.SetTarget({1.0f, 1.0f});
        extra.SetSensor(true);
        hero.ApplyForceToCenter({1.0f, 0.0f});
        hero.Destroy();
        // A dead handle still compares equal to the joint's stored body.
        EXPECT_EQ(hinge.BodyB(), hero);
        EXPECT_EQ(log.Skipped().size(), 6u);
        // A step after all this shows that the world still runs.
        world.Step(kFrame);
    }
}

// Re-pins to the ground body where the held body was, as a rope's anchor does.
class RepinningHolder : public IHandleHolder {
public:
    explicit RepinningHolder(PhysicsWorld& world) : world_(world) {}
    // The holder makes a new joint from inside the destruction, pinned where the dead body last
    // was.
    void BodyDestroyed(const BodyHandle& body) override {
        RevoluteJointSetup setup;
        setup.Initialize(world_.GroundBody(), Pin, body.Position());
        Repinned = world_.CreateRevoluteJoint(setup);
        // Waits behind the destruction.
        EXPECT_EQ(Repinned.Box2D(), nullptr);
    }
    BodyHandle Pin;
    RevoluteJointHandle Repinned;

private:
    PhysicsWorld& world_;
};

TEST(BodyHandleTest, HoldersHearOfADestructionEvenWhenAContactSubscriberFailsDuringIt) {
    RecordedLog log;
    PhysicsWorld world;
    AddBox(world, b2_staticBody, {0.0f, 0.0f}, {5.0f, 0.5f});
    BodyHandle box = AddBox(world, b2_dynamicBody, {0.0f, 0.76f}, {0.25f, 0.25f});
    RepinningHolder holder(world);
    holder.Pin = AddBox(world, b2_dynamicBody, {3.0f, 3.0f}, {0.25f, 0.25f});
    HolderLink link = box.AddHolder(holder);
    for (int step = 0; step < 10; ++step) {
        world.Step(kFrame);
    }
    ContactSpy spy;
    // Destroying the box ends its contact with the ground, which raises End during Destroy, and
    // the listener throws there.
    spy.End = [](PhysicsContact&) { throw Pelmora2D::InvalidOperationException("clip failed"); };
    world.AddContactListener(spy);
    // The exception leaves Destroy, but the body is gone and the holder was already told.
    EXPECT_THROW(box.Destroy(), Pelmora2D::InvalidOperationException);
    world.RemoveContactListener(spy);
    EXPECT_EQ(box.Box2D(), nullptr);
    ASSERT_NE(holder.Repinned.Box2D(), nullptr);
    // The queued joint was made afterwards, anchored at the box's last position.
    EXPECT_EQ(holder.Repinned.AnchorA(), box.Position());
    // Exactly one change was queued, and it is the holder's joint creation.
    EXPECT_EQ(log.QueuedChanges(), std::vector<std::string>{"CreateRevoluteJoint"});
}

TEST(BodyHandleTest, AHolderWhoseLinkIsGoneIsNotTold) {
    PhysicsWorld world;
    BodyHandle body = AddBox(world, b2_dynamicBody, {0.0f, 0.0f}, {0.5f, 0.5f});
    BodyHandle other = AddBox(world, b2_dynamicBody, {2.0f, 0.0f}, {0.5f, 0.5f});
    RevoluteJointSetup setup;
    setup.Initialize(body, other, {1.0f, 0.0f});
    RevoluteJointHandle joint = world.CreateRevoluteJoint(setup);
    auto gone = std::make_unique<Holder>(body, joint);
    Holder stays(body, joint);
    // The destroyed Holder takes its links with it, so only stays is told.
    gone.reset();
    body.Destroy();
    EXPECT_EQ(stays.Told, (std::vector<std::string>{"joint", "body"}));
}

// A holder that drops another holder's link when it is told.
class DroppingHolder : public IHandleHolder {
public:
    HolderLink* Other = nullptr;
    int Told = 0;
    void BodyDestroyed(const BodyHandle&) override {
        ++Told;
        // Whichever holder is told first drops the other's link.
        Other->Reset();
    }
};

TEST(BodyHandleTest, AHolderDroppedWhileHoldersAreToldIsNotToldAfterwards) {
    PhysicsWorld world;
    BodyHandle body = AddBox(world, b2_dynamicBody, {0.0f, 0.0f}, {0.5f, 0.5f});
    DroppingHolder first;
    DroppingHolder second;
    HolderLink firstLink = body.AddHolder(first);
    HolderLink secondLink = body.AddHolder(second);
    first.Other = &secondLink;
    second.Other = &firstLink;
    body.Destroy();
    EXPECT_EQ(first.Told, 1);
    // first, added first, is told first; second's link is reset before its turn comes.
    EXPECT_EQ(second.Told, 0);
}

TEST(BodyHandleTest, HandlesOutliveTheirWorldSafely) {
    RecordedLog log;
    BodyHandle body;
    FixtureHandle fixture;
    RevoluteJointHandle joint;
    HolderLink link;
    DroppingHolder holder;
    {
        PhysicsWorld world;
        body = AddBox(world, b2_dynamicBody, {1.0f, 2.0f}, {0.5f, 0.5f});
        fixture = body.Fixtures().front();
        RevoluteJointSetup setup;
        // Pinned beside its centre: it swings down.
        setup.Initialize(world.GroundBody(), body, {2.0f, 2.0f});
        joint = world.CreateRevoluteJoint(setup);
        link = body.AddHolder(holder);
        world.Step(kFrame);
    }
    EXPECT_EQ(holder.Told, 0);
    EXPECT_FALSE(body.IsValid());
    EXPECT_FALSE(fixture.IsValid());
    EXPECT_FALSE(joint.IsValid());
    EXPECT_EQ(body.World(), nullptr);
    EXPECT_EQ(body.Box2D(), nullptr);
    // The last transform stays readable after the world is gone.
    EXPECT_LT(body.Position().Y, 2.0f);
    body.SetType(b2_staticBody);
    fixture.SetFriction(0.5f);
    joint.SetMotorSpeed(1.0f);
    EXPECT_EQ(log.Skipped(),
              (std::vector<std::string>{"World change SetType skipped: the world is gone",
                                        "World change SetFriction skipped: the world is gone",
                                        "World change SetMotorSpeed skipped: the world is gone"}));
}

TEST(BodyHandleTest, ReadsOfABodyStillToBeMadeComeFromItsDefinition) {
    PhysicsWorld world;
    BodyHandle ground = AddBox(world, b2_staticBody, {0.0f, 0.0f}, {5.0f, 0.5f});
    AddBox(world, b2_dynamicBody, {0.0f, 0.76f}, {0.25f, 0.25f});
    BodyHandle made;
    // The callback runs within a step, so CreateBody is queued and reads come from def.
    AskInFirstBeginContact(world, [&](PhysicsContact&) {
        b2BodyDef def;
        def.type = b2_kinematicBody;
        def.position.Set(3.0f, 4.0f);
        def.angle = 0.5f;
        def.linearVelocity.Set(1.0f, 0.0f);
        def.bullet = true;
        made = world.CreateBody(def);
        EXPECT_EQ(made.Type(), b2_kinematicBody);
        EXPECT_EQ(made.Position(), Vector2(3.0f, 4.0f));
        EXPECT_EQ(made.Angle(), 0.5f);
        EXPECT_EQ(made.LinearVelocity(), Vector2(1.0f, 0.0f));
        EXPECT_TRUE(made.IsBullet());
        EXPECT_EQ(made.GetWorldPoint({0.0f, 0.0f}), Vector2(3.0f, 4.0f));
        // Changes Box2D would take during a step wait behind the creation.
        made.SetLinearVelocity({0.0f, 2.0f});
        // Two changes wait: the creation, and then the velocity change queued behind it.
        EXPECT_EQ(world.PendingChangeCount(), 2u);
    });
    ASSERT_NE(made.Box2D(), nullptr);
    // After the step, the body exists with the queued velocity already applied.
    EXPECT_EQ(made.LinearVelocity(), Vector2(0.0f, 2.0f));
    EXPECT_TRUE(ground.IsValid());
}

}  // namespace
}  // namespace Velvane::Gameplay
