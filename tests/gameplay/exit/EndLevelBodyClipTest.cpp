/*
 * Tests of the level exit: each loads a level with a floor, a hero and an exit at kExitAt, steps
 * frames through the harness, and checks the portal's target scale, the hero's completion, finish
 * events, score and awards. Playing loads the level and steps until the hero plays; IntoTheExit
 * moves a body straight onto the exit and runs one step, so that the exit's contact handling runs
 * in that step. The frame counts assume 60 frames per second.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/effects/Portal.h"
#include "controls/FinishView.h"
#include "gameplay/exit/EndLastLevelBodyClip.h"
#include "tests/gameplay/hero/HeroFixture.h"
#include "tests/progress/ProgressTestSupport.h"

namespace Velvane::Gameplay {
namespace {

using Testing::AchievementRecorder;
using Testing::HeroFixture;

// Shared by the loaded level and IntoTheExit, so the moved body lands exactly on the exit.
const Vector2 kExitAt{20, 1.8f};

class EndLevelBodyClipTest : public HeroFixture {
protected:
    EndLevelBodyClip& ExitOf() { return *Game().Exit(); }
    // The hero playing on the floor left of the exit.
    HeroBodyClip& Playing(std::vector<std::shared_ptr<Hashtable>> extra = {}) {
        HeroBodyClip& hero = LoadHero(OnFloor(10), std::move(extra), true, kExitAt);
        harness.Step(FramesUntilPlaying);
        return hero;
    }
    // Zeroing the velocity keeps the body on the exit during the step that follows.
    void IntoTheExit(const BodyHandle& body) {
        body.SetTransform(kExitAt, 0);
        body.SetLinearVelocity({0, 0});
        harness.Step();
    }
};

TEST_F(EndLevelBodyClipTest, ThePortalOpensWhenTheHeroFoundTheExitAtItsStart) {
    LoadHero(OnFloor(10), {}, true, kExitAt);
    EndLevelBodyClip& exit = ExitOf();
    EXPECT_EQ(exit.Portal()->TargetScale(), 0.0f);
    EXPECT_EQ(exit.Portal()->ScaleValue(), 0.0f);
    // The drawn scale stays 1.3 while the eased scale value grows from 0.
    EXPECT_EQ(exit.Portal()->ScaleVec(), (Vector2{1.3f, 1.3f}));
    EXPECT_EQ(exit.Portal()->Layer(), 11);
    EXPECT_FALSE(exit.Clip()->Visible());
    // The portal opens at 1.6 s, which is frame 96: still closed after 95 steps, open after 97.
    harness.Step(95);
    EXPECT_EQ(exit.Portal()->TargetScale(), 0.0f);
    harness.Step(2);
    EXPECT_EQ(exit.Portal()->TargetScale(), 1.0f);
    harness.Step(30);
    EXPECT_GT(exit.Portal()->ScaleValue(), 0.5f);
}

// The exit is listed after the hero here; even 150 frames, well past the opening at frame 96,
// leave it closed.
TEST_F(EndLevelBodyClipTest, AnExitListedAfterTheHeroStaysClosed) {
    Load({Floor(), Hero(OnFloor(10)), Exit(kExitAt)});
    harness.Step(150);
    EXPECT_EQ(ExitOf().Portal()->TargetScale(), 0.0f);
}

TEST_F(EndLevelBodyClipTest, TheHeroArrivingCompletesTheLevelOnce) {
    HeroBodyClip& hero = Playing();
    EndLevelBodyClip& exit = ExitOf();
    int finishes = 0;
    hero.FinishEvent().AddListener([&finishes] { ++finishes; });
    IntoTheExit(hero.Body());
    EXPECT_TRUE(exit.Triggered());
    EXPECT_TRUE(hero.Completed());
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(exit.Portal()->TargetScale(), 0.0f) << "closes behind the hero";
    harness.Step(14);  // 0.25 s from the arrival's frame
    EXPECT_NEAR(hero.Container()->ScaleX(), 0.5f, 0.01f) << "half way through the 0.5 s";
    // 14 plus 16 steps after the arrival's frame make 31 frames, just over the 0.5 s of the
    // shrink.
    harness.Step(16);
    EXPECT_NEAR(hero.Container()->ScaleX(), 0.0f, 1e-6f) << "shrunk away in 0.5 s";
    EXPECT_EQ(hero.Body().Position(), exit.Body().Position());
    // 34 frames after the arrival the score is set, and the finish event has still fired only
    // once.
    harness.Step(3);
    ASSERT_TRUE(Game().FinishScore().has_value());
    EXPECT_TRUE(Game().FinishView()->Shown());
    EXPECT_EQ(finishes, 1);

    exit.Restart();
    EXPECT_FALSE(exit.Triggered());
}

TEST_F(EndLevelBodyClipTest, OtherBodiesAndAHeroThatMayNotUsePortalsPassThrough) {
    HeroBodyClip& hero = Playing({Round("", "ball", {16, 6}, 0.4f, true)});
    IntoTheExit(Builder().BodyById("ball"));
    harness.Step(10);
    EXPECT_FALSE(ExitOf().Triggered());

    // With this turned off the hero may not use portals, so its arrival neither triggers the exit
    // nor completes the level.
    hero.SetSnotEnabled(false);
    IntoTheExit(hero.Body());
    harness.Step(10);
    EXPECT_FALSE(ExitOf().Triggered());
    EXPECT_FALSE(hero.Completed());
}

// A hero fading out for its respawn, or one already ending, passes through; a soft restart re-arms
// the exit, which then completes the level.
TEST_F(EndLevelBodyClipTest, ARestartingOrEndingHeroPassesAndASoftRestartRearmsTheExit) {
    HeroBodyClip& hero = Playing();
    EndLevelBodyClip& exit = ExitOf();
    // True once the respawn has ended and the body moves freely again.
    auto playingAgain = [&] { return !hero.Restarting() && hero.Body().Type() == b2_dynamicBody; };
    harness.Step(10);  // the portal has opened
    Game().SoftRestart();
    ASSERT_TRUE(hero.Restarting());
    IntoTheExit(hero.Body());
    EXPECT_FALSE(exit.Triggered());

    // A death in the same step as the arrival: the body turns static only after the step, so the
    // exit still meets it, dynamic.
    ASSERT_TRUE(StepUntil(playingAgain));
    hero.Explode();
    // Setting the body dynamic and solid again recreates the state the exit meets in the step of a
    // death.
    hero.Body().SetType(b2_dynamicBody);
    FarseerUtil::SetSensor(hero.Body(), false);
    IntoTheExit(hero.Body());
    EXPECT_FALSE(exit.Triggered());
    EXPECT_FALSE(hero.Completed());
    EXPECT_EQ(exit.Portal()->TargetScale(), 1.0f) << "still open for the next life";

    Game().SoftRestart();
    ASSERT_TRUE(StepUntil(playingAgain));
    IntoTheExit(hero.Body());
    ASSERT_TRUE(exit.Triggered());
    // A soft restart right after the arrival clears the trigger, so the next arrival triggers the
    // exit again.
    Game().SoftRestart();
    EXPECT_FALSE(exit.Triggered());
    ASSERT_TRUE(StepUntil(playingAgain));
    IntoTheExit(hero.Body());
    EXPECT_TRUE(exit.Triggered());
    // 35 frames cover the 34 after which the score showed earlier.
    harness.Step(35);
    EXPECT_TRUE(Game().FinishScore().has_value());
}

// "rush_hour" at a play time of at most 5 s, "fast_perfect" at most 10 s with three stars; each limit
// itself still counts.
TEST_F(EndLevelBodyClipTest, QuickArrivalsWinRushHourAndFastPerfect) {
    struct Case {
        float time;  // play time at the arrival, seconds
        int stars;
        bool rushHour;
        bool fastPerfect;
    };
    const Case cases[] = {{4, 3, true, true},       {5, 3, true, true},   {5.1f, 3, false, true},
                          {7, 3, false, true},      {4, 2, true, false},  {10, 3, false, true},
                          {10.1f, 3, false, false}, {12, 3, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.time << " s, " << c.stars << " stars");
        // Each case loads the level again, so stars and play time start fresh; the recorder made
        // after the load records only this arrival's awards.
        HeroBodyClip& hero = Playing();
        AchievementRecorder awards;
        // The play time moves on by a frame before the step's contacts: start where that lands on
        // the case's time exactly.
        constexpr float frame = Velvane::Testing::LevelHarness::FrameTime;
        float start = c.time - frame;
        // Start one frame before the case's time, then step the float down until adding a frame no
        // longer overshoots, and up until it no longer falls short. For 5 s, for example, 5 - 1/60
        // plus 1/60 may round above 5. The assertion below catches any case that still cannot land
        // on the exact value.
        while (start + frame > c.time) {
            start = std::nextafter(start, 0.0f);
        }
        while (start + frame < c.time) {
            start = std::nextafter(start, c.time);
        }
        Game().SetPlayTime(start);
        for (int i = 0; i < c.stars; ++i) {
            Game().CollectStar();
        }
        IntoTheExit(hero.Body());
        // Exact equality matters for the limits of 5 and 10 s, which must count.
        ASSERT_EQ(Game().PlayTime(), c.time);
        ASSERT_TRUE(ExitOf().Triggered());
        EXPECT_EQ(std::count(awards.Names().begin(), awards.Names().end(), "rush_hour"), c.rushHour ? 1 : 0);
        EXPECT_EQ(std::count(awards.Names().begin(), awards.Names().end(), "fast_perfect"),
                  c.fastPerfect ? 1 : 0);
    }
}

TEST_F(EndLevelBodyClipTest, TheFinalExitOpensWideForEightSecondsWithoutPulsing) {
    // The final exit is listed before the hero, so its portal opens.
    Load({Round("EndLastLevelBodyClip", "exit", kExitAt, 0.8f, false, true), Floor(), Hero(OnFloor(10))});
    harness.Step(FramesUntilPlaying + 15);  // past the portal's opening at 1.6 s
    HeroBodyClip& hero = *Game().Hero();
    auto& exit = dynamic_cast<EndLastLevelBodyClip&>(ExitOf());
    IntoTheExit(hero.Body());
    ASSERT_TRUE(exit.Triggered());
    EXPECT_EQ(exit.Portal()->TargetScale(), 1.7f);
    EXPECT_EQ(exit.Portal()->EaseRate(), 0.1f);
    harness.Step(60);
    EXPECT_EQ(hero.Container()->ScaleX(), 1.0f) << "the hero is not shrunk";
    EXPECT_FALSE(exit.Pulsing());
    EXPECT_EQ(exit.Portal()->TargetScale(), 1.7f);
    // With the arrival's frame this makes 479 frames, one short of 8 s; 4 more reach 483.
    harness.Step(7 * 60 - 2);  // just short of 8 s after the arrival
    EXPECT_EQ(exit.Portal()->TargetScale(), 1.7f);
    harness.Step(4);
    EXPECT_EQ(exit.Portal()->TargetScale(), 0.0f);
    // Restart puts the portal back to the normal scale of 1 and an ease rate of 0.05.
    exit.Restart();
    EXPECT_EQ(exit.Portal()->TargetScale(), 1.0f);
    EXPECT_EQ(exit.Portal()->EaseRate(), 0.05f);
}

}  // namespace
}  // namespace Velvane::Gameplay
