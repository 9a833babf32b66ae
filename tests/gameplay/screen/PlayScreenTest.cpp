#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/config/VelvaneConfig.h"
#include "controls/Button.h"
#include "controls/IntroPlayer.h"
#include "controls/Outro.h"
#include "controls/PausePanel.h"
#include "engine/core/Pelmora2DGame.h"
#include "engine/input/KeysController.h"
#include "engine/visual/ClickableLayer.h"
#include "gameplay/BodyClip.h"
#include "gameplay/physics/WorldHash.h"
#include "tests/engine/core/EngineTestGame.h"
#include "tests/gameplay/GameplayFixture.h"

namespace Velvane::Gameplay {
namespace {

using Testing::GameplayFixture;
using Testing::SampleLevel;

class PlayScreenTest : public GameplayFixture {};

TEST_F(PlayScreenTest, ASampleLevelLoadsFitsToTheScreenWidthAndSitsOnTheBottomEdge) {
    VelvaneGame& game = harness.LoadFile(SampleLevel(1));
    const Vector2 root = Content::VelvaneConfig::RootSize();
    const float scale = root.X / game.LevelSize().X;
    EXPECT_EQ(game.LevelLayer()->ScaleVec(), (Vector2{scale, scale}));
    EXPECT_EQ(game.LevelLayer()->Y(), root.Y - scale * game.LevelSize().Y);
    EXPECT_EQ(game.LevelLayer()->X(), 0.0f);
    EXPECT_EQ(game.Builder()->TimeScale(), 1.2f);
    EXPECT_TRUE(game.Builder()->BodyById("hero"));
    EXPECT_TRUE(game.Builder()->BodyById("exit"));
    ASSERT_NE(game.Particles(), nullptr);
    EXPECT_EQ(game.BackgroundLayer()->Children().Count(), 2u);
    // Level borders on the left, right and top of the ground body, not the bottom.
    EXPECT_EQ(game.Builder()->GroundBody().Fixtures().size(), 6u);
}

TEST_F(PlayScreenTest, TheTenLevelChapterIsCentredHorizontally) {
    VelvaneGame& game = harness.LoadFile(SampleLevel(1), 5);
    const Vector2 root = Content::VelvaneConfig::RootSize();
    const Vector2 size = game.LevelSize();
    const float scale = std::min(root.X / size.X, root.Y / size.Y);
    EXPECT_EQ(game.LevelLayer()->Scale(), scale);
    EXPECT_EQ(game.LevelLayer()->X(), (root.X - scale * size.X) * 0.5f);
    EXPECT_EQ(game.BackgroundLayer()->Scale(), 1.0f);
}

TEST_F(PlayScreenTest, TwoLoadsOfALevelDrawTheSameRandomNumbersAndStepTheSame) {
    harness.LoadFile(SampleLevel(1));
    harness.Step(120);
    const std::uint64_t first = harness.Hash();
    harness.LoadFile(SampleLevel(1));
    harness.Step(120);
    EXPECT_EQ(harness.Hash(), first);
}

// Records the order of the frame's steps.
class Spy : public BodyClip {
public:
    Spy(LevelBuilderBase& builder, BodyHandle body, std::vector<std::string>& log)
        : BodyClip(builder, std::move(body), nullptr, nullptr), log_(log) {}
    void Update(float) override { log_.push_back(tag); }
    std::string tag = "body clip";

private:
    std::vector<std::string>& log_;
};

class Recorder : public Updatable {
public:
    Recorder(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    void Update(float) override { log_.push_back(name_); }

private:
    std::string name_;
    std::vector<std::string>& log_;
};

TEST_F(PlayScreenTest, TheFrameRunsSchedulerPhysicsObjectsItemsThenUpdatables) {
    VelvaneGame& game = Load({});
    std::vector<std::string> log;
    BodyHandle body = Builder().World().CreateBody(b2BodyDef());
    auto spy = BodyClip::Create<Spy>(Builder(), body, log);
    game.Scheduler().Schedule([&log] { log.push_back("scheduler"); }, 0);
    game.UpdatableObjects().push_back(std::make_shared<Recorder>("object", log));
    Recorder item("item", log);
    game.UpdatableItems().push_back(&item);
    game.AddUpdatable(std::make_shared<Recorder>("updatable", log));
    harness.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"scheduler", "body clip", "object", "item", "updatable"}));
    EXPECT_NEAR(game.PlayTime(), 1.0f / 60, 1e-7);
    std::erase(game.UpdatableItems(), &item);
}

TEST_F(PlayScreenTest, PausingStopsPlayTimeAndTheLevelLayerAndTheBackKeyTogglesThePanel) {
    VelvaneGame& game = Load({});
    auto& keys = Pelmora2D::Pelmora2DGame::Instance()->KeysController();
    EXPECT_EQ(keys.BackKeyListenerCount(), 1u);
    game.OnBackPress();
    EXPECT_TRUE(game.Paused());
    EXPECT_TRUE(game.PausePanel()->Shown());
    EXPECT_FALSE(game.LevelLayer()->Updating());
    EXPECT_FALSE(game.ClickableLayer()->InteractionsEnabled());
    EXPECT_FALSE(game.PauseButton()->Enabled());
    const float time = game.PlayTime();
    harness.Step(10);
    EXPECT_EQ(game.PlayTime(), time);

    // The panel slides out, and the level resumes when it is gone, half a second later.
    game.OnBackPress();
    EXPECT_FALSE(game.PausePanel()->Shown());
    EXPECT_TRUE(game.Paused());
    harness.Step(31);
    EXPECT_FALSE(game.Paused());
    EXPECT_FALSE(game.PausePanel()->Visible());
    EXPECT_TRUE(game.LevelLayer()->Updating());
    EXPECT_TRUE(game.PauseButton()->Enabled());
}

TEST_F(PlayScreenTest, F5RestartsOnlyAfterTheLockAndNeverWhilePaused) {
    VelvaneGame& game = Load({}, 0, 7);
    harness.Step();
    game.SetPlayTime(5);
    game.OnRestartKey();
    EXPECT_EQ(game.PlayTime(), 5.0f);
    EXPECT_FALSE(game.RestartEnabled());

    harness.Step(91);
    ASSERT_TRUE(game.RestartEnabled());
    EXPECT_TRUE(game.RestartButton()->Enabled());
    game.SetPaused(true);
    game.OnRestartKey();
    EXPECT_TRUE(game.RestartEnabled());
    game.SetPaused(false);
    game.OnRestartKey();
    EXPECT_EQ(game.PlayTime(), 0.0f);
    EXPECT_FALSE(game.RestartEnabled());
}

TEST_F(PlayScreenTest, LevelZeroAlwaysReloadsAndLeavingDisablesTheEvents) {
    VelvaneGame& game = Load({}, 0, 0);
    int restarts = 0;
    int backs = 0;
    game.RestartEvent().AddListener([&restarts] { ++restarts; });
    game.BackEvent().AddListener([&backs] { ++backs; });
    game.Restart();
    game.Back();
    game.Restart();
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(backs, 0);
}

TEST_F(PlayScreenTest, LightPowerAndFlyOpacityIgnoreTinyChanges) {
    VelvaneGame& game = Load({});
    game.SetLightPower(1.00005f);
    EXPECT_FALSE(game.LightDirty());
    game.SetLightPower(0.5f);
    EXPECT_TRUE(game.LightDirty());
    EXPECT_EQ(game.CurrentLightColor().Light, Pelmora2D::Graphics::Color(35, 35, 35));
    harness.Step();
    EXPECT_FALSE(game.LightDirty());
    game.SetFlyOpacity(0);
    EXPECT_FALSE(game.Flies()->Visible());
    game.SetFlyOpacity(100.7f);
    EXPECT_TRUE(game.Flies()->Visible());
    EXPECT_EQ(game.Flies()->OpacityFloat(), 100.0f / 255.0f);
    EXPECT_EQ(game.Choose<int>(1, std::nullopt, 3, 4, 6), 1);
}

TEST_F(PlayScreenTest, TheOpeningAndEndCreditsPlayThroughOverAPlayScreenWithTheSilentSound) {
    VelvaneGame& game = Load({});
    auto intro = Pelmora2D::Visual::Node::Create<Controls::IntroPlayer>(game);
    game.LevelLayer()->AddChild(intro, 0);
    EXPECT_EQ(intro->TextCentre(), (Vector2{480, 378}));
    // The logo fades out about 27 s after the intro was made.
    harness.Step(26 * 60);
    EXPECT_FALSE(intro->Ended());
    harness.Step(60);
    EXPECT_TRUE(intro->Ended());

    // The ending's credits over the same screen: they climb to their end and fade five seconds on.
    auto outro = Pelmora2D::Visual::Node::Create<Controls::Outro>(false);
    game.AddChild(outro, 15);
    using Controls::Outro;
    const float climb = (Outro::EndPosition - Outro::StartPosition) / Outro::ScrollSpeed();
    const int frames = static_cast<int>((climb + Outro::EndHoldSeconds) * 60);
    harness.Step(frames - 6);
    EXPECT_FALSE(outro->Ended());
    harness.Step(12);
    EXPECT_TRUE(outro->Ended());
    outro->RemoveFromParent();
    outro->Dispose();
}

}  // namespace
}  // namespace Velvane::Gameplay
