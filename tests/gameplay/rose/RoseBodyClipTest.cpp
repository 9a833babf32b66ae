#include <box2d/b2_body.h>
#include <gtest/gtest.h>

#include <vector>

#include "content/effects/Portal.h"
#include "controls/Button.h"
#include "engine/visual/ClickableLayer.h"
#include "engine/visual/Sprite.h"
#include "engine/visual/VisualState.h"
#include "engine/visual/animation/AnimationNode.h"
#include "gameplay/rose/FinalRose.h"
#include "gameplay/rose/RoseBodyClip.h"
#include "controls/IntroPlayer.h"
#include "tests/gameplay/LookPictures.h"
#include "tests/gameplay/hero/HeroFixture.h"

// The first level's rose: its opening scene on a fresh entry, none after a restart, and the lights
// that lift it.
namespace Velvane::Gameplay {
namespace {

using Testing::HeroFixture;

class RoseBodyClipTest : public HeroFixture {
protected:
    static constexpr int FirstLevel = 0;

    static std::shared_ptr<Hashtable> RoseItem(Vector2 at) {
        auto item = Round("RoseBodyClip", "rose", at, 0.5f, false);
        auto config = item->Get("config").AsHashtable();
        config->Set("viewType", "McRoseHeadBase");
        config->Set("scale", Vector2(1, 1));
        return item;
    }

    // The first level with a hero on the floor, the rose at x = 20 m and the exit at x = 28 m.
    RoseBodyClip& LoadRose(bool fresh) {
        harness.SetLevelsNew(fresh);
        LoadHero(OnFloor(10), {RoseItem({20, 1.5f})}, true, Vector2{28, 2}, 0, FirstLevel);
        auto* rose = dynamic_cast<RoseBodyClip*>(Builder().ClipById("rose"));
        EXPECT_NE(rose, nullptr);
        return *rose;
    }

    // Seconds of level time until the predicate holds, at most max seconds; -1 when it never did.
    template <class P>
    float SecondsUntil(P predicate, float max) {
        const int frames = static_cast<int>(max * 60);
        for (int i = 0; i < frames; ++i) {
            if (predicate()) {
                return static_cast<float>(i) / 60;
            }
            harness.Step();
        }
        return -1;
    }

    // A node of the screen, in the level's metres (where the harness touches).
    Vector2 InLevel(Pelmora2D::Visual::Node& node) {
        node.RefreshParentTransformations();
        const Vector2 world = node.GetVisualState()->Matrix.Transform({0, 0});
        return Game().LevelLayer()->GlobalToLocal(world, true) * Game().PhysicsScale();
    }
};

TEST_F(RoseBodyClipTest, TheOpeningScenePlaysThroughToPlay) {
    RoseBodyClip& rose = LoadRose(true);
    VelvaneGame& game = Game();
    HeroBodyClip& hero = HeroOf();
    ASSERT_NE(rose.SkipButton(), nullptr);
    EXPECT_EQ(rose.SkipButton()->Parent(), game.ClickableLayer().get());
    EXPECT_FALSE(game.TouchesEnabled());
    EXPECT_FALSE(game.RestartButton()->Visible());
    EXPECT_FALSE(rose.Rose()->Visible());
    EXPECT_EQ(game.EndRose(), &rose);
    EXPECT_EQ(rose.Puddle()->Position(), rose.Clip()->Position() + Vector2(-80, -1));
    EXPECT_FLOAT_EQ(rose.HeadLight()->OpacityFloat(), 150.0f / 255);

    harness.Step();
    EXPECT_TRUE(rose.IntroBegun());
    EXPECT_FALSE(hero.Container()->Visible());
    EXPECT_FALSE(game.Exit()->Portal()->Visible());

    // The light flickers out in five fades of 2.5 s each, then the head droops.
    const float flicker[] = {50.0f / 255, 100.0f / 255, 30.0f / 255, 80.0f / 255};
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        harness.Step(k == 1 ? 149 : 150);
        EXPECT_NEAR(rose.HeadLight()->OpacityFloat(), flicker[k - 1], 0.005f);
    }
    EXPECT_TRUE(rose.HeadLight()->Visible());
    // Each fade ends on the update that reaches it, so the droop may come a few frames late.
    EXPECT_NEAR(SecondsUntil([&] { return !rose.HeadLight()->Visible(); }, 3), 2.5f, 0.1f);

    // The leaves, then the puddle the hero hops out of, with the sound of its coming.
    ASSERT_GT(SecondsUntil([&] { return rose.Puddle()->Visible(); }, 60), 0);
    Testing::RecordedSounds recorded;
    ASSERT_GT(SecondsUntil([&] { return hero.Container()->Visible(); }, 60), 0);
    Testing::ExpectCues(recorded.audio.Sounds, {{{"begin5"}, 0.5f}});
    const float out = Game().PlayTime();
    EXPECT_EQ(hero.Body().Type(), b2_dynamicBody);
    EXPECT_TRUE(hero.Body().IsFixedRotation());
    EXPECT_FALSE(game.TouchesEnabled());

    // 2.5 s to the look at the rose (30 degrees up), 1.5 s to the look at the exit (160 degrees),
    // 1.5 s more to play.
    struct Look {
        float seconds;
        float angle;
    };
    std::vector<Look> looks;
    HeroEye& eye = *hero.Eye();
    const float toPlay = SecondsUntil(
        [&] {
            if (!eye.FollowVelocity() && (looks.empty() || looks.back().angle != eye.LookAngle())) {
                looks.push_back({Game().PlayTime(), eye.LookAngle()});
                EXPECT_EQ(eye.LookAmount(), 0.7f);
            }
            return game.TouchesEnabled();
        },
        10);
    EXPECT_NEAR(toPlay, 5.5f, 0.1f);
    ASSERT_EQ(looks.size(), 2u);
    EXPECT_NEAR(looks[0].seconds - out, 2.5f, 0.05f);
    EXPECT_FLOAT_EQ(looks[0].angle, 0.5235988f);
    EXPECT_FLOAT_EQ(looks[1].angle, 2.792527f);
    EXPECT_NEAR(looks[1].seconds - looks[0].seconds, 1.5f, 0.05f);
    EXPECT_TRUE(eye.FollowVelocity());
    EXPECT_TRUE(game.Exit()->Portal()->Visible());
    EXPECT_TRUE(game.RestartButton()->Visible());
    EXPECT_TRUE(rose.Decaying());
    EXPECT_TRUE(rose.Rose()->Visible());
    EXPECT_EQ(rose.Puddle()->Parent(), nullptr);
    EXPECT_EQ(rose.MainLeaf()->Parent(), nullptr);
    EXPECT_FALSE(hero.Body().IsFixedRotation());
    harness.Step(30);
    EXPECT_FALSE(rose.SkipButton()->Visible());
    EXPECT_EQ(harness.Outcome(), "playing");
}

TEST_F(RoseBodyClipTest, ARestartedFirstLevelHasNoOpeningScene) {
    RoseBodyClip& rose = LoadRose(false);
    VelvaneGame& game = Game();
    EXPECT_EQ(rose.SkipButton(), nullptr);
    EXPECT_TRUE(rose.Decaying());
    EXPECT_TRUE(rose.Rose()->Visible());
    EXPECT_TRUE(game.TouchesEnabled());
    harness.Step(FramesUntilPlaying);
    EXPECT_FALSE(rose.IntroBegun());
    EXPECT_TRUE(HeroOf().Container()->Visible());
    EXPECT_TRUE(game.RestartButton()->Visible());
}

// A light lifts the still rose at 0.3, adds 0.3 below frame 30 and only wakes the player above it.
TEST_F(RoseBodyClipTest, LightsLiftTheRoseWhichSinksBack) {
    RoseBodyClip& rose = LoadRose(false);
    FinalRose& final = *rose.Rose();
    struct Case {
        float frame;
        float speed;
        float expected;
    };
    const Case cases[] = {{0.1f, -0.5f, 0.3f}, {0.99f, -0.5f, 0.3f}, {1, 0.5f, 0.8f},   {10, 0.5f, 0.8f},
                          {29.9f, 0.2f, 0.5f}, {30, 0.5f, 0.5f},     {60, -0.4f, -0.4f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        final.GotoAndStop(c.frame);
        final.SetSpeed(c.speed);
        rose.ApplyBonus();
        EXPECT_FLOAT_EQ(final.Speed(), c.expected);
        EXPECT_FALSE(final.Stoped());
    }

    // The lights fly 30 pixels above the rose's place.
    EXPECT_EQ(rose.BonusTarget(), rose.Clip()->Position() + Vector2(0, 30));

    final.GotoAndStop(0.1f);
    final.SetSpeed(0);
    rose.ApplyBonus();
    harness.Step(60);
    const float lifted = final.CurrentFrame();
    EXPECT_GT(lifted, 1);
    ASSERT_NE(final.HeadLight(), nullptr);
    EXPECT_FLOAT_EQ(final.HeadLight()->OpacityFloat(), std::min(1.0f, lifted / 30));
    harness.Step(60 * 30);
    EXPECT_FLOAT_EQ(final.CurrentFrame(), 0.1f) << "its lowest frame";
    EXPECT_GE(final.Speed(), -1.0f - 1e-3f);
}

// The skip button restarts the level (the first level always reloads), but not while paused.
TEST_F(RoseBodyClipTest, SkipRestartsUnlessPaused) {
    RoseBodyClip& rose = LoadRose(true);
    VelvaneGame& game = Game();
    int restarts = 0;
    game.RestartEvent().AddListener(Pelmora2D::Action([&restarts] { ++restarts; }));
    harness.Step(10);
    const Vector2 skip = InLevel(*rose.SkipButton());

    game.SetPaused(true);
    harness.TouchDown(1, skip);
    harness.Step();
    harness.TouchUp(1);
    harness.Step();
    EXPECT_EQ(restarts, 0);

    game.SetPaused(false);
    harness.TouchDown(2, skip);
    harness.Step();
    harness.TouchUp(2);
    harness.Step();
    EXPECT_EQ(restarts, 1);
}

// The opening scene as the player sees it (the first level has the one look, the default): the
// upright rose with its lit head, the head drooping and a leaf falling once the light went out, the
// hero out of the puddle looking up to the right at the rose and then up to the left at the exit,
// and the rose that stands after the scene rising and glowing under three lights.
TEST_F(RoseBodyClipTest, PicturesOfTheOpeningSceneAndTheRoseLiftedByLights) {
    RoseBodyClip& rose = LoadRose(true);
    VelvaneGame& game = Game();
    HeroBodyClip& hero = HeroOf();
    Testing::AddBackdrop(game);
    // The opening credits are a control of their own, with their own pictures.
    for (const auto& child : game.LevelLayer()->Children()) {
        if (dynamic_cast<Controls::IntroPlayer*>(child.get()) != nullptr) {
            child->SetVisible(false);
        }
    }
    auto scene = [this] { return Testing::BoxPicture(harness, {18.8f, 3.2f}, 256, 240); };
    std::vector<Gfx::Bitmap> pictures;
    harness.Step(60);
    pictures.push_back(scene());
    ASSERT_GT(SecondsUntil([&] { return !rose.HeadLight()->Visible(); }, 15), 0);
    harness.Step(45);
    pictures.push_back(scene());
    ASSERT_GT(SecondsUntil([&] { return hero.Container()->Visible(); }, 60), 0);
    harness.Step(20);
    pictures.push_back(scene());
    // The eyeball moves half a pixel an update: 1.2 s after each look it has got there.
    harness.Step(130 + 72);
    pictures.push_back(scene());
    ASSERT_GT(SecondsUntil([&] { return rose.Decaying(); }, 3), 0);
    harness.Step(80);
    pictures.push_back(scene());
    ASSERT_GT(SecondsUntil([&] { return game.TouchesEnabled(); }, 3), 0);
    for (int light = 0; light < 3; ++light) {
        rose.ApplyBonus();
        harness.Step(15);
    }
    harness.Step(15);
    pictures.push_back(scene());
    EXPECT_TRUE(Testing::MatchesLookGolden(pictures, "rose", "rose-opening"));
}

}  // namespace
}  // namespace Velvane::Gameplay
