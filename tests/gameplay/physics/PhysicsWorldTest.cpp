/*
 * Tests the physics world's change queue. Changes asked for while the world steps, reports
 * contacts or makes a change are held back, yet reads through the handles show them at once; they
 * run right afterwards, in the order asked. A parameterized test crosses each kind in ChangeKinds
 * with each Site a contact callback can fire from. Each case builds a fresh Scene and uses its
 * RecordedLog to read which queued changes ran and which were skipped. The remaining tests cover
 * changes waiting behind others, changes skipped on destroyed bodies, stepping from inside a step,
 * failing subscribers, sub-step arithmetic, body order and WorldHash determinism.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/util/Exceptions.h"
#include "gameplay/physics/FarseerUtil.h"
#include "gameplay/physics/PhysicsWorld.h"
#include "gameplay/physics/WorldHash.h"
#include "tests/gameplay/physics/PhysicsTesting.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Gameplay {
namespace {

using Pelmora2D::Vector2;
using namespace Testing;

// A world with contacts of every kind on demand, and bystanders to change from inside them:
// - faller: a box dropped a hair above the ground, so it touches within a step or two and rests;
// - slider: a weightless box shot through the sensor gate, so a contact begins and ends in steps;
// - subject and spare: weightless boxes far away, joined by a revolute and a distance joint.
struct Scene {
    // Declared first, so the recording factory is installed before the world is built and removed
    // only after the world is destroyed; members are built in declaration order and destroyed in
    // reverse.
    RecordedLog log;
    PhysicsWorld world;
    BodyHandle ground = AddBox(world, b2_staticBody, {0.0f, 0.0f}, {5.0f, 0.5f});
    // The faller's bottom is at 0.76 - 0.25 = 0.51, 0.01 m above the ground's top at 0.5.
    BodyHandle faller = AddBox(world, b2_dynamicBody, {0.0f, 0.76f}, {0.25f, 0.25f});
    // A sensor, so the slider passes through it and its contact begins and ends without a
    // collision response.
    BodyHandle gate = AddBox(world, b2_staticBody, {10.0f, 5.0f}, {0.5f, 0.5f}, 1.0f, true);
    // The slider's right edge is at 9.15 and the gate's left edge at 9.5. At 20 m/s it moves 1/3 m
    // per 60 Hz step, so it overlaps the gate in its second step and has left it about six steps
    // in.
    BodyHandle slider = AddBox(world, b2_dynamicBody, {8.9f, 5.0f}, {0.25f, 0.25f});
    BodyHandle subject = AddBox(world, b2_dynamicBody, {30.0f, 5.0f}, {0.5f, 0.5f});
    BodyHandle spare = AddBox(world, b2_dynamicBody, {33.0f, 5.0f}, {0.5f, 0.5f});
    // This gives subject two fixtures, its box and this circle; the fixture kinds below count on
    // exactly two.
    FixtureHandle subjectCircle = AddCircle(subject, 0.3f);
    RevoluteJointHandle hinge;
    DistanceJointHandle rod;

    Scene() {
        for (const BodyHandle& body : {slider, subject, spare}) {
            // With no gravity the slider keeps a straight line and subject and spare stay where
            // they were put, so the checks can compare exact positions such as (30, 5).
            body.SetGravityScale(0.0f);
        }
        slider.SetLinearVelocity({20.0f, 0.0f});
        RevoluteJointSetup hingeSetup;
        // The hinge anchor at 31.5 lies midway between subject at 30 and spare at 33.
        hingeSetup.Initialize(subject, spare, {31.5f, 5.0f});
        hinge = world.CreateRevoluteJoint(hingeSetup);
        DistanceJointSetup rodSetup;
        // Anchoring the rod at the two body centres gives it a length of 3 m.
        rodSetup.Initialize(subject, spare, subject.Position(), spare.Position());
        rod = world.CreateDistanceJoint(rodSetup);
    }

    FixtureHandle SubjectFixture(std::size_t index) const { return subject.Fixtures().at(index); }
};

// One kind of world change, asked for twice (in an order that shows) from inside a callback.
struct ChangeKind {
    // Name labels the generated test; QueuedNames is what the log must show afterwards, in order.
    const char* Name;
    std::vector<std::string> QueuedNames;
    // Asks for the changes; state the checks need goes into the scene's handles below.
    std::function<void(Scene&, std::vector<BodyHandle>&, std::vector<JointHandle>&,
                       std::vector<FixtureHandle>&)>
        Ask;
    // Right after asking, inside the callback: nothing applied yet, reads show the asked values.
    std::function<void(Scene&, const std::vector<BodyHandle>&, const std::vector<JointHandle>&,
                       const std::vector<FixtureHandle>&)>
        WhileWaiting;
    // Once the step (or the change that ran the callback) is over.
    std::function<void(Scene&, const std::vector<BodyHandle>&, const std::vector<JointHandle>&,
                       const std::vector<FixtureHandle>&)>
        Applied;
};

// Walks Box2D's own body list, where index 0 is the newest body, taking index steps from its head.
const b2Body* NewestFirst(const PhysicsWorld& world, std::size_t index) {
    const b2Body* body = world.Box2D().GetBodyList();
    for (std::size_t i = 0; i < index; ++i) {
        body = body->GetNext();
    }
    return body;
}

// Each kind asks twice, so the order of the pair can be checked: either against Box2D's
// newest-first lists, or by the second value winning (SetType, SetTransform, SetEnabled,
// SetMassData).
std::vector<ChangeKind> ChangeKinds() {
    return {
        {"CreateBody",
         {"CreateBody", "CreateBody"},
         [](Scene& s, auto& bodies, auto&, auto&) {
             b2BodyDef def;
             def.type = b2_dynamicBody;
             def.position.Set(40.0f, 0.0f);
             bodies.push_back(s.world.CreateBody(def));
             def.position.Set(41.0f, 0.0f);
             bodies.push_back(s.world.CreateBody(def));
         },
         [](Scene&, auto& bodies, auto&, auto&) {
             for (const BodyHandle& body : bodies) {
                 EXPECT_TRUE(body.IsValid());
                 // While the body waits, the handle is valid and reads from the asked definition,
                 // but no Box2D body exists yet.
                 EXPECT_EQ(body.Box2D(), nullptr);
                 EXPECT_EQ(body.Type(), b2_dynamicBody);
             }
             EXPECT_EQ(bodies[1].Position(), Vector2(41.0f, 0.0f));
         },
         [](Scene& s, auto& bodies, auto&, auto&) {
             ASSERT_NE(bodies[0].Box2D(), nullptr);
             ASSERT_NE(bodies[1].Box2D(), nullptr);
             // Box2D's list runs newest first: the second asked was made last.
             EXPECT_EQ(NewestFirst(s.world, 0), bodies[1].Box2D());
             EXPECT_EQ(NewestFirst(s.world, 1), bodies[0].Box2D());
         }},
        {"DestroyBody",
         {"DestroyBody", "DestroyBody"},
         [](Scene& s, auto&, auto&, auto&) {
             // Destroying subject also dooms its joints: the hinge is invalid at once, though its
             // Box2D joint remains until the queue runs.
             s.subject.Destroy();
             s.spare.Destroy();
         },
         [](Scene& s, auto&, auto&, auto&) {
             EXPECT_FALSE(s.subject.IsValid());
             EXPECT_FALSE(s.hinge.IsValid());
             EXPECT_NE(s.subject.Box2D(), nullptr);
             EXPECT_NE(s.hinge.Box2D(), nullptr);
         },
         [](Scene& s, auto&, auto&, auto&) {
             EXPECT_EQ(s.subject.Box2D(), nullptr);
             EXPECT_EQ(s.spare.Box2D(), nullptr);
             EXPECT_EQ(s.hinge.Box2D(), nullptr);
             EXPECT_EQ(s.rod.Box2D(), nullptr);
             // After destruction the handle keeps the last position it knew.
             EXPECT_EQ(s.subject.Position(), Vector2(30.0f, 5.0f));
         }},
        {"CreateFixture",
         {"CreateFixture", "CreateFixture"},
         [](Scene& s, auto&, auto&, auto& fixtures) {
             fixtures.push_back(AddCircle(s.subject, 0.1f));
             fixtures.push_back(AddCircle(s.subject, 0.2f));
         },
         [](Scene& s, auto&, auto&, auto& fixtures) {
             EXPECT_TRUE(fixtures[0].IsValid());
             EXPECT_EQ(fixtures[0].Box2D(), nullptr);
             EXPECT_EQ(fixtures[1].Shape()->m_radius, 0.2f);
             // Two existing fixtures plus the two waiting ones: the handle's list includes asked
             // fixtures before Box2D has them.
             EXPECT_EQ(s.subject.Fixtures().size(), 4u);
         },
         [](Scene& s, auto&, auto&, auto& fixtures) {
             // A body's fixture list in Box2D also runs newest first, so the second fixture asked
             // heads it.
             const b2Fixture* newest = s.subject.Box2D()->GetFixtureList();
             EXPECT_EQ(newest, fixtures[1].Box2D());
             EXPECT_EQ(newest->GetNext(), fixtures[0].Box2D());
         }},
        {"DestroyFixture",
         {"DestroyFixture", "DestroyFixture"},
         [](Scene& s, auto&, auto&, auto& fixtures) {
             // Takes subject's two fixtures, its box and its circle, so destroying both empties
             // the body.
             fixtures = s.subject.Fixtures();
             fixtures[0].Destroy();
             fixtures[1].Destroy();
         },
         [](Scene& s, auto&, auto&, auto& fixtures) {
             EXPECT_FALSE(fixtures[0].IsValid());
             // The handle's list is already empty while Box2D still holds both fixtures.
             EXPECT_TRUE(s.subject.Fixtures().empty());
             EXPECT_NE(s.subject.Box2D()->GetFixtureList(), nullptr);
         },
         [](Scene& s, auto&, auto&, auto& fixtures) {
             EXPECT_EQ(s.subject.Box2D()->GetFixtureList(), nullptr);
             EXPECT_EQ(fixtures[1].Box2D(), nullptr);
         }},
        {"CreateJoint",
         {"CreateRevoluteJoint", "CreateDistanceJoint"},
         [](Scene& s, auto&, auto& joints, auto&) {
             RevoluteJointSetup hinge;
             hinge.Initialize(s.subject, s.spare, {30.0f, 6.0f});
             joints.push_back(s.world.CreateRevoluteJoint(hinge));
             DistanceJointSetup spring;
             spring.Initialize(s.subject, s.spare, {30.0f, 5.0f}, {33.0f, 5.0f});
             spring.FrequencyHz = 2.0f;
             joints.push_back(s.world.CreateDistanceJoint(spring));
         },
         [](Scene&, auto&, auto& joints, auto&) {
             EXPECT_TRUE(joints[0].IsValid());
             EXPECT_EQ(joints[0].Box2D(), nullptr);
             // The joint's type can be read from its setup before the Box2D joint exists.
             EXPECT_EQ(joints[1].Type(), e_distanceJoint);
         },
         [](Scene& s, auto&, auto& joints, auto&) {
             const b2Joint* newest = s.world.Box2D().GetJointList();
             EXPECT_EQ(newest, joints[1].Box2D());
             EXPECT_EQ(newest->GetNext(), joints[0].Box2D());
         }},
        {"DestroyJoint",
         {"DestroyJoint", "DestroyJoint"},
         [](Scene& s, auto&, auto&, auto&) {
             s.hinge.Destroy();
             s.rod.Destroy();
         },
         [](Scene& s, auto&, auto&, auto&) {
             EXPECT_FALSE(s.rod.IsValid());
             EXPECT_NE(s.rod.Box2D(), nullptr);
             // Joints() drops both joints as soon as their destruction is asked for.
             EXPECT_TRUE(s.subject.Joints().empty());
         },
         [](Scene& s, auto&, auto&, auto&) {
             EXPECT_EQ(s.hinge.Box2D(), nullptr);
             EXPECT_EQ(s.rod.Box2D(), nullptr);
             EXPECT_EQ(s.subject.Box2D()->GetJointList(), nullptr);
         }},
        {"SetType",
         {"SetType", "SetType"},
         [](Scene& s, auto&, auto&, auto&) {
             // Static then kinematic: reads show the last value asked, while Box2D keeps the body
             // dynamic until the queue runs.
             s.subject.SetType(b2_staticBody);
             s.subject.SetType(b2_kinematicBody);
         },
         [](Scene& s, auto&, auto&, auto&) {
             EXPECT_EQ(s.subject.Type(), b2_kinematicBody);
             EXPECT_EQ(s.subject.Box2D()->GetType(), b2_dynamicBody);
         },
         [](Scene& s, auto&, auto&, auto&) { EXPECT_EQ(s.subject.Box2D()->GetType(), b2_kinematicBody); }},
        {"SetTransform",
         {"SetTransform", "SetTransform"},
         [](Scene& s, auto&, auto&, auto&) {
             s.subject.SetTransform({50.0f, 1.0f}, 0.5f);
             s.subject.SetTransform({60.0f, 2.0f}, 1.0f);
         },
         [](Scene& s, auto&, auto&, auto&) {
             EXPECT_EQ(s.subject.Position(), Vector2(60.0f, 2.0f));
             EXPECT_EQ(s.subject.Angle(), 1.0f);
             // Point conversion also uses the asked transform, not Box2D's.
             EXPECT_EQ(s.subject.GetWorldPoint({0.0f, 0.0f}), Vector2(60.0f, 2.0f));
             // Box2D still holds the scene's starting position until the changes run.
             EXPECT_EQ(s.subject.Box2D()->GetPosition(), b2Vec2(30.0f, 5.0f));
         },
         [](Scene& s, auto&, auto&, auto&) {
             EXPECT_EQ(s.subject.Box2D()->GetPosition(), b2Vec2(60.0f, 2.0f));
             EXPECT_EQ(s.subject.Box2D()->GetAngle(), 1.0f);
         }},
        {"SetEnabled",
         {"SetEnabled", "SetEnabled"},
         [](Scene& s, auto&, auto&, auto&) {
             // True then false: the read shows false while Box2D's body is still enabled.
             s.subject.SetEnabled(true);
             s.subject.SetEnabled(false);
         },
         [](Scene& s, auto&, auto&, auto&) {
             EXPECT_FALSE(s.subject.IsEnabled());
             EXPECT_TRUE(s.subject.Box2D()->IsEnabled());
         },
         [](Scene& s, auto&, auto&, auto&) { EXPECT_FALSE(s.subject.Box2D()->IsEnabled()); }},
        {"SetMassData",
         {"SetMassData", "SetMassData"},
         [](Scene& s, auto&, auto&, auto&) {
             s.subject.SetMassData({2.0f, {0.0f, 0.0f}, 1.0f});
             // The check while waiting asks only that the mass is not yet 3; once the changes have
             // run, the second value asked is the one that stands.
             s.subject.SetMassData({3.0f, {0.0f, 0.0f}, 1.0f});
         },
         [](Scene& s, auto&, auto&, auto&) { EXPECT_NE(s.subject.Mass(), 3.0f); },
         [](Scene& s, auto&, auto&, auto&) { EXPECT_EQ(s.subject.Mass(), 3.0f); }},
    };
}

// Where the changes are asked for. Steps report contacts while Box2D is locked; the last four are
// the synchronous end of a touching contact inside a world change made outside a step.
enum class Site {
    BeginContact,
    // The slider leaving the gate, the one contact in these scenes that ends during a step.
    EndContactInStep,
    PreSolve,
    PostSolve,
    EndContactInSetType,
    EndContactInDestroyBody,
    EndContactInDestroyFixture,
    EndContactInSetEnabled,
};

// Supplies the site half of each generated test's name.
const char* SiteName(Site site) {
    switch (site) {
        case Site::BeginContact:
            return "BeginContact";
        case Site::EndContactInStep:
            return "EndContactInStep";
        case Site::PreSolve:
            return "PreSolve";
        case Site::PostSolve:
            return "PostSolve";
        case Site::EndContactInSetType:
            return "EndContactInSetType";
        case Site::EndContactInDestroyBody:
            return "EndContactInDestroyBody";
        case Site::EndContactInDestroyFixture:
            return "EndContactInDestroyFixture";
        case Site::EndContactInSetEnabled:
            return "EndContactInSetEnabled";
    }
    return "";
}

bool InStep(Site site) {
    // Relies on declaration order: the first four enumerators are the sites inside a step.
    return site <= Site::PostSolve;
}

// The parameter pairs an index into ChangeKinds() with a site.
class WorldChangeQueueTest : public ::testing::TestWithParam<std::tuple<std::size_t, Site>> {};

TEST_P(WorldChangeQueueTest, ChangesAskedInCallbacksRunRightAfterInTheOrderAsked) {
    // ChangeKinds() builds a fresh list on each call; the index comes from the Range in the
    // instantiation below.
    ChangeKind kind = ChangeKinds()[std::get<0>(GetParam())];
    Site site = std::get<1>(GetParam());
    Scene s;
    std::vector<BodyHandle> bodies;
    std::vector<JointHandle> joints;
    std::vector<FixtureHandle> fixtures;
    // Sites inside a step are armed from the start. The others are armed only once the faller
    // rests, so contacts that end while it settles do not fire.
    bool armed = InStep(site);
    int fired = 0;
    // fire runs once per test. The world must be deferring at every site but locked only inside a
    // step, and both asked changes must still be waiting.
    auto fire = [&] {
        ++fired;
        EXPECT_TRUE(s.world.IsDeferring());
        EXPECT_EQ(s.world.IsLocked(), InStep(site));
        kind.Ask(s, bodies, joints, fixtures);
        kind.WhileWaiting(s, bodies, joints, fixtures);
        EXPECT_EQ(s.world.PendingChangeCount(), 2u);
    };
    ContactSpy spy;
    spy.Begin = [&](PhysicsContact& contact) {
        // Each callback fires only on its own site and only for the faller and ground, so slider
        // and gate contacts are ignored.
        if (armed && fired == 0 && site == Site::BeginContact && Joins(contact, s.faller, s.ground)) {
            fire();
        }
        return true;
    };
    spy.End = [&](PhysicsContact& contact) {
        if (!armed || fired != 0) {
            return;
        }
        // For EndContactInStep only the slider leaving the gate qualifies. For sites outside a
        // step, it is the faller-ground end caused by the world change below. The other step sites
        // never fire from End.
        if (site == Site::EndContactInStep ? Joins(contact, s.slider, s.gate)
                                           : !InStep(site) && Joins(contact, s.faller, s.ground)) {
            // A contact a world change destroys is still touching when it ends.
            EXPECT_EQ(contact.IsTouching(), !InStep(site));
            fire();
        }
    };
    spy.Pre = [&](PhysicsContact& contact) {
        if (armed && fired == 0 && site == Site::PreSolve && Joins(contact, s.faller, s.ground)) {
            fire();
        }
    };
    spy.Post = [&](PhysicsContact& contact, const b2ContactImpulse&) {
        if (armed && fired == 0 && site == Site::PostSolve && Joins(contact, s.faller, s.ground)) {
            fire();
        }
    };
    s.world.AddContactListener(spy);

    // Sites inside a step: step until the chosen callback has fired.
    if (InStep(site)) {
        for (int step = 0; step < 60 && fired == 0; ++step) {
            s.world.Step(kFrame);
        }
    } else {
        // Sites outside a step: let the faller settle, then make a change outside any step, whose
        // end-of-contact report fires synchronously.
        for (int step = 0; step < 60 && !FarseerUtil::IsTouching(s.faller, s.ground); ++step) {
            s.world.Step(kFrame);
        }
        ASSERT_TRUE(FarseerUtil::IsTouching(s.faller, s.ground));
        armed = true;
        switch (site) {
            case Site::EndContactInSetType:
                s.faller.SetType(b2_staticBody);
                break;
            case Site::EndContactInDestroyBody:
                s.faller.Destroy();
                break;
            case Site::EndContactInDestroyFixture:
                s.faller.Fixtures().front().Destroy();
                break;
            // The only site left here is EndContactInSetEnabled.
            default:
                s.faller.SetEnabled(false);
                break;
        }
    }

    // By now the step or the change has returned, so the queue must have drained and the world
    // stopped deferring.
    ASSERT_EQ(fired, 1);
    EXPECT_EQ(s.world.PendingChangeCount(), 0u);
    EXPECT_FALSE(s.world.IsDeferring());
    kind.Applied(s, bodies, joints, fixtures);
    // The log names match the kind's list, showing both changes ran, in the order asked.
    EXPECT_EQ(s.log.QueuedChanges(), kind.QueuedNames);
    EXPECT_TRUE(s.log.Skipped().empty());
    s.world.RemoveContactListener(spy);
}

// 10 change kinds times 8 sites gives 80 cases.
INSTANTIATE_TEST_SUITE_P(
    EveryKindFromEveryCallback, WorldChangeQueueTest,
    ::testing::Combine(::testing::Range<std::size_t>(0, ChangeKinds().size()),
                       ::testing::Values(Site::BeginContact, Site::EndContactInStep, Site::PreSolve,
                                         Site::PostSolve, Site::EndContactInSetType,
                                         Site::EndContactInDestroyBody, Site::EndContactInDestroyFixture,
                                         Site::EndContactInSetEnabled)),
    [](const ::testing::TestParamInfo<WorldChangeQueueTest::ParamType>& test) {
        // Names read like SetType_FromPreSolve.
        return std::string(ChangeKinds()[std::get<0>(test.param)].Name) + "_From" +
               SiteName(std::get<1>(test.param));
    });

// Steps the faller onto the ground; returns the number of the step whose contacts began.
int StepUntilBegin(Scene& s, const std::function<void(PhysicsContact&)>& onBegin) {
    // Returns the step's index, or -1 when the faller never lands within 60 steps.
    return AskInFirstBeginContact(
        s.world, onBegin, [&s](PhysicsContact& contact) { return Joins(contact, s.faller, s.ground); });
}

// An impulse is not queued: it reaches Box2D during the step, as the zero pending count inside the
// callback shows.
TEST(PhysicsWorldTest, AnImpulseGivenInBeginContactActsInTheSameStep) {
    Scene plain;
    Scene pushed;
    int plainStep = StepUntilBegin(plain, [](PhysicsContact&) {});
    int pushedStep = StepUntilBegin(pushed, [&](PhysicsContact&) {
        pushed.faller.ApplyLinearImpulseToCenter({0.0f, 2.0f});
        EXPECT_EQ(pushed.world.PendingChangeCount(), 0u);
    });
    ASSERT_GE(plainStep, 0);
    // Both scenes land on the same step, and only the velocity differs afterwards.
    EXPECT_EQ(pushedStep, plainStep);
    // Landing leaves the plain one (nearly) at rest; the impulse of 2 N s on about 0.25 kg gives
    // some 8 m/s upward in the very step.
    EXPECT_LT(plain.faller.LinearVelocity().Y, 0.1f);
    EXPECT_GT(pushed.faller.LinearVelocity().Y, 5.0f);
}

TEST(PhysicsWorldTest, ChangesToABodyWhoseTypeChangeWaitsWaitBehindIt) {
    Scene s;
    StepUntilBegin(s, [&](PhysicsContact&) {
        // Box2D ignores velocities of static bodies: run at once, this would be lost.
        s.ground.SetType(b2_dynamicBody);
        s.ground.SetLinearVelocity({0.0f, 5.0f});
        s.faller.SetLinearVelocity({1.0f, 0.0f});
        // Only the ground's two changes wait; the faller has nothing queued, so its velocity is
        // set at once, and the log lists just two changes.
        EXPECT_EQ(s.world.PendingChangeCount(), 2u);
        EXPECT_EQ(s.faller.LinearVelocity(), Vector2(1.0f, 0.0f));
        // The ground still reads zero, because its velocity change waits behind the type change.
        EXPECT_EQ(s.ground.LinearVelocity(), Vector2(0.0f, 0.0f));
    });
    EXPECT_EQ(s.ground.Box2D()->GetType(), b2_dynamicBody);
    EXPECT_EQ(s.ground.LinearVelocity(), Vector2(0.0f, 5.0f));
    EXPECT_EQ(s.log.QueuedChanges(), (std::vector<std::string>{"SetType", "SetLinearVelocity"}));
}

TEST(PhysicsWorldTest, ChangesAskedWhileTheQueueRunsJoinTheSameRun) {
    Scene s;
    BodyHandle made;
    int endsInQueueRun = 0;
    ContactSpy spy;
    spy.End = [&](PhysicsContact& contact) {
        // The faller's type change, run from the queue after the step, ends its touching contact.
        if (Joins(contact, s.faller, s.ground) && !s.world.IsLocked()) {
            ++endsInQueueRun;
            EXPECT_TRUE(contact.IsTouching());
            b2BodyDef def;
            def.position.Set(-20.0f, 0.0f);
            made = s.world.CreateBody(def);
            // A change asked while the queue runs is deferred too, and it runs later in that same
            // run.
            EXPECT_EQ(made.Box2D(), nullptr);
        }
    };
    s.world.AddContactListener(spy);
    // The type change asked in BeginContact is queued and runs after the step, ending the contact.
    StepUntilBegin(s, [&](PhysicsContact&) { s.faller.SetType(b2_staticBody); });
    EXPECT_EQ(endsInQueueRun, 1);
    ASSERT_TRUE(made.IsValid());
    EXPECT_NE(made.Box2D(), nullptr);
    EXPECT_EQ(s.world.PendingChangeCount(), 0u);
    // CreateBody ran after SetType in the same run, leaving nothing pending.
    EXPECT_EQ(s.log.QueuedChanges(), (std::vector<std::string>{"SetType", "CreateBody"}));
    s.world.RemoveContactListener(spy);
}

// Once a body's destruction is asked for, later changes to it, its joints or new fixtures and
// joints on it are skipped as they are asked. Each skip is logged at Debug level, in order, and
// none is queued.
TEST(PhysicsWorldTest, ChangesToABodyWhoseDestructionWasAskedForAreSkippedWithALogLine) {
    Scene s;
    RevoluteJointHandle late;
    FixtureHandle lateFixture;
    StepUntilBegin(s, [&](PhysicsContact&) {
        // A copy of the handle sees the destruction as well.
        BodyHandle copy = s.subject;
        s.subject.Destroy();
        copy.SetTransform({0.0f, 0.0f}, 0.0f);
        copy.SetLinearVelocity({1.0f, 0.0f});
        lateFixture = AddCircle(copy, 1.0f);
        // The hinge joins subject, so it is doomed with it and its motor speed change is skipped.
        s.hinge.SetMotorSpeed(1.0f);
        RevoluteJointSetup setup;
        setup.Initialize(s.spare, copy, {31.0f, 5.0f});
        late = s.world.CreateRevoluteJoint(setup);
        // The asked-for destruction is the only change waiting; the handle keeps its last state.
        EXPECT_EQ(s.world.PendingChangeCount(), 1u);
        EXPECT_EQ(copy.Position(), Vector2(30.0f, 5.0f));
    });
    // The joint and fixture asked for on the doomed body end up invalid.
    EXPECT_FALSE(late.IsValid());
    EXPECT_FALSE(lateFixture.IsValid());
    EXPECT_EQ(s.subject.Box2D(), nullptr);
    EXPECT_EQ(s.log.QueuedChanges(), std::vector<std::string>{"DestroyBody"});
    EXPECT_EQ(s.log.Skipped(), (std::vector<std::string>{
                                   "World change SetTransform skipped: the body is destroyed",
                                   "World change SetLinearVelocity skipped: the body is destroyed",
                                   "World change CreateFixture skipped: the body is destroyed",
                                   "World change SetMotorSpeed skipped: the joint is destroyed",
                                   "World change CreateRevoluteJoint skipped: the body is destroyed",
                               }));
}

// The fixture is asked for before the destruction, so nothing is skipped: all three changes run in
// order.
TEST(PhysicsWorldTest, ABodyMadeAndDestroyedInOneCallbackIsMadeThenDestroyed) {
    Scene s;
    BodyHandle brief;
    StepUntilBegin(s, [&](PhysicsContact&) {
        b2BodyDef def;
        brief = s.world.CreateBody(def);
        AddCircle(brief, 1.0f);
        brief.Destroy();
    });
    EXPECT_EQ(brief.Box2D(), nullptr);
    EXPECT_EQ(s.log.QueuedChanges(),
              (std::vector<std::string>{"CreateBody", "CreateFixture", "DestroyBody"}));
    EXPECT_TRUE(s.log.Skipped().empty());
}

// A Step called from a contact callback fails. The error surfaces from the outer Step, which then
// leaves the world unlocked and not deferring.
TEST(PhysicsWorldTest, SteppingFromInsideACallbackFailsAfterTheStepAndLeavesTheWorldUsable) {
    Scene s;
    ContactSpy spy;
    spy.Begin = [&](PhysicsContact&) {
        s.world.Step(kFrame);
        return true;
    };
    s.world.AddContactListener(spy);
    EXPECT_TRUE(Velvane::Testing::ThrowsWithMessage<Pelmora2D::InvalidOperationException>(
        [&] {
            for (int step = 0; step < 60; ++step) {
                s.world.Step(kFrame);
            }
        },
        "The physics world cannot step while it steps, reports contacts or makes a change."));
    s.world.RemoveContactListener(spy);
    EXPECT_FALSE(s.world.IsLocked());
    EXPECT_FALSE(s.world.IsDeferring());
    // After the failure the world still steps: the slider keeps moving along x.
    Vector2 before = s.slider.Position();
    s.world.Step(kFrame);
    EXPECT_GT(s.slider.Position().X, before.X);
}

// The faller settles first. The type change outside a step then ends the touching contact
// synchronously, and the subscriber throws from inside it.
TEST(PhysicsWorldTest, AFailingSubscriberInsideAChangeFailsThatChangeOnceItIsComplete) {
    Scene s;
    for (int step = 0; step < 60 && !FarseerUtil::IsTouching(s.faller, s.ground); ++step) {
        s.world.Step(kFrame);
    }
    ContactSpy spy;
    int ends = 0;
    spy.End = [&](PhysicsContact&) {
        ++ends;
        throw Pelmora2D::InvalidDataException("bad clip");
    };
    s.world.AddContactListener(spy);
    EXPECT_THROW(s.faller.SetType(b2_staticBody), Pelmora2D::InvalidDataException);
    s.world.RemoveContactListener(spy);
    // The subscriber ran once; the change completed before its exception reached the caller.
    EXPECT_EQ(ends, 1);
    // The change went through whole.
    EXPECT_EQ(s.faller.Box2D()->GetType(), b2_staticBody);
    // No contacts remain on the faller despite the throw.
    EXPECT_EQ(s.faller.Box2D()->GetContactList(), nullptr);
    EXPECT_FALSE(s.world.IsDeferring());
}

// One frame rate and the sub-step length expected for it.
struct SteppingCase {
    float Hz;
    float SubStep;
};

TEST(PhysicsWorldTest, AFrameIsTwoStepsOfHalfTheClampedScaledFrameTime) {
    // min(dt, 1/30) x 1.2 x 0.5, in single precision.
    const SteppingCase cases[] = {
        {20.0f, 0x1.47ae16p-6f},   // clamped to 1/30: 0.020000001
        {30.0f, 0x1.47ae16p-6f},   // 0.020000001
        {60.0f, 0x1.47ae16p-7f},   // 0.010000001
        {144.0f, 0x1.111112p-8f},  // 0.0041666669
    };
    const float fixedStep = 1.0f / 30.0f;
    const float timeScale = 1.2f;
    for (const SteppingCase& c : cases) {
        SCOPED_TRACE(c.Hz);
        // For example at 20 Hz, dt = 0.05 is clamped to 1/30, times 1.2 gives 0.04, and half of
        // that gives 0.02.
        float dt = 1.0f / c.Hz;
        float step = PhysicsWorld::SubStepLength(dt, fixedStep, timeScale);
        EXPECT_EQ(step, c.SubStep);

        // A kinematic body at 1 m/s covers exactly two steps.
        PhysicsWorld frame;
        b2BodyDef def;
        def.type = b2_kinematicBody;
        def.linearVelocity.Set(1.0f, 0.0f);
        BodyHandle mover = frame.CreateBody(def);
        // The ball is the last body made, so Bodies().back() in the two worlds below is its
        // counterpart.
        BodyHandle ball = AddBox(frame, b2_dynamicBody, {0.0f, 10.0f}, {0.5f, 0.5f});
        frame.StepFrame(dt, fixedStep, timeScale);
        // At 1 m/s a sub-step moves the mover by its own length, so two sub-steps sum to step +
        // step exactly.
        EXPECT_EQ(mover.Position().X, step + step);

        // The same as two single steps, and not one double step.
        PhysicsWorld twice;
        AddBox(twice, b2_dynamicBody, {0.0f, 10.0f}, {0.5f, 0.5f});
        twice.Step(step);
        twice.Step(step);
        PhysicsWorld once;
        AddBox(once, b2_dynamicBody, {0.0f, 10.0f}, {0.5f, 0.5f});
        once.Step(step + step);
        EXPECT_EQ(ball.Position(), twice.Bodies().back().Position());
        // Box2D integrates position with the velocity updated in the same step, so under gravity
        // one double step ends elsewhere than two single ones.
        EXPECT_NE(ball.Position(), once.Bodies().back().Position());
    }
}

// The slider is set static when it enters the gate, which is asked from inside the step.
TEST(PhysicsWorldTest, AChangeAskedInTheFirstStepOfAFrameActsInTheSecond) {
    Scene s;
    int steps = 0;
    ContactSpy spy;
    spy.Begin = [&](PhysicsContact& contact) {
        if (Joins(contact, s.slider, s.gate)) {
            s.slider.SetType(b2_staticBody);
        }
        return true;
    };
    s.world.AddContactListener(spy);
    Vector2 position = s.slider.Position();
    // Type() reports the asked static type at once, so the loop stops after the step that asked
    // for it.
    for (; steps < 60 && s.slider.Type() != b2_staticBody; ++steps) {
        position = s.slider.Position();
        s.world.Step(kFrame);
    }
    s.world.RemoveContactListener(spy);
    // The step that reported the contact still moved it; from the next one on it stands.
    Vector2 stopped = s.slider.Position();
    // Checks that the step which reported the contact still moved the slider.
    EXPECT_GT(stopped.X, position.X);
    s.world.Step(kFrame);
    EXPECT_EQ(s.slider.Position(), stopped);
}

// Bodies() keeps creation order, with the world's own ground body first. This holds for bodies
// made from the queue and after a destruction, while Box2D's list runs the other way.
TEST(PhysicsWorldTest, TheBodyRegistryKeepsCreationOrderWhateverBox2DsListSays) {
    PhysicsWorld world;
    BodyHandle ground = AddBox(world, b2_staticBody, {0.0f, 0.0f}, {5.0f, 0.5f});
    BodyHandle a = AddBox(world, b2_dynamicBody, {0.0f, 0.76f}, {0.25f, 0.25f});
    BodyHandle b = AddBox(world, b2_dynamicBody, {3.0f, 0.76f}, {0.25f, 0.25f});
    std::vector<BodyHandle> made;
    // a and b both land, and the changes are asked in whichever begin contact comes first.
    AskInFirstBeginContact(world, [&](PhysicsContact&) {
        b2BodyDef def;
        made.push_back(world.CreateBody(def));
        made.push_back(world.CreateBody(def));
    });
    ASSERT_EQ(made.size(), 2u);
    BodyHandle last = AddBox(world, b2_dynamicBody, {6.0f, 5.0f}, {0.25f, 0.25f});
    a.Destroy();

    // a is gone; the two queued bodies sit between b and last, where they were asked.
    const std::vector<BodyHandle> expected = {world.GroundBody(), ground, b, made[0], made[1], last};
    EXPECT_EQ(world.Bodies(), expected);
    EXPECT_EQ(world.BodyCount(), expected.size());
    std::vector<const b2Body*> box2dOrder;
    for (const b2Body* body = world.Box2D().GetBodyList(); body != nullptr; body = body->GetNext()) {
        box2dOrder.push_back(body);
    }
    std::vector<const b2Body*> newestFirst;
    for (auto it = expected.rbegin(); it != expected.rend(); ++it) {
        newestFirst.push_back(it->Box2D());
    }
    // Here Box2D's list is exactly the registry reversed.
    EXPECT_EQ(box2dOrder, newestFirst);
}

// A small world with a joint, a spring, a pile and a bullet.
void BuildDeterminismWorld(PhysicsWorld& world) {
    BodyHandle ground = AddBox(world, b2_staticBody, {0.0f, 0.0f}, {20.0f, 0.5f});
    for (int i = 0; i < 6; ++i) {
        // The pile's boxes alternate a 0.3 m offset, so the stack does not stand straight.
        AddBox(world, b2_dynamicBody, {0.3f * static_cast<float>(i % 2), 1.0f + 1.1f * static_cast<float>(i)},
               {0.5f, 0.5f});
    }
    BodyHandle pendulum = AddBox(world, b2_dynamicBody, {5.0f, 5.0f}, {0.2f, 1.0f});
    RevoluteJointSetup hinge;
    hinge.Initialize(ground, pendulum, {5.0f, 6.0f});
    world.CreateRevoluteJoint(hinge);
    pendulum.SetAngularVelocity(3.0f);
    BodyHandle bob = AddBox(world, b2_dynamicBody, {-5.0f, 4.0f}, {0.3f, 0.3f});
    FarseerUtil::CreateDistanceJoint(world, world.GroundBody(), bob, 2.0f, 0.1f, false);
    BodyHandle bullet = AddBox(world, b2_dynamicBody, {-10.0f, 1.0f}, {0.1f, 0.1f});
    // The bullet flag turns on continuous collision for this fast, small box.
    bullet.SetBullet(true);
    bullet.SetLinearVelocity({40.0f, 3.0f});
}

// 180 frames at 60 Hz is three seconds. Two identical runs must hash alike, and the state must
// have changed from the start.
TEST(WorldHashTest, TheSameWorldSteppedTheSameWayHashesTheSame) {
    std::uint64_t hashes[2] = {};
    for (std::uint64_t& hash : hashes) {
        PhysicsWorld world;
        BuildDeterminismWorld(world);
        std::uint64_t start = WorldHash(world);
        for (int frame = 0; frame < 180; ++frame) {
            world.StepFrame(kFrame, 1.0f / 30.0f, 1.2f);
        }
        hash = WorldHash(world);
        EXPECT_NE(hash, start);
    }
    EXPECT_EQ(hashes[0], hashes[1]);

    PhysicsWorld nudged;
    BuildDeterminismWorld(nudged);
    // Index 0 is the world's ground body and 1 the ground box, so 3 is the second box in the pile;
    // a tiny impulse on it must change the hash.
    nudged.Bodies()[3].ApplyLinearImpulseToCenter({0.001f, 0.0f});
    for (int frame = 0; frame < 180; ++frame) {
        nudged.StepFrame(kFrame, 1.0f / 30.0f, 1.2f);
    }
    EXPECT_NE(WorldHash(nudged), hashes[0]);
}

}  // namespace
}  // namespace Velvane::Gameplay
