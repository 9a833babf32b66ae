#include <gtest/gtest.h>

#include <filesystem>

#include "content/config/ScreenConstants.h"
#include "content/config/VelvaneConfig.h"
#include "content/effects/Portal.h"
#include "controls/Button.h"
#include "controls/FinishView.h"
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
    EXPECT_EQ(view.Position(), position);
    EXPECT_EQ(view.Stars(), 0);
    EXPECT_EQ(view.Score(), *game.FinishScore());
    EXPECT_FALSE(view.Improved()) << "a first completion is no improvement";
    EXPECT_EQ(view.Parent(), &game);
    EXPECT_EQ(view.Layer(), VelvaneGame::FinishViewLayer);
    EXPECT_FALSE(game.PauseButton()->Enabled());
    EXPECT_FALSE(game.RestartButton()->Enabled());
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
    EXPECT_FLOAT_EQ(game.LevelLayer()->Scale(), scale * VelvaneGame::FinishZoom);
    const Vector2 screen = Content::ScreenConstants::ScreenSize;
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
    EXPECT_EQ(harness.Progress().ProgressFile().GetInt(UserData::StatOutOfScreen, 0), 1);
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
    harness.Step(10);
    EXPECT_GT(black.OpacityFloat(), 0.0f);
    EXPECT_LT(black.OpacityFloat(), 0.5f * VelvaneGame::BlackFadeOpacity) << "eases in slowly";
    harness.Step(7);  // 0.3 s
    EXPECT_FLOAT_EQ(black.OpacityFloat(), VelvaneGame::BlackFadeOpacity);
    harness.Step(6);  // 0.4 s
    EXPECT_FLOAT_EQ(black.OpacityFloat(), VelvaneGame::BlackFadeOpacity);
    harness.Step(11);
    EXPECT_GT(black.OpacityFloat(), 0.0f);
    EXPECT_LT(black.OpacityFloat(), 0.5f * VelvaneGame::BlackFadeOpacity) << "eases out fast";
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
    EXPECT_EQ(harness.Progress().ProgressFile().GetInt(UserData::StatOutOfScreen, 0), 2);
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

TEST_F(RestartFinishTest, TheExitsBonusesHideForTheOpeningAndComeBack) {
    VelvaneGame& game = harness.LoadFile(SampleLevel(kSlopeLevel));
    harness.Step(100);
    game.HideBonuses();
    EXPECT_FALSE(game.Exit()->Portal()->Visible());
    EXPECT_FALSE(game.EnergyParticles()->Visible());
    game.ShowBonuses();
    EXPECT_TRUE(game.Exit()->Portal()->Visible());
    EXPECT_EQ(game.Exit()->Portal()->TargetScale(), 1.0f);
    harness.Step(120);
    EXPECT_NEAR(game.EnergyParticles()->OpacityFloat(), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace Velvane::Gameplay
