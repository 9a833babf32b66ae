#include <box2d/b2_body.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "gameplay/objects/RotatorBodyClip.h"
#include "tests/gameplay/hero/HeroFixture.h"

namespace Velvane::Gameplay {
namespace {

using Testing::HeroFixture;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kStep = 0.3926991f;  // the snap step, pi / 8

class RotatorBodyClipTest : public HeroFixture {
protected:
    static constexpr float WheelRadius = 2;
    static constexpr Vector2 Centre{16, 8};

    static std::shared_ptr<Hashtable> Wheel(float scale = 1) {
        auto config = Config({{"type", "body"},
                              {"id", "wheel"},
                              {"clipType", "RotatorBodyClip"},
                              {"scale", Vector2(scale, scale)}});
        auto item = Item(config, Centre);
        auto shape = std::make_shared<Hashtable>();
        shape->Set("config", Config({{"type", "circle"}}));
        shape->Set("position", Vector2(0, 0));
        shape->Set("radius", std::to_string(WheelRadius));
        item->Set("shapes", std::make_shared<List>(List{shape}));
        return item;
    }

    RotatorBodyClip& WheelOf() {
        auto* wheel = dynamic_cast<RotatorBodyClip*>(Builder().ClipById("wheel"));
        EXPECT_NE(wheel, nullptr);
        return *wheel;
    }

    static Vector2 OnRing(float angle, float distance = 2.5f) {
        return Centre + Vector2(std::cos(angle), std::sin(angle)) * distance;
    }

    // Turns the wheel with finger 1 from one angle to another on the ring, in steps of at most
    // a tenth of a radian, and lets go.
    void Turn(float from, float to) {
        harness.TouchDown(1, OnRing(from));
        harness.Step();
        const int steps = static_cast<int>(std::ceil(std::fabs(to - from) / 0.1f));
        for (int i = 1; i <= steps; ++i) {
            harness.TouchMove(1,
                              OnRing(from + (to - from) * static_cast<float>(i) / static_cast<float>(steps)));
            harness.Step();
        }
        harness.Step(10);
        harness.TouchUp(1);
        harness.Step();
    }
};

TEST_F(RotatorBodyClipTest, AReleaseSnapsToAnEighthOfAHalfTurnInTheLastDirection) {
    struct Case {
        const char* what;
        float target;
        float direction;
        float snapped;
    };
    const Case cases[] = {
        {"within a fifth of a step: back to it", kStep - 0.07f, 1, kStep},
        {"within a fifth, moving away", kStep + 0.07f, 1, kStep},
        {"within a fifth, moving down", kStep - 0.07f, -1, kStep},
        {"beyond a fifth, moving down", kStep - 0.09f, -1, 0},
        {"beyond a fifth, moving up", kStep + 0.09f, 1, 2 * kStep},
        {"on to the next step up", 0.2f, 1, kStep},
        {"on to the next step down", 0.2f, -1, 0},
        {"standing still counts as up", 0.2f, 0, kStep},
        {"below zero, down", -0.2f, -1, -kStep},
        {"beyond a whole turn", 7.2f, 1, 19 * kStep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(RotatorBodyClip::SnapTarget(c.target, c.direction), c.snapped, 1e-5);
    }
}

TEST_F(RotatorBodyClipTest, ARestartTurnsToTheNearestWholeTurn) {
    struct Case {
        float target;
        float restart;
    };
    const Case cases[] = {{0, 0},          {3.0f, 0},        {kPi, 2 * kPi},
                          {7.0f, 2 * kPi}, {10.0f, 4 * kPi}, {-4.0f, -2 * kPi}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_NEAR(RotatorBodyClip::RestartTarget(c.target), c.restart, 1e-5);
    }
}

TEST_F(RotatorBodyClipTest, OnlyTheRingTakesTouches) {
    // The ring's limits, 0.33333334 and 3 m, shrink and grow with the view's scale.
    struct Case {
        float scale;
        float distance;
        bool taken;
    };
    const Case cases[] = {{1, 0.3f, false},    {1, 0.4f, true},      {1, 2.9f, true},
                          {1, 3.1f, false},    {0.5f, 0.15f, false}, {0.5f, 0.2f, true},
                          {0.5f, 1.45f, true}, {0.5f, 1.55f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scale << " " << c.distance);
        LoadHero(OnFloor(3), {Wheel(c.scale)});
        harness.Step(5);
        RotatorBodyClip& wheel = WheelOf();
        EXPECT_EQ(wheel.Body().Type(), b2_kinematicBody);
        EXPECT_EQ(wheel.Priority({0, 0}), -1);
        EXPECT_FALSE(wheel.AcceptFreeTouches());
        EXPECT_EQ(wheel.Strands().size(), 26u);
        harness.TouchDown(1, Centre + Vector2(c.distance, 0.0f));
        harness.Step();
        EXPECT_EQ(wheel.Touched(), c.taken);
        harness.TouchUp(1);
        harness.Step();
    }
}

TEST_F(RotatorBodyClipTest, TheWheelFollowsTheFingerAndSettlesOnASnapStep) {
    LoadHero(OnFloor(3), {Wheel()});
    harness.Step(5);
    RotatorBodyClip& wheel = WheelOf();
    const float idle = wheel.IdleSpeed();
    EXPECT_GE(idle, 0.02f);
    EXPECT_LT(idle, 0.03f);
    harness.TouchDown(1, OnRing(0));
    harness.Step();
    ASSERT_TRUE(wheel.Touched());
    EXPECT_NEAR(wheel.RingClip()->OpacityFloat(), 200.0f / 255.0f, 0.2f);
    for (int i = 1; i <= 10; ++i) {
        harness.TouchMove(1, OnRing(0.1f * static_cast<float>(i)));
        harness.Step();
    }
    harness.Step(10);
    // Held, it turns fast after the finger.
    EXPECT_NEAR(wheel.Body().Angle(), 1.0f, 0.02f);
    harness.TouchUp(1);
    harness.Step();
    EXPECT_FALSE(wheel.Touched());
    // Last moving up from 1.0: on to 3 pi / 8.
    EXPECT_NEAR(wheel.TargetAngle(), 3 * kStep, 1e-5);
    harness.Step(60);
    EXPECT_EQ(wheel.Body().Angle(), wheel.TargetAngle());
    EXPECT_EQ(wheel.Body().AngularVelocity(), 0);
    wheel.Restart();
    EXPECT_EQ(wheel.TargetAngle(), 0);
    harness.Step(90);
    EXPECT_EQ(wheel.Body().Angle(), 0);
}

// The body turns toward its target at 20 times the difference a second while touched, 5 times
// otherwise; within 2 pi / 1000 of the target it is set on it and stops.
TEST_F(RotatorBodyClipTest, TheBodyTurnsTowardItsTargetAndStopsOnIt) {
    struct Case {
        const char* what;
        bool touched;
        float difference;  // target less body angle
        float angularVelocity;
        bool set;
    };
    const Case cases[] = {
        {"free, half a radian", false, 0.5f, 2.5f, false},
        {"free, backward", false, -0.5f, -2.5f, false},
        {"free, just beyond 2 pi / 1000", false, 0.0065f, 0.0325f, false},
        {"free, within 2 pi / 1000", false, 0.006f, 0, true},
        {"touched, half a radian", true, 0.5f, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadHero(OnFloor(3), {Wheel()});
        harness.Step(5);
        RotatorBodyClip& wheel = WheelOf();
        if (c.touched) {
            harness.TouchDown(1, OnRing(0));
            harness.Step();
            ASSERT_TRUE(wheel.Touched());
        }
        wheel.Body().SetTransform(Centre, 1);
        wheel.SetTargetAngle(1 + c.difference);
        wheel.Update(1.0f / 60);
        EXPECT_NEAR(wheel.Body().AngularVelocity(), c.angularVelocity, 1e-4f);
        EXPECT_EQ(wheel.Body().Angle() == wheel.TargetAngle(), c.set);
    }
}

// The ring pulses between 200/255 and 80/255 of opacity, the marker between 150/255 and 30/255, 2.5 s
// each way; a touch steadies both at 200/255 within 0.5 s. Held, the marker speeds up by 0.01 rad a
// frame up to 0.2; released, it takes the speed of its last step and goes back toward its idle speed
// by 0.003 a frame.
TEST_F(RotatorBodyClipTest, TheRingAndMarkerPulseAndSteadyUnderTheFinger) {
    LoadHero(OnFloor(3), {Wheel()});
    RotatorBodyClip& wheel = WheelOf();
    harness.Step(150);
    EXPECT_NEAR(wheel.RingClip()->OpacityFloat(), 80.0f / 255, 0.01f);
    EXPECT_NEAR(wheel.MarkerClip()->OpacityFloat(), 30.0f / 255, 0.01f);
    harness.Step(150);
    EXPECT_NEAR(wheel.RingClip()->OpacityFloat(), 200.0f / 255, 0.01f);
    EXPECT_NEAR(wheel.MarkerClip()->OpacityFloat(), 150.0f / 255, 0.01f);
    harness.Step(75);  // halfway down again

    harness.TouchDown(1, OnRing(wheel.Body().Angle()));
    harness.Step();
    ASSERT_TRUE(wheel.Touched());
    for (int frame = 0; frame < 25; ++frame) {
        const float speed = wheel.MarkerSpeed();
        harness.Step();
        EXPECT_NEAR(wheel.MarkerSpeed(), std::min(0.2f, speed + 0.01f), 1e-6f);
    }
    harness.Step(5);
    EXPECT_NEAR(wheel.RingClip()->OpacityFloat(), 200.0f / 255, 0.01f);
    EXPECT_NEAR(wheel.MarkerClip()->OpacityFloat(), 200.0f / 255, 0.01f);
    EXPECT_FLOAT_EQ(wheel.MarkerSpeed(), 0.2f);
    // The finger stood still on the marker: its last step was 0.
    harness.TouchUp(1);
    harness.Step();
    const float idle = wheel.IdleSpeed();
    float expected = wheel.MarkerSpeed();
    EXPECT_LE(expected, 0.003f + 1e-6f);
    for (int frame = 0; frame < 3; ++frame) {
        harness.Step();
        expected = std::min(idle, expected + 0.003f);
        EXPECT_NEAR(wheel.MarkerSpeed(), expected, 1e-6f);
    }
}

// A box resting on top of the wheel is carried along by the turning wheel.
TEST_F(RotatorBodyClipTest, TheWheelTurnsWithItsRiders) {
    auto rider = Box("rider", Centre + Vector2(0, WheelRadius + 0.3f), {0.3f, 0.3f},
                     {{"dynamic", "true"}, {"friction", "1"}});
    LoadHero(OnFloor(3), {Wheel(), rider});
    harness.Step(40);
    RotatorBodyClip& wheel = WheelOf();
    BodyHandle box = Builder().BodyById("rider");
    ASSERT_TRUE(box);
    const float before = box.Position().X;
    // A quarter turn against the clock: the wheel's top moves to the left.
    Turn(0, kPi / 2);
    EXPECT_NEAR(wheel.TargetAngle(), 4 * kStep, 1e-5);
    EXPECT_LT(box.Position().X, before - 0.5f);
}

}  // namespace
}  // namespace Velvane::Gameplay
