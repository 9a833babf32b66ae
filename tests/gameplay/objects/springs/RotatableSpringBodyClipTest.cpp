#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "content/effects/particles/WhiteSmoke.h"
#include "engine/graphics/Color.h"
#include "engine/util/VectorUtil.h"
#include "engine/visual/Sprite.h"
#include "gameplay/objects/springs/RotatableSpringBodyClip.h"
#include "gameplay/objects/tentacles/Trajectory.h"
#include "gameplay/physics/Box2DConfig.h"
#include "tests/gameplay/objects/springs/SpringFixture.h"

namespace Velvane::Gameplay {
namespace {

using Testing::SpringFixture;

constexpr float kPi = std::numbers::pi_v<float>;
// The spring turns in steps of 22.5 degrees.
constexpr float kStep = 0.3926991f;

class RotatableSpringBodyClipTest : public SpringFixture {
protected:
    RotatableSpringBodyClip& LoadRotatable(Vector2 hero = {4, 6}, Vector2 position = {16, 6},
                                           bool floor = true, int chapter = 0) {
        LoadHero(hero, {RotatableSpring(position)}, floor, std::nullopt, chapter);
        return ClipOf<RotatableSpringBodyClip>("rotatable");
    }

    // A point on the ring (80 design units, 2.6666667 m, from the centre) at the angle around the
    // spring.
    static Vector2 OnRing(const RotatableSpringBodyClip& spring, float angle) {
        return spring.Body().Position() + Pelmora2D::VectorUtil::ToVector(2.6666667f, angle);
    }

    // A finger put on the ring at from and moved round to to (radians), held there.
    void DragRing(const RotatableSpringBodyClip& spring, float from, float to, int id = 1) {
        harness.TouchDown(id, OnRing(spring, from));
        harness.Step();
        harness.TouchMove(id, OnRing(spring, to));
        harness.Step();
    }

    bool SettlesAt(const RotatableSpringBodyClip& spring, float angle) {
        return StepUntil([&] { return spring.Body().Angle() == spring.TargetAngle(); }, 600) &&
               std::abs(spring.Body().Angle() - angle) < 1e-5f;
    }
};

TEST_F(RotatableSpringBodyClipTest, ItIsBuiltKinematicWithItsRingMarkerAndPreview) {
    auto& spring = LoadRotatable();
    EXPECT_EQ(typeid(spring), typeid(RotatableSpringBodyClip));
    EXPECT_EQ(spring.Body().Type(), b2_kinematicBody);
    EXPECT_EQ(ArtOf(spring.Clip()), "chapter5/McRotatableSpring");
    EXPECT_EQ(spring.Shadow(), nullptr);
    EXPECT_EQ(spring.TouchCentre(), spring.Body().Position());
    EXPECT_EQ(ArtOf(spring.Circle()), "chapter5/McRotatorCircle");
    EXPECT_EQ(ArtOf(spring.Point()), "chapter5/McRotatorPoint");
    EXPECT_EQ(spring.Circle()->Scale(), 1.6f);
    EXPECT_EQ(spring.Point()->Parent(), spring.Circle().get());
    EXPECT_FLOAT_EQ(spring.Preview()->Power(), 4.0f);
    EXPECT_FALSE(spring.Preview()->Shown());
    EXPECT_GE(spring.PointBaseSpeed(), 0.02f / 1.5f);
    EXPECT_LT(spring.PointBaseSpeed(), 0.03f / 1.5f);
    int touchSensors = 0;
    for (const FixtureHandle& fixture : spring.Body().Fixtures()) {
        const auto* bag = fixture.UserData().Config();
        touchSensors += bag != nullptr && bag->ContainsKey("id") && fixture.IsSensor() ? 1 : 0;
    }
    EXPECT_EQ(touchSensors, 1);
    // In the level layer the ring is drawn over the spring and the launch path over the ring.
    std::vector<const Pelmora2D::Visual::Node*> drawn;
    for (const auto& child : Game().LevelLayer()->Children()) {
        drawn.push_back(child.get());
    }
    const auto order = [&](const auto& node) {
        return std::find(drawn.begin(), drawn.end(), node.get()) - drawn.begin();
    };
    EXPECT_LT(order(spring.Clip()), order(spring.Circle()));
    EXPECT_LT(order(spring.Circle()), order(spring.Preview()));
    EXPECT_LT(order(spring.Preview()), static_cast<std::ptrdiff_t>(drawn.size()));
    // The ring fades to its idle opacity; the marker drifts on its own.
    const float marker = spring.PointAngle();
    harness.Step(60);
    EXPECT_NEAR(spring.Circle()->OpacityFloat(), 0.5f, 1e-4f);
    EXPECT_GT(spring.PointAngle(), marker);
    // The marker orbits 50 design units from the ring's centre, turned to its angle.
    EXPECT_NEAR(spring.Point()->Position().Length(), 50, 1e-3f);
    EXPECT_NEAR(spring.Point()->Position().X, 50 * std::cos(spring.PointAngle()), 1e-3f);
    EXPECT_NEAR(spring.Point()->Position().Y, 50 * std::sin(spring.PointAngle()), 1e-3f);
    EXPECT_FLOAT_EQ(spring.Point()->Rotation(), spring.PointAngle());
}

// The ring and its marker rest at half opacity, at 0.9 and in the light green in the last chapter.
TEST_F(RotatableSpringBodyClipTest, TheRingsIdleLookFollowsTheChapter) {
    struct Case {
        int chapter;
        float opacity;
        Pelmora2D::Graphics::Color color;
    };
    const Case cases[] = {
        {0, 0.5f, Pelmora2D::Graphics::Color::White()},
        {6, 0.9f, Pelmora2D::Graphics::Color(0xBA, 0xFB, 0x17)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chapter);
        auto& spring = LoadRotatable({4, 6}, {16, 6}, true, c.chapter);
        harness.Step(60);
        EXPECT_NEAR(spring.Circle()->OpacityFloat(), c.opacity, 1e-4f);
        EXPECT_NEAR(spring.Point()->OpacityFloat(), c.opacity, 1e-4f);
        EXPECT_EQ(spring.Circle()->Color(), c.color);
        EXPECT_EQ(spring.Point()->Color(), c.color);
    }
}

// The spring turns toward its target at a tenth of the gap per update, or at a fifth while the gap
// is wider than 45 degrees.
TEST_F(RotatableSpringBodyClipTest, ItTurnsFasterAcrossAWideGap) {
    struct Case {
        int steps;  // of the finger's turn
        float share;
    };
    const Case cases[] = {{1, 0.1f}, {3, 0.2f}, {5, 0.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        auto& spring = LoadRotatable();
        DragRing(spring, kPi / 2, kPi / 2 + static_cast<float>(c.steps) * kStep);
        const float gap = spring.TargetAngle() - spring.Body().Angle();
        ASSERT_NEAR(spring.TargetAngle(), static_cast<float>(c.steps) * kStep, 1e-5f);
        EXPECT_NEAR(spring.Body().AngularVelocity(), gap * 60 * c.share, 1e-3f);
        harness.TouchUp(1);
        harness.Step();
    }
}

// Holding, the spring asks for a tap within 1.1666666 m of its centre before others (2); farther
// in, short of the ring's band, it does not (-10).
TEST_F(RotatableSpringBodyClipTest, TouchPrioritiesAroundTheSpring) {
    struct Case {
        const char* Name;
        Vector2 Offset;
        int Priority;
        float Distance;
        bool Holding = false;
    };
    const Case cases[] = {
        {"inside, empty", {0, 0.5f}, -10, 0.5f},
        {"on the ring", {2.6666667f, 0}, 0, 0},
        {"inner edge of the band", {0, 1.4f}, 0, 1.2666667f},
        {"outside the band", {0, 4.1f}, -100, 1.4333333f},
        {"inside, holding", {0, 0.5f}, 2, 0.5f, true},
        {"past the tap's reach, holding", {0, 1.2f}, -10, 1.2f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto& spring = LoadRotatable(c.Holding ? Vector2(16, 10) : Vector2(4, 6));
        if (c.Holding) {
            ASSERT_TRUE(StepUntil([&] { return spring.Loaded(); }, 400));
        }
        const Vector2 centre = spring.Body().Position();
        EXPECT_EQ(spring.Priority(centre + c.Offset), c.Priority);
        EXPECT_NEAR(spring.TouchDistance(centre + c.Offset), c.Distance, 1e-5f);
    }
}

// While the ring is held the marker is opaque and the ring brightens; the empty spring shows no
// path. At rest the spring puffs along its new axis; let go, ring and marker fade back and the
// marker drifts on the way the finger went. A second turn starts from where the first left it.
TEST_F(RotatableSpringBodyClipTest, ARingDragTurnsItToTheNearestStep) {
    struct Case {
        float Turn;   // of the finger round the spring
        float Angle;  // where the spring comes to rest
        float Again;  // where it rests after the same turn once more
    };
    const Case cases[] = {
        {0.5f, kStep, 2 * kStep},      // 0.107 past the first step: down
        {0.6f, 2 * kStep, 4 * kStep},  // 0.207 past it, more than half a step: up
        {-0.3f, -kStep, -2 * kStep},
        {kPi / 2, 4 * kStep, 8 * kStep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Turn);
        auto& spring = LoadRotatable();
        DragRing(spring, kPi / 2, kPi / 2 + c.Turn);
        EXPECT_TRUE(spring.Turning());
        EXPECT_FALSE(spring.Preview()->Shown()) << "nothing held";
        EXPECT_NEAR(spring.TargetAngle(), c.Angle, 1e-5f);
        // On its way round it puffs along where it points, a frame behind at most.
        harness.Step(3);
        const float before = spring.Body().Angle();
        harness.Step();
        const float turned = std::abs(spring.Body().Angle() - before) * 180 / kPi;
        EXPECT_GT(turned, 0.5f);
        EXPECT_NEAR(spring.Smoke()->StartAngle, spring.Body().Angle() * 180 / kPi + 90, turned + 0.05f);
        EXPECT_TRUE(SettlesAt(spring, spring.TargetAngle()));
        EXPECT_NEAR(spring.Body().Angle(), c.Angle, 1e-5f);
        EXPECT_NEAR(spring.Smoke()->StartAngle, c.Angle * 180 / kPi + 90, 0.05f);  // degrees
        // From its mouth, 40 design units up its turned axis.
        // (The breathing view stretches the 40 a little.)
        const Vector2 source = spring.Smoke()->SmokePosition() - spring.Clip()->Position();
        EXPECT_NEAR(Pelmora2D::VectorUtil::Atan2(source), c.Angle + kPi / 2, 1e-3f);
        EXPECT_NEAR(source.Length(), 40, 2.5f);
        EXPECT_FLOAT_EQ(spring.Direction(), c.Turn > 0 ? 1.0f : -1.0f);
        EXPECT_NEAR(spring.Point()->OpacityFloat(), 1, 1e-4f);
        EXPECT_GT(spring.Circle()->OpacityFloat(), 0.55f);
        harness.TouchUp(1);
        harness.Step();
        EXPECT_FALSE(spring.Turning());
        harness.Step(40);
        EXPECT_NEAR(spring.Circle()->OpacityFloat(), 0.5f, 1e-4f);
        EXPECT_NEAR(spring.Point()->OpacityFloat(), 0.5f, 1e-4f);
        const float marker = spring.PointAngle();
        harness.Step(5);
        EXPECT_EQ(spring.PointAngle() > marker, c.Turn > 0) << "the marker drifts the finger's way";

        DragRing(spring, kPi / 2, kPi / 2 + c.Turn);
        EXPECT_TRUE(SettlesAt(spring, c.Again));
        harness.TouchUp(1);
        harness.Step();
    }
}

// Each grab and each release starts the ring's and the marker's fades afresh from where they stand,
// dropping what still ran: grabbed, the marker fades to 1 in 0.3 s and the ring toward 0.7 in 2.5 s
// (its pulse); let go, the marker fades to 0.5 in 0.3 s and the ring to 0.5 in 0.5 s. The finger
// comes and goes quicker than the fades; each frame shows the fade's straight line (a frame is
// 1/60 s, and a fade moves on in the frame it starts).
TEST_F(RotatableSpringBodyClipTest, QuickGrabsRestartTheRingsFadesFromWhereTheyStand) {
    struct Phase {
        bool grab;
        int frames;
    };
    const Phase phases[] = {{true, 6}, {false, 6}, {true, 6}, {false, 3}, {true, 24}, {false, 36}};
    auto& spring = LoadRotatable();
    harness.Step(5);
    auto along = [](float from, float to, float seconds, int frame) {
        return from + (to - from) * std::min(1.0f, static_cast<float>(frame) / (seconds * 60));
    };
    int index = 0;
    for (const Phase& phase : phases) {
        SCOPED_TRACE(::testing::Message() << "phase " << index++ << (phase.grab ? ", grabbed" : ", let go"));
        const float ring = spring.Circle()->OpacityFloat();
        const float marker = spring.Point()->OpacityFloat();
        if (phase.grab) {
            harness.TouchDown(1, OnRing(spring, 1.0f));
        } else {
            harness.TouchUp(1);
        }
        for (int frame = 1; frame <= phase.frames; ++frame) {
            SCOPED_TRACE(frame);
            harness.Step();
            EXPECT_NEAR(spring.Circle()->OpacityFloat(),
                        phase.grab ? along(ring, 0.7f, 2.5f, frame) : along(ring, 0.5f, 0.5f, frame), 2e-5f);
            EXPECT_NEAR(spring.Point()->OpacityFloat(),
                        phase.grab ? along(marker, 1, 0.3f, frame) : along(marker, 0.5f, 0.3f, frame), 2e-5f);
        }
    }
}

TEST_F(RotatableSpringBodyClipTest, ASecondFingerIsNoRingTouchWhileTheFirstTurns) {
    auto& spring = LoadRotatable();
    EXPECT_TRUE(spring.IsRotatorTouched(OnRing(spring, 0)));
    DragRing(spring, 0, 0.1f);
    EXPECT_FALSE(spring.IsRotatorTouched(OnRing(spring, kPi)));
    harness.TouchDown(2, OnRing(spring, kPi));
    harness.Step();
    harness.TouchMove(2, OnRing(spring, kPi + 1));
    harness.Step(3);
    EXPECT_NEAR(spring.TargetAngle(), 0, 1e-6f);
    // Lifting the second finger leaves the first one turning.
    harness.TouchUp(2);
    harness.Step();
    EXPECT_TRUE(spring.Turning());
    harness.TouchMove(1, OnRing(spring, 0.5f));
    harness.Step();
    EXPECT_NEAR(spring.TargetAngle(), kStep, 1e-6f);
}

TEST_F(RotatableSpringBodyClipTest, ItShootsAtTheChosenStepAndShowsThePathWhileAimingLoaded) {
    auto& spring = LoadRotatable({16, 10});
    HeroBodyClip& hero = HeroOf();
    ASSERT_TRUE(StepUntil([&] { return spring.Loaded(); }, 400));
    const float heroAngle = hero.Body().Angle();
    DragRing(spring, kPi / 2, kPi / 2 + 2 * kStep);
    harness.Step();
    EXPECT_TRUE(spring.Preview()->Shown());
    ASSERT_TRUE(SettlesAt(spring, 2 * kStep));
    // The held hero turned with the spring, the same way and as far (its face shows it).
    EXPECT_NEAR(hero.Body().Angle(), heroAngle + 2 * kStep, 0.02f);
    // It sits where it did in the spring's throat.
    const Vector2 local =
        Pelmora2D::VectorUtil::Rotate(hero.Body().Position() - spring.Body().Position(), -2 * kStep);
    EXPECT_NEAR(local.X, 0, 0.1f);
    EXPECT_NEAR(local.Y, RestHeight, 0.1f);
    EXPECT_NEAR(spring.Preview()->Angle(), 2 * kStep + kPi / 2, 1e-5f);
    // The preview starts 80 design units out along the spring's axis.
    const Vector2 preview = Box2DConfig::ToDesignUnits(spring.Body().Position()) +
                            Pelmora2D::VectorUtil::ToVector(80, 2 * kStep + kPi / 2);
    EXPECT_NEAR(spring.Preview()->Position().X, preview.X, 1e-3f);
    EXPECT_NEAR(spring.Preview()->Position().Y, preview.Y, 1e-3f);
    harness.TouchUp(1);
    harness.Step();
    EXPECT_FALSE(spring.Preview()->Shown());

    harness.TouchDown(2, spring.Body().Position());
    harness.Step();
    ASSERT_EQ(spring.Sticked(), nullptr);
    const Vector2 v = hero.Body().LinearVelocity();
    EXPECT_NEAR(Pelmora2D::VectorUtil::Atan2(v), kPi / 2 + 2 * kStep, 0.02f);
    EXPECT_GT(v.Length(), 24);
    harness.TouchUp(2);
}

// Turned first, the spring still takes the hero that falls into its tilted mouth, pulls it onto
// its own axis and locks it there.
TEST_F(RotatableSpringBodyClipTest, ATurnedSpringTakesAndLocksTheHero) {
    auto& spring = LoadRotatable({4, 6}, {16, 6});
    DragRing(spring, kPi / 2, kPi / 2 + kStep);
    harness.TouchUp(1);
    ASSERT_TRUE(SettlesAt(spring, kStep));
    HeroBodyClip& hero = HeroOf();
    ASSERT_TRUE(StepUntil([&] { return hero.Body().Type() == b2_dynamicBody; }, 200));
    hero.Body().SetTransform(spring.Body().Position() + Vector2(-0.9f, 4.5f), 0);
    hero.Body().SetLinearVelocity({0, 0});
    ASSERT_TRUE(StepUntil([&] { return spring.Loaded(); }, 400));
    const Vector2 local =
        Pelmora2D::VectorUtil::Rotate(hero.Body().Position() - spring.Body().Position(), -kStep);
    EXPECT_NEAR(local.X, 0, 0.1f);
    EXPECT_NEAR(local.Y, RestHeight, 0.1f);
}

TEST_F(RotatableSpringBodyClipTest, ARestartTurnsItBackToItsLevelOrientation) {
    auto& spring = LoadRotatable();
    DragRing(spring, kPi / 2, kPi / 2 + 5 * kStep);
    harness.TouchUp(1);
    ASSERT_TRUE(SettlesAt(spring, 5 * kStep));
    // Let go before it came to rest, it still puffs along its new axis there.
    EXPECT_NEAR(spring.Smoke()->StartAngle, 5 * 22.5f + 90, 0.05f);  // degrees
    Game().SoftRestart();
    EXPECT_EQ(spring.LastShotTime(), -0.2f);
    EXPECT_EQ(spring.TargetAngle(), 0);
    EXPECT_TRUE(SettlesAt(spring, 0));
    EXPECT_NEAR(spring.Smoke()->StartAngle, 90, 0.05f);
}

TEST_F(RotatableSpringBodyClipTest, SnappingRoundsHalfAStepUp) {
    struct Case {
        float Raw;
        float Snapped;
    };
    const Case cases[] = {
        {0, 0},
        {kStep / 2 - 1e-4f, 0},
        {kStep / 2 + 1e-4f, kStep},
        {-kStep / 2 - 1e-4f, -kStep},
        {3 * kStep, 3 * kStep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Raw);
        EXPECT_NEAR(RotatableSpringBodyClip::SnapAngle(c.Raw), c.Snapped, 1e-6f);
    }
}

}  // namespace
}  // namespace Velvane::Gameplay
