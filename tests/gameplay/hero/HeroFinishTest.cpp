#include <gtest/gtest.h>

#include <functional>

#include "content/effects/HeroTail.h"
#include "content/effects/particles/Explosion.h"
#include "controls/Button.h"
#include "gameplay/IRestartable.h"
#include "progress/UserData.h"
#include "saving/PreferenceFile.h"
#include "saving/PreferenceSet.h"
#include "tests/gameplay/hero/HeroFixture.h"

namespace Velvane::Gameplay {
namespace {

using Testing::HeroFixture;

class HeroFinishTest : public HeroFixture {
protected:
    // The hero playing on the floor, with the restart lock of the level's start over.
    HeroBodyClip& Playing(Vector2 at = OnFloor(10)) {
        HeroBodyClip& hero = LoadHero(at);
        harness.Step(FramesUntilPlaying + 10);
        EXPECT_TRUE(Game().RestartEnabled());
        // The new store's defaults asked for a save; statistics must not.
        harness.Preferences().SetSaveRequested(false);
        return hero;
    }
    int Statistic(std::string_view key) { return harness.Progress().ProgressFile().GetInt(key, 0); }
    static void FallOut(HeroBodyClip& hero) { hero.Body().SetTransform({10, -3.5f}, 0); }

public:
    void Step() { harness.Step(); }
};

// Counts the soft restarts that reach the play screen's updatables.
class RestartCounter : public Pelmora2D::IUpdatable, public IRestartable {
public:
    void Update(float) override {}
    void Restart() override { ++Count; }
    int Count = 0;
};

// The tentacles and the balloon let go (the hero's destroy actions) whenever the hero raises its
// teleport event: a teleport, the start of every finish move and a restart.
TEST_F(HeroFinishTest, DestroyActionsRunWithEveryTeleportEvent) {
    struct Case {
        const char* what;
        std::function<void(HeroFinishTest&, HeroBodyClip&)> trigger;
    };
    const Case cases[] = {
        {"teleport", [](HeroFinishTest&, HeroBodyClip& hero) { hero.Teleport(hero); }},
        {"spikes", [](HeroFinishTest&, HeroBodyClip& hero) { hero.Explode(); }},
        {"eaten",
         [](HeroFinishTest&, HeroBodyClip& hero) {
             hero.EatSpeedPauseScaleTime({10, 3}, 0.1f, 0.5f, 0.5f, 0.2f);
         }},
        {"the exit",
         [](HeroFinishTest&, HeroBodyClip& hero) {
             hero.CompleteLevelSpeed({12, 2}, 0.3f);
         }},
        {"a fall",
         [](HeroFinishTest& fixture, HeroBodyClip& hero) {
             FallOut(hero);
             fixture.Step();
         }},
        {"a restart", [](HeroFinishTest&, HeroBodyClip& hero) { hero.Restart(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeroBodyClip& hero = Playing();
        int actions = 0;
        int teleports = 0;
        hero.AddDestroyAction([&actions] { ++actions; });
        hero.TeleportEvent().AddListener([&teleports] { ++teleports; });
        c.trigger(*this, hero);
        EXPECT_EQ(teleports, 1);
        EXPECT_EQ(actions, 1);
        EXPECT_EQ(hero.DestroyActionCount(), 1u) << "the tentacle takes its action out when it lets go";
    }
}

// From the start of a finish move until the respawn, further deaths, the exit and falls do nothing.
TEST_F(HeroFinishTest, TheHeroEndsOnce) {
    HeroBodyClip& hero = Playing();
    int finishes = 0;
    hero.FinishEvent().AddListener([&finishes] { ++finishes; });
    hero.Explode();
    hero.Explode();
    hero.EatSpeedPauseScaleTime({10, 3}, 0.1f, 0, 0.5f, 0.2f);
    hero.CompleteLevelSpeed({12, 2}, 0.3f);
    FallOut(hero);
    harness.Step();
    hero.CheckOutOffLevel();
    EXPECT_EQ(finishes, 1);
    EXPECT_FALSE(hero.Completed());
    EXPECT_FALSE(Game().Finished());
    EXPECT_EQ(Statistic(UserData::StatAccupuncture), 1);
    EXPECT_EQ(Statistic(UserData::StatOutOfScreen), 0);
    EXPECT_FALSE(harness.Preferences().SaveRequested()) << "statistics wait for the next save";

    // Spikes fail the level 0.5 s + 1 s later, once.
    harness.Step(88);
    EXPECT_EQ(Game().Failures(), 0);
    harness.Step(4);
    EXPECT_EQ(Game().Failures(), 1);
    harness.Step(120);
    EXPECT_EQ(Game().Failures(), 1);

    // After the respawn the hero can end again.
    ASSERT_TRUE(StepUntil([&] { return hero.Body().Type() == b2_dynamicBody; }));
    EXPECT_FALSE(hero.Finishing());
    hero.Explode();
    EXPECT_EQ(Statistic(UserData::StatAccupuncture), 2);
}

// Spikes: the hero swells and trembles for 0.3 s, then a puff of the look's smoke takes its place:
// 14 particles of the look's art at the hero, above the level's clips.
TEST_F(HeroFinishTest, SpikesShakeTheHeroThenLeaveTheLooksSmoke) {
    using Pelmora2D::Graphics::Color;
    struct Case {
        int chapter;
        const char* art;
        Color colour;
    };
    const Case cases[] = {{0, "common/McWhiteSmoke", Color::White()},
                          {1, "chapter2/McHeroSmokeBlack", Color::White()},
                          {3, "common/McWhiteSmoke", Color::White()},
                          {6, "common/McWhiteSmoke", Color(0xBA, 0xFB, 0x17)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chapter);
        HeroBodyClip& hero = LoadHero(OnFloor(10), {}, true, std::nullopt, c.chapter);
        harness.Step(FramesUntilPlaying + 10);
        const std::size_t children = Game().LevelLayer()->Children().Count();
        hero.Explode();
        EXPECT_TRUE(hero.Exploded());
        harness.Step(10);
        EXPECT_GT(hero.Container()->ScaleX(), 1.0f) << "swelling";
        EXPECT_EQ(Game().LevelLayer()->Children().Count(), children);
        // The shake's steps are shorter than a frame, so it lasts a few frames longer than its
        // nominal 0.3 s; the smoke comes when it ends, never before.
        int frames = 10;
        while (Game().LevelLayer()->Children().Count() == children && frames < 40) {
            harness.Step(1);
            ++frames;
        }
        ASSERT_EQ(Game().LevelLayer()->Children().Count(), children + 1) << "the smoke";
        EXPECT_GE(frames, 18);
        // The fifteenth step, of an even number, swells it to 1 + 14 / 15 / 5 - 0.05.
        EXPECT_NEAR(hero.Container()->ScaleX(), 1.1366667f, 1e-5f);
        EXPECT_EQ(hero.Container()->ScaleY(), hero.Container()->ScaleX());
        std::shared_ptr<Content::Effects::Explosion> smoke;
        for (const Pelmora2D::Visual::NodePtr& child : Game().LevelLayer()->Children()) {
            if (auto explosion = std::dynamic_pointer_cast<Content::Effects::Explosion>(child)) {
                smoke = explosion;
            }
        }
        ASSERT_NE(smoke, nullptr);
        EXPECT_EQ(smoke->SourceData()->Name, c.art);
        EXPECT_EQ(smoke->Color(), c.colour);
        EXPECT_EQ(smoke->VisibleParticles().size(), 14u);
        EXPECT_EQ(smoke->Position(), hero.Container()->Position());
        EXPECT_EQ(smoke->Layer(), 10);
        harness.Step(12);
        EXPECT_FALSE(hero.Container()->Visible());
        EXPECT_EQ(hero.View()->OpacityFloat(), 0.0f);
    }
}

TEST_F(HeroFinishTest, AFallOutAtTheBottomFailsHalfASecondLaterWithTheStatistic) {
    HeroBodyClip& hero = Playing();
    FallOut(hero);
    harness.Step();
    EXPECT_TRUE(hero.Finishing());
    EXPECT_EQ(hero.Body().Type(), b2_staticBody);
    EXPECT_EQ(Statistic(UserData::StatOutOfScreen), 1);
    EXPECT_TRUE(harness.Progress().ProgressFile().Dirty());
    EXPECT_FALSE(harness.Preferences().SaveRequested());
    harness.Step(29);
    EXPECT_EQ(Game().Failures(), 0);
    harness.Step(3);
    EXPECT_EQ(Game().Failures(), 1);
    EXPECT_TRUE(hero.Restarting()) << "the failure restarts the level at once";
}

// Swallowed: the hero shrinks to the scale over the time asked (its height first made equal to its
// width) and the level fails 0.5 s plus the pause later.
TEST_F(HeroFinishTest, BeingEatenShrinksTheHeroAndFailsHalfASecondAndThePauseLater) {
    HeroBodyClip& hero = Playing();
    hero.Container()->SetScaleY(0.9f);
    hero.EatSpeedPauseScaleTime(hero.Body().Position() + Vector2(1, 0), 0.1f, 0.7f, 0.4f, 0.2f);
    EXPECT_TRUE(hero.Ended());
    EXPECT_EQ(hero.Container()->ScaleY(), hero.Container()->ScaleX());
    harness.Step(6);
    EXPECT_NEAR(hero.Container()->ScaleX(), 0.7f, 0.02f) << "half way";
    harness.Step(7);
    EXPECT_FLOAT_EQ(hero.Container()->ScaleX(), 0.4f);
    EXPECT_FLOAT_EQ(hero.Container()->ScaleY(), 0.4f);
    EXPECT_NEAR((hero.Body().Position() - hero.FinishTarget()).Length(), 0, 1e-5f) << "0.1 m per update";
    harness.Step(57);  // 1.17 s
    EXPECT_EQ(Game().Failures(), 0);
    harness.Step(4);  // 1.23 s
    EXPECT_EQ(Game().Failures(), 1);
}

// A soft restart: the tail fades over 0.1 s and hides; from 0.1 s the hero fades over 0.2 s; at
// 0.3 s it respawns at its start.
TEST_F(HeroFinishTest, ASoftRestartFadesTheHeroOutAndRespawnsItAfterThreeTenthsOfASecond) {
    HeroBodyClip& hero = Playing();
    hero.Body().SetTransform({14, 4}, 0);
    harness.Step();
    Testing::RecordedSounds recorded;
    hero.Restart();
    harness.Step(3);  // 0.05 s
    EXPECT_NEAR(hero.Tail()->OpacityFloat(), 0.5f, 0.02f);
    EXPECT_EQ(hero.Container()->OpacityFloat(), 1.0f);
    harness.Step(4);  // 0.117 s
    EXPECT_FALSE(hero.Tail()->Visible());
    harness.Step(5);  // 0.2 s
    EXPECT_NEAR(hero.Container()->OpacityFloat(), 0.5f, 0.1f);
    EXPECT_TRUE(hero.Restarting());
    EXPECT_TRUE(recorded.audio.Sounds.empty());
    // Each of the two waits ends on the first update at or past its time.
    harness.Step(6);  // 0.3 s
    EXPECT_TRUE(hero.Restarting());
    harness.Step(3);  // 0.35 s
    EXPECT_FALSE(hero.Restarting());
    EXPECT_EQ(hero.Body().Position(), hero.StartPosition());
    Testing::ExpectCues(recorded.audio.Sounds, {{{"begin5"}, 0.5f}});
}

TEST_F(HeroFinishTest, ASoftRestartSoonAfterADeathReportsNoFailure) {
    HeroBodyClip& hero = Playing();
    hero.Explode();
    harness.Step(12);
    Game().Restart();
    EXPECT_TRUE(hero.Restarting());
    harness.Step(180);
    EXPECT_EQ(Game().Failures(), 0);
    EXPECT_EQ(hero.Body().Type(), b2_dynamicBody);
}

// A restart during a death's finish move drops its hand-over and its failure: the next life is
// whole. It can use portals, its tail is fed, it stays in view, and its own death fails the level
// once.
TEST_F(HeroFinishTest, ARestartDuringADeathLeavesTheNextLifeWhole) {
    using Death = void (*)(HeroFinishTest&, HeroBodyClip&);
    const Death spikes = [](HeroFinishTest&, HeroBodyClip& hero) { hero.Explode(); };
    const Death eaten = [](HeroFinishTest&, HeroBodyClip& hero) {
        hero.EatSpeedPauseScaleTime(hero.Body().Position(), 0.1f, 0.5f, 0.5f, 0.2f);
    };
    const Death fall = [](HeroFinishTest& fixture, HeroBodyClip& hero) {
        FallOut(hero);
        fixture.Step();
    };
    struct Case {
        const char* what;
        Death die;
        // Frames from the death to the restart.
        int restartAfter;
    };
    const Case cases[] = {
        {"spikes, restart 0.1 s later", spikes, 6}, {"spikes, restart 0.3 s later", spikes, 18},
        {"eaten, restart 0.1 s later", eaten, 6},   {"eaten, restart 0.3 s later", eaten, 18},
        {"a fall, restart 0.1 s later", fall, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeroBodyClip& hero = LoadHero(OnFloor(3), {Portal("a", {10, 8}), Portal("b", {24, 8})});
        harness.Step(FramesUntilPlaying + 10);
        c.die(*this, hero);
        harness.Step(c.restartAfter);
        Game().Restart();
        ASSERT_TRUE(hero.Restarting());
        ASSERT_TRUE(StepUntil([&] { return hero.Body().Type() == b2_dynamicBody; }));
        harness.Step(60);
        EXPECT_EQ(Game().Failures(), 0);
        EXPECT_FALSE(hero.Ended());
        EXPECT_FALSE(hero.FinishHandled());
        EXPECT_TRUE(hero.CanTeleport());
        EXPECT_TRUE(hero.Container()->Visible());
        EXPECT_EQ(hero.View()->OpacityFloat(), 1.0f);

        // Rolling, the tail follows.
        hero.Body().SetLinearVelocity({6, 0});
        harness.Step();
        EXPECT_GT(hero.Tail()->Speed(), 1.0f);
        EXPECT_EQ(hero.Tail()->Speed(), hero.Speed());

        // Into a portal and out of its pair.
        hero.Body().SetTransform({8, 8}, 0);
        hero.Body().SetLinearVelocity({40, 0});
        ASSERT_TRUE(StepUntil([&] { return !hero.SnotEnabled(); }, 10));
        ASSERT_TRUE(StepUntil([&] { return hero.SnotEnabled(); }, 10));
        EXPECT_GT(hero.Body().Position().X, 20.0f);

        hero.Explode();
        ASSERT_TRUE(StepUntil([&] { return Game().Failures() > 0; }, 120));
        harness.Step(180);
        EXPECT_EQ(Game().Failures(), 1);
    }
}

// A failure the restart lock refused is taken up when the lock ends, if the hero is still in it;
// without that the hero would stay in its end for good.
TEST_F(HeroFinishTest, AFailureRefusedByTheLockRestartsWhenTheLockEnds) {
    HeroBodyClip& hero = Playing();
    auto counter = std::make_shared<RestartCounter>();
    Game().AddUpdatable(counter);
    Game().Restart();
    EXPECT_EQ(counter->Count, 1);
    ASSERT_TRUE(StepUntil([&] { return !hero.Restarting(); }));
    hero.EatSpeedPauseScaleTime(hero.Body().Position(), 0, 0, 1, 0.1f);
    ASSERT_TRUE(StepUntil([&] { return Game().Failures() == 1; }));
    EXPECT_FALSE(Game().RestartEnabled());
    EXPECT_EQ(counter->Count, 1) << "refused by the lock";
    EXPECT_TRUE(hero.InFailedEnd());

    ASSERT_TRUE(StepUntil([&] { return counter->Count == 2; }, 120));
    EXPECT_FALSE(Game().RestartEnabled()) << "the lock closes again";
    EXPECT_TRUE(hero.Restarting());
    ASSERT_TRUE(StepUntil([&] { return hero.Body().Type() == b2_dynamicBody; }));
    EXPECT_FALSE(hero.InFailedEnd());
}

TEST_F(HeroFinishTest, TwoFailuresWithinTheLockGiveOneSoftRestart) {
    Playing();
    auto counter = std::make_shared<RestartCounter>();
    Game().AddUpdatable(counter);
    Game().Fail(0);
    harness.Step(30);
    Game().Fail(0);
    harness.Step(240);
    EXPECT_EQ(Game().Failures(), 2);
    EXPECT_EQ(counter->Count, 1);
}

TEST_F(HeroFinishTest, TheExitMoveHandsTheFinishToThePlayScreenHalfASecondLater) {
    HeroBodyClip& hero = Playing();
    const Vector2 start = hero.Body().Position();
    hero.CompleteLevelSpeed({12, 2}, 0.3f);
    EXPECT_TRUE(Game().Finished());
    EXPECT_TRUE(Game().EnteringEndPortal());
    EXPECT_FALSE(Game().RestartEnabled());
    EXPECT_FALSE(Game().PauseButton()->Enabled());
    harness.Step();
    // 0.3 m per update toward the target, not per second.
    EXPECT_NEAR((hero.Body().Position() - start).Length(), 0.3f, 1e-4f);
    // The pause button fades out over 0.3 s, then is gone.
    const Controls::Button& pause = *Game().PauseButton();
    harness.Step(8);  // 0.15 s
    EXPECT_GT(pause.OpacityFloat(), 0.1f);
    EXPECT_LT(pause.OpacityFloat(), 0.9f);
    harness.Step(23);
    EXPECT_FALSE(pause.Visible());
    EXPECT_FALSE(Game().EnteringEndPortal());
    EXPECT_TRUE(Game().FinishScore().has_value());
    EXPECT_EQ(hero.Body().Position(), (Vector2{12, 2}));
}

TEST_F(HeroFinishTest, ABlockedFinishNeverReachesThePlayScreen) {
    HeroBodyClip& hero = Playing();
    hero.Explode();
    Game().Back();
    EXPECT_TRUE(hero.FinishBlocked());
    harness.Step(180);
    EXPECT_EQ(Game().Failures(), 0);
    hero.CompleteLevelSpeed({12, 2}, 0.3f);
    harness.Step(60);
    EXPECT_FALSE(Game().FinishScore().has_value());
}

}  // namespace
}  // namespace Velvane::Gameplay
