/*
 * Tests FixtureHandle on a PhysicsWorld built with the shared Testing helpers. A filter mask is
 * narrowed to Box2D's 16-bit fields. Settings given to a fixture that is created inside a contact
 * callback are held and applied once the fixture exists. A chain shape handed in is copied whole
 * into the fixture.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "gameplay/physics/CollisionFilter.h"
#include "gameplay/physics/FixtureHandle.h"
#include "gameplay/physics/PhysicsWorld.h"
#include "tests/gameplay/physics/PhysicsTesting.h"

namespace Velvane::Gameplay {
namespace {

using namespace Testing;

// 0x7FFFFFF9 keeps only its low 16 bits, 0xFFF9, both in the handle's view and in the Box2D
// fixture; 0x2 already fits and comes back unchanged.
TEST(FixtureHandleTest, AContentFilterIsAppliedCutTo16Bits) {
    PhysicsWorld world;
    BodyHandle rope = AddBox(world, b2_dynamicBody, {0.0f, 0.0f}, {0.1f, 0.5f});
    FixtureHandle part = rope.Fixtures().front();
    // The rope parts' filter of the deformable ground.
    part.SetFilter({0x2u, 0x7FFFFFF9u, 0});
    EXPECT_EQ(part.FilterData().categoryBits, 0x2u);
    EXPECT_EQ(part.FilterData().maskBits, 0xFFF9u);
    EXPECT_EQ(part.Box2D()->GetFilterData().maskBits, 0xFFF9u);
}

TEST(FixtureHandleTest, SettingsGivenBeforeTheFixtureIsMadeAreMadeWithIt) {
    PhysicsWorld world;
    BodyHandle ground = AddBox(world, b2_staticBody, {0.0f, 0.0f}, {5.0f, 0.5f});
    AddBox(world, b2_dynamicBody, {0.0f, 0.76f}, {0.25f, 0.25f});
    BodyHandle holder = AddBox(world, b2_staticBody, {9.0f, 9.0f}, {0.5f, 0.5f});
    FixtureHandle made;
    // The box's bottom sits at 0.76 - 0.25 = 0.51, 0.01 m above the ground's top at 0.5, so a
    // contact begins while stepping. Box2D's world is locked inside that callback, so the fixture
    // cannot be made there yet.
    AskInFirstBeginContact(world, [&](PhysicsContact&) {
        made = AddCircle(holder, 0.5f);
        made.SetSensor(true);
        made.SetFriction(0.25f);
        made.SetFilter({0x4u, 0x1u, 0});
        made.SetUserData(2.5f);
        EXPECT_EQ(made.Box2D(), nullptr);
        EXPECT_TRUE(made.IsSensor());
        // The creation and all four setters count as one pending change, not one each.
        EXPECT_EQ(world.PendingChangeCount(), 1u);
    });
    // Once the step is over the pending fixture exists and carries every recorded setting.
    ASSERT_NE(made.Box2D(), nullptr);
    EXPECT_TRUE(made.Box2D()->IsSensor());
    EXPECT_EQ(made.Box2D()->GetFriction(), 0.25f);
    EXPECT_EQ(made.Box2D()->GetFilterData().categoryBits, 0x4u);
    EXPECT_EQ(made.UserData().Density(), 2.5f);
    EXPECT_EQ(made.Body(), holder);
    EXPECT_TRUE(ground.IsValid());
}

TEST(FixtureHandleTest, ChainShapesAreCopiedWhole) {
    PhysicsWorld world;
    BodyHandle body = world.CreateBody(b2BodyDef());
    FixtureHandle chain;
    {
        // The shape lives only in this block, so the checks after it only pass if the fixture
        // holds its own copy of the vertices.
        b2ChainShape shape;
        const b2Vec2 points[] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {2.0f, 1.0f}};
        shape.CreateLoop(points, 3);
        b2FixtureDef def;
        def.shape = &shape;
        chain = body.CreateFixture(def);
    }
    const auto* made = static_cast<const b2ChainShape*>(chain.Shape());
    // CreateLoop on 3 points stores 4 vertices, with the first repeated at the end to close the
    // loop, so index 3 is (0, 0).
    ASSERT_EQ(made->m_count, 4);
    EXPECT_EQ(made->m_vertices[2], b2Vec2(2.0f, 1.0f));
    EXPECT_EQ(made->m_vertices[3], b2Vec2(0.0f, 0.0f));
}

}  // namespace
}  // namespace Velvane::Gameplay
