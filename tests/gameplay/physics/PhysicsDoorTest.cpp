// The world's two doors: every value handed to Box2D is refused before Box2D sees it when it is not
// finite or Box2D cannot hold it, naming who hands it; and after a step, a body that is no longer
// finite stops the world naming the moving body first, before any failure of a contact handler.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/util/Exceptions.h"
#include "gameplay/physics/FarseerUtil.h"
#include "gameplay/physics/IContactHandler.h"
#include "tests/gameplay/physics/PhysicsTesting.h"

namespace Velvane::Gameplay {
namespace {

using Pelmora2D::Vector2;
using Testing::AddBox;
using Testing::AddCircle;
using Testing::ContactSpy;
using Testing::kFrame;

constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();

// A body clip that only names its item.
class NamedClip : public IContactHandler {
public:
    explicit NamedClip(std::string name) : name_(std::move(name)) {}
    std::string ItemName() const override { return name_; }

private:
    std::string name_;
};

// The text of what f throws, or "" when it throws nothing.
std::string Failure(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& failure) {
        return Pelmora2D::FailureText(failure);
    }
    return {};
}

bool Finite(const BodyHandle& body) {
    return PhysicsWorld::IsFinite(*body.Box2D());
}

// A dynamic 1 x 1 m box named "ball item 'b'" resting in the air, a static one named "wall item 'w'"
// beside it, and a revolute, a distance and a mouse joint on them.
struct Scene {
    PhysicsWorld world;
    NamedClip ballClip{"ball item 'b'"};
    NamedClip wallClip{"wall item 'w'"};
    BodyHandle ball = AddBox(world, b2_dynamicBody, {0, 5}, {0.5f, 0.5f});
    BodyHandle wall = AddBox(world, b2_staticBody, {3, 5}, {0.5f, 0.5f});
    RevoluteJointHandle hinge;
    DistanceJointHandle spring;
    MouseJointHandle drag;

    Scene() {
        ball.SetUserData(&ballClip);
        wall.SetUserData(&wallClip);
        RevoluteJointSetup revolute;
        revolute.Initialize(wall, ball, {1.5f, 5});
        hinge = world.CreateRevoluteJoint(revolute);
        DistanceJointSetup distance;
        distance.Initialize(wall, ball, {3, 5}, {0, 5});
        distance.FrequencyHz = 4;
        spring = world.CreateDistanceJoint(distance);
        MouseJointSetup mouse;
        mouse.Body = ball;
        mouse.Target = {0, 5};
        mouse.MaxForce = 100;
        drag = world.CreateMouseJoint(mouse);
    }
};

b2FixtureDef Fixture(const b2Shape& shape, float density = 1.0f) {
    b2FixtureDef def;
    def.shape = &shape;
    def.density = density;
    return def;
}

// Each value a level object may hand to the world on a body, a fixture or a joint: refused before
// Box2D takes it, naming the item of the body it is written to, and the world goes on unharmed.
TEST(PhysicsDoorTest, EveryValueHandedToBox2DIsRefusedWhereItIsWrittenWhenItCannotBeHeld) {
    const std::string ball = "InvalidDataException: The ball item 'b' hands the physics ";
    const std::string number = ", which is not a finite number.";
    const std::string vector = ", which is not a finite vector.";
    const std::string atLeast0 = ", which is not a finite number of at least 0.";
    struct Case {
        const char* what;
        std::function<void(Scene&)> write;
        std::string failure;
    };
    const Case cases[] = {
        {"a position", [](Scene& s) { s.ball.SetTransform({nan, 1}, 0); },
         ball + "a body position of (NaN, 1)" + vector},
        {"an angle", [](Scene& s) { s.ball.SetTransform({0, 1}, infinity); },
         ball + "a body angle of Infinity" + number},
        {"a velocity", [](Scene& s) { s.ball.SetLinearVelocity({0, -infinity}); },
         ball + "a velocity of (0, -Infinity)" + vector},
        {"an angular velocity", [](Scene& s) { s.ball.SetAngularVelocity(nan); },
         ball + "an angular velocity of NaN" + number},
        {"a force", [](Scene& s) { s.ball.ApplyForce({nan, 0}, {0, 5}); }, ball + "a force of (NaN, 0)" + vector},
        {"a force's point", [](Scene& s) { s.ball.ApplyForce({1, 0}, {0, infinity}); },
         ball + "a force's point of (0, Infinity)" + vector},
        {"a force at the centre", [](Scene& s) { s.ball.ApplyForceToCenter({infinity, 0}); },
         ball + "a force of (Infinity, 0)" + vector},
        {"a torque", [](Scene& s) { s.ball.ApplyTorque(nan); }, ball + "a torque of NaN" + number},
        {"an impulse", [](Scene& s) { s.ball.ApplyLinearImpulse({0, nan}, {0, 5}); },
         ball + "an impulse of (0, NaN)" + vector},
        {"an impulse's point", [](Scene& s) { s.ball.ApplyLinearImpulse({0, 1}, {nan, 5}); },
         ball + "an impulse's point of (NaN, 5)" + vector},
        {"an impulse at the centre", [](Scene& s) { s.ball.ApplyLinearImpulseToCenter({0, infinity}); },
         ball + "an impulse of (0, Infinity)" + vector},
        {"an angular impulse", [](Scene& s) { s.ball.ApplyAngularImpulse(-infinity); },
         ball + "an angular impulse of -Infinity" + number},
        {"a damping", [](Scene& s) { s.ball.SetLinearDamping(nan); }, ball + "a damping of NaN" + atLeast0},
        {"an angular damping", [](Scene& s) { s.ball.SetAngularDamping(infinity); },
         ball + "an angular damping of Infinity" + atLeast0},
        // Box2D divides a velocity by 1 + step x damping: 0 at a step of 0.01 s and a damping of -100.
        {"a negative damping", [](Scene& s) { s.ball.SetLinearDamping(-100); },
         ball + "a damping of -100" + atLeast0},
        {"a negative angular damping", [](Scene& s) { s.ball.SetAngularDamping(-0.5f); },
         ball + "an angular damping of -0.5" + atLeast0},
        {"a gravity scale", [](Scene& s) { s.ball.SetGravityScale(nan); }, ball + "a gravity scale of NaN" + number},
        {"a mass", [](Scene& s) { s.ball.SetMassData({nan, {0, 0}, 1}); }, ball + "a body mass of NaN" + number},
        // 1 kg m^2 about the origin, all of it taken by 1 kg at 1 m: nothing is left about the centre.
        {"a mass whose inertia cannot be centred", [](Scene& s) { s.ball.SetMassData({1, {1, 0}, 1}); },
         ball + "a mass of 1 kg and inertia of 1 kg m^2, which the physics engine cannot hold."},
        {"a circle of radius 0",
         [](Scene& s) {
             b2CircleShape circle;
             circle.m_radius = 0;
             s.ball.CreateFixture(Fixture(circle));
         },
         ball + "a circle of radius 0, which is not a finite length above 0."},
        {"a circle centred nowhere",
         [](Scene& s) {
             b2CircleShape circle;
             circle.m_radius = 1;
             circle.m_p.Set(nan, 0);
             s.ball.CreateFixture(Fixture(circle));
         },
         ball + "a circle centred at (NaN, 0), which is not a finite point."},
        {"a polygon without area",
         [](Scene& s) {
             b2PolygonShape flat;
             flat.SetAsBox(0.5f, 0);
             s.ball.CreateFixture(Fixture(flat));
         },
         ball + "a polygon edge 0 m long, which is too short for the physics engine."},
        {"a polygon vertex that is not finite",
         [](Scene& s) {
             b2PolygonShape box;
             box.SetAsBox(0.5f, 0.5f);
             box.m_vertices[2].x = infinity;
             s.ball.CreateFixture(Fixture(box));
         },
         ball + "a polygon vertex (Infinity, 0.5), which is not a finite point."},
        {"an edge of no length",
         [](Scene& s) {
             b2EdgeShape edge;
             edge.SetTwoSided({1, 1}, {1, 1});
             s.wall.CreateFixture(Fixture(edge));
         },
         "InvalidDataException: The wall item 'w' hands the physics an edge 0 m long, which is too short for "
         "the physics engine."},
        {"a negative density",
         [](Scene& s) {
             b2CircleShape circle;
             circle.m_radius = 0.1f;
             s.ball.CreateFixture(Fixture(circle, -1));
         },
         ball + "a density of -1" + atLeast0},
        {"a density set later", [](Scene& s) { s.ball.Fixtures()[0].SetDensity(nan); },
         ball + "a density of NaN" + atLeast0},
        {"a friction set later", [](Scene& s) { s.ball.Fixtures()[0].SetFriction(infinity); },
         ball + "a friction of Infinity" + atLeast0},
        // Box2D mixes two frictions as the square root of their product.
        {"a negative friction set later", [](Scene& s) { s.ball.Fixtures()[0].SetFriction(-1); },
         ball + "a friction of -1" + atLeast0},
        {"a fixture made with a negative friction",
         [](Scene& s) {
             b2CircleShape circle;
             circle.m_radius = 0.1f;
             b2FixtureDef def = Fixture(circle);
             def.friction = -0.001f;
             s.ball.CreateFixture(def);
         },
         ball + "a friction of -0.001" + atLeast0},
        {"a restitution at its bound, and no friction", [](Scene& s) {
             s.ball.Fixtures()[0].SetRestitution(10);
             s.ball.Fixtures()[0].SetFriction(0);
         },
         ""},
        {"a restitution past its bound set later", [](Scene& s) { s.ball.Fixtures()[0].SetRestitution(10.001f); },
         ball + "a restitution of 10.001, which is not a finite number from 0 to 10."},
        {"a negative restitution set later", [](Scene& s) { s.ball.Fixtures()[0].SetRestitution(-0.5f); },
         ball + "a restitution of -0.5, which is not a finite number from 0 to 10."},
        {"a fixture made with a restitution of 1e38",
         [](Scene& s) {
             b2CircleShape circle;
             circle.m_radius = 0.1f;
             b2FixtureDef def = Fixture(circle);
             def.restitution = 1e38f;
             s.ball.CreateFixture(def);
         },
         ball + "a restitution of 1E+38, which is not a finite number from 0 to 10."},
        {"a joint's anchor",
         [](Scene& s) {
             RevoluteJointSetup setup;
             setup.Initialize(s.wall, s.ball, {nan, 5});
             s.world.CreateRevoluteJoint(setup);
         },
         ball + "a joint anchor of (NaN, NaN)" + vector},
        {"a joint's limits the wrong way round",
         [](Scene& s) {
             RevoluteJointSetup setup;
             setup.Initialize(s.wall, s.ball, {1.5f, 5});
             setup.EnableLimit = true;
             setup.LowerAngle = 1;
             setup.UpperAngle = -1;
             s.world.CreateRevoluteJoint(setup);
         },
         ball + "joint limits from 1 to -1 rad, whose lower limit is above the upper one."},
        {"limits set later", [](Scene& s) { s.hinge.SetLimits(2, 1); },
         ball + "joint limits from 2 to 1 rad, whose lower limit is above the upper one."},
        {"a motor speed", [](Scene& s) { s.hinge.SetMotorSpeed(infinity); },
         ball + "a joint motor speed of Infinity" + number},
        {"a motor torque", [](Scene& s) { s.hinge.SetMaxMotorTorque(nan); },
         ball + "a joint motor torque of NaN" + number},
        {"a length", [](Scene& s) { s.spring.SetLength(nan); }, ball + "a joint length of NaN" + number},
        {"a frequency", [](Scene& s) { s.spring.SetFrequencyHz(-1); },
         ball + "a spring frequency of -1, which is not a finite number of at least 0."},
        {"a spring made with a damping ratio that is not finite",
         [](Scene& s) {
             DistanceJointSetup setup;
             setup.Initialize(s.wall, s.ball, {3, 5}, {0, 5});
             setup.DampingRatio = infinity;
             s.world.CreateDistanceJoint(setup);
         },
         ball + "a spring damping ratio of Infinity, which is not a finite number of at least 0."},
        {"a drag target", [](Scene& s) { s.drag.SetTarget({0, nan}); }, ball + "a drag target of (0, NaN)" + vector},
        {"a drag force", [](Scene& s) { s.drag.SetMaxForce(-5); },
         ball + "a drag force of -5, which is not a finite number of at least 0."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene;
        scene.world.Step(kFrame);
        const Vector2 before = scene.ball.Position();
        EXPECT_EQ(Failure([&] { c.write(scene); }), c.failure);
        // Nothing of the value reached the world, and it steps on.
        scene.world.Step(kFrame);
        EXPECT_TRUE(Finite(scene.ball));
        EXPECT_LT(Vector2::Distance(scene.ball.Position(), before), 0.1f);
    }
}

// Who the error names: the clip acting now, else the item being built, else the item of the body
// written to (its origin, else its clip), else a body made during play; a body made while a clip
// acts carries that clip's name.
TEST(PhysicsDoorTest, TheRefusalNamesTheClipThatWritesThenTheItemBeingBuiltThenTheBody) {
    PhysicsWorld world;
    NamedClip hero("hero item 'hero' at (1, 1)");
    NamedClip spring("spring item 's' at (4, 1)");
    NamedClip unnamed("");
    BodyHandle body = AddBox(world, b2_dynamicBody, {1, 1}, {0.5f, 0.5f});
    body.SetUserData(&hero);
    const std::string velocity = " hands the physics a velocity of (NaN, 0), which is not a finite vector.";
    const auto poke = [&] { body.SetLinearVelocity({nan, 0}); };

    EXPECT_EQ(Failure(poke), "InvalidDataException: The hero item 'hero' at (1, 1)" + velocity);
    {
        PhysicsWorld::ActorScope acting(world, &spring);
        EXPECT_EQ(Failure(poke), "InvalidDataException: The spring item 's' at (4, 1)" + velocity);
        PhysicsWorld::ActorScope inner(world, &unnamed);
        EXPECT_EQ(Failure(poke), "InvalidDataException: The hero item 'hero' at (1, 1)" + velocity)
            << "a clip that names nothing leaves the name to the body";
    }
    world.SetCreationOrigin(std::make_shared<const std::string>("polygon item 'p' at (0, 0)"));
    EXPECT_EQ(Failure(poke), "InvalidDataException: The polygon item 'p' at (0, 0)" + velocity);
    BodyHandle built = AddBox(world, b2_dynamicBody, {6, 1}, {0.5f, 0.5f});
    world.SetCreationOrigin(nullptr);
    built.SetUserData(&hero);
    EXPECT_EQ(Failure([&] { built.SetAngularVelocity(nan); }),
              "InvalidDataException: The polygon item 'p' at (0, 0) hands the physics an angular velocity of NaN, "
              "which is not a finite number.")
        << "a body's origin names it before its clip";

    BodyHandle madeInPlay;
    {
        PhysicsWorld::ActorScope acting(world, &spring);
        madeInPlay = AddBox(world, b2_dynamicBody, {9, 1}, {0.5f, 0.5f});
    }
    EXPECT_EQ(Failure([&] { madeInPlay.ApplyTorque(infinity); }),
              "InvalidDataException: The spring item 's' at (4, 1) hands the physics a torque of Infinity, which is "
              "not a finite number.");
    BodyHandle stray = AddBox(world, b2_dynamicBody, {12, 1}, {0.5f, 0.5f});
    EXPECT_EQ(Failure([&] { stray.ApplyTorque(nan); }),
              "InvalidDataException: A body made during play hands the physics a torque of NaN, which is not a "
              "finite number.");
}

// A fixture of a dynamic body joins only when the body keeps a mass and inertia Box2D can divide
// by, checked from the sum of the shapes already there; a body has at most 64 shapes; a body turned
// dynamic, or let rotate, is checked the same way.
TEST(PhysicsDoorTest, ABodyKeepsAMassItCanMoveWithAndAtMost64Shapes) {
    const std::string mass =
        " makes a body that moves but whose mass or rotational inertia the physics engine cannot hold: a shape "
        "is too small, or too small for its distance from the body's origin.";
    PhysicsWorld world;
    NamedClip clip("body item 'b' at (0, 0)");
    BodyHandle body = world.CreateBody([] {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        return def;
    }());
    body.SetUserData(&clip);
    // 64 circles of radius 0.1 m round the origin.
    for (int i = 0; i < 64; ++i) {
        AddCircle(body, 0.1f, {std::cos(static_cast<float>(i) * 0.1f), std::sin(static_cast<float>(i) * 0.1f)});
    }
    EXPECT_EQ(body.Fixtures().size(), 64u);
    EXPECT_EQ(Failure([&] { AddCircle(body, 0.1f); }),
              "InvalidDataException: The body item 'b' at (0, 0) hands the physics a body of more than 64 shapes, "
              "more than one body may have.");
    EXPECT_EQ(body.Fixtures().size(), 64u);

    // A single circle of radius 0.075 m, 35 m from the origin: its inertia about its centre is a
    // share of 2.3e-6 of that about the origin, below 20 float epsilons (2.4e-6), within the rounding
    // of Box2D's single precision.
    BodyHandle far = world.CreateBody([] {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        return def;
    }());
    far.SetUserData(&clip);
    EXPECT_EQ(Failure([&] { AddCircle(far, 0.075f, {35, 0}); }), "InvalidDataException: The body item 'b' at (0, 0)" + mass);
    BodyHandle resting = world.CreateBody(b2BodyDef());
    resting.SetUserData(&clip);
    AddCircle(resting, 0.075f, {35, 0});
    EXPECT_EQ(Failure([&] { resting.SetType(b2_dynamicBody); }), "InvalidDataException: The body item 'b' at (0, 0)" + mass);
    resting.SetFixedRotation(true);
    resting.SetType(b2_dynamicBody);
    EXPECT_EQ(Failure([&] { resting.SetFixedRotation(false); }),
              "InvalidDataException: The body item 'b' at (0, 0)" + mass);
    // A body of shapes without density keeps Box2D's stand-in mass of 1 kg.
    BodyHandle sensor = world.CreateBody([] {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        return def;
    }());
    AddCircle(sensor, 0.08f, {35, 0}, 0.0f);
    world.Step(kFrame);
    EXPECT_TRUE(Finite(sensor));
}

// The mass rule is one of the shapes, whatever density they have: the least mass and centred inertia
// (1e-20) are asked of them at 1 kg/m^2. A lone circle keeps pi r^4 / 2 of centred inertia there,
// 1e-20 kg m^2 at a radius of 8.93 micrometres. So the builder's check of the shapes, the world's as
// the fixture joins at any density, and the world's when the hero's density of 0.1 is set later all
// give one answer: a body that loads never fails later for its mass.
TEST(PhysicsDoorTest, TheMassRuleIsTheSameAtEveryDensity) {
    struct Case {
        const char* what;
        float radius;  // m
        bool holds;
    };
    const Case cases[] = {
        {"a circle of 8.9 micrometres", 8.9e-6f, false},
        {"a circle of 9 micrometres", 9e-6f, true},
        {"a circle of 13 micrometres", 1.3e-5f, true},
    };
    const auto dynamicBody = [](PhysicsWorld& world) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        return world.CreateBody(def);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        b2CircleShape circle;
        circle.m_radius = c.radius;
        const b2Shape* shapes[] = {&circle};
        EXPECT_EQ(FarseerUtil::MassHolds(shapes, false), c.holds) << "as the builder checks it";
        for (float density : {0.1f, 0.3f, 1.0f, 10.0f}) {
            SCOPED_TRACE(density);
            PhysicsWorld world;
            const BodyHandle body = dynamicBody(world);
            EXPECT_EQ(Failure([&] { body.CreateFixture(Fixture(circle, density)); }).empty(), c.holds);
        }
        if (c.holds) {
            PhysicsWorld world;
            const BodyHandle hero = dynamicBody(world);
            hero.CreateFixture(Fixture(circle, 0.3f));
            EXPECT_EQ(Failure([&] { FarseerUtil::SetDensity(hero, 0.1f); }), "");
            for (int step = 0; step < 60; ++step) {
                world.Step(kFrame);
            }
            EXPECT_TRUE(Finite(hero));
        }
    }
}

// A ball and the ground it rests on, the ground made first (as levels list it) and kinematic, as
// ground parts are. The ball's velocity is broken behind the door's back, as an overflow inside the
// solver would break it; in the next step the NaN reaches the ground too.
struct BrokenBall {
    PhysicsWorld world;
    NamedClip groundClip{"plasticine item 'ground' at (0, 0)"};
    NamedClip ballClip{"circle item 'ball' at (0, 0.6)"};
    BodyHandle ground = AddBox(world, b2_kinematicBody, {0, 0}, {5, 0.1f});
    BodyHandle ball = AddBox(world, b2_dynamicBody, {0, 0.55f}, {0.5f, 0.5f});

    BrokenBall() {
        ground.SetUserData(&groundClip);
        ball.SetUserData(&ballClip);
        for (int i = 0; i < 5; ++i) {
            world.Step(kFrame);
        }
        const_cast<b2Body*>(ball.Box2D())->SetLinearVelocity({0, -nan});
    }
};

// The step check names the moving body first, dynamic before kinematic before static, whatever the
// creation order, and its error wins over a contact handler that failed on the NaN in that step.
TEST(PhysicsDoorTest, TheStepCheckBlamesTheMovingBodyAndWinsOverAFailingContactHandler) {
    const std::string broke =
        "InvalidDataException: The physics world broke down at the circle item 'ball' at (0, 0.6): after a step "
        "its position, angle or velocity is no longer a finite number.";
    struct Case {
        const char* what;
        bool failingHandler;
    };
    for (const Case& c : {Case{"alone", false}, Case{"with a handler that fails on the NaN", true}}) {
        SCOPED_TRACE(c.what);
        BrokenBall scene;
        ContactSpy spy;
        spy.Pre = [&](PhysicsContact& contact) {
            if (c.failingHandler &&
                (!PhysicsWorld::IsFinite(*contact.BodyA().Box2D()) || !PhysicsWorld::IsFinite(*contact.BodyB().Box2D()))) {
                throw std::domain_error("Function does not accept floating point Not-a-Number values.");
            }
        };
        scene.world.AddContactListener(spy);
        std::string failure;
        for (int step = 0; step < 3 && failure.empty(); ++step) {
            failure = Failure([&] { scene.world.Step(kFrame); });
        }
        EXPECT_EQ(failure, broke);
        EXPECT_FALSE(Finite(scene.ground)) << "the NaN spread to the ground made first";
        scene.world.RemoveContactListener(spy);
    }
}

// A failing handler in a world that stays finite still fails the step with its own error.
TEST(PhysicsDoorTest, AHandlerThatFailsInAFiniteWorldFailsTheStepWithItsOwnError) {
    PhysicsWorld world;
    AddBox(world, b2_staticBody, {0, 0}, {5, 0.1f});
    AddBox(world, b2_dynamicBody, {0, 0.55f}, {0.5f, 0.5f});
    ContactSpy spy;
    spy.Begin = [](PhysicsContact&) -> bool { throw std::runtime_error("handler"); };
    world.AddContactListener(spy);
    EXPECT_EQ(Failure([&] { world.Step(kFrame); }).find("handler") != std::string::npos, true);
    world.RemoveContactListener(spy);
}

}  // namespace
}  // namespace Velvane::Gameplay
