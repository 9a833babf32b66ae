#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

#include "gameplay/physics/AABBQuery.h"
#include "gameplay/physics/FarseerUtil.h"
#include "gameplay/physics/IContactHandler.h"
#include "gameplay/physics/PhysicsWorld.h"
#include "tests/gameplay/physics/PhysicsTesting.h"

namespace Velvane::Gameplay {
namespace {

using Pelmora2D::Vector2;
using namespace Testing;

class Clip : public IContactHandler {};
class RoundClip : public Clip {};

TEST(FarseerUtilTest, MoveJumpsTheFractionAndGivesVelocitiesForTheRest) {
    struct Case {
        const char* Name;
        float Fraction;
        Vector2 Position;
        Vector2 Velocity;
        float Angle;
        float AngularVelocity;
    };
    // From (1, 1) at angle 0.5 toward (3, 5) at angle 1.5 in 0.5 s.
    const Case cases[] = {
        {"all at once", 1.0f, {3.0f, 5.0f}, {0.0f, 0.0f}, 1.5f, 0.0f},
        {"a quarter at once", 0.25f, {1.5f, 2.0f}, {3.0f, 6.0f}, 0.75f, 1.5f},
        {"nothing at once", 0.0f, {1.0f, 1.0f}, {4.0f, 8.0f}, 0.5f, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        PhysicsWorld world;
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(1.0f, 1.0f);
        def.angle = 0.5f;
        BodyHandle body = world.CreateBody(def);
        FarseerUtil::Move(body, {3.0f, 5.0f}, 1.5f, c.Fraction, 0.5f);
        EXPECT_EQ(body.Position(), c.Position);
        EXPECT_EQ(body.Angle(), c.Angle);
        EXPECT_EQ(body.LinearVelocity(), c.Velocity);
        EXPECT_EQ(body.AngularVelocity(), c.AngularVelocity);
    }
    // A static body is placed but gets no velocity.
    PhysicsWorld world;
    BodyHandle wall = AddBox(world, b2_staticBody, {0.0f, 0.0f}, {0.5f, 0.5f});
    FarseerUtil::Move(wall, {2.0f, 0.0f}, 0.0f, 0.5f, 1.0f);
    EXPECT_EQ(wall.Position(), Vector2(1.0f, 0.0f));
    EXPECT_EQ(wall.LinearVelocity(), Vector2());
}

TEST(FarseerUtilTest, SensorAndTouchingTests) {
    PhysicsWorld world;
    b2BodyDef def;
    BodyHandle empty = world.CreateBody(def);
    EXPECT_TRUE(FarseerUtil::IsSensor(empty));
    BodyHandle ground = AddBox(world, b2_staticBody, {0.0f, 0.0f}, {5.0f, 0.5f});
    BodyHandle box = AddBox(world, b2_dynamicBody, {0.0f, 0.76f}, {0.25f, 0.25f});
    BodyHandle ghost = AddBox(world, b2_staticBody, {0.0f, 0.76f}, {0.5f, 0.5f}, 1.0f, true);
    EXPECT_TRUE(FarseerUtil::IsSensor(ghost));
    EXPECT_FALSE(FarseerUtil::IsSensor(box));
    RoundClip groundClip;
    Clip ghostClip;
    ground.SetUserData(&groundClip);
    ghost.SetUserData(&ghostClip);
    for (int step = 0; step < 10; ++step) {
        world.Step(kFrame);
    }
    EXPECT_TRUE(FarseerUtil::IsTouching<RoundClip>(box));
    EXPECT_TRUE(FarseerUtil::IsTouching<Clip>(box));
    // The sensor touches too, but sensor contacts do not count for the class test.
    ghost.SetUserData(nullptr);
    ground.SetUserData(&ghostClip);
    EXPECT_FALSE(FarseerUtil::IsTouching<RoundClip>(box));
    EXPECT_TRUE(FarseerUtil::IsTouching(box, ghost));
    EXPECT_TRUE(FarseerUtil::IsTouching(box, ground));
    EXPECT_FALSE(FarseerUtil::IsTouching(ground, ghost));

    FarseerUtil::SetSensor(box, true);
    EXPECT_TRUE(FarseerUtil::IsSensor(box));
    EXPECT_TRUE(box.IsAwake());
}

TEST(FarseerUtilTest, DensityAndGroupReachEveryFixture) {
    PhysicsWorld world;
    BodyHandle body = AddBox(world, b2_dynamicBody, {0.0f, 0.0f}, {0.5f, 0.5f});
    AddCircle(body, 0.5f, {2.0f, 0.0f});
    FarseerUtil::SetDensity(body, 3.0f);
    for (const FixtureHandle& fixture : body.Fixtures()) {
        EXPECT_EQ(fixture.Density(), 3.0f);
    }
    EXPECT_FLOAT_EQ(body.Mass(), 3.0f * (1.0f + b2_pi * 0.25f));
    FarseerUtil::SetGroupIndex(body, -7);
    for (const FixtureHandle& fixture : body.Fixtures()) {
        EXPECT_EQ(fixture.FilterData().groupIndex, -7);
    }
}

TEST(FarseerUtilTest, CreateBoxMakesOnePolygonWithTheDensityAsUserData) {
    PhysicsWorld world;
    const std::array<Vector2, 4> square = {Vector2(-1.0f, -1.0f), {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}};
    BodyHandle box = FarseerUtil::CreateBox(world, {4.0f, 2.0f}, square, true, 0.5f, true);
    EXPECT_EQ(box.Type(), b2_dynamicBody);
    EXPECT_EQ(box.Position(), Vector2(4.0f, 2.0f));
    EXPECT_EQ(box.Angle(), 0.0f);
    ASSERT_EQ(box.Fixtures().size(), 1u);
    FixtureHandle fixture = box.Fixtures().front();
    EXPECT_EQ(fixture.ShapeType(), b2Shape::e_polygon);
    EXPECT_EQ(fixture.Shape()->m_radius, 0.01f);
    EXPECT_EQ(fixture.Friction(), 1.0f);
    EXPECT_EQ(fixture.Density(), 0.5f);
    EXPECT_TRUE(fixture.IsSensor());
    EXPECT_EQ(fixture.UserData().Density(), 0.5f);
    EXPECT_EQ(fixture.UserData().Config(), nullptr);
    EXPECT_FLOAT_EQ(box.Mass(), 2.0f);

    // AddShape: the shape's own density is physical; the density argument is the user data.
    b2CircleShape circle;
    circle.m_radius = 1.0f;
    FixtureHandle added = FarseerUtil::AddShape(circle, box, 7.0f, 0.3f);
    EXPECT_EQ(added.Density(), 0.3f);
    EXPECT_EQ(added.UserData().Density(), 7.0f);
    EXPECT_EQ(added.Friction(), 1.0f);
}

TEST(FarseerUtilTest, PointQueriesFollowEachShapesOwnTest) {
    PhysicsWorld world;
    // A circle whose centre lies off the body's origin, on a turned body.
    b2BodyDef def;
    def.position.Set(10.0f, 0.0f);
    def.angle = b2_pi / 2.0f;
    BodyHandle turned = world.CreateBody(def);
    FixtureHandle circle = AddCircle(turned, 0.5f, {2.0f, 0.0f});
    BodyHandle box = AddBox(world, b2_staticBody, {0.0f, 0.0f}, {1.0f, 1.0f});
    BodyHandle borders = world.CreateBody(b2BodyDef());
    FarseerUtil::CreateLevelBorders(borders, {20.0f, 10.0f}, true, false, false, false);

    EXPECT_EQ(FarseerUtil::Query(world, {10.0f, 2.0f}), std::vector<FixtureHandle>{circle});
    EXPECT_TRUE(FarseerUtil::Query(world, {12.0f, 0.0f}).empty());
    EXPECT_EQ(FarseerUtil::Query(world, {0.5f, 0.5f}), std::vector<FixtureHandle>{box.Fixtures().front()});
    // Edges never contain a point, even one on them.
    EXPECT_TRUE(FarseerUtil::Query(world, {5.0f, 0.0f}).empty());
    EXPECT_EQ(FarseerUtil::Query(world, FarseerUtil::CreateAABB({5.0f, 0.0f}, 0.1f, 0.1f)).size(), 1u);
}

TEST(FarseerUtilTest, ClipQueriesFindClipsByTypeInQueryOrder) {
    PhysicsWorld world;
    Clip plain;
    RoundClip round;
    BodyHandle a = AddBox(world, b2_staticBody, {0.0f, 0.0f}, {0.5f, 0.5f});
    AddCircle(a, 0.2f, {0.3f, 0.0f});
    a.SetUserData(&round);
    AddBox(world, b2_staticBody, {0.5f, 0.0f}, {0.5f, 0.5f}).SetUserData(&plain);
    AddBox(world, b2_staticBody, {0.8f, 0.0f}, {0.5f, 0.5f});

    EXPECT_EQ(FarseerUtil::Query<RoundClip>(world, {0.0f, 0.0f}, 3.0f), &round);
    EXPECT_EQ(FarseerUtil::Query<RoundClip>(world, {50.0f, 0.0f}, 3.0f), nullptr);
    // The radius is half the side of the box looked in. A body from 49.5 to 50.5 m (from 49.4 m with
    // the world's padding) is found within 2 m of 47.5 m (up to 49.5 m), not within 2 m of 47 m.
    RoundClip far;
    AddBox(world, b2_staticBody, {50.0f, 0.0f}, {0.5f, 0.5f}).SetUserData(&far);
    EXPECT_EQ(FarseerUtil::Query<RoundClip>(world, {47.5f, 0.0f}, 2.0f), &far);
    EXPECT_EQ(FarseerUtil::Query<RoundClip>(world, {47.0f, 0.0f}, 2.0f), nullptr);
    EXPECT_EQ(FarseerUtil::Query(world, {47.5f, 0.0f}, 2.0f, FarseerUtil::TypePredicate<RoundClip>()),
              std::vector<IContactHandler*>{&far});
    EXPECT_TRUE(
        FarseerUtil::Query(world, {47.0f, 0.0f}, 2.0f, FarseerUtil::TypePredicate<RoundClip>()).empty());
    std::vector<IContactHandler*> clips =
        FarseerUtil::Query(world, {0.0f, 0.0f}, 3.0f, FarseerUtil::InterfacePredicate<Clip>());
    // Three fixtures carry a clip: the round one's two, then the plain one.
    EXPECT_EQ(clips.size(), 3u);
    EXPECT_EQ(std::count(clips.begin(), clips.end(), &round), 2);
    EXPECT_EQ(FarseerUtil::Query(world, {0.0f, 0.0f}, 3.0f, FarseerUtil::TypePredicate<RoundClip>()).size(),
              2u);
}

// Mass data in double at 1 kg/m^2: a circle has mass pi r^2 and inertia m (r^2 / 2 + |c|^2) about
// the origin; a 1 x 2 m box from (2, 0) has mass 2, centre (2.5, 1) and inertia
// m (w^2 + h^2) / 12 + m |c|^2 = 5/6 + 14.5.
TEST(FarseerUtilTest, MassOfShapesIsTakenInDoubleAtUnitDensity) {
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    circle.m_p.Set(3, 4);
    const FarseerUtil::ShapeMass round = FarseerUtil::MassOf(circle);
    EXPECT_DOUBLE_EQ(round.Mass, 0.25 * 3.14159265358979323846);
    EXPECT_DOUBLE_EQ(round.CentreX, 3);
    EXPECT_DOUBLE_EQ(round.CentreY, 4);
    EXPECT_DOUBLE_EQ(round.Inertia, round.Mass * (0.125 + 25));

    b2PolygonShape box;
    const b2Vec2 corners[] = {{2, 0}, {3, 0}, {3, 2}, {2, 2}};
    box.Set(corners, 4);
    const FarseerUtil::ShapeMass square = FarseerUtil::MassOf(box);
    EXPECT_NEAR(square.Mass, 2.0, 1e-12);
    EXPECT_NEAR(square.CentreX, 2.5, 1e-12);
    EXPECT_NEAR(square.CentreY, 1.0, 1e-12);
    EXPECT_NEAR(square.Inertia, 5.0 / 6.0 + 14.5, 1e-12);

    b2EdgeShape edge;
    edge.SetTwoSided({0, 0}, {1, 0});
    EXPECT_EQ(FarseerUtil::MassOf(edge).Mass, 0);
}

// The share of inertia left about the centre of mass must clear (16 + 4 n) float epsilons for n
// shapes, and mass and centred inertia 1e-20 at unit density; whatever the density, as a density
// scales mass and inertia alike.
TEST(FarseerUtilTest, MassHoldsOnTheShareOfInertiaLeftAboutTheCentre) {
    EXPECT_DOUBLE_EQ(FarseerUtil::InertiaShareMargin(1), 20 * 1.1920928955078125e-7);
    EXPECT_DOUBLE_EQ(FarseerUtil::InertiaShareMargin(3), 28 * 1.1920928955078125e-7);
    auto circle = [](float radius, b2Vec2 at) {
        b2CircleShape shape;
        shape.m_radius = radius;
        shape.m_p = at;
        return shape;
    };
    struct Case {
        const char* what;
        float radius;
        b2Vec2 centre;
        bool fixedRotation;
        bool holds;
    };
    // At (30, 18) the share is 0.5 r^2 / (0.5 r^2 + 1224).
    const Case cases[] = {
        {"a circle on the origin", 1, {0, 0}, false, true},
        {"share 2.30e-6, under 20 epsilons (2.38e-6)", 0.075f, {30, 18}, false, false},
        {"share 2.61e-6, over them", 0.08f, {30, 18}, false, true},
        {"share 4e-8 with the rotation fixed", 0.01f, {30, 18}, true, true},
        {"a centred inertia of 1.6e-24", 1e-6f, {0, 0}, false, false},
        {"its mass of 3.1e-12 with the rotation fixed", 1e-6f, {0, 0}, true, true},
        {"a mass of 3.1e-24 even with the rotation fixed", 1e-12f, {0, 0}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const b2CircleShape shape = circle(c.radius, c.centre);
        const b2Shape* shapes[] = {&shape};
        EXPECT_EQ(FarseerUtil::MassHolds(shapes, c.fixedRotation), c.holds);
    }
    // Two shapes: 28 epsilons. A far circle alone fails; next to a large one on the origin the
    // centre of mass moves near the origin and the body holds.
    const b2CircleShape big = circle(1, {0, 0});
    const b2CircleShape speck = circle(0.01f, {30, 18});
    const b2Shape* pair[] = {&big, &speck};
    EXPECT_TRUE(FarseerUtil::MassHolds(pair, false));
    // The balloon's own mass over its shapes' inertia: 1 kg at 1 m leaves 0.5 of 1.5 kg m^2, none of 1.
    EXPECT_TRUE(FarseerUtil::CentredInertiaHolds(1, 1, 0, 1.5));
    EXPECT_FALSE(FarseerUtil::CentredInertiaHolds(1, 1, 0, 1.0));
    EXPECT_FALSE(FarseerUtil::CentredInertiaHolds(1, 1, 0, std::numeric_limits<double>::infinity()));
}

TEST(FarseerUtilTest, CreateAABBIsCentredOnThePoint) {
    b2AABB box = FarseerUtil::CreateAABB({1.0f, 2.0f}, 4.0f, 2.0f);
    EXPECT_EQ(box.lowerBound, b2Vec2(-1.0f, 1.0f));
    EXPECT_EQ(box.upperBound, b2Vec2(3.0f, 3.0f));
}

// Each side is an edge along the level's border, half the level long beyond either end, and a
// second edge a sixth of a metre further out; the sides come bottom, top, left, right.
TEST(FarseerUtilTest, LevelBordersArePairsOfEdgesOnTheChosenSides) {
    using Edges = std::vector<std::array<b2Vec2, 2>>;
    const float sixth = 1.0f / 6.0f;
    const Edges bottom = {{b2Vec2(-15.0f, 0.0f), b2Vec2(45.0f, 0.0f)},
                          {b2Vec2(-15.0f, -sixth), b2Vec2(45.0f, -sixth)}};
    const Edges top = {{b2Vec2(-15.0f, 20.0f), b2Vec2(45.0f, 20.0f)},
                       {b2Vec2(-15.0f, 20.0f + sixth), b2Vec2(45.0f, 20.0f + sixth)}};
    const Edges left = {{b2Vec2(0.0f, -10.0f), b2Vec2(0.0f, 30.0f)},
                        {b2Vec2(-sixth, -10.0f), b2Vec2(-sixth, 30.0f)}};
    const Edges right = {{b2Vec2(30.0f, -10.0f), b2Vec2(30.0f, 30.0f)},
                         {b2Vec2(30.0f + sixth, -10.0f), b2Vec2(30.0f + sixth, 30.0f)}};
    auto join = [](std::initializer_list<Edges> parts) {
        Edges all;
        for (const Edges& part : parts) {
            all.insert(all.end(), part.begin(), part.end());
        }
        return all;
    };
    struct Case {
        const char* Name;
        bool Bottom, Left, Right, Top;
        Edges Expected;
    };
    const Case cases[] = {
        {"the play screen's sides: left, right and top", false, true, true, true, join({top, left, right})},
        {"all four", true, true, true, true, join({bottom, top, left, right})},
        {"the bottom alone", true, false, false, false, bottom},
        {"none", false, false, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        PhysicsWorld world;
        BodyHandle body = world.CreateBody(b2BodyDef());
        FarseerUtil::CreateLevelBorders(body, {30.0f, 20.0f}, c.Bottom, c.Left, c.Right, c.Top);
        Edges edges;
        for (const FixtureHandle& fixture : body.Fixtures()) {
            ASSERT_EQ(fixture.ShapeType(), b2Shape::e_edge);
            const auto* edge = static_cast<const b2EdgeShape*>(fixture.Shape());
            EXPECT_EQ(edge->m_radius, 0.01f);
            EXPECT_EQ(fixture.Friction(), 0.2f);
            EXPECT_EQ(fixture.Density(), 0.0f);
            EXPECT_TRUE(fixture.UserData().IsEmpty());
            edges.push_back({edge->m_vertex1, edge->m_vertex2});
        }
        EXPECT_EQ(edges, c.Expected);
    }
}

TEST(FarseerUtilTest, CreateDistanceJointJoinsTheOriginsAtTheirDistance) {
    PhysicsWorld world;
    BodyHandle a = AddBox(world, b2_dynamicBody, {0.0f, 0.0f}, {0.5f, 0.5f});
    BodyHandle b = AddBox(world, b2_dynamicBody, {3.0f, 4.0f}, {0.5f, 0.5f});
    DistanceJointHandle joint = FarseerUtil::CreateDistanceJoint(world, a, b, 2.0f, 0.5f, true);
    EXPECT_EQ(joint.LocalAnchorA(), Vector2());
    EXPECT_EQ(joint.LocalAnchorB(), Vector2());
    EXPECT_EQ(joint.Length(), 5.0f);
    EXPECT_TRUE(joint.CollideConnected());
    EXPECT_EQ(joint.FrequencyHz(), 2.0f);
    EXPECT_EQ(joint.DampingRatio(), 0.5f);
    EXPECT_LT(joint.MinLength(), joint.MaxLength());
}

TEST(AABBQueryTest, CollectsEveryReportedFixture) {
    PhysicsWorld world;
    AddBox(world, b2_staticBody, {0.0f, 0.0f}, {0.5f, 0.5f});
    AddBox(world, b2_staticBody, {0.9f, 0.0f}, {0.5f, 0.5f});
    AddBox(world, b2_staticBody, {9.0f, 0.0f}, {0.5f, 0.5f});
    AABBQuery query;
    EXPECT_TRUE(query.Fixtures.empty());
    world.QueryAABB(FarseerUtil::CreateAABB({0.5f, 0.0f}, 1.0f, 1.0f),
                    [&query](const FixtureHandle& fixture) { return query.CallbackReportFixture(fixture); });
    EXPECT_EQ(query.Fixtures.size(), 2u);
}

}  // namespace
}  // namespace Velvane::Gameplay
