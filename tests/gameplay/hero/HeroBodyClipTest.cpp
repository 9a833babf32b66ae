#include <box2d/b2_body.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "content/effects/HeroTail.h"
#include "content/effects/Portal.h"
#include "engine/visual/AnchorNode.h"
#include "engine/visual/MovieClip.h"
#include "engine/visual/animation/IAnimatedNode.h"
#include "gameplay/physics/Box2DConfig.h"
#include "tests/gameplay/ground/GroundFixture.h"
#include "tests/gameplay/hero/HeroFixture.h"
#include "tests/progress/ProgressTestSupport.h"

namespace Velvane::Gameplay {
namespace {

using Testing::AchievementRecorder;
using Testing::HeroFixture;

class HeroBodyClipTest : public HeroFixture {
public:
    using HeroFixture::LoadHero;
    using HeroFixture::StepUntil;

    // The hero playing, lying on the floor at x = 10 m.
    HeroBodyClip& Resting() {
        HeroBodyClip& hero = LoadHero(OnFloor(10));
        EXPECT_TRUE(StepUntil([&] { return LiesStill(hero); }));
        return hero;
    }
    // From just above its resting place, the hero falls onto the floor at speed (m/s): one update
    // in the air at that speed, then the landing.
    void Drop(HeroBodyClip& hero, float speed) {
        hero.Body().SetTransform(hero.Body().Position() + Vector2(0, speed / 60 + 0.05f), 0);
        hero.Body().SetLinearVelocity({0, -speed});
        harness.Step();
        hero.Body().SetLinearVelocity({0, -speed});
        harness.Step();
    }
    void Step(int frames = 1) { harness.Step(frames); }

    // A resting hero dropped onto the floor at speed, the sounds from the drop on recorded.
    template <int Speed>
    static void Landing(HeroBodyClipTest& test, Velvane::Testing::RecordingAudio& audio) {
        HeroBodyClip& hero = test.Resting();
        audio.Sounds.clear();
        test.Drop(hero, Speed);
        test.Step(30);
    }
};

int Count(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

TEST_F(HeroBodyClipTest, TheHeroWaitsThenPopsInAtItsStartPortalAndFalls) {
    HeroBodyClip& hero = LoadHero({10, 6});
    VelvaneGame& game = Game();
    EXPECT_EQ(game.Hero(), &hero);
    EXPECT_EQ(hero.Clip(), hero.Container());
    EXPECT_EQ(hero.Container()->Layer(), 10);
    EXPECT_EQ(hero.Container()->Children().Count(), 5u);
    EXPECT_EQ(hero.Body().Type(), b2_staticBody);
    EXPECT_FALSE(hero.Container()->Visible());
    EXPECT_TRUE(hero.Body().IsBullet());
    EXPECT_FALSE(hero.Body().IsSleepingAllowed());
    EXPECT_TRUE(hero.Config().ContainsKey("hasDust"));
    ASSERT_NE(hero.StartPortal(), nullptr);
    EXPECT_EQ(hero.StartPortal()->TargetScale(), 0.0f);
    EXPECT_EQ(hero.StartPortal()->EaseRate(), 0.1f);
    ASSERT_NE(hero.Tail(), nullptr);
    EXPECT_EQ(game.TotalWeight(), 5);  // the hero alone, at weight 5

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
// free, unlinked hero in flight going at least 33.333332 m/s, and comes once in the hero's life. In
// flight gravity adds a sixth of a metre a second each update, which leaves 33 m/s below the mark.
TEST_F(HeroBodyClipTest, SpeedCapsAndTheMightyBird) {
    struct Case {
        int links;
        bool free;
        float speed;
        float cap;
        bool mightyBird;
        float angle = 0;  // of the flight, radians
    };
    const Case cases[] = {
        {0, true, 100, 66.666664f, true, 2.5f}, {1, true, 100, 33.333332f, false, -0.6f},
        {3, true, 50, 33.333332f, false},       {0, false, 50, 50, false},
        {0, true, 34, 34, true},                {0, true, 33, 33, false},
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
            hero.Body().SetLinearVelocity({c.speed * std::cos(c.angle), c.speed * std::sin(c.angle)});
            harness.Step();
            const Vector2 velocity = hero.Body().LinearVelocity();
            const float speed = velocity.Length();
            if (c.speed > c.cap) {
                EXPECT_NEAR(speed, c.cap, 1e-3f);
                EXPECT_EQ(hero.Speed(), c.cap);
                // Slower, the same way (gravity turns it by less than a hundredth of a radian).
                EXPECT_NEAR(std::atan2(velocity.Y, velocity.X), c.angle, 0.01f);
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
// once; rolling as fast on a plain floor is not enough, nor rolling at 11 m/s on the ground.
TEST_F(HeroBodyClipTest, SpeedyComesOnceAfterAFifthOfASecondOnTheDeformableGround) {
    struct Case {
        const char* ground;
        bool deformable;
        float speed;  // m/s along the ground
        bool speedy;
    };
    const Case cases[] = {{"deformable ground", true, 12.5f, true},
                          {"deformable ground, a little slower", true, 11, false},
                          {"a plain floor", false, 12.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.ground << " at " << c.speed << " m/s");
        AchievementRecorder awards;
        HeroBodyClip& hero = c.deformable
                                 ? LoadHero({3, GroundItems::kTop + HeroRadius},
                                            {GroundItems::GroundItem(GroundItems::FlatOutline())}, false)
                                 : LoadHero(OnFloor(3));
        harness.Step(FramesUntilPlaying);
        float touched = 0;
        int onGround = 0;
        for (int i = 0; i < 40; ++i) {
            // Held down a little, so that it does not hop over the seams between ground parts.
            hero.Body().SetLinearVelocity({c.speed, -1});
            harness.Step();
            onGround += hero.IsOnGround() ? 1 : 0;
            touched = std::max(touched, hero.GroundPartTouchTime());
            if (c.speedy && Count(awards.Names(), "speedy") == 0) {
                EXPECT_LE(hero.GroundPartTouchTime(), 0.2f + 1e-6f);
            }
        }
        EXPECT_GT(onGround, 30) << "it rolls, it does not fly";
        if (c.deformable) {
            EXPECT_GT(touched, 0.2f);
            // The hero is marked dusty: the ground it rolls on raises puffs under it.
            std::size_t puffs = 0;
            for (const auto& item : Game().Grounds().at(0)->Items()) {
                puffs += item->Part().Dusts().size();
            }
            EXPECT_GT(puffs, 0u);
        } else {
            EXPECT_EQ(touched, 0.0f);
            EXPECT_EQ(hero.GroundPartTouchTime(), 0.0f);
        }
        EXPECT_EQ(Count(awards.Names(), "speedy"), c.speedy ? 1 : 0);
    }
}

// Lying still means slower than 0.1 m/s; the tail swings at a fifth of its pace while the hero sleeps.
TEST_F(HeroBodyClipTest, ALyingHeroClosesItsEyeAfterSevenSecondsAndAPushOpensIt) {
    HeroBodyClip& hero = LoadHero(OnFloor(10));
    ASSERT_TRUE(StepUntil([&] { return hero.Body().Type() == b2_dynamicBody && hero.Speed() < 0.1f; }));
    ASSERT_TRUE(StepUntil([&] { return hero.SleepCountdown() < 7; }));
    const float restStart = Game().PlayTime() - Velvane::Testing::LevelHarness::FrameTime;
    ASSERT_TRUE(StepUntil([&] { return hero.Sleeping(); }, 600));
    EXPECT_NEAR(Game().PlayTime() - restStart, 7.0f, 2 * Velvane::Testing::LevelHarness::FrameTime);
    EXPECT_FALSE(hero.Eye()->RandomAnimationsEnabled());
    EXPECT_NE(hero.Eye()->EyeClip(), hero.Eye()->DefaultEye()) << "the eye closes";
    harness.Step();
    EXPECT_EQ(hero.Tail()->Pace(), 0.2f);

    // A nudge that leaves it below 0.1 m/s does not wake it; one that rolls it faster does.
    hero.Body().SetLinearVelocity({0.05f, 0});
    harness.Step();
    EXPECT_GT(hero.Speed(), 0.0f);
    EXPECT_TRUE(hero.Sleeping());
    hero.Body().SetLinearVelocity({0.3f, 0});
    harness.Step();
    EXPECT_GT(hero.Speed(), 0.1f);
    EXPECT_FALSE(hero.Sleeping());
    EXPECT_FALSE(hero.EyesShut());
    harness.Step();
    EXPECT_EQ(hero.Tail()->Pace(), 1.0f);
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
        const float expected = phase + 0.02f;
        EXPECT_NEAR(hero.BreathPhase(), expected, 1e-6f);
        const float c = std::cos(hero.BreathPhase());
        EXPECT_EQ(hero.TargetScale(), (Vector2{1 + 0.04f * c, 1 + 0.02f * c}));
        EXPECT_LE(std::abs(hero.Container()->ScaleX() - scale.X), 0.0005f + 1e-7f);
        EXPECT_LE(std::abs(hero.Container()->ScaleY() - scale.Y), 0.0005f + 1e-7f);
        EXPECT_FLOAT_EQ(hero.Eye()->ScaleX(), 1.07f / hero.Container()->ScaleX());
        // Squashed, the body keeps touching the ground: the container sits lower by half the
        // height the body sprite lost, and 2 pixels below the body's place.
        const auto* view = dynamic_cast<const Pelmora2D::Visual::AnchorNode*>(hero.View().get());
        ASSERT_NE(view, nullptr);
        const float bodyY = hero.Body().Position().Y * 30;
        const float lost = view->TextureSize().Y * (1 - hero.Container()->ScaleY());
        EXPECT_NEAR(hero.Container()->Y(), bodyY - lost / 2 - 2, 1e-3f);
    }
}

// The shadow slides toward the side where the hero touches the ground: on a slope rising to the
// right the contact lies right of the hero's centre, on one rising to the left, left of it.
TEST_F(HeroBodyClipTest, TheShadowSlidesTowardTheContactSide) {
    const float rise = 0.36397f;  // tan 20 degrees
    struct Case {
        const char* slope;
        float direction;  // 1: rising to the right
    };
    const Case cases[] = {{"rising to the right", 1}, {"rising to the left", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slope);
        auto config = Config({{"type", "body"}, {"id", "slope"}, {"createClip", "true"}});
        auto slope = Item(config, {16, 1});
        auto shape = std::make_shared<Hashtable>();
        shape->Set("config", Config({{"type", "polygon"}}));
        shape->Set("position", Vector2(0, 0));
        shape->Set("vertices", std::make_shared<List>(List{Vector2(-8, 0), Vector2(8, 0),
                                                           Vector2(8 * c.direction, 16 * rise)}));
        slope->Set("shapes", std::make_shared<List>(List{shape}));
        // Above the middle of the slope, where its surface is 8 x rise up.
        HeroBodyClip& hero = LoadHero({16, 1 + 8 * rise + 0.8f}, {Floor(), slope}, false);
        harness.Step(FramesUntilPlaying + 20);
        ASSERT_TRUE(hero.IsOnGround());
        EXPECT_GT(hero.Shadow()->X() * c.direction, 3) << "pixels toward the contact";
        EXPECT_EQ(hero.Shadow()->Y(), 0);
    }
}

// The left, right and top edges hold the hero 25 pixels inside; nothing holds it at the bottom.
TEST_F(HeroBodyClipTest, TheLevelEdgesHoldTheHeroButTheBottomDoesNot) {
    constexpr float k = 0.8333333f;  // 25 pixels, metres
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

// The shadow shows over static or kinematic ground whose item has no "noShadow", at the light. The
// highlight shows 150 of 255 at full light; the spin is damped only off the ground.
TEST_F(HeroBodyClipTest, TheShadowShowsOnlyOverFirmGround) {
    struct Case {
        const char* ground;
        std::vector<std::shared_ptr<Hashtable>> items;
        float light;
        float opacity;
        float hotspot;
        float damping;
    };
    std::vector<Case> cases;
    cases.push_back({"static", {Floor()}, 1, 1, 150.0f / 255, 0});
    // The dimmed opacity is where the next step starts from: at half light it settles where
    // (x + 10) / 2 = x, about 10 of 255.
    cases.push_back({"static, dim light", {Floor()}, 0.5f, 9.0f / 255, 75.0f / 255, 0});
    cases.push_back({"static, noShadow",
                     {Box("floor", {16, 0.5f}, {16, 0.5f}, {{"noShadow", "true"}})},
                     1,
                     0,
                     150.0f / 255,
                     0});
    cases.push_back({"kinematic",
                     {Box("floor", {16, 0.5f}, {16, 0.5f}, {{"clipType", "StickyBodyClip"}})},
                     1,
                     1,
                     150.0f / 255,
                     0});
    cases.push_back({"a dynamic block",
                     {Floor(), Box("block", {10, 2}, {2, 1}, {{"dynamic", "true"}})},
                     1,
                     0,
                     150.0f / 255,
                     0.5f});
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
        EXPECT_FLOAT_EQ(hero.Hotspot()->OpacityFloat(), c.hotspot);
        EXPECT_EQ(hero.Body().AngularDamping(), c.damping);
    }
}

// Off the ground for more than 0.3 s, the hero's spin is damped.
TEST_F(HeroBodyClipTest, TheSpinIsDampedOnlyAfterThreeTenthsOfASecondOffTheGround) {
    HeroBodyClip& hero = Resting();
    EXPECT_EQ(hero.Body().AngularDamping(), 0.0f);
    hero.Body().SetTransform({10, 12}, 0);
    hero.Body().SetLinearVelocity({0, 0});
    harness.Step(17);  // 0.28 s
    EXPECT_EQ(hero.Body().AngularDamping(), 0.0f);
    harness.Step(3);  // 0.33 s
    EXPECT_EQ(hero.Body().AngularDamping(), 0.5f);
}

// The highlight turns toward the light point and dims with the light (truncated to whole steps of
// 255), until the finish move, which leaves it as it was.
TEST_F(HeroBodyClipTest, TheHighlightFacesTheLightUntilTheFinishMove) {
    constexpr float pi = std::numbers::pi_v<float>;
    HeroBodyClip& hero = Resting();
    struct Case {
        Vector2 light;  // from the resting hero, metres
        float angle;
    };
    const Case cases[] = {{{0, 5}, pi / 2}, {{-5, 5}, 3 * pi / 4}, {{3, -3}, -pi / 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        Game().SetLightPoint(hero.Body().Position() + c.light);
        harness.Step();
        EXPECT_NEAR(hero.Hotspot()->Rotation(), c.angle, 1e-3f);
    }
    Game().SetLightPower(0.999f);
    harness.Step();
    EXPECT_FLOAT_EQ(hero.Hotspot()->OpacityFloat(), 149.0f / 255);

    hero.CompleteLevelSpeed(hero.Body().Position() + Vector2(3, 0), 0.01f);
    Game().SetLightPoint(hero.Body().Position() + Vector2(0, 5));
    Game().SetLightPower(0.2f);
    harness.Step(5);
    EXPECT_NEAR(hero.Hotspot()->Rotation(), -pi / 4, 1e-3f);
    EXPECT_FLOAT_EQ(hero.Hotspot()->OpacityFloat(), 149.0f / 255);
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

    // The eye white follows half the eyeball's offset.
    harness.Step(10);
    const Vector2 eyeBall = hero.Eye()->EyeBallClip()->Position();
    EXPECT_GT(eyeBall.Length(), 1.0f);
    EXPECT_EQ(hero.Eye()->EyeClip()->Position(), eyeBall * 0.5f);

    // Asked to look somewhere, the eye looks there at 0.7 of its reach.
    hero.Eye()->SetFollowVelocity(false);
    hero.SetEyeTargetAngle(2.5f);
    EXPECT_EQ(hero.Eye()->LookAngle(), 2.5f);
    EXPECT_EQ(hero.Eye()->LookAmount(), 0.7f);
    EXPECT_TRUE(hero.Eye()->LookDirty());
    hero.Eye()->SetFollowVelocity(true);

    hero.ApplyBonus();
    harness.Step(5);
    EXPECT_NEAR(hero.Eye()->Glow(), 0.5f, 1e-5f);
    harness.Step(60);
    EXPECT_TRUE(hero.Eye()->GlowIdle());
    EXPECT_EQ(hero.Eye()->Glow(), 0.0f);
}

// The hero's own sound cues. A landing sounds at a tenth of a twelfth of the change of velocity
// (at most 0.1), and not again within 0.5 s of the last landing sound; a knock from the side sounds
// like a landing near the ground and is followed by a blink.
TEST_F(HeroBodyClipTest, TheHerosCuesPlayTheirSoundsAtTheirVolumes) {
    using Testing::Cue;
    using Velvane::Testing::RecordingAudio;
    using Act = void (*)(HeroBodyClipTest&, RecordingAudio&);
    struct Case {
        const char* what;
        Act act;
        std::vector<Cue> cues;
    };
    const Cue landing6{{"landing1"}, 6.0f / 120, 0.01f};
    const Cue blink{{"clip1"}, 0.3f};
    const Case cases[] = {
        {"a landing at 14 m/s", &HeroBodyClipTest::Landing<14>, {{{"landing1"}, 0.1f}}},
        {"a landing at 6 m/s", &HeroBodyClipTest::Landing<6>, {landing6}},
        {"landings 0.3 s and 0.6 s after a landing",
         [](HeroBodyClipTest& t, RecordingAudio& audio) {
             HeroBodyClip& hero = t.Resting();
             audio.Sounds.clear();
             t.Drop(hero, 6);
             t.Step(16);
             t.Drop(hero, 6);  // 0.3 s after the first
             t.Step(16);
             t.Drop(hero, 6);  // 0.6 s after the first
             t.Step(30);
         },
         {landing6, landing6}},
        {"a knock from the side on the floor",
         [](HeroBodyClipTest& t, RecordingAudio& audio) {
             HeroBodyClip& hero = t.Resting();
             for (int i = 0; i < 10; ++i) {
                 hero.Body().SetLinearVelocity({6, hero.Body().LinearVelocity().Y});
                 t.Step();
             }
             audio.Sounds.clear();
             hero.Body().SetLinearVelocity({0, hero.Body().LinearVelocity().Y});
             t.Step();
             ASSERT_TRUE(t.StepUntil([&] { return audio.Sounds.size() >= 2; }, 120));
         },
         {landing6, blink}},
        {"a knock from the side in flight",
         [](HeroBodyClipTest& t, RecordingAudio& audio) {
             HeroBodyClip& hero = t.LoadHero({16, 12}, {}, false);
             t.Step(FramesUntilPlaying);
             hero.Body().SetTransform({16, 12}, 0);
             hero.Body().SetLinearVelocity({0, 0});
             t.Step();
             audio.Sounds.clear();
             hero.Body().SetLinearVelocity(hero.Body().LinearVelocity() - Vector2(6, 0));
             t.Step();
             ASSERT_TRUE(t.StepUntil([&] { return !audio.Sounds.empty(); }, 60));
         },
         {blink}},
        {"a sleeping breath",
         [](HeroBodyClipTest& t, RecordingAudio& audio) {
             HeroBodyClip& hero = t.Resting();
             ASSERT_TRUE(t.StepUntil([&] { return hero.EyesShut(); }));
             auto* clip = dynamic_cast<Pelmora2D::Visual::MovieClip*>(hero.Eye()->EyeClip().get());
             ASSERT_NE(clip, nullptr);
             ASSERT_EQ(clip->TotalFrames(), 24) << "the sample art's sleeping eye";
             audio.Sounds.clear();
             // Of 24 frames the breath shows frame (cos(phase) + 1) x 12: the breath in sounds at
             // frame 12 on the way back up (phase past pi), the breath out at frame 23 (phase below pi).
             std::vector<float> phases;
             for (int i = 0;
                  i < 6 * 315 && (audio.Sounds.empty() || audio.Sounds.back().Name() != "sleeping0"); ++i) {
                 const std::size_t before = audio.Sounds.size();
                 t.Step();
                 if (audio.Sounds.size() > before) {
                     phases.push_back(hero.BreathPhase());
                 }
             }
             ASSERT_EQ(phases.size(), 2u);
             EXPECT_GT(phases[0], std::numbers::pi_v<float>);
             EXPECT_GE(std::cos(phases[0]), 0.0f);
             EXPECT_LT(std::cos(phases[0]), 1.0f / 12);
             EXPECT_LT(phases[1], std::numbers::pi_v<float>);
             EXPECT_GE(std::cos(phases[1]), 11.0f / 12);
         },
         {{{"breathIn4"}, 0.27f}, {{"sleeping0"}, 0.5f}}},
        {"the respawn",
         [](HeroBodyClipTest& t, RecordingAudio& audio) {
             t.LoadHero(OnFloor(10));
             audio.Sounds.clear();
             t.Step(40);
         },
         {{{"begin5"}, 0.5f}}},
        {"spikes",
         [](HeroBodyClipTest& t, RecordingAudio& audio) {
             HeroBodyClip& hero = t.Resting();
             audio.Sounds.clear();
             hero.Explode();
             t.Step(60);
         },
         {{{"deathBySpikes4", "deathBySpikes5"}, 0.7f}}},
        {"a fall out of the level",
         [](HeroBodyClipTest& t, RecordingAudio& audio) {
             HeroBodyClip& hero = t.Resting();
             audio.Sounds.clear();
             hero.Body().SetTransform({10, -3.5f}, 0);
             t.Step(20);
         },
         {{{"deathByFall1", "deathByFall2"}, 1}}},
        {"the exit",
         [](HeroBodyClipTest& t, RecordingAudio& audio) {
             HeroBodyClip& hero = t.LoadHero(OnFloor(6), {}, true, OnFloor(12));
             ASSERT_TRUE(t.StepUntil([&] { return hero.Body().Type() == b2_dynamicBody; }));
             t.Step(30);
             audio.Sounds.clear();
             ASSERT_TRUE(t.StepUntil(
                 [&] {
                     hero.Body().SetLinearVelocity({4, hero.Body().LinearVelocity().Y});
                     return hero.Completed();
                 },
                 120));
             t.Step(20);
         },
         {{{"end"}, 0.5f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Testing::RecordedSounds recorded;
        c.act(*this, recorded.audio);
        Testing::ExpectCues(recorded.audio.Sounds, c.cues);
    }
}

}  // namespace
}  // namespace Velvane::Gameplay
