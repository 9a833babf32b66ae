/*
 * Tests the distance and mouse joint handles, which keep a spring's frequency and damping ratio.
 * They turn these into Box2D stiffness and damping with b2LinearStiffness from the bodies' current
 * masses. A table of type, mass, fixture and rotation changes checks after each one that both
 * values were recomputed. The check compares against a direct b2LinearStiffness call and a
 * hand-worked effective mass. Further tests cover changes requested during a step and how the
 * length bounds switch between a free spring and a rigid rod. They also cover finite velocities
 * between kinematic bodies, the floor on short lengths, and a mouse joint anchored on the world's
 * ground body.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>

#include "gameplay/physics/DistanceJointHandle.h"
#include "gameplay/physics/FarseerUtil.h"
#include "gameplay/physics/PhysicsWorld.h"
#include "tests/gameplay/physics/PhysicsTesting.h"

namespace Velvane::Gameplay {
namespace {

using Pelmora2D::Vector2;
using namespace Testing;

// The stiffness and damping Box2D needs for the kept frequency and ratio, from the bodies as they are now.
void ExpectSpring(const DistanceJointHandle& joint, float frequency, float ratio) {
    EXPECT_EQ(joint.FrequencyHz(), frequency);
    EXPECT_EQ(joint.DampingRatio(), ratio);
    float stiffness = 0.0f;
    float damping = 0.0f;
    // The expected values come from the bodies as they are at the call, so a handle that kept
    // stale values fails.
    b2LinearStiffness(stiffness, damping, frequency, ratio, joint.BodyA().Box2D(), joint.BodyB().Box2D());
    EXPECT_EQ(joint.Stiffness(), stiffness);
    EXPECT_EQ(joint.Damping(), damping);
}

struct MassChange {
    const char* Name;
    std::function<void(const BodyHandle& a, const BodyHandle& b)> Change;
    // The effective mass b2LinearStiffness works with afterwards.
    float Mass;
};

TEST(DistanceJointHandleTest, KeepsFrequencyAndDampingRatioThroughTypeAndMassChanges) {
    PhysicsWorld world;
    // A: a 1 x 1 box of density 2 (2 kg); B: static until it changes.
    BodyHandle bodyA = AddBox(world, b2_dynamicBody, {0.0f, 0.0f}, {0.5f, 0.5f}, 2.0f);
    // B weighs 1 kg at density 1, but while static it has no mass, so the effective mass is A's 2
    // kg alone.
    BodyHandle bodyB = AddBox(world, b2_staticBody, {0.0f, 3.0f}, {0.5f, 0.5f}, 1.0f);
    DistanceJointHandle spring = FarseerUtil::CreateDistanceJoint(world, bodyA, bodyB, 4.0f, 0.3f, false);
    // With both bodies massive the effective mass is mA mB / (mA + mB), else that of the one with
    // mass. The circle of radius 0.5 and density 4/pi adds pi 0.25 (4/pi) = 1 kg to B, giving 4 *
    // 2 / 6. A kinematic A has no mass, so B's 1 kg is used alone, and fixing B's rotation leaves
    // its mass unchanged.
    const MassChange changes[] = {
        {"as made: one dynamic body", [](auto&, auto&) {}, 2.0f},
        {"B becomes dynamic (1 kg)", [](auto&, auto& b) { b.SetType(b2_dynamicBody); }, 2.0f * 1.0f / 3.0f},
        {"A's mass set to 4 kg",
         [](auto& a, auto&) {
             // Mass 4 kg at the body origin with rotational inertia 1.
             a.SetMassData({4.0f, {0.0f, 0.0f}, 1.0f});
         },
         0.8f},
        {"a fixture added to B", [](auto&, auto& b) { AddCircle(b, 0.5f, {}, 4.0f / b2_pi); },
         4.0f * 2.0f / 6.0f},
        {"A's density reset to 1", [](auto& a, auto&) { FarseerUtil::SetDensity(a, 1.0f); },
         1.0f * 2.0f / 3.0f},
        {"B's fixture removed", [](auto&, auto& b) { b.Fixtures().back().Destroy(); }, 0.5f},
        {"A becomes kinematic", [](auto& a, auto&) { a.SetType(b2_kinematicBody); }, 1.0f},
        {"B fixed in rotation", [](auto&, auto& b) { b.SetFixedRotation(true); }, 1.0f},
        {"A dynamic again", [](auto& a, auto&) { a.SetType(b2_dynamicBody); }, 0.5f},
    };
    for (const MassChange& change : changes) {
        SCOPED_TRACE(change.Name);
        change.Change(bodyA, bodyB);
        ExpectSpring(spring, 4.0f, 0.3f);
        // Stiffness is effective mass times omega squared with omega = 2 pi f, so the table's Mass
        // column is checked apart from ExpectSpring.
        float omega = 2.0f * b2_pi * 4.0f;
        EXPECT_FLOAT_EQ(spring.Stiffness(), change.Mass * omega * omega);
        world.Step(kFrame);
    }
}

TEST(DistanceJointHandleTest, ChangesAskedInsideAStepRefreshTheSpringWhenTheyRun) {
    PhysicsWorld world;
    BodyHandle ground = AddBox(world, b2_staticBody, {0.0f, 0.0f}, {5.0f, 0.5f});
    BodyHandle box = AddBox(world, b2_dynamicBody, {0.0f, 0.76f}, {0.25f, 0.25f});
    BodyHandle weight = AddBox(world, b2_dynamicBody, {3.0f, 3.0f}, {0.5f, 0.5f});
    // The ground is static, so the weight's mass alone sets the spring.
    DistanceJointHandle spring = FarseerUtil::CreateDistanceJoint(world, ground, weight, 1.5f, 0.5f, false);
    // The lambda runs inside a contact callback during a step, where Box2D's world is locked and
    // the mass change cannot be applied at once.
    ASSERT_GE(AskInFirstBeginContact(world,
                                     [&](PhysicsContact&) {
                                         weight.SetMassData({10.0f, {0.0f, 0.0f}, 1.0f});
                                     }),
              0);
    // By the time the step returns, the mass has been applied and the spring recomputed for it.
    EXPECT_EQ(weight.Mass(), 10.0f);
    ExpectSpring(spring, 1.5f, 0.5f);
    EXPECT_TRUE(box.IsValid());
}

TEST(DistanceJointHandleTest, ASpringIsFreeBetweenItsBoundsAndARodIsHeldAtItsLength) {
    PhysicsWorld world;
    BodyHandle a = AddBox(world, b2_staticBody, {0.0f, 10.0f}, {0.1f, 0.1f});
    BodyHandle b = AddBox(world, b2_dynamicBody, {0.0f, 8.0f}, {0.25f, 0.25f});
    DistanceJointSetup setup;
    // Anchors at the two body positions, 2 m apart, give the rest length.
    setup.Initialize(a, b, a.Position(), b.Position());
    setup.FrequencyHz = 1.0f;
    setup.DampingRatio = 0.1f;
    DistanceJointHandle spring = world.CreateDistanceJoint(setup);
    EXPECT_EQ(spring.Length(), 2.0f);
    EXPECT_EQ(spring.MinLength(), b2_linearSlop);
    EXPECT_EQ(spring.MaxLength(), 100000.0f);  // Box2D's largest length: a spring stretches freely
    // Hanging on a soft spring, the body sinks well below the rest length.
    float longest = 0.0f;
    for (int step = 0; step < 60; ++step) {
        world.Step(kFrame);
        longest = std::max(longest, spring.CurrentLength());
    }
    // At 1 Hz and ratio 0.1 the hanging body sags past 2.2 m, over 10% beyond its rest length.
    EXPECT_GT(longest, 2.2f);

    // A frequency of 0 makes a rod; a frequency makes it a spring again.
    spring.SetFrequencyHz(0.0f);
    // Frequency 0 pins both bounds to the rest length and zeroes stiffness, so Box2D holds the
    // length rigidly.
    EXPECT_EQ(spring.MinLength(), 2.0f);
    EXPECT_EQ(spring.MaxLength(), 2.0f);
    EXPECT_EQ(spring.Stiffness(), 0.0f);
    // On a rod, a new length moves both bounds with it.
    spring.SetLength(1.5f);
    EXPECT_EQ(spring.MinLength(), 1.5f);
    EXPECT_EQ(spring.MaxLength(), 1.5f);
    for (int step = 0; step < 120; ++step) {
        world.Step(kFrame);
    }
    // The rod pulls the body to the new 1.5 m within 1 cm.
    EXPECT_NEAR(spring.CurrentLength(), 1.5f, 0.01f);
    spring.SetFrequencyHz(2.0f);
    EXPECT_EQ(spring.MinLength(), b2_linearSlop);
    EXPECT_EQ(spring.MaxLength(), 100000.0f);  // Box2D's largest length: a spring stretches freely
    // Turning back into a spring reopens the bounds but keeps the length set while it was a rod.
    EXPECT_EQ(spring.Length(), 1.5f);
    // The damping ratio of 0.1 from the setup survives the rod phase.
    ExpectSpring(spring, 2.0f, 0.1f);
}

// Box2D solves a joint between two kinematic bodies as well; a spring's open upper bound must not
// turn that into NaN velocities, which would poison a body once it turns dynamic.
TEST(DistanceJointHandleTest, ASpringBetweenKinematicBodiesKeepsTheirVelocitiesFinite) {
    PhysicsWorld world;
    BodyHandle a = AddBox(world, b2_kinematicBody, {0.0f, 2.0f}, {0.1f, 0.1f});
    BodyHandle b = AddBox(world, b2_kinematicBody, {0.0f, 1.8f}, {0.1f, 0.1f});
    DistanceJointSetup setup;
    setup.Initialize(a, b, a.Position(), b.Position());
    setup.FrequencyHz = 4.0f;
    setup.DampingRatio = 1.0f;
    world.CreateDistanceJoint(setup);
    // Only A moves at first; after one step B turns dynamic while still joined to it.
    a.SetLinearVelocity({1.0f, 0.0f});
    world.Step(kFrame);
    b.SetType(b2_dynamicBody);
    world.Step(kFrame);
    for (const BodyHandle* body : {&a, &b}) {
        EXPECT_TRUE(std::isfinite(body->AngularVelocity()));
        EXPECT_TRUE(std::isfinite(body->LinearVelocity().X) && std::isfinite(body->LinearVelocity().Y));
        EXPECT_TRUE(std::isfinite(body->Position().Y));
    }
}

TEST(DistanceJointHandleTest, LengthsBelowTheSmallestAreRaisedToFiveMillimetres) {
    PhysicsWorld world;
    // The boxes start 1 m apart, but the length is set to 0 directly instead of through
    // Initialize.
    BodyHandle a = AddBox(world, b2_dynamicBody, {0.0f, 0.0f}, {0.1f, 0.1f});
    BodyHandle b = AddBox(world, b2_dynamicBody, {1.0f, 0.0f}, {0.1f, 0.1f});
    DistanceJointSetup setup;
    setup.BodyA = a;
    setup.BodyB = b;
    setup.Length = 0.0f;
    setup.FrequencyHz = 3.0f;
    DistanceJointHandle spring = world.CreateDistanceJoint(setup);
    // A requested length of 0 becomes 0.005 m for a spring.
    EXPECT_EQ(spring.Length(), 0.005f);
    setup.FrequencyHz = 0.0f;
    DistanceJointHandle rod = world.CreateDistanceJoint(setup);
    // A rod gets the same floor, and both bounds follow it.
    EXPECT_EQ(rod.Length(), 0.005f);
    EXPECT_EQ(rod.MinLength(), 0.005f);
    EXPECT_EQ(rod.MaxLength(), 0.005f);
}

TEST(MouseJointHandleTest, PullsFromTheGroundBodyWithStiffnessFromItsFrequency) {
    PhysicsWorld world;
    BodyHandle box = AddBox(world, b2_dynamicBody, {0.0f, 0.0f}, {0.5f, 0.5f}, 2.0f);
    MouseJointHandle drag = world.CreateMouseJoint({box, {0.0f, 0.0f}, 1000.0f, 5.0f, 0.7f});
    // No first body is given, so the handle joins the box to the world's ground body.
    EXPECT_EQ(drag.BodyA(), world.GroundBody());
    EXPECT_EQ(drag.BodyB(), box);
    float stiffness = 0.0f;
    float damping = 0.0f;
    // The ground body is static, so the box's mass alone sets the values.
    b2LinearStiffness(stiffness, damping, 5.0f, 0.7f, world.GroundBody().Box2D(), box.Box2D());
    EXPECT_EQ(drag.Stiffness(), stiffness);
    EXPECT_EQ(drag.Damping(), damping);

    // A new mass of 8 kg must refresh the drag's stiffness and damping, as it does for a distance
    // joint.
    box.SetMassData({8.0f, {0.0f, 0.0f}, 1.0f});
    b2LinearStiffness(stiffness, damping, 5.0f, 0.7f, world.GroundBody().Box2D(), box.Box2D());
    EXPECT_EQ(drag.Stiffness(), stiffness);
    EXPECT_EQ(drag.Damping(), damping);

    drag.SetTarget({2.0f, 0.0f});
    for (int step = 0; step < 120; ++step) {
        world.Step(kFrame);
    }
    // After 120 steps toward the target 2 m away, the box is within 5 cm of it.
    EXPECT_NEAR(box.Position().X, 2.0f, 0.05f);
}

}  // namespace
}  // namespace Velvane::Gameplay
