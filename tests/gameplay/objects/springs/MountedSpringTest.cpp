#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>
#include <gtest/gtest.h>

#include "content/effects/particles/WhiteSmoke.h"
#include "gameplay/factory/BodyClipFactory.h"
#include "gameplay/objects/DragableBodyClip.h"
#include "gameplay/objects/RotatorBodyClip.h"
#include "gameplay/objects/springs/JoinableSpringBodyClip.h"
#include "gameplay/objects/springs/MovableSpringBodyClip.h"
#include "tests/gameplay/objects/springs/SpringFixture.h"

namespace Velvane::Gameplay {
namespace {

using Testing::SpringFixture;

// Springs riding a draggable block or a wheel.
class MountedSpringTest : public SpringFixture {
protected:
    BodyHandle MakeKinematicDisc(Vector2 position, float radius) {
        return CircleBody(position, radius, b2_kinematicBody, true);
    }
};

TEST_F(MountedSpringTest, AMovableSpringRidesTheBlockNearItWithWhatItHolds) {
    LoadHero({10, 9}, {Spring({10, 4}, "MovableSpringBodyClip", "movable")});
    auto block = BodyClip::Create<DragableBodyClip>(Builder(), MakeKinematicDisc({11, 3}, 0.5f), nullptr,
                                                    std::make_shared<Hashtable>(Hashtable{{"scaleX", "1"}}));
    auto& spring = ClipOf<MovableSpringBodyClip>("movable");
    EXPECT_EQ(spring.Support(), nullptr);
    EXPECT_EQ(spring.Shadow(), nullptr);
    harness.Step();
    ASSERT_EQ(spring.Support(), block.get());
    EXPECT_EQ(spring.Body().Type(), b2_kinematicBody);
    EXPECT_EQ(spring.SupportOffset(), Vector2(-1, 1));
    HeroBodyClip& hero = HeroOf();
    ASSERT_TRUE(StepUntil([&] { return spring.Loaded(); }, 400));

    // The block goes where it is sent.
    block->Body().SetTransform({14, 5}, 0);
    dynamic_cast<DragableBodyClip&>(*block).SetTarget({14, 5});
    harness.Step(2);
    EXPECT_EQ(spring.Body().Position(), Vector2(13, 6));
    // The held hero moved as far.
    EXPECT_NEAR(hero.Body().Position().X, 13, 0.1f);
    EXPECT_NEAR(hero.Body().Position().Y, 6 + RestHeight, 0.1f);
    EXPECT_TRUE(spring.Loaded());
}

// The hero falling into the spring in a frame in which the block carries it along is taken where it
// is, held in the opening and locked in the spring, as when the block stands still.
TEST_F(MountedSpringTest, AMovableSpringTakesTheHeroWhileItsBlockSlides) {
    LoadHero({10, 9}, {Spring({10, 4}, "MovableSpringBodyClip", "movable")});
    auto block = BodyClip::Create<DragableBodyClip>(Builder(), MakeKinematicDisc({11, 3}, 0.5f), nullptr,
                                                    std::make_shared<Hashtable>(Hashtable{{"scaleX", "1"}}));
    auto& spring = ClipOf<MovableSpringBodyClip>("movable");
    harness.Step();
    ASSERT_EQ(spring.Support(), block.get());
    HeroBodyClip& hero = HeroOf();
    // Just above the opening (3.2 m up the spring), the block is sent 0.4 m on: it slides half the
    // way left each frame.
    ASSERT_TRUE(StepUntil([&] { return hero.Body().Position().Y < 4 + 3.2f + HeroRadius + 0.15f; }, 400));
    dynamic_cast<DragableBodyClip&>(*block).SetTarget({11.4f, 3});
    Vector2 before = spring.Body().Position();
    bool movedThen = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            movedThen = spring.Body().Position() != before;
            before = spring.Body().Position();
            return spring.Sticked() != nullptr;
        },
        10));
    ASSERT_TRUE(movedThen) << "taken in a frame the spring moved";
    ASSERT_TRUE(StepUntil(
        [&] {
            EXPECT_LT(Vector2::Distance(hero.Body().Position(), spring.WorldSuckPoint()), 3) << "in the opening";
            return spring.Loaded();
        },
        300));
    EXPECT_NEAR(hero.Body().Position().X, spring.Body().Position().X, 0.1f);
    EXPECT_NEAR(hero.Body().Position().Y, 4 + RestHeight, 0.1f);
}

TEST_F(MountedSpringTest, AMovableSpringWithoutABlockStaysPut) {
    LoadHero({4, 9}, {Spring({10, 4}, "MovableSpringBodyClip", "movable")});
    auto& spring = ClipOf<MovableSpringBodyClip>("movable");
    harness.Step(3);
    EXPECT_EQ(spring.Support(), nullptr);
    EXPECT_EQ(spring.Body().Type(), b2_staticBody);
    EXPECT_EQ(spring.Body().Position(), Vector2(10, 4));
}

// A spring set on the wheel at its own angle keeps that angle to the wheel while the wheel turns,
// and puffs along its turned axis meanwhile.
TEST_F(MountedSpringTest, AJoinableSpringTurnsWithItsWheel) {
    for (const float own : {0.0f, 0.5f}) {  // radians, the spring's angle on the unturned wheel
        SCOPED_TRACE(own);
        Load({Floor()});
        auto wheel = BodyClip::Create<RotatorBodyClip>(Builder(), MakeKinematicDisc({16, 8}, 2), nullptr,
                                                       Config({{"scale", Vector2(1, 1)}}));
        // The spring's item, built on its own body after the wheel.
        b2BodyDef def;
        def.position.Set(16, 9);
        def.angle = own;
        BodyHandle body = Builder().World().CreateBody(def);
        b2PolygonShape box;
        box.SetAsBox(0.5f, 0.5f);
        b2FixtureDef fixture;
        fixture.shape = &box;
        body.CreateFixture(fixture);
        auto clip = BodyClipFactory::Create("JoinableSpringBodyClip", Builder(), body, nullptr, nullptr);
        auto* spring = dynamic_cast<JoinableSpringBodyClip*>(clip.get());
        ASSERT_NE(spring, nullptr);
        ASSERT_EQ(spring->Rotator(), wheel.get());
        EXPECT_EQ(spring->Shadow(), nullptr) << "it turns: no shadow";
        EXPECT_EQ(spring->LocalPosition(), Vector2(0, 1));
        EXPECT_FALSE(spring->IsMoving());

        // The wheel turns toward its target angle.
        wheel->SetTargetAngle(1.0f);
        harness.Step();
        EXPECT_TRUE(spring->IsMoving());
        harness.Step(30);
        const float angle = wheel->Body().Angle();
        EXPECT_GT(angle, 0.3f);
        EXPECT_NEAR(spring->Body().Angle(), angle + own, 0.02f);
        const Vector2 expected = wheel->Body().GetWorldPoint({0, 1});
        EXPECT_NEAR(Vector2::Distance(spring->Body().Position(), expected), 0, 0.03f);
        // Degrees; a frame behind at most.
        EXPECT_NEAR(spring->Smoke()->StartAngle, (angle + own) * 57.29578f + 90, 2.0f);
    }
}

}  // namespace
}  // namespace Velvane::Gameplay
