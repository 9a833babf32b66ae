#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "content/LevelTable.h"
#include "content/config/VelvaneConfig.h"
#include "content/effects/Portal.h"
#include "controls/Button.h"
#include "controls/FinishView.h"
#include "controls/ProgressLabel.h"
#include "engine/core/Pelmora2DGame.h"
#include "engine/input/KeysController.h"
#include "engine/visual/LayerColor.h"
#include "progress/UserData.h"
#include "saving/PreferenceFile.h"
#include "tests/gameplay/hero/HeroFixture.h"
#include "tests/saving/Files.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Gameplay {
namespace {

using Testing::HeroFixture;
using Testing::SampleLevel;

// The slope showcase: the hero rolls into the exit. The pit showcase: it falls out of the level.
constexpr int kSlopeLevel = 4;
constexpr int kPitLevel = 35;

class RestartFinishTest : public HeroFixture {
protected:
    Velvane::Testing::TempFolder saves;
};

TEST_F(RestartFinishTest, TheHeroRollsIntoTheExitAndTheLevelIsScoredIntoTheProgressFile) {
    harness.SetSaveFolder(saves.Path());
    VelvaneGame& game = harness.LoadFile(SampleLevel(kSlopeLevel));
    EXPECT_EQ(harness.Outcome(), "playing");
    ASSERT_TRUE(StepUntil([&] { return game.FinishScore().has_value(); }, 900));
    EXPECT_EQ(harness.Outcome(), "finished");
    const Content::LevelPosition position{3, 0};
    const Controls::FinishView& view = *game.FinishView();
    EXPECT_TRUE(view.Shown());
    EXPECT_EQ(view.ShownPosition(), position);
    EXPECT_EQ(view.Stars(), 0);
    EXPECT_EQ(view.Score(), *game.FinishScore());
    EXPECT_FALSE(view.Improved()) << "a first completion is no improvement";
    EXPECT_EQ(view.Parent(), &game);
    // The stripes view's Layer() is its full-screen layer; the scene layer is the node's.
    EXPECT_EQ(view.Node::Layer(), 16);
    EXPECT_FALSE(game.PauseButton()->Enabled());
    EXPECT_FALSE(game.RestartButton()->Enabled());
    // No light collected: the score is the store's time bonus alone, which its own tests pin.
    EXPECT_EQ(*game.FinishScore(), UserData::GetTimeBonus(game.PlayTime()));

    harness.SaveProgress();
    const std::string progress =
        Velvane::Testing::ReadAll(std::filesystem::path(saves.Path()) / "Velvane_gamesave.json");
    EXPECT_NE(progress.find("\"SCORE_0_3\": " + std::to_string(*game.FinishScore())), std::string::npos)
        << progress;
    EXPECT_NE(progress.find("\"STARS_0_3\": 0"), std::string::npos) << progress;

    // The next run over the same files: one light more is an improvement.
    harness.SetSaveFolder(saves.Path());
    VelvaneGame& again = harness.LoadFile(SampleLevel(kSlopeLevel));
    again.CollectStar();
    ASSERT_TRUE(StepUntil([&] { return again.FinishScore().has_value(); }, 900));
    EXPECT_TRUE(again.FinishView()->Improved());
    EXPECT_EQ(harness.Progress().GetLevelData(3)->Stars, 1);
}

TEST_F(RestartFinishTest, TheFinishZoomsInOnTheExitWithinTheScreen) {
    VelvaneGame& game = harness.LoadFile(SampleLevel(kSlopeLevel));
    const float scale = game.LevelLayer()->Scale();
    ASSERT_TRUE(StepUntil([&] { return game.FinishScore().has_value(); }, 900));
    const Vector2 exit = Box2DConfig::ToDesignUnits(game.Exit()->Body().Position());
    harness.Step(50);
    EXPECT_FLOAT_EQ(game.LevelLayer()->Scale(), scale * 1.2f);
    // The wide design size.
    const Vector2 screen(1066.6667f, 640);
    const Vector2 root = Content::VelvaneConfig::RootSize();
    const Vector2 point = exit * scale;
    const float x = std::min(std::max(screen.X * 0.5f - point.X * 1.2f, -0.2f * root.X), 0.0f);
    const float y = std::min(std::max(screen.Y * 0.5f - point.Y * 1.2f, -0.2f * root.Y - 125), 125.0f);
    EXPECT_NEAR(game.LevelLayer()->X(), x, 1e-3f);
    EXPECT_NEAR(game.LevelLayer()->Y(), y, 1e-3f);
}

TEST_F(RestartFinishTest, AHeroFallingOutFailsTheLevelWhichRestartsBehindTheLockAndTheBlackFade) {
    VelvaneGame& game = harness.LoadFile(SampleLevel(kPitLevel));
    Pelmora2D::Visual::Node& black = *game.BlackLayer();
    HeroBodyClip& hero = *game.Hero();
    ASSERT_TRUE(StepUntil([&] { return hero.Finishing(); }, 600));
    EXPECT_EQ(harness.Progress().ProgressFile().GetInt("STAT_OUT_OF_SCREEN", 0), 1);
    EXPECT_EQ(harness.Outcome(), "playing");
    ASSERT_TRUE(StepUntil([&] { return game.Failures() == 1; }, 40));
    EXPECT_EQ(harness.Outcome(), "failed");
    EXPECT_TRUE(hero.Restarting());
    EXPECT_FALSE(game.RestartEnabled());
    EXPECT_LT(game.PlayTime(), 0.02f) << "the level resets at the start of the fade";
    EXPECT_TRUE(black.Visible());
    EXPECT_LT(black.OpacityFloat(), 0.05f);

    // 0.3 s in (cubic ease-in), 0.1 s held at 150/255, 0.6 s out (cubic ease-out), then hidden; the
    // fade advanced by the frame of the restart already.
    const float darkest = 150.0f / 255.0f;
    harness.Step(10);
    EXPECT_GT(black.OpacityFloat(), 0.0f);
    EXPECT_LT(black.OpacityFloat(), 0.5f * darkest) << "eases in slowly";
    harness.Step(7);  // 0.3 s
    EXPECT_FLOAT_EQ(black.OpacityFloat(), darkest);
    harness.Step(6);  // 0.4 s
    EXPECT_FLOAT_EQ(black.OpacityFloat(), darkest);
    harness.Step(11);
    EXPECT_GT(black.OpacityFloat(), 0.0f);
    EXPECT_LT(black.OpacityFloat(), 0.5f * darkest) << "eases out fast";
    harness.Step(24);  // 58 frames: the end of the fade
    EXPECT_TRUE(black.Visible());
    harness.Step();
    EXPECT_FALSE(black.Visible());

    // The lock holds for 1.5 s of level time.
    harness.Step(29);  // 88 frames since the restart
    EXPECT_FALSE(game.RestartEnabled());
    harness.Step(4);
    EXPECT_TRUE(game.RestartEnabled());
    EXPECT_TRUE(game.RestartButton()->Enabled());

    // The hero comes back, falls again and the level fails again.
    ASSERT_TRUE(StepUntil([&] { return game.Failures() == 2; }, 600));
    EXPECT_EQ(harness.Progress().ProgressFile().GetInt("STAT_OUT_OF_SCREEN", 0), 2);
}

// F5 restarts only while the restart is enabled, the level not paused, not finished and the restart
// button not hidden; the back key is ignored while the hero enters the exit and leaves after the
// finish.
TEST_F(RestartFinishTest, F5AndTheBackKeyFollowTheRestartStateAndTheFinish) {
    VelvaneGame& game = harness.LoadFile(SampleLevel(kSlopeLevel));
    auto& keys = Pelmora2D::Pelmora2DGame::Instance()->KeysController();
    int backs = 0;
    game.BackEvent().AddListener([&backs] { ++backs; });
    harness.Step(60);
    game.OnRestartKey();
    EXPECT_GT(game.PlayTime(), 0.9f) << "locked for the first 1.5 s";
    harness.Step(40);
    game.HideRestartButton();
    EXPECT_FALSE(game.RestartButton()->Visible());
    game.OnRestartKey();
    EXPECT_GT(game.PlayTime(), 1.6f) << "the hidden button bars F5";
    game.ShowRestartButton();
    EXPECT_TRUE(game.RestartButton()->Visible());
    game.OnRestartKey();
    EXPECT_LT(game.PlayTime(), 0.1f);

    HeroBodyClip& hero = *game.Hero();
    ASSERT_TRUE(StepUntil([&] { return hero.Completed(); }, 900));
    ASSERT_TRUE(game.EnteringEndPortal());
    game.OnBackPress();
    EXPECT_FALSE(game.Paused());
    EXPECT_EQ(backs, 0);
    ASSERT_TRUE(StepUntil([&] { return game.FinishScore().has_value(); }, 60));
    const float time = game.PlayTime();
    game.OnRestartKey();
    EXPECT_EQ(game.PlayTime(), time);
    game.OnBackPress();
    EXPECT_EQ(backs, 1);
    EXPECT_TRUE(hero.FinishBlocked());
    EXPECT_EQ(keys.BackKeyListenerCount(), 0u);
}

// A level finished with one light in 90 s scores 1000 + 1000 = 2000. The view calls it an
// improvement only over a stored result with a lower score or fewer stars.
TEST_F(RestartFinishTest, TheFinishIsAnImprovementOnlyOverALowerScoreOrFewerStars) {
    struct Case {
        const char* what;
        std::optional<LevelData> previous;
        bool improved;
    };
    const Case cases[] = {
        {"a first completion", std::nullopt, false},
        {"a lower score", LevelData{1999, 1}, true},
        {"fewer stars", LevelData{2500, 0}, true},
        {"the same score and stars", LevelData{2000, 1}, false},
        {"a higher score", LevelData{2001, 1}, false},
    };
    const int level = Content::LevelTable::GetLevelPosition(7).GlobalPosition();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VelvaneGame& game = Load({}, 0, 7);
        if (c.previous) {
            harness.Progress().SetLevelData(*c.previous, level);
        } else {
            ASSERT_EQ(harness.Progress().GetLevelData(level), std::nullopt);
        }
        harness.Step();
        game.CollectStar();
        game.SetPlayTime(90);
        game.Finish({480, 270});
        EXPECT_EQ(game.FinishScore(), 2000);
        EXPECT_EQ(game.FinishView()->Score(), 2000);
        EXPECT_EQ(game.FinishView()->Improved(), c.improved);
    }
}

// Finished within its first 1.5 s, a level keeps its restart locked for good; both buttons stop
// taking touches and fade out over 0.3 s, then hide.
TEST_F(RestartFinishTest, AFinishLocksTheRestartForGoodAndFadesTheButtonsOut) {
    VelvaneGame& game = Load({}, 0, 7);
    harness.Step();
    ASSERT_FALSE(game.RestartEnabled());
    game.Finish({480, 270});
    EXPECT_TRUE(game.Finished());
    for (const Controls::Button* button : {game.PauseButton().get(), game.RestartButton().get()}) {
        EXPECT_FALSE(button->Enabled());
        EXPECT_FALSE(button->InteractionsEnabled());
    }
    harness.Step(15);  // 0.25 s
    for (const Controls::Button* button : {game.PauseButton().get(), game.RestartButton().get()}) {
        EXPECT_TRUE(button->Visible());
        EXPECT_GT(button->OpacityFloat(), 0.0f);
    }
    harness.Step(5);  // 0.33 s
    for (const Controls::Button* button : {game.PauseButton().get(), game.RestartButton().get()}) {
        EXPECT_FALSE(button->Visible());
    }
    harness.Step(120);
    EXPECT_FALSE(game.RestartEnabled());
    const float time = game.PlayTime();
    game.Restart();
    EXPECT_EQ(game.PlayTime(), time);
    EXPECT_FALSE(game.BlackLayer()->Visible());
}

// A failure restarts the level at once when its delay is within 1e-4 s of nothing, otherwise once
// the delay has passed in level time.
TEST_F(RestartFinishTest, AFailureRestartsAtOnceOnlyWithoutADelay) {
    struct Case {
        float delay;
        int waitingFrames;  // frames the restart is still to come; -1: at once
    };
    const Case cases[] = {{0, -1}, {0.00009f, -1}, {-0.00009f, -1}, {0.0002f, 0}, {0.5f, 29}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        VelvaneGame& game = Load({}, 0, 7);
        harness.Step(91);
        ASSERT_TRUE(game.RestartEnabled());
        game.Fail(c.delay);
        if (c.waitingFrames < 0) {
            EXPECT_FALSE(game.RestartEnabled());
            continue;
        }
        EXPECT_TRUE(game.RestartEnabled());
        harness.Step(c.waitingFrames);
        EXPECT_TRUE(game.RestartEnabled());
        harness.Step(2);
        EXPECT_FALSE(game.RestartEnabled());
    }
}

TEST_F(RestartFinishTest, TheExitsBonusesHideForTheOpeningAndComeBack) {
    VelvaneGame& game = harness.LoadFile(SampleLevel(kSlopeLevel));
    harness.Step(100);
    game.HideBonuses();
    EXPECT_FALSE(game.Exit()->Portal()->Visible());
    EXPECT_FALSE(game.EnergyParticles()->Visible());
    EXPECT_EQ(game.EnergyParticles()->OpacityFloat(), 0.0f);
    game.ShowBonuses();
    EXPECT_TRUE(game.Exit()->Portal()->Visible());
    EXPECT_EQ(game.Exit()->Portal()->TargetScale(), 1.0f);
    EXPECT_TRUE(game.EnergyParticles()->Visible());
    // The lights fade in over 2 s: half way after 1 s.
    harness.Step(60);
    EXPECT_NEAR(game.EnergyParticles()->OpacityFloat(), 0.5f, 0.02f);
    harness.Step(61);
    EXPECT_NEAR(game.EnergyParticles()->OpacityFloat(), 1.0f, 1e-5f);
}

// Hidden, the restart button takes no touches and F5 does nothing; shown again, it fades in from
// nothing over 0.3 s, to full opacity once the restart is enabled and to 150/255 before.
TEST_F(RestartFinishTest, TheRestartButtonShownAgainFadesInToItsState) {
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "restart enabled" : "restart locked");
        VelvaneGame& game = Load({}, 0, 7);
        harness.Step(enabled ? 91 : 1);
        ASSERT_EQ(game.RestartEnabled(), enabled);
        Controls::Button& button = *game.RestartButton();
        game.HideRestartButton();
        EXPECT_TRUE(game.RestartButtonHidden());
        EXPECT_FALSE(button.Visible());
        EXPECT_FALSE(button.InteractionsEnabled());
        game.ShowRestartButton();
        EXPECT_FALSE(game.RestartButtonHidden());
        EXPECT_TRUE(button.Visible());
        EXPECT_TRUE(button.InteractionsEnabled());
        EXPECT_EQ(button.OpacityFloat(), 0.0f);
        harness.Step(10);
        EXPECT_GT(button.OpacityFloat(), 0.0f);
        harness.Step(10);
        EXPECT_FLOAT_EQ(button.OpacityFloat(), enabled ? 1.0f : 150.0f / 255.0f);
    }
}

// The zoom brings the point to the middle of the wide design size (1066.6667 x 640) at k times the
// scale, the layer's position kept between S x (1 - k) and 0 so that the level still fills the
// screen.
TEST_F(RestartFinishTest, TheZoomBringsThePointToTheMiddleWithinTheScreen) {
    struct Case {
        const char* what;
        Vector2 point;
        Vector2 position;
    };
    const Case cases[] = {
        {"in the middle", {400, 250}, {533.33335f - 800, 320 - 500}},
        {"near the top left", {0, 0}, {0, 0}},
        {"far to the bottom right", {1000, 600}, {-1066.6667f, -640}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VelvaneGame& game = Load({}, 0, 7);
        harness.Step();
        const float scale = game.LevelLayer()->Scale();
        game.ZoomToScaleTime(c.point, 2, 0.5f);
        harness.Step(31);
        EXPECT_FLOAT_EQ(game.LevelLayer()->Scale(), 2 * scale);
        EXPECT_NEAR(game.LevelLayer()->X(), c.position.X, 1e-3f);
        EXPECT_NEAR(game.LevelLayer()->Y(), c.position.Y, 1e-3f);
    }
}

// Skipping opens the next slot of the level's chapter without a score and moves on, once.
TEST_F(RestartFinishTest, SkippingOpensTheNextSlotAndMovesOnOnce) {
    VelvaneGame& game = Load({}, 0, 7);
    const Content::LevelPosition position = Content::LevelTable::GetLevelPosition(7);
    ASSERT_EQ(harness.Progress().GetUnlockedLevels(position.Chapter), 0);
    int nexts = 0;
    game.NextEvent().AddListener([&nexts] { ++nexts; });
    game.Skip();
    game.Skip();
    EXPECT_EQ(nexts, 1);
    EXPECT_EQ(harness.Progress().GetUnlockedLevels(position.Chapter), position.Level + 1);
    EXPECT_EQ(harness.Progress().GetLevelData(position.GlobalPosition()), std::nullopt);
}

TEST_F(RestartFinishTest, TheLevelCompleteViewCountsTheScoreAndEachOfItsButtonsLeavesTheLevelOnce) {
    const struct {
        const char* name;
        std::size_t button;  // restart, menu, next
        int restarts, backs, nexts;
    } cases[] = {
        {"restart", 0, 1, 0, 0},
        {"menu", 1, 0, 1, 0},
        {"next", 2, 0, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VelvaneGame& game = harness.LoadFile(SampleLevel(kSlopeLevel));
        int restarts = 0;
        int backs = 0;
        int nexts = 0;
        game.RestartEvent().AddListener([&] { ++restarts; });
        game.BackEvent().AddListener([&] { ++backs; });
        game.NextEvent().AddListener([&] { ++nexts; });
        ASSERT_TRUE(StepUntil([&] { return game.FinishScore().has_value(); }, 900));
        Controls::FinishView& view = *game.FinishView();
        // The stripes' slide, the chain to the total and its sixteen counting frames.
        ASSERT_TRUE(StepUntil([&] { return view.TotalLabel() != nullptr; }, 200));
        harness.Step(40);
        // The count is over and shows the score.
        EXPECT_EQ(view.TotalLabel()->CurrentStep(), view.TotalLabel()->StepCount() + 1);
        const std::string total = view.TotalLabel()->TextString();
        EXPECT_TRUE(total.ends_with(" " + std::to_string(*game.FinishScore()))) << total;
        ASSERT_EQ(view.Buttons().size(), 3u) << "a first-chapter level may be skipped";
        // Every button is tapped in turn; only the first counts.
        for (std::size_t i = 0; i < view.Buttons().size(); ++i) {
            Controls::Button& button = *view.Buttons()[(c.button + i) % view.Buttons().size()];
            harness.TouchDownOn(1, button);
            harness.Step();
            harness.TouchUp(1);
            harness.Step();
        }
        EXPECT_EQ(restarts, c.restarts);
        EXPECT_EQ(backs, c.backs);
        EXPECT_EQ(nexts, c.nexts);
    }
}

}  // namespace
}  // namespace Velvane::Gameplay
