/*
 * Tests joint handles on a PhysicsWorld. A breakpoint breaks a joint after a step when its
 * reaction force exceeds it, which raises the handle's BrokeEvent and tells its holders. Typed
 * handles come out invalid for the wrong kind of joint. Revolute settings given while the world is
 * locked are recorded and applied when the joint is made.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/util/Exceptions.h"
#include "gameplay/physics/IHandleHolder.h"
#include "gameplay/physics/JointHandle.h"
#include "gameplay/physics/PhysicsWorld.h"
#include "tests/gameplay/physics/PhysicsTesting.h"

namespace Velvane::Gameplay {
namespace {

using namespace Testing;

// One breakpoint to try, with whether the hanging box should break the hinge at it.
struct BreakCase {
    const char* Name;
    float Breakpoint;
    bool Breaks;
};

// Counts how often the joint reports its destruction; the breaking case expects exactly one
// report.
class JointHolder : public IHandleHolder {
public:
    int Told = 0;
    void JointDestroyed(const JointHandle&) override { ++Told; }
};

TEST(JointHandleTest, AJointWhoseReactionForceExceedsItsBreakpointBreaksAfterTheStep) {
    // A 4 kg box hangs from a hinge: about 40 N pull on the joint.
    const BreakCase cases[] = {
        {"unbounded by default", std::numeric_limits<float>::infinity(), false},
        {"largest float", std::numeric_limits<float>::max(), false},
        {"far above the load", 100.0f, false},
        {"below the load", 30.0f, true},
    };
    // Each case builds a fresh world, so a hinge broken in one case cannot affect the next.
    for (const BreakCase& c : cases) {
        SCOPED_TRACE(c.Name);
        PhysicsWorld world;
        BodyHandle box = AddBox(world, b2_dynamicBody, {0.0f, 0.0f}, {1.0f, 1.0f});
        RevoluteJointSetup setup;
        setup.Initialize(world.GroundBody(), box, {0.0f, 1.0f});
        RevoluteJointHandle hinge = world.CreateRevoluteJoint(setup);
        // Infinity is the default breakpoint, which no finite force can exceed.
        EXPECT_EQ(hinge.Breakpoint(), std::numeric_limits<float>::infinity());
        hinge.SetBreakpoint(c.Breakpoint);
        std::vector<float> forces;
        hinge.BrokeEvent().AddListener(Pelmora2D::ActionOf<float>([&](float force) {
            forces.push_back(force);
            // Raised after the step, with the destruction already asked for.
            EXPECT_FALSE(hinge.IsValid());
            EXPECT_TRUE(world.IsDeferring());
        }));
        JointHolder holder;
        HolderLink link = hinge.AddHolder(holder);
        // Sixty steps give the load time to act and, once the hinge breaks, give the freed box
        // time to fall below -1.
        for (int step = 0; step < 60; ++step) {
            world.Step(kFrame);
        }
        if (c.Breaks) {
            ASSERT_EQ(forces.size(), 1u);
            // The reported force is the one that crossed the breakpoint, so it is above 30 N and
            // near the 40 N load.
            EXPECT_GT(forces[0], c.Breakpoint);
            EXPECT_NEAR(forces[0], 40.0f, 2.0f);
            // The destruction asked for during the step has run, so the handle no longer points at
            // a Box2D joint.
            EXPECT_EQ(hinge.Box2D(), nullptr);
            EXPECT_EQ(holder.Told, 1);
            // Once free, the box falls.
            EXPECT_LT(box.Position().Y, -1.0f);
        } else {
            // With breakpoints of 100 N, max float and infinity, the event never fires and the box
            // stays within 0.05 m of where it hangs.
            EXPECT_TRUE(forces.empty());
            EXPECT_TRUE(hinge.IsValid());
            EXPECT_NEAR(box.Position().Y, 0.0f, 0.05f);
        }
    }
}

TEST(JointHandleTest, TypedHandlesAcceptOnlyTheirKindAndAnEmptyHandleHasNoBreakEvent) {
    PhysicsWorld world;
    BodyHandle box = AddBox(world, b2_dynamicBody, {0.0f, 0.0f}, {1.0f, 1.0f});
    RevoluteJointSetup setup;
    setup.Initialize(world.GroundBody(), box, {0.0f, 1.0f});
    JointHandle joint = world.CreateRevoluteJoint(setup);
    // Wrapping a revolute joint in a distance or mouse handle gives an invalid handle instead of
    // throwing.
    EXPECT_TRUE(RevoluteJointHandle(joint).IsValid());
    EXPECT_FALSE(DistanceJointHandle(joint).IsValid());
    EXPECT_FALSE(MouseJointHandle(joint).IsValid());
    // An empty handle has no joint whose event it could give, so asking for the event throws.
    EXPECT_THROW(JointHandle().BrokeEvent(), Pelmora2D::InvalidOperationException);
}

TEST(RevoluteJointHandleTest, SettingsGivenBeforeTheJointIsMadeAreMadeWithIt) {
    PhysicsWorld world;
    BodyHandle ground = AddBox(world, b2_staticBody, {0.0f, 0.0f}, {5.0f, 0.5f});
    BodyHandle faller = AddBox(world, b2_dynamicBody, {0.0f, 0.76f}, {0.25f, 0.25f});
    BodyHandle wheel = AddBox(world, b2_dynamicBody, {5.0f, 5.0f}, {0.5f, 0.5f});
    RevoluteJointHandle hinge;
    // The joint is asked for inside the locked callback, so its motor and limit settings are
    // recorded against the pending joint.
    AskInFirstBeginContact(world, [&](PhysicsContact&) {
        RevoluteJointSetup setup;
        setup.Initialize(ground, wheel, {5.0f, 5.0f});
        hinge = world.CreateRevoluteJoint(setup);
        hinge.EnableMotor(true);
        hinge.SetMaxMotorTorque(50.0f);
        hinge.SetMotorSpeed(2.0f);
        hinge.EnableLimit(true);
        hinge.SetLimits(-1.0f, 1.0f);
        EXPECT_EQ(hinge.Box2D(), nullptr);
        EXPECT_EQ(hinge.MotorSpeed(), 2.0f);
        // The joint and its five setters count as one pending change.
        EXPECT_EQ(world.PendingChangeCount(), 1u);
    });
    // After the step every recorded motor and limit setting reads back from the made joint.
    ASSERT_NE(hinge.Box2D(), nullptr);
    EXPECT_TRUE(hinge.IsMotorEnabled());
    EXPECT_EQ(hinge.MaxMotorTorque(), 50.0f);
    EXPECT_EQ(hinge.MotorSpeed(), 2.0f);
    EXPECT_TRUE(hinge.IsLimitEnabled());
    EXPECT_EQ(hinge.LowerLimit(), -1.0f);
    EXPECT_EQ(hinge.UpperLimit(), 1.0f);
    EXPECT_TRUE(faller.IsValid());
    // Box2D would end the process on crossed limits.
    EXPECT_THROW(hinge.SetLimits(1.0f, -1.0f), Pelmora2D::InvalidDataException);
}

}  // namespace
}  // namespace Velvane::Gameplay
