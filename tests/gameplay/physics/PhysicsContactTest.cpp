/*
 * Tests PhysicsContact as ContactSpy listeners on a PhysicsWorld see it. A sensor contact gives an
 * empty world manifold and gets no presolve. A solid contact reports its points, its normal, and
 * its bodies from either side. Begin handlers run in the order they were added, and any one
 * returning false disables the contact for that step. A listener removed during a callback is not
 * called by it.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <vector>

#include "gameplay/physics/FixtureHandle.h"
#include "gameplay/physics/PhysicsContact.h"
#include "gameplay/physics/PhysicsWorld.h"
#include "tests/gameplay/physics/PhysicsTesting.h"

namespace Velvane::Gameplay {
namespace {

using Pelmora2D::Vector2;
using namespace Testing;

TEST(PhysicsContactTest, ASensorContactHasNoWorldPoints) {
    PhysicsWorld world;
    // The trailing true makes the gate a sensor, which the begin handler checks through the
    // contact and its fixtures.
    BodyHandle gate = AddBox(world, b2_staticBody, {0.0f, 0.0f}, {1.0f, 1.0f}, 1.0f, true);
    BodyHandle box = AddBox(world, b2_dynamicBody, {0.0f, 0.5f}, {0.25f, 0.25f});
    int begins = 0;
    int presolves = 0;
    ContactSpy spy;
    spy.Begin = [&](PhysicsContact& contact) {
        ++begins;
        EXPECT_TRUE(contact.IsSensor());
        EXPECT_TRUE(contact.FixtureA().IsSensor() || contact.FixtureB().IsSensor());
        ContactManifold manifold = contact.WorldManifold();
        // A sensor contact has no manifold, so the count, normal and both points all stay zero.
        EXPECT_EQ(manifold.PointCount, 0);
        EXPECT_EQ(manifold.Normal, Vector2());
        EXPECT_EQ(manifold.Points[0], Vector2());
        EXPECT_EQ(manifold.Points[1], Vector2());
        return true;
    };
    spy.Pre = [&](PhysicsContact&) { ++presolves; };
    world.AddContactListener(spy);
    world.Step(kFrame);
    world.RemoveContactListener(spy);
    EXPECT_EQ(begins, 1);
    // Box2D does not presolve sensor contacts, so the Pre handler never runs.
    EXPECT_EQ(presolves, 0);
    EXPECT_TRUE(box.IsValid() && gate.IsValid());
}

TEST(PhysicsContactTest, ASolidContactGivesItsPointsAndItsBodiesBothWaysRound) {
    PhysicsWorld world;
    BodyHandle ground = AddBox(world, b2_staticBody, {0.0f, 0.0f}, {5.0f, 0.5f});
    BodyHandle box = AddBox(world, b2_dynamicBody, {0.0f, 0.76f}, {0.25f, 0.25f});
    int checked = 0;
    ContactSpy spy;
    spy.Pre = [&](PhysicsContact& contact) {
        // Only the first presolve is checked; later calls return early but still raise the count.
        if (checked++ > 0) {
            return;
        }
        ContactManifold manifold = contact.WorldManifold();
        // A flat box face resting on flat ground gives two points, one under each bottom corner at
        // x = ±0.25 and y = 0.5.
        EXPECT_EQ(manifold.PointCount, 2);
        // The ground is expected as body A; OtherBody gives the opposite body whichever side is
        // passed.
        EXPECT_EQ(contact.BodyA(), ground);
        EXPECT_EQ(contact.OtherBody(ground), box);
        EXPECT_EQ(contact.OtherBody(box), ground);
        EXPECT_EQ(contact.FixtureB(), box.Fixtures().front());
        // From the ground up toward the box, with the points on the ground's top face.
        EXPECT_NEAR(manifold.Normal.Y, 1.0f, 1e-6f);
        for (const Vector2& point : manifold.Points) {
            EXPECT_NEAR(point.Y, 0.5f, 0.02f);
            EXPECT_NEAR(std::abs(point.X), 0.25f, 0.02f);
        }
    };
    world.AddContactListener(spy);
    for (int step = 0; step < 10; ++step) {
        world.Step(kFrame);
    }
    world.RemoveContactListener(spy);
    EXPECT_GT(checked, 0);
}

TEST(PhysicsContactTest, SubscribersAreCalledInOrderAndOneVetoDisablesTheContact) {
    PhysicsWorld world;
    AddBox(world, b2_staticBody, {0.0f, 0.0f}, {5.0f, 0.5f});
    BodyHandle box = AddBox(world, b2_dynamicBody, {0.0f, 0.76f}, {0.25f, 0.25f});
    std::vector<int> calls;
    int posts = 0;
    ContactSpy first;
    ContactSpy second;
    ContactSpy third;
    first.Begin = [&](PhysicsContact&) {
        calls.push_back(1);
        return true;
    };
    second.Begin = [&](PhysicsContact&) {
        calls.push_back(2);
        return false;
    };
    third.Begin = [&](PhysicsContact&) {
        calls.push_back(3);
        return true;
    };
    second.Post = [&](PhysicsContact&, const b2ContactImpulse&) { ++posts; };
    world.AddContactListener(first);
    world.AddContactListener(second);
    world.AddContactListener(third);
    // The veto holds for one step: the box sinks into the ground in it, and no impulse is solved.
    for (int step = 0; step < 60 && calls.empty(); ++step) {
        world.Step(kFrame);
    }
    // The second handler's false does not stop the third from being called.
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
    // The disabled contact is not solved, so no post-solve arrives in that step.
    EXPECT_EQ(posts, 0);
    world.Step(kFrame);
    // In the next step the contact is enabled again and solved once.
    EXPECT_EQ(posts, 1);
    world.RemoveContactListener(first);
    world.RemoveContactListener(second);
    world.RemoveContactListener(third);
    EXPECT_TRUE(box.IsValid());
}

TEST(PhysicsContactTest, ASubscriberRemovedDuringACallbackIsNotCalledByIt) {
    PhysicsWorld world;
    AddBox(world, b2_staticBody, {0.0f, 0.0f}, {5.0f, 0.5f});
    AddBox(world, b2_dynamicBody, {0.0f, 0.76f}, {0.25f, 0.25f});
    ContactSpy remover;
    ContactSpy removed;
    ContactSpy added;
    int removedCalls = 0;
    int addedCalls = 0;
    remover.Begin = [&](PhysicsContact&) {
        // The remover was added first, so it runs before the removed listener gets its turn in
        // this begin.
        world.RemoveContactListener(removed);
        world.AddContactListener(added);
        return true;
    };
    removed.Begin = [&](PhysicsContact&) {
        ++removedCalls;
        return true;
    };
    added.Pre = [&](PhysicsContact&) { ++addedCalls; };
    world.AddContactListener(remover);
    world.AddContactListener(removed);
    for (int step = 0; step < 60 && addedCalls == 0; ++step) {
        world.Step(kFrame);
    }
    // The removed listener was registered when the step began, yet the callback never reaches it.
    EXPECT_EQ(removedCalls, 0);
    // The listener added inside the callback does get Pre calls; the loop stops at the first one.
    EXPECT_EQ(addedCalls, 1);
    world.RemoveContactListener(remover);
    world.RemoveContactListener(added);
}

}  // namespace
}  // namespace Velvane::Gameplay
