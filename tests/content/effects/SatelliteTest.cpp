#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/effects/IBodyPositionProvider.h"
#include "content/effects/Satellite.h"
#include "engine/util/Maths.h"
#include "engine/util/VectorUtil.h"
#include "tests/content/effects/EffectsFixture.h"

namespace Velvane::Content::Effects {
namespace {

using Pelmora2D::Vector2;
using Pelmora2D::Visual::Node;
using Pelmora2D::Visual::NodePtr;
using Testing::EffectsFixture;
using Testing::FakePlayScreen;

constexpr float Pi = 3.1415927f;

class FixedBody final : public IBodyPositionProvider {
public:
    Vector2 BodyPosition() const override { return position; }
    Vector2 position;
};

class SatelliteTest : public EffectsFixture {
protected:
    NodePtr node = Node::Create<Node>();
};

// Speed (10 r + 15) x 2, then the turn rate 0.18 + 0.1 r (0.12 + 0.08 r in chapter index 5), r
// drawn in that order from the shared generator.
TEST_F(SatelliteTest, ConstructionDrawsTheSpeedThenTheTurnRate) {
    struct Case {
        int seed;
        int chapter;  // -1: no play screen
        float speed;
        float turnRate;
    };
    const Case cases[] = {
        {0, -1, 44.5248642f, 0.261732548f}, {0, 0, 44.5248642f, 0.261732548f},
        {0, 5, 44.5248642f, 0.185386032f},  {7, 3, 37.6644096f, 0.267125577f},
        {7, 5, 37.6644096f, 0.189700454f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("seed " + std::to_string(c.seed) + ", chapter " + std::to_string(c.chapter));
        Seed(c.seed);
        FakePlayScreen game(c.chapter);
        auto satellite =
            Satellite::Create(c.chapter < 0 ? nullptr : &game, node, nullptr, 0.5f, Vector2{3, 4});
        EXPECT_EQ(satellite->Speed(), c.speed);
        EXPECT_EQ(satellite->TurnRate(), c.turnRate);
        EXPECT_EQ(satellite->Heading(), 0.5f);
        EXPECT_EQ(node->Position(), (Vector2{3, 4}));
    }
}

TEST_F(SatelliteTest, DrawnValuesStayInTheirRanges) {
    FakePlayScreen chapterFive(5);
    for (int i = 0; i < 200; ++i) {
        auto plain = Satellite::Create(nullptr, node, nullptr, 0.0f, Vector2{});
        EXPECT_GE(plain->Speed(), 30);
        EXPECT_LT(plain->Speed(), 50);
        EXPECT_GE(plain->TurnRate(), 0.18f);
        EXPECT_LT(plain->TurnRate(), 0.28f);
        auto slow = Satellite::Create(&chapterFive, node, nullptr, 0.0f, Vector2{});
        EXPECT_GE(slow->TurnRate(), 0.12f);
        EXPECT_LT(slow->TurnRate(), 0.2f);
    }
}

TEST_F(SatelliteTest, WithAPlayScreenItIsUpdatedThereUntilRemoved) {
    FakePlayScreen game;
    auto satellite = Satellite::Create(&game, node, nullptr, 0.0f, Vector2{100, 100});
    ASSERT_EQ(game.updatables.size(), 1u);
    EXPECT_EQ(game.updatables[0], satellite);
    game.UpdateAll(FrameTime);
    EXPECT_NE(node->Position(), (Vector2{100, 100}));

    satellite->Remove();
    EXPECT_FALSE(node->Visible());
    EXPECT_TRUE(satellite->ShouldBeRemoved());
    game.UpdateAll(FrameTime);
    EXPECT_TRUE(game.updatables.empty());

    FakePlayScreen other;
    Satellite::Create(nullptr, node, nullptr, 0.0f, Vector2{});
    EXPECT_TRUE(other.updatables.empty());
}

// One update turns the heading toward the target by at most t x turn rate x 30 (t = min(dt, 1/30)),
// the short way round, then moves the node t x speed along the new heading.
TEST_F(SatelliteTest, AnUpdateTurnsByALimitedStepThenMoves) {
    struct Case {
        const char* name;
        float heading;
        Vector2 target;  // the node starts at the origin
        float dt;
        float expectedHeading;
    };
    const float rate = 0.2f;
    const Case cases[] = {
        // Target straight ahead: no turn.
        {"ahead", 0, {100, 0}, 1.0f / 60, 0},
        // Target to the left: the step is the limit, 1/60 x 0.2 x 30 = 0.1.
        {"left", 0, {0, 100}, 1.0f / 60, 0.1f},
        // A long frame counts as 1/30 s.
        {"long frame", 0, {0, 100}, 0.5f, 0.2f},
        // Just behind on the lower side: the direction, -3.09, is taken as 3.19, so the heading
        // turns counter-clockwise, the short way.
        {"behind", 3.0f, {-100, -5}, 1.0f / 60, 3.1f},
        // Ahead but below: clockwise.
        {"below", 0.5f, {100, -5}, 1.0f / 60, 0.4f},
        // Only a little off: the heading lands on the direction.
        {"close", 0, {100, 5}, 1.0f / 60, Pelmora2D::VectorUtil::Atan2({100, 5})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The node starts at the origin, the target is fixed.
        node->SetPosition({0, 0});
        auto steering = Satellite::Create(nullptr, node, nullptr, c.heading, c.target);
        node->SetPosition({0, 0});
        steering->SetTurnRate(rate);
        steering->SetSpeed(40);
        steering->Update(c.dt);
        EXPECT_NEAR(steering->Heading(), c.expectedHeading, 1e-6f);
        const float t = std::min(c.dt, 1.0f / 30);  // a long frame counts as 1/30 s
        const Vector2 expected = Pelmora2D::VectorUtil::ToVector(t * 40, steering->Heading());
        EXPECT_EQ(node->Position(), expected);
    }
}

TEST_F(SatelliteTest, ItCirclesItsTargetAtTheRadiusItsSpeedAndTurnRateAllow) {
    auto satellite = Satellite::Create(nullptr, node, nullptr, 0.0f, Vector2{200, 100});
    satellite->SetSpeed(40);
    satellite->SetTurnRate(0.2f);
    // Turning 6 radians a second at 40 units a second: a circle of about 6.7 units.
    float farthest = 0;
    for (int frame = 0; frame < 600; ++frame) {
        satellite->Update(FrameTime);
        if (frame > 60) {
            farthest = std::max(farthest, Vector2::Distance(node->Position(), Vector2{200, 100}));
        }
    }
    EXPECT_GT(farthest, 3.0f);
    EXPECT_LT(farthest, 14.0f);
}

TEST_F(SatelliteTest, ACentreIsFollowedAtItsBodyPositionInViewUnits) {
    FakePlayScreen game;
    FixedBody body;
    body.position = {2, 1};  // metres
    auto satellite = Satellite::Create(&game, node, &body, 0.0f, Vector2{5, 5});
    EXPECT_EQ(satellite->TargetPosition(), (Vector2{2, 1}) / (1.0f / 30.0f));
    satellite->SetCentre(nullptr);
    EXPECT_EQ(satellite->TargetPosition(), (Vector2{5, 5}));

    // Without a play screen there is no physics scale to follow a body with.
    EXPECT_THROW(Satellite(nullptr, node, &body, 0.0f, Vector2{}), Pelmora2D::ArgumentNullException);
    auto free = Satellite::Create(nullptr, node, nullptr, 0.0f, Vector2{});
    EXPECT_THROW(free->SetCentre(&body), Pelmora2D::ArgumentNullException);
}

}  // namespace
}  // namespace Velvane::Content::Effects
