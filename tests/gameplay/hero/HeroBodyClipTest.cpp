#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "content/effects/HeroTail.h"
#include "content/effects/Portal.h"
#include "engine/visual/animation/IAnimatedNode.h"
#include "gameplay/physics/Box2DConfig.h"
#include "tests/gameplay/ground/GroundFixture.h"
#include "tests/gameplay/hero/HeroFixture.h"
#include "tests/progress/ProgressTestSupport.h"

namespace Velvane::Gameplay {
namespace {

using Testing::AchievementRecorder;
using Testing::HeroFixture;

class HeroBodyClipTest : public HeroFixture {};

int Count(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

TEST_F(HeroBodyClipTest, TheHeroWaitsThenPopsInAtItsStartPortalAndFalls) {
    HeroBodyClip& hero = LoadHero({10, 6});
    VelvaneGame& game = Game();
    EXPECT_EQ(game.Hero(), &hero);
    EXPECT_EQ(hero.Clip(), hero.Container());
    EXPECT_EQ(hero.Container()->Layer(), HeroBodyClip::ContainerLayer);
    EXPECT_EQ(hero.Container()->Children().Count(), 5u);
    EXPECT_EQ(hero.Body().Type(), b2_staticBody);
    EXPECT_FALSE(hero.Container()->Visible());
    EXPECT_TRUE(hero.Body().IsBullet());
    EXPECT_FALSE(hero.Body().IsSleepingAllowed());
    EXPECT_TRUE(hero.Config().ContainsKey("hasDust"));
    ASSERT_NE(hero.StartPortal(), nullptr);
    EXPECT_EQ(hero.StartPortal()->TargetScale(), 0.0f);
    ASSERT_NE(hero.Tail(), nullptr);
    EXPECT_EQ(game.TotalWeight(), VelvaneGame::HeroWeight);

    harness.Step(31);  // the respawn at 0.5 s: the start portal opens
    EXPECT_EQ(hero.StartPortal()->TargetScale(), 1.0f);
    EXPECT_FALSE(hero.Container()->Visible());
    harness.Step(42);  // 1.2 s: the pop-in
    EXPECT_TRUE(hero.Container()->Visible());
    EXPECT_LT(hero.Container()->ScaleX(), 1.0f);
    EXPECT_EQ(hero.Body().Type(), b2_staticBody);
    harness.Step(13);  // 1.4 s: it falls
    EXPECT_EQ(hero.Body().Type(), b2_dynamicBody);
    harness.Step(13);  // 1.6 s: the start portal closes
    EXPECT_EQ(hero.StartPortal()->TargetScale(), 0.0f);
}

TEST_F(HeroBodyClipTest, OnTheFirstLevelEnteredAfreshTheHeroWaitsForTheOpening) {
    VelvaneGame& game = Load({Floor(), Hero({10, 6})}, 0, 0);
    ASSERT_NE(game.Hero(), nullptr);
    EXPECT_EQ(game.Hero()->StartPortal(), nullptr);
    harness.Step(120);
    EXPECT_EQ(game.Hero()->Body().Type(), b2_staticBody);
}

// Speed caps: 33.333332 m/s with a tentacle linked, 66.666664 m/s without; "mighty_bird" needs a
// free, unlinked hero in flight going at least 33.333332 m/s, and comes once in the hero's life.
TEST_F(HeroBodyClipTest, SpeedCapsAndTheMightyBird) {
    struct Case {
        int links;
        bool free;
        float speed;
        float cap;
        bool mightyBird;
    };
    const Case cases[] = {
        {0, true, 100, HeroBodyClip::FreeSpeedCap, true},
        {1, true, 100, HeroBodyClip::LinkedSpeedCap, false},
        {3, true, 50, HeroBodyClip::LinkedSpeedCap, false},
        {0, false, 50, 50, false},
        {0, true, 20, 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.links << " links at " << c.speed << " m/s, free " << c.free);
        AchievementRecorder awards;
        HeroBodyClip& hero = LoadHero({16, 9}, {}, false);
        harness.Step(FramesUntilPlaying);
        hero.SetLinkCount(c.links);
        hero.SetFree(c.free);
        for (int i = 0; i < 3; ++i) {
            hero.Body().SetLinearVelocity({c.speed, 0});
            harness.Step();
            const float speed = hero.Body().LinearVelocity().Length();
            if (c.speed > c.cap) {
                EXPECT_NEAR(speed, c.cap, 1e-3f);
                EXPECT_EQ(hero.Speed(), c.cap);
            } else {
                EXPECT_GT(speed, c.speed - 1);
            }
        }
        EXPECT_EQ(Count(awards.Names(), "mighty_bird"), c.mightyBird ? 1 : 0);
    }
}

TEST_F(HeroBodyClipTest, TheSpiderComesWithEachNewCountOfSixOrMore) {
    AchievementRecorder awards;
    HeroBodyClip& hero = LoadHero(OnFloor(10));
    for (int count : {1, 5, 6, 6, 7, 5, 6}) {
        hero.SetLinkCount(count);
    }
    EXPECT_EQ(Count(awards.Names(), "spider"), 3);
    EXPECT_EQ(hero.LinkCount(), 6);
}

// The level items of a deformable ground, from the ground tests' fixture.
struct GroundItems : Testing::GroundFixture {
    using GroundFixture::FlatOutline;
    using GroundFixture::GroundItem;
    using GroundFixture::kTop;
};

// "speedy": rolling on a deformable ground's parts for more than 0.2 s at 11.666667 m/s or more,
// once; rolling as fast on a plain floor is not enough.
TEST_F(HeroBodyClipTest, SpeedyComesOnceAfterAFifthOfASecondOnTheDeformableGround) {
    struct Case {
        const char* ground;
        bool deformable;
    };
    const Case cases[] = {{"deformable ground", true}, {"a plain floor", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ground);
        AchievementRecorder awards;
        HeroBodyClip& hero =
            c.deformable
                ? LoadHero({3, GroundItems::kTop + HeroRadius}, {GroundItems::GroundItem(GroundItems::FlatOutline())},
                           false)
                : LoadHero(OnFloor(3));
        harness.Step(FramesUntilPlaying);
        float touched = 0;
        int onGround = 0;
        for (int i = 0; i < 40; ++i) {
            // Held down a little, so that it does not hop over the seams between ground parts.
            hero.Body().SetLinearVelocity({12.5f, -1});
            harness.Step();
            onGround += hero.IsOnGround() ? 1 : 0;
            if (hero.TouchingGroundParts()) {
                touched = hero.GroundPartTouchTime();
            }
            if (Count(awards.Names(), "speedy") == 0) {
                EXPECT_LE(hero.GroundPartTouchTime(), HeroBodyClip::SpeedyGroundSeconds + 1e-6f);
            }
        }
        EXPECT_GT(onGround, 30) << "it rolls, it does not fly";
        if (c.deformable) {
            EXPECT_GT(touched, HeroBodyClip::SpeedyGroundSeconds);
        } else {
            EXPECT_EQ(touched, 0.0f);
            EXPECT_EQ(hero.GroundPartTouchTime(), 0.0f);
        }
        EXPECT_EQ(Count(awards.Names(), "speedy"), c.deformable ? 1 : 0);
    }
}

TEST_F(HeroBodyClipTest, ALyingHeroClosesItsEyeAfterSevenSecondsAndAPushOpensIt) {
    HeroBodyClip& hero = LoadHero(OnFloor(10));
    ASSERT_TRUE(StepUntil(
        [&] { return hero.Body().Type() == b2_dynamicBody && hero.Speed() < HeroBodyClip::RestSpeed; }));
    ASSERT_TRUE(StepUntil([&] { return hero.SleepCountdown() < HeroBodyClip::SleepSeconds; }));
    const float restStart = Game().PlayTime() - Velvane::Testing::LevelHarness::FrameTime;
    ASSERT_TRUE(StepUntil([&] { return hero.Sleeping(); }, 600));
    EXPECT_NEAR(Game().PlayTime() - restStart, 7.0f, 2 * Velvane::Testing::LevelHarness::FrameTime);
    EXPECT_FALSE(hero.Eye()->RandomAnimationsEnabled());
    EXPECT_NE(hero.Eye()->EyeClip(), hero.Eye()->DefaultEye()) << "the eye closes";

    hero.Body().SetLinearVelocity({2, 0});
    harness.Step();
    EXPECT_FALSE(hero.Sleeping());
    EXPECT_FALSE(hero.EyesShut());
}

TEST_F(HeroBodyClipTest, ASleepingHeroBreathesTwoHundredthsOfARadianPerUpdate) {
    HeroBodyClip& hero = LoadHero(OnFloor(10));
    ASSERT_TRUE(StepUntil([&] { return hero.EyesShut(); }, 1200));
    EXPECT_NE(hero.Eye()->EyeClip(), hero.Eye()->DefaultEye());
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const float phase = hero.BreathPhase();
        const Vector2 scale = hero.Container()->ScaleVec();
        harness.Step();
        const float expected = phase + HeroBodyClip::BreathStep;
        EXPECT_NEAR(hero.BreathPhase(), expected, 1e-6f);
        const float c = std::cos(hero.BreathPhase());
        EXPECT_EQ(hero.TargetScale(), (Vector2{1 + 0.04f * c, 1 + 0.02f * c}));
        EXPECT_LE(std::abs(hero.Container()->ScaleX() - scale.X), HeroBodyClip::ScaleEaseStep + 1e-7f);
        EXPECT_LE(std::abs(hero.Container()->ScaleY() - scale.Y), HeroBodyClip::ScaleEaseStep + 1e-7f);
        EXPECT_FLOAT_EQ(hero.Eye()->ScaleX(), 1.07f / hero.Container()->ScaleX());
    }
}

// The left, right and top edges hold the hero 25 pixels inside; nothing holds it at the bottom.
TEST_F(HeroBodyClipTest, TheLevelEdgesHoldTheHeroButTheBottomDoesNot) {
    constexpr float k = HeroBodyClip::BorderMargin;
    struct Case {
        const char* edge;
        Vector2 at;
        Vector2 expected;  // NaN: not held on that axis
    };
    const float nan = std::nanf("");
    const Case cases[] = {
        {"left", {0.5f, 8}, {k, nan}},
        {"right", {31.9f, 8}, {32 - k, nan}},
        {"top", {16, 17.9f}, {16, 18 - k}},
        {"bottom", {16, -1}, {16, nan}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edge);
        HeroBodyClip& hero = LoadHero({16, 8}, {}, false);
        harness.Step(FramesUntilPlaying);
        hero.Body().SetTransform(c.at, 0);
        hero.Body().SetLinearVelocity({0, 0});
        harness.Step();
        const Vector2 position = hero.Body().Position();
        if (!std::isnan(c.expected.X)) {
            EXPECT_EQ(position.X, c.expected.X);
        }
        if (!std::isnan(c.expected.Y)) {
            EXPECT_EQ(position.Y, c.expected.Y);
        } else {
            EXPECT_LT(position.Y, c.at.Y + 0.01f);
        }
        EXPECT_EQ(hero.LevelBounds(), (Vector2{32, 18}));
    }
}

// The shadow shows over static or kinematic ground whose item has no "noShadow", at the light.
TEST_F(HeroBodyClipTest, TheShadowShowsOnlyOverFirmGround) {
    struct Case {
        const char* ground;
        std::vector<std::shared_ptr<Hashtable>> items;
        float light;
        float opacity;
    };
    std::vector<Case> cases;
    cases.push_back({"static", {Floor()}, 1, 1});
    // The dimmed opacity is where the next step starts from: at half light it settles where
    // (x + 10) / 2 = x, about 10 of 255.
    cases.push_back({"static, dim light", {Floor()}, 0.5f, 9.0f / 255});
    cases.push_back(
        {"static, noShadow", {Box("floor", {16, 0.5f}, {16, 0.5f}, {{"noShadow", "true"}})}, 1, 0});
    cases.push_back(
        {"kinematic", {Box("floor", {16, 0.5f}, {16, 0.5f}, {{"clipType", "StickyBodyClip"}})}, 1, 1});
    cases.push_back(
        {"a dynamic block", {Floor(), Box("block", {10, 2}, {2, 1}, {{"dynamic", "true"}})}, 1, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ground);
        const float x = 10;
        const float y = c.items.size() > 1 ? 3 + HeroRadius : OnFloor(x).Y;
        HeroBodyClip& hero = LoadHero({x, y}, c.items, false);
        Game().SetLightPower(c.light);
        harness.Step(FramesUntilPlaying + 60);
        EXPECT_EQ(hero.IsOnGround(), c.items.size() == 1) << "a dynamic block is no ground";
        EXPECT_FLOAT_EQ(hero.Shadow()->OpacityFloat(), c.opacity);
        EXPECT_EQ(hero.Shadow()->Visible(), c.opacity > 0);
    }
}

// A change of velocity of 4 m/s or more in a frame is a knock; a sideways stop turns the eyeball.
TEST_F(HeroBodyClipTest, KnocksFromFourMetresPerSecondTurnTheEyeball) {
    struct Case {
        float push;  // added to the sideways velocity
        bool hit;
    };
    const Case cases[] = {{-3.7f, false}, {-4.2f, true}, {4.2f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.push);
        HeroBodyClip& hero = LoadHero({16, 9}, {}, false);
        harness.Step(FramesUntilPlaying);
        hero.Body().SetTransform({16, 9}, 0);
        hero.Body().SetLinearVelocity({0, 0});
        harness.Step();
        hero.Body().SetLinearVelocity(hero.Body().LinearVelocity() + Vector2(c.push, 0));
        ASSERT_FALSE(hero.Eye()->Playing());
        harness.Step();
        EXPECT_EQ(hero.Eye()->Playing(), c.hit);
        if (c.hit) {
            EXPECT_NE(hero.Eye()->EyeBallClip(), hero.Eye()->DefaultEyeBall());
            EXPECT_EQ(hero.Eye()->EyeClip(), hero.Eye()->DefaultEye());
            EXPECT_TRUE(hero.Eye()->LockX());
            EXPECT_TRUE(hero.Eye()->LockY());
        }
    }
}

TEST_F(HeroBodyClipTest, TheEyeFollowsTheVelocityAndGlowsAfterALight) {
    HeroBodyClip& hero = LoadHero({16, 9}, {}, false);
    harness.Step(FramesUntilPlaying);
    hero.Body().SetLinearVelocity({0, 1.5f});
    harness.Step();
    const Vector2 v = hero.Body().LinearVelocity();
    EXPECT_FLOAT_EQ(hero.Eye()->LookAngle(), std::atan2(v.Y, v.X));
    EXPECT_FLOAT_EQ(hero.Eye()->LookAmount(), v.Length() / 3);

    hero.ApplyBonus();
    harness.Step(5);
    EXPECT_NEAR(hero.Eye()->Glow(), 0.5f, 1e-5f);
    harness.Step(60);
    EXPECT_TRUE(hero.Eye()->GlowIdle());
    EXPECT_EQ(hero.Eye()->Glow(), 0.0f);
}

}  // namespace
}  // namespace Velvane::Gameplay
