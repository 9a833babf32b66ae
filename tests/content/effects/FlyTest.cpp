#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "content/effects/ButterFly.h"
#include "content/effects/CosPropertyChanger.h"
#include "content/effects/FlyBase.h"
#include "content/effects/FlyController.h"
#include "engine/util/Maths.h"
#include "engine/util/Random.h"
#include "engine/util/VectorUtil.h"
#include "tests/content/effects/EffectsFixture.h"

namespace Velvane::Content::Effects {
namespace {

using Pelmora2D::Vector2;
using Pelmora2D::Visual::Node;
using Pelmora2D::Visual::NodePtr;
using Testing::EffectsFixture;
using Testing::FakeGroundSegment;
using Testing::FakePlayScreen;

constexpr float Pi = 3.1415927f;

class FlyTest : public EffectsFixture {
protected:
    NodePtr NodeAt(Vector2 position) {
        NodePtr node = Node::Create<Node>();
        node->SetPosition(position);
        return node;
    }

    float Draw() { return static_cast<float>(draws.NextDouble()); }

    Pelmora2D::Random draws{0};  // the shared generator's sequence from seed 0
};

// The base draws, in order: the opacity pulse's top and speed and its start phase, then the speed,
// the phase and the phase step.
TEST_F(FlyTest, AFlyDrawsItsPulseThenItsMotion) {
    NodePtr node = NodeAt({40, 50});
    FlyBase fly(node, 1.5f);
    const float to = Draw() * 0.100000024f + 0.5f;
    Draw();  // the pulse's speed
    const float pulsePhase = Draw() * 6.2831855f;
    EXPECT_EQ(fly.Speed(), Draw() * 0.5f + 0.25f);
    EXPECT_EQ(fly.Phase(), Draw() * 12.566371f - 6.2831855f);
    EXPECT_EQ(fly.PhaseStep(), Draw() * 0.01f + 0.01f);
    EXPECT_EQ(fly.OpacityChanger().Changer().Phase(), pulsePhase);
    EXPECT_EQ(fly.OpacityChanger().Changer().Value(),
              Pelmora2D::Effects::Easing::CosChanger::GetValue(0, to, pulsePhase));
    EXPECT_EQ(node->ScaleVec(), (Vector2{1.5f, 1.5f}));
    EXPECT_EQ(fly.StartPosition(), (Vector2{40, 50}));
    EXPECT_EQ(fly.Target(), (Vector2{40, 50}));
}

// The step is sqrt(k^2 + speed^2) with k = min(1, |dx / dy x speed|): a target to the side is
// reached faster than one above. The phase advances once per update whatever the frame time.
TEST_F(FlyTest, TheStepGrowsWithHowMuchTheTargetLiesToTheSide) {
    struct Case {
        const char* what;
        Vector2 target;
        float speed;
        float step;
    };
    const Case cases[] = {
        {"level with it", {100, 0}, 0.5f, std::sqrt(1.25f)},
        {"straight above", {0, 100}, 0.5f, 0.5f},
        {"more to the side", {100, 50}, 0.25f, std::sqrt(0.25f + 0.0625f)},
        {"mostly above", {10, 100}, 0.5f, std::sqrt(0.0025f + 0.25f)},
        {"a step beyond the target", {0.2f, 0}, 0.5f, 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NodePtr node = NodeAt({0, 0});
        FlyBase fly(node, 1);
        fly.SetSpeed(c.speed);
        fly.SetTarget(c.target);
        const float phase = fly.Phase();
        fly.Update(0);
        EXPECT_NEAR(node->Position().Length(), c.step, 1e-6f);
        EXPECT_NEAR(Pelmora2D::VectorUtil::Atan2(node->Position()), Pelmora2D::VectorUtil::Atan2(c.target),
                    1e-6f);
        EXPECT_EQ(fly.Phase(), phase + fly.PhaseStep());
    }
}

// On its target (or at its target's height with a speed of 0) the slope is undefined: the fly stays
// and nothing turns into NaN.
TEST_F(FlyTest, AFlyOnItsTargetStays) {
    NodePtr node = NodeAt({7, 8});
    FlyBase fly(node, 1);
    fly.Update(FrameTime);
    EXPECT_EQ(node->Position(), (Vector2{7, 8}));
    fly.SetSpeed(0);
    fly.SetTarget({20, 8});
    fly.Update(FrameTime);
    EXPECT_EQ(node->Position(), (Vector2{7, 8}));
}

TEST_F(FlyTest, CosChangersStartAnywhereOnTheTurnAndDriveTheirProperty) {
    NodePtr node = Node::Create<Node>();
    CosOpacityChanger opacity(node, 0.2f, 0.8f, Pi);
    const float phase = Draw() * 6.2831855f;
    EXPECT_EQ(opacity.Changer().Phase(), phase);
    opacity.Update(0.5f);
    EXPECT_EQ(node->OpacityFloat(),
              Pelmora2D::Effects::Easing::CosChanger::GetValue(0.2f, 0.8f, phase + 0.5f * Pi));
    CosPropertyChanger rotation(node, -30, 30, 1);
    rotation.Update(0);
    EXPECT_NEAR(node->Rotation(), rotation.Changer().Value() * Pi / 180, 1e-6f);
}

// A grass fly: after the base's draws (its scale first when none is given) it draws its dart (10 to
// 30 aside, 30 to 50 up), its wind place, its wind amplitude and its bob.
TEST_F(FlyTest, AGrassFlyDrawsItsDartAndItsDrift) {
    FakePlayScreen game;
    FakeGroundSegment segment({0, 0}, 1);
    NodePtr node = NodeAt({0, 0});
    FlyController fly(&game, &segment, node);
    EXPECT_EQ(node->Scale(), Draw() * 0.40000004f + 0.8f);
    for (int i = 0; i < 6; ++i) {
        Draw();
    }
    const float aside = Draw() * 20 + 10;
    const float up = Draw() * 20 + 30;
    EXPECT_EQ(fly.FlightStep(), (Vector2{aside, up}));
    EXPECT_EQ(fly.WindOffset(), Draw() * 2 * 0.5f - 0.5f);
    EXPECT_EQ(fly.WindAmplitude(), Draw() * 10 + 10);
    EXPECT_EQ(fly.BobAmplitude(), Draw() * 25 - 5);
    EXPECT_EQ(fly.GrassBaseY(), -1);
    EXPECT_EQ(fly.FlightDirection(), 0);

    Pelmora2D::Maths::SetRandom(Pelmora2D::Random(0));
    FlyController scaled(&game, &segment, NodeAt({0, 0}), 2.0f, 3.0f);
    EXPECT_EQ(scaled.FlyNode()->Scale(), 2);
    EXPECT_GE(scaled.WindOffset(), -3);
    EXPECT_LT(scaled.WindOffset(), 3);
}

// Resting, the target is the start moved by the wind (up to the wind amplitude) and the bob; while
// darting it is moved aside and up by the dart's step, the speed follows the height left to climb,
// and the dart ends when its time has run down.
TEST_F(FlyTest, AGrassFlyHangsInTheWindAndDartsWhenScared) {
    FakePlayScreen game;
    FakeGroundSegment segment({0, 0}, 1);
    NodePtr node = NodeAt({100, 200});
    FlyController fly(&game, &segment, node);
    const WindManager& wind = game.UseWind();
    const Vector2 resting{
        100 + fly.WindAmplitude() * wind.GetWind(fly.WindOffset()),
        200 + static_cast<float>(std::sin(static_cast<double>(fly.Phase()))) * fly.BobAmplitude()};
    EXPECT_EQ(fly.ChooseTarget(), resting);

    fly.SetFlightDirection(-1);
    fly.SetFlightTime(0.05f);
    fly.Update(FrameTime);
    const Vector2 dart = fly.ChooseTarget() + Vector2{-fly.FlightStep().X, fly.FlightStep().Y};
    // The target was taken before the phase advanced: recompute it from the phase before.
    EXPECT_NEAR(fly.Target().X, dart.X, 1e-4f);
    EXPECT_EQ(fly.FlightDirection(), -1);
    EXPECT_NEAR(fly.FlightTime(), 0.05f - FrameTime, 1e-7f);
    // The speed is the height left to climb (from where the node stood, 200) over the dart's climb:
    // the target and the climb are the fly's own, pinned above.
    EXPECT_FLOAT_EQ(fly.Speed(), std::fabs(200 - fly.Target().Y) / fly.FlightStep().Y);
    EXPECT_GT(fly.Speed(), 0.9f);  // about the whole climb at the start
    fly.Update(FrameTime);
    fly.Update(FrameTime);
    EXPECT_EQ(fly.FlightDirection(), 0);
    const float speedAfterDart = fly.Speed();
    fly.Update(FrameTime);
    EXPECT_EQ(fly.Speed(), speedAfterDart);  // the drawn speed does not come back
}

// A dart carries the target aside by the dart's sideways step, to the left for -1 and to the right
// for +1, and up by its climb, from where it would rest.
TEST_F(FlyTest, ADartGoesToTheSideItIsGivenAndUp) {
    for (int direction : {-1, 1}) {
        SCOPED_TRACE(direction);
        FakePlayScreen game;
        game.UseWind();
        FakeGroundSegment segment({0, 0}, 1);
        FlyController fly(&game, &segment, NodeAt({100, 200}));
        const Vector2 resting = fly.ChooseTarget();
        fly.SetFlightDirection(direction);
        fly.SetFlightTime(1);
        fly.Update(FrameTime);
        EXPECT_NEAR(fly.Target().X - resting.X, static_cast<float>(direction) * fly.FlightStep().X, 1e-3f);
        EXPECT_NEAR(fly.Target().Y - resting.Y, fly.FlightStep().Y, 1e-3f);
    }
}

// A dart ends at the update that brings its time to 0 or below.
TEST_F(FlyTest, ADartEndsWhenItsTimeIsUsedUp) {
    struct Case {
        float time;
        float dt;
        int updates;
        int direction;
    };
    const Case cases[] = {{0.5f, 0.25f, 1, 1}, {0.5f, 0.25f, 2, 0}, {0.5f, 0.3f, 2, 0}, {0.5f, 0.2f, 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.time << " less " << c.updates << " x " << c.dt);
        FakePlayScreen game;
        game.UseWind();
        FakeGroundSegment segment({0, 0}, 1);
        FlyController fly(&game, &segment, NodeAt({100, 200}));
        fly.SetFlightDirection(1);
        fly.SetFlightTime(c.time);
        for (int i = 0; i < c.updates; ++i) {
            fly.Update(c.dt);
        }
        EXPECT_EQ(fly.FlightDirection(), c.direction);
    }
}

// The butterfly aims at a box 10 wide to the right of its start point and 7 high around it, however
// long it flutters: a table of its targets every 50 updates from seed 0, and it never drifts away.
TEST_F(FlyTest, TheButterflyFluttersNearItsStartPoint) {
    NodePtr node = NodeAt({300, 120});
    ButterFly butterfly(node, 1);
    butterfly.SetFlutterSpeed(0.02f);
    struct Row {
        int update;
        Vector2 target;
    };
    const Row rows[] = {
        {1, {305.1f, 121.83687f}},      {50, {309.20737f, 119.26579f}}, {100, {309.54648f, 117.0724f}},
        {150, {305.7056f, 116.56937f}}, {200, {301.216f, 118.04714f}},  {250, {300.20538f, 120.65247f}},
    };
    int update = 0;
    for (const Row& row : rows) {
        while (update < row.update) {
            butterfly.Update(FrameTime);
            ++update;
        }
        SCOPED_TRACE(row.update);
        EXPECT_NEAR(butterfly.Target().X, row.target.X, 1e-3f);
        EXPECT_NEAR(butterfly.Target().Y, row.target.Y, 1e-3f);
    }
    for (; update < 5000; ++update) {
        butterfly.Update(FrameTime);
        ASSERT_GE(butterfly.Target().X, 300);
        ASSERT_LE(butterfly.Target().X, 310);
        ASSERT_GE(butterfly.Target().Y, 116.5f);
        ASSERT_LE(butterfly.Target().Y, 123.5f);
        ASSERT_LT(Vector2::Distance(node->Position(), {305, 120}), 12);
    }
    EXPECT_EQ(butterfly.StartPosition(), (Vector2{300, 120}));
}

}  // namespace
}  // namespace Velvane::Content::Effects
