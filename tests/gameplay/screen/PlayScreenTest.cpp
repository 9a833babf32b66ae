#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "content/config/ScreenConstants.h"
#include "content/config/VelvaneConfig.h"
#include "content/effects/WindManager.h"
#include "content/effects/particles/BlackFall.h"
#include "content/effects/particles/BlueLights.h"
#include "content/effects/particles/LastParticles.h"
#include "content/effects/particles/SnowFall.h"
#include "content/effects/particles/ValentineFall.h"
#include "content/effects/particles/WhiteSnow.h"
#include "controls/Button.h"
#include "controls/IntroPlayer.h"
#include "controls/Outro.h"
#include "controls/PausePanel.h"
#include "engine/core/Pelmora2DGame.h"
#include "engine/input/KeysController.h"
#include "engine/util/Exceptions.h"
#include "engine/util/Maths.h"
#include "engine/util/Random.h"
#include "engine/visual/ClickableLayer.h"
#include "engine/visual/LayerColor.h"
#include "engine/visual/Quad.h"
#include "engine/visual/Sprite.h"
#include "gameplay/BodyClip.h"
#include "gameplay/objects/balloon/BaloonBodyClip.h"
#include "gameplay/physics/WorldHash.h"
#include "tests/engine/core/EngineTestGame.h"
#include "tests/gameplay/GameplayFixture.h"
#include "tests/support/level/TouchScript.h"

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

// Y is the level layer's y and s its scale. The screen shows the level from its bottom edge up to
// Y / s pixels above its top: that is the visible rectangle (level pixels, and metres at 30 pixels
// a metre). The backgrounds' layer covers it: scaled by the larger of width / 960 and visible
// height / 640 and lifted by Y / s, except in the ten-level chapter, where it stays at scale 1.
TEST_F(PlayScreenTest, TheVisibleRectangleAndTheBackgroundLayerFollowTheLevelsFit) {
    struct Case {
        int chapter;
        float width;
        float height;
    };
    const Case cases[] = {{0, 960, 540}, {0, 1920, 540}, {5, 960, 540}};
    const Vector2 root = Content::VelvaneConfig::RootSize();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "chapter " << c.chapter << ", " << c.width << " x " << c.height);
        auto level = MakeLevel({});
        level->LevelProperties->Set("Width", std::to_string(c.width));
        level->LevelProperties->Set("Height", std::to_string(c.height));
        VelvaneGame& game = harness.LoadLevel(*level, c.chapter, 1);
        const float s = c.chapter == 5 ? std::min(root.X / c.width, root.Y / c.height) : root.X / c.width;
        const float above = (root.Y - s * c.height) / s;
        EXPECT_NEAR(game.VisibleRect().X, 0, 1e-3f);
        EXPECT_NEAR(game.VisibleRect().Y, -above, 1e-3f);
        EXPECT_NEAR(game.VisibleRect().Width, c.width, 1e-3f);
        EXPECT_NEAR(game.VisibleRect().Height, c.height + above, 1e-3f);
        EXPECT_NEAR(game.VisibleRectMeters().Y, -above / 30, 1e-4f);
        EXPECT_NEAR(game.VisibleRectMeters().Width, c.width / 30, 1e-4f);
        EXPECT_NEAR(game.VisibleRectMeters().Height, (c.height + above) / 30, 1e-4f);

        const Pelmora2D::Visual::Node& backgrounds = *game.BackgroundLayer();
        if (c.chapter == 5) {
            EXPECT_EQ(backgrounds.ScaleVec(), (Vector2{1, 1}));
            EXPECT_EQ(backgrounds.Position(), (Vector2{0, 0}));
        } else {
            const float scale = std::max(c.width / 960, (c.height + above) / 640);
            EXPECT_NEAR(backgrounds.ScaleX(), scale, 1e-5f);
            EXPECT_NEAR(backgrounds.ScaleY(), scale, 1e-5f);
            EXPECT_NEAR(backgrounds.Y(), -above, 1e-3f);
        }
    }
}

TEST_F(PlayScreenTest, TwoLoadsOfALevelDrawTheSameRandomNumbersAndStepTheSame) {
    harness.LoadFile(SampleLevel(1));
    harness.Step(120);
    const std::uint64_t first = harness.Hash();
    harness.LoadFile(SampleLevel(1));
    harness.Step(120);
    EXPECT_EQ(harness.Hash(), first);

    // A new play screen seeds with the level file number it held before, 0, whatever number it
    // loads: the same level loaded as file 1 and as file 7 draws the same numbers.
    std::vector<double> draws;
    for (const int number : {1, 7}) {
        Load({}, 0, number);
        harness.Step();
        draws.push_back(Pelmora2D::Maths::Random().NextDouble());
    }
    EXPECT_EQ(draws[0], draws[1]);
}

// Leaving a level while the hero hangs on the balloon: the clips go first, while the play screen is
// still whole (the balloon asks it for its hero as it goes). The sanitizer build checks the rest.
TEST_F(PlayScreenTest, ALevelLeftWhileTheHeroHangsOnTheBalloonGoesCleanly) {
    harness.LoadFile(SampleLevel(97));
    // The balloon's string dragged onto the hero.
    std::istringstream text(
        "100 down 1 8.17 3.8\n101 move 1 7.2 3.6\n102 move 1 6.2 3.4\n"
        "103 move 1 4.77 3.2\n140 up 1\n");
    const Velvane::Testing::TouchScript script = Velvane::Testing::TouchScript::Parse(text);
    for (int frame = 0; frame < 300; ++frame) {
        script.ApplyDue(harness);
        harness.Step();
    }
    auto* balloon = dynamic_cast<BaloonBodyClip*>(harness.Game().Balloon());
    ASSERT_NE(balloon, nullptr);
    ASSERT_TRUE(balloon->Linked());
    const std::weak_ptr<Pelmora2D::Visual::Node> left = harness.Game().LevelLayer();
    harness.LoadFile(SampleLevel(1));
    EXPECT_TRUE(left.expired());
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
    ASSERT_NE(game.Particles(), nullptr);
    EXPECT_TRUE(game.Particles()->Paused());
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
    EXPECT_FALSE(game.Particles()->Paused());

    // Once the level is finished, losing the focus pauses nothing.
    game.SetFinished(true);
    game.PauseForFocusLoss();
    EXPECT_FALSE(game.Paused());
    EXPECT_FALSE(game.PausePanel()->Shown());
}

// While the panel slides out the level is still paused: the back key opens it again, and so does
// a focus loss, so the level never goes on behind a window without focus.
TEST_F(PlayScreenTest, DuringThePanelsSlideOutTheBackKeyAndAFocusLossOpenItAgain) {
    VelvaneGame& game = Load({});
    for (const bool focusLoss : {false, true}) {
        SCOPED_TRACE(focusLoss ? "focus loss" : "back key");
        game.OpenPausePanel();
        harness.Step(60);
        game.OnBackPress();
        ASSERT_FALSE(game.PausePanel()->Shown());
        harness.Step(6);
        if (focusLoss) {
            game.PauseForFocusLoss();
        } else {
            game.OnBackPress();
        }
        EXPECT_TRUE(game.PausePanel()->Shown());
        harness.Step(60);
        EXPECT_TRUE(game.Paused());
        EXPECT_TRUE(game.PausePanel()->Visible());
        game.OnBackPress();
        harness.Step(60);
        ASSERT_FALSE(game.Paused());
    }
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
    // The button fades to full opacity in 0.15 s.
    harness.Step(10);
    EXPECT_FLOAT_EQ(game.RestartButton()->OpacityFloat(), 1.0f);
    game.SetPaused(true);
    game.OnRestartKey();
    EXPECT_TRUE(game.RestartEnabled());
    game.SetPaused(false);
    game.CollectStar();
    game.SetPlayTime(5);
    game.OnRestartKey();
    EXPECT_EQ(game.PlayTime(), 0.0f);
    EXPECT_EQ(game.Stars(), 0);
    EXPECT_FALSE(game.RestartEnabled());
    EXPECT_FALSE(game.RestartButton()->Enabled());
    harness.Step(10);
    EXPECT_FLOAT_EQ(game.RestartButton()->OpacityFloat(), 150.0f / 255.0f);
}

// The pause button sits at the configured back-button place and the restart button one scaled
// button width (64 x 1.3 pixels) to its left, both at 1.3 times their size, the restart icon at
// 0.6; the restart button starts disabled and dimmed to 150/255.
TEST_F(PlayScreenTest, TheButtonsSitSideBySideAndTheRestartButtonStartsDimmed) {
    VelvaneGame& game = Load({});
    const Controls::Button& pause = *game.PauseButton();
    const Controls::Button& restart = *game.RestartButton();
    const Vector2 back = Content::VelvaneConfig::BackButtonPosition();
    EXPECT_EQ(pause.Position(), back);
    EXPECT_FLOAT_EQ(restart.X(), back.X - 83.2f);
    EXPECT_EQ(restart.Y(), back.Y);
    EXPECT_EQ(pause.BaseScale(), 1.3f);
    EXPECT_EQ(restart.BaseScale(), 1.3f);
    EXPECT_EQ(restart.IconSprite()->Scale(), 0.6f);
    EXPECT_TRUE(pause.Enabled());
    EXPECT_FALSE(restart.Enabled());
    EXPECT_FLOAT_EQ(restart.OpacityFloat(), 150.0f / 255.0f);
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

// The first level reloads on a restart or a failure even while the restart is still locked, half a
// second in; F5 stays locked there as everywhere else. Another level reloads on none of them.
TEST_F(PlayScreenTest, LevelZeroReloadsOnARestartOrAFailureDuringTheLockButF5WaitsForIt) {
    enum class Action { Restart, Failure, F5 };
    struct Case {
        int level;
        Action action;
        int reloads;
    };
    const Case cases[] = {
        {0, Action::Restart, 1}, {0, Action::Failure, 1}, {0, Action::F5, 0},
        {1, Action::Restart, 0}, {1, Action::Failure, 0}, {1, Action::F5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", action " << static_cast<int>(c.action));
        VelvaneGame& game = Load({}, 0, c.level);
        int reloads = 0;
        game.RestartEvent().AddListener([&reloads] { ++reloads; });
        harness.Step(30);
        ASSERT_FALSE(game.RestartEnabled());
        const float time = game.PlayTime();
        switch (c.action) {
            case Action::Restart:
                game.Restart();
                break;
            case Action::Failure:
                game.Fail(0);
                break;
            case Action::F5:
                game.OnRestartKey();
                break;
        }
        EXPECT_EQ(reloads, c.reloads);
        // Nothing resets in place: a reload leaves this play screen as it is, and the lock holds.
        EXPECT_EQ(game.PlayTime(), time);
        EXPECT_FALSE(game.BlackLayer()->Visible());
    }
}

TEST_F(PlayScreenTest, LightPowerAndFlyOpacityIgnoreTinyChanges) {
    VelvaneGame& game = Load({});
    // Changes below 1e-4 are ignored; a change of 2e-4 is not.
    game.SetLightPower(1.00005f);
    EXPECT_FALSE(game.LightDirty());
    EXPECT_EQ(game.LightPower(), 1.0f);
    game.SetLightPower(1.0002f);
    EXPECT_TRUE(game.LightDirty());
    EXPECT_EQ(game.LightPower(), 1.0002f);
    harness.Step();
    game.SetLightPower(0.5f);
    EXPECT_TRUE(game.LightDirty());
    EXPECT_EQ(game.CurrentLightColor().Light, Pelmora2D::Graphics::Color(35, 35, 35));
    harness.Step();
    EXPECT_FALSE(game.LightDirty());
    game.SetFlyOpacity(0);
    EXPECT_FALSE(game.Flies()->Visible());
    game.SetFlyOpacity(0.5f);
    EXPECT_TRUE(game.Flies()->Visible()) << "any positive value shows them";
    EXPECT_EQ(game.Flies()->OpacityFloat(), 0.0f);
    game.SetFlyOpacity(100.7f);
    EXPECT_TRUE(game.Flies()->Visible());
    EXPECT_EQ(game.Flies()->OpacityFloat(), 100.0f / 255.0f);
    EXPECT_EQ(game.Choose<int>(1, std::nullopt, 3, 4, 6), 1);
}

// The variant of the look, or the default where the look has none.
TEST_F(PlayScreenTest, ChooseTakesTheLooksVariantOrTheDefault) {
    struct Case {
        int chapter;
        int withVariants;
        int withoutVariants;
    };
    const Case cases[] = {{0, 1, 1}, {1, 2, 1}, {3, 3, 1}, {4, 4, 1}, {6, 6, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chapter);
        VelvaneGame& game = Load({}, c.chapter);
        EXPECT_EQ(game.Choose<int>(1, 2, 3, 4, 6), c.withVariants);
        EXPECT_EQ(game.Choose<int>(1, std::nullopt, std::nullopt, std::nullopt, std::nullopt),
                  c.withoutVariants);
    }
}

// What each chapter look gives a level: the particle fall (its class, where it hangs, its layer and
// how many particles it starts with), the grass and dust art, the flies and their tint, the button
// colour, the light colours, the point the light comes from and the speed of the wind.
TEST_F(PlayScreenTest, EachChapterLookHasItsFallGrassDustFliesButtonsAndLight) {
    namespace Fx = Content::Effects;
    using Pelmora2D::Graphics::Color;
    struct Case {
        int chapter;
        const std::type_info* fall;  // none: no fall
        bool fallUnderBackground;
        int fallLayer;
        std::size_t fallParticles;
        const char* grass;  // none: no grass, and no flies either
        const char* dust;
        Color flyTint;
        Color buttons;
        Color lightInner;
        Color light;
        Vector2 lightPointPixels;
        float windSpeed;  // phase step of the wind per frame
    };
    const Color black = Color::Black();
    const Color white = Color::White();
    const Color grey(150, 150, 150);
    const Color green(0xBA, 0xFB, 0x17);
    const Vector2 wide(1066.6667f, 640);
    const Case cases[] = {
        {0, &typeid(Fx::BlackFall), false, -2, 40, "common/McTotalGrass", "common/McDust", white, grey, black,
         Color(70, 70, 70), wide, 0.03f},
        // The dark blue 1A4663 doubled, every channel clamped.
        {1, &typeid(Fx::BlueLights), true, -9, 20, nullptr, "common/McDust", white, Color(52, 140, 198),
         black, Color(26, 70, 99), Vector2(533.33335f, 1280), 0.03f},
        {2, &typeid(Fx::SnowFall), false, 11, 40, "common/McTotalGrass", "common/McDust", white, grey, black,
         Color(70, 70, 70), wide, 0.03f},
        {3, &typeid(Fx::WhiteSnow), false, -1, 40, "chapter4/McWhiteGrass", "chapter4/McDustWhite", white,
         grey, Color(204, 204, 204), Color(162, 162, 162), wide, 0.02f},
        {4, &typeid(Fx::LastParticles), false, 11, 40, "chapter5/McGrass_5", "common/McDust", white, grey,
         black, Color(10, 10, 10), wide, 0.03f},
        {5, &typeid(Fx::ValentineFall), false, -2, 25, "newFriend/McGrass_7", "common/McDust", white,
         Color(128, 108, 141), black, Color(254, 127, 40), wide, 0.03f},
        {6, nullptr, false, 0, 0, "chapter6/McGrass_6", "common/McDust", green, green, black, green, wide,
         0.03f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chapter);
        VelvaneGame& game = Load({}, c.chapter);

        if (c.fall == nullptr) {
            EXPECT_EQ(game.Particles(), nullptr);
        } else {
            ASSERT_NE(game.Particles(), nullptr);
            const Fx::ParticleSystem& fall = *game.Particles();
            EXPECT_EQ(typeid(fall), *c.fall);
            const auto& parent = c.fallUnderBackground ? game.BackgroundLayer() : game.LevelLayer();
            EXPECT_EQ(fall.Parent(), parent.get());
            EXPECT_EQ(fall.Layer(), c.fallLayer);
            EXPECT_EQ(fall.VisibleParticles().size(), c.fallParticles);
        }

        if (c.grass == nullptr) {
            EXPECT_EQ(game.Grass(), nullptr);
            EXPECT_EQ(game.Flies(), nullptr);
        } else {
            ASSERT_NE(game.Grass(), nullptr);
            EXPECT_EQ(game.Grass()->SourceData()->Name, c.grass);
            EXPECT_EQ(game.Grass()->Parent(), game.LevelLayer().get());
            EXPECT_EQ(game.Grass()->Layer(), -1);
            ASSERT_NE(game.Flies(), nullptr);
            EXPECT_EQ(game.Flies()->SourceData()->Name, "common/McFly");
            EXPECT_EQ(game.Flies()->Parent(), game.LevelLayer().get());
            EXPECT_EQ(game.Flies()->Layer(), 6);
            EXPECT_EQ(game.Flies()->Color(), c.flyTint);
        }
        ASSERT_NE(game.Dust(), nullptr);
        EXPECT_EQ(game.Dust()->SourceData()->Name, c.dust);
        EXPECT_EQ(game.Dust()->Parent(), game.LevelLayer().get());
        EXPECT_EQ(game.Dust()->Layer(), 1);

        EXPECT_EQ(VelvaneGame::GetButtonsColor(c.chapter), c.buttons);
        EXPECT_EQ(game.PauseButton()->Color(), c.buttons);
        EXPECT_EQ(game.RestartButton()->Color(), c.buttons);

        EXPECT_EQ(game.ChapterLightColor().Color, c.lightInner);
        EXPECT_EQ(game.ChapterLightColor().Light, c.light);
        EXPECT_EQ(game.CurrentLightColor().Light, c.light);
        EXPECT_NEAR(game.LightPoint().X, c.lightPointPixels.X / 30, 1e-4f);
        EXPECT_NEAR(game.LightPoint().Y, c.lightPointPixels.Y / 30, 1e-4f);
        EXPECT_EQ(game.Wind().Speed(), c.windSpeed);
    }
}

// A background bag of the sky's art at (480, 320), scale (2, 2), with the config entries and the
// further entries given.
std::shared_ptr<Hashtable> Background(std::initializer_list<Hashtable::Entry> config,
                                      std::initializer_list<Hashtable::Entry> extra = {}) {
    auto bag = std::make_shared<Hashtable>(Hashtable{{"type", "McBackgroundSkyContent"},
                                                     {"position", Vector2(480, 320)},
                                                     {"scale", Vector2(2, 2)},
                                                     {"config", std::make_shared<Hashtable>(config)}});
    for (const auto& [key, value] : extra) {
        bag->Set(key, value);
    }
    return bag;
}

class BackgroundTest : public GameplayFixture {
protected:
    // A level of 960 x 540 pixels with the one background.
    VelvaneGame& LoadWith(const std::shared_ptr<Hashtable>& background, int chapter) {
        auto level = MakeLevel({});
        level->LevelProperties->Set("backgrounds", std::make_shared<List>(List{background}));
        return harness.LoadLevel(*level, chapter, 1);
    }

    // The sky's sprite (or the sprite of another art) under the node, if there.
    static std::shared_ptr<Pelmora2D::Visual::Sprite> SkyIn(
        const Pelmora2D::Visual::Node& parent, const std::string& art = "McBackgroundSkyContent") {
        for (const auto& child : parent.Children()) {
            auto sprite = std::dynamic_pointer_cast<Pelmora2D::Visual::Sprite>(child);
            if (sprite && ArtOf(sprite).ends_with("/" + art)) {
                return sprite;
            }
        }
        return nullptr;
    }
};

// Placement by look, the y offset against the 640-pixel design height, the scale over the initial
// scale, the rotation, the colour and the controller.
TEST_F(BackgroundTest, EachBackgroundIsPlacedByItsLookAndConfig) {
    constexpr float Pi = std::numbers::pi_v<float>;
    struct Case {
        const char* what;
        int chapter;
        std::shared_ptr<Hashtable> bag;
        bool inLevelLayer;
        int layer;
        Vector2 scale;
        float rotation;
        Pelmora2D::Graphics::Color colour;
        std::size_t controllers;
    };
    const Pelmora2D::Graphics::Color white = Pelmora2D::Graphics::Color::White();
    const Case cases[] = {
        {"plain", 0, Background({}), false, 0, {2, 2}, 0, white, 0},
        {"initial scale 2", 0, Background({}, {{"initialScale", "2"}}), false, 0, {1, 1}, 0, white, 0},
        {"rotated 90 degrees", 0, Background({}, {{"rotation", "90"}}), false, 0, {2, 2}, -Pi / 2, white, 0},
        {"coloured", 0, Background({{"color", "E0E0E0"}}), false, 0, {2, 2}, 0, {224, 224, 224}, 0},
        {"foreground", 0, Background({{"foreground", ""}}), true, 10, {2, 2}, 0, white, 0},
        {"black, no z", 1, Background({}), false, -10, {2, 2}, 0, white, 0},
        {"black, z -5", 1, Background({{"z", "-5"}}), false, -5, {2, 2}, 0, white, 0},
        {"with a controller", 0, Background({{"type", "BackgroundBase"}}), false, 0, {2, 2}, 0, white, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VelvaneGame& game = LoadWith(c.bag, c.chapter);
        const auto sky = SkyIn(c.inLevelLayer ? *game.LevelLayer() : *game.BackgroundLayer());
        ASSERT_NE(sky, nullptr);
        EXPECT_EQ(sky->Layer(), c.layer);
        // The level is 540 pixels high: 100 pixels short of the design height.
        EXPECT_EQ(sky->Position(), (Vector2{480, 420}));
        EXPECT_EQ(sky->ScaleVec(), c.scale);
        EXPECT_FLOAT_EQ(sky->Rotation(), c.rotation);
        EXPECT_EQ(sky->Color(), c.colour);
        EXPECT_EQ(game.UpdatableObjects().size(), c.controllers);
    }
}

// The ten-level chapter refits a background to cover the screen at its rotation, without the
// design-height offset; chapter index 6 lays it flat at the wide design width.
TEST_F(BackgroundTest, TheValentineAndBonusChaptersRefitTheirBackgrounds) {
    for (const float degrees : {0.0f, 90.0f}) {
        SCOPED_TRACE(degrees);
        VelvaneGame& game = LoadWith(Background({}, {{"rotation", std::to_string(degrees)}}), 5);
        const auto sky = SkyIn(*game.BackgroundLayer());
        ASSERT_NE(sky, nullptr);
        const Vector2 screen = Content::VelvaneConfig::RootSize() / game.LevelLayer()->ScaleX();
        Vector2 covered = sky->TextureSize() * sky->ScaleVec();
        if (degrees != 0) {
            covered = {covered.Y, covered.X};
        }
        EXPECT_EQ(sky->ScaleX(), sky->ScaleY());
        EXPECT_GE(covered.X, screen.X * 0.9999f);
        EXPECT_GE(covered.Y, screen.Y * 0.9999f);
        EXPECT_NEAR(std::min(covered.X / screen.X, covered.Y / screen.Y), 1.0f, 1e-4f);
    }

    // Where the picture lands, seen on the canvas: its middle on the screen's middle, every corner of
    // the screen inside it and one of them on its edge. The backdrop hangs from its top-left corner,
    // so its node sits away from the middle of its picture.
    struct Case {
        const char* art;
        float degrees;
    };
    const Case cases[] = {{"McBackgroundSkyContent", 0},  {"McBackgroundSkyContent", 90},
                          {"McBackgroundSkyContent", 30}, {"McBackground4Content", 0},
                          {"McBackground4Content", 30},   {"McBackground4Content", -120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.art) + " at " + std::to_string(c.degrees));
        VelvaneGame& game =
            LoadWith(Background({}, {{"type", c.art}, {"rotation", std::to_string(c.degrees)}}), 5);
        const auto sprite = SkyIn(*game.BackgroundLayer(), c.art);
        ASSERT_NE(sprite, nullptr);
        EXPECT_FLOAT_EQ(sprite->Rotation(), -c.degrees * std::numbers::pi_v<float> / 180);
        sprite->RefreshParentTransformations();
        const auto& corners = static_cast<const Pelmora2D::Visual::Quad&>(sprite->Quad()).Vertices();
        auto at = [&corners](int i) { return Vector2(corners[i].Position.X, corners[i].Position.Y); };
        const Vector2 middle = (at(0) + at(1) + at(2) + at(3)) * 0.25f;
        const Vector2 across = at(1) - at(0);
        const Vector2 down = at(2) - at(0);

        const Vector2 root = Content::VelvaneConfig::RootSize();
        const auto& screenMatrix = game.GetVisualState()->Matrix;
        const Vector2 screenCorners[] = {screenMatrix.Transform({0, 0}), screenMatrix.Transform({root.X, 0}),
                                         screenMatrix.Transform({0, root.Y}), screenMatrix.Transform(root)};
        const Vector2 screenMiddle = (screenCorners[0] + screenCorners[3]) * 0.5f;
        EXPECT_NEAR(middle.X, screenMiddle.X, 0.05f);
        EXPECT_NEAR(middle.Y, screenMiddle.Y, 0.05f);
        // How far out each screen corner lies along the picture's two sides, 1 being its edge.
        float farthest = 0;
        for (const Vector2& corner : screenCorners) {
            const Vector2 d = corner - middle;
            const float alongAcross =
                2 * std::abs(d.X * across.X + d.Y * across.Y) / (across.X * across.X + across.Y * across.Y);
            const float alongDown =
                2 * std::abs(d.X * down.X + d.Y * down.Y) / (down.X * down.X + down.Y * down.Y);
            farthest = std::max({farthest, alongAcross, alongDown});
        }
        EXPECT_NEAR(farthest, 1.0f, 1e-4f);
    }

    VelvaneGame& game = LoadWith(Background({}, {{"rotation", "30"}}), 6);
    const auto sky = SkyIn(*game.BackgroundLayer());
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->Rotation(), 0.0f);
    const float fit = Content::ScreenConstants::ScreenSize.X / sky->TextureSize().X;
    EXPECT_EQ(sky->ScaleVec(), (Vector2{fit, fit}));
}

// A sun that chases the flies away, a veil that lights the level as it fades and a circling
// picture, made and run by the play screen. Entered afresh they play out over the first seconds; a
// level reloaded after a restart starts with no flies and full light.
TEST_F(BackgroundTest, TheSunTheVeilAndTheCirclingPictureRunOnThePlayScreenAndARestartSkipsToTheirEnd) {
    const Vector2 one(1, 1);
    auto level = MakeLevel({});
    level->LevelProperties->Set(
        "backgrounds",
        std::make_shared<List>(List{
            Background({{"type", "SunBackground"}, {"moveOffset", "0,40"}},
                       {{"type", "McSunBackground"}, {"position", Vector2(200, 100)}, {"scale", one}}),
            Background({{"type", "FadeBackground"}}),
            Background({{"type", "RadiusRotatableBackground"}, {"speed", "9"}},
                       {{"type", "McBackground2Back"}, {"position", Vector2(300, 200)}, {"scale", one}}),
        }));
    // The level is 540 pixels high: each background sits 100 pixels lower than its bag says.
    VelvaneGame& game = harness.LoadLevel(*level, 0, 1);
    ASSERT_TRUE(game.IsNewLevel());
    ASSERT_EQ(game.UpdatableObjects().size(), 3u);
    const auto sun = SkyIn(*game.BackgroundLayer(), "McSunBackground");
    const auto veil = SkyIn(*game.BackgroundLayer());
    const auto circling = SkyIn(*game.BackgroundLayer(), "McBackground2Back");
    ASSERT_TRUE(sun && veil && circling);
    EXPECT_EQ(sun->Position(), (Vector2{200, 200})) << "drifts over a minute";
    EXPECT_EQ(game.FlyOpacity(), 255);
    EXPECT_EQ(game.LightPower(), 1);

    harness.Step();
    EXPECT_EQ(game.FlyOpacity(), 255);
    EXPECT_TRUE(game.Flies()->Visible());
    EXPECT_EQ(game.LightPower(), 0) << "the veil is still whole";
    EXPECT_EQ(game.CurrentLightColor().Light, Pelmora2D::Graphics::Color(0, 0, 0));
    harness.Step();
    EXPECT_FLOAT_EQ(game.FlyOpacity(), 254.6f);
    EXPECT_EQ(game.Flies()->OpacityFloat(), 254.0f / 255.0f);

    // 7.5 s: turned by 45 degrees, so a quarter of the way round its circle.
    harness.Step(448);
    EXPECT_NEAR(circling->Rotation(), -std::numbers::pi_v<float> / 4, 1e-4f);
    EXPECT_NEAR(circling->X(), 340, 0.05f);
    EXPECT_NEAR(circling->Y(), 260, 0.05f);
    // 15 s: the flies are long gone; the veil is half faded and the light half up.
    harness.Step(450);
    EXPECT_EQ(game.FlyOpacity(), 0);
    EXPECT_FALSE(game.Flies()->Visible());
    EXPECT_NEAR(veil->OpacityFloat(), 0.5f, 1e-3f);
    EXPECT_NEAR(game.LightPower(), 0.5f, 1e-3f);

    // The application reloads a restarted level into a new play screen, not entered afresh.
    harness.SetLevelsNew(false);
    VelvaneGame& again = harness.LoadLevel(*level, 0, 1);
    const auto sunAgain = SkyIn(*again.BackgroundLayer(), "McSunBackground");
    const auto veilAgain = SkyIn(*again.BackgroundLayer());
    ASSERT_TRUE(sunAgain && veilAgain);
    EXPECT_EQ(sunAgain->Position(), (Vector2{200, 240}));
    EXPECT_EQ(again.FlyOpacity(), 0);
    EXPECT_FALSE(again.Flies()->Visible());
    EXPECT_FALSE(veilAgain->Visible());
    harness.Step();
    EXPECT_EQ(again.FlyOpacity(), 0);
    EXPECT_FALSE(again.Flies()->Visible());
    EXPECT_EQ(again.LightPower(), 1);
    EXPECT_EQ(again.CurrentLightColor().Light, Pelmora2D::Graphics::Color(70, 70, 70));
}

TEST_F(BackgroundTest, AMissingKeyOrAValueOfTheWrongKindIsABadLevel) {
    for (const char* key : {"type", "config", "position", "scale"}) {
        SCOPED_TRACE(key);
        auto bag = Background({});
        bag->Remove(key);
        EXPECT_THROW(LoadWith(bag, 0), Pelmora2D::KeyNotFoundException);
    }
    for (const char* key : {"position", "scale"}) {
        SCOPED_TRACE(key);
        EXPECT_THROW(LoadWith(Background({}, {{key, "12"}}), 0), Pelmora2D::InvalidCastException);
    }
    auto level = MakeLevel({});
    level->LevelProperties->Remove("backgrounds");
    EXPECT_THROW(harness.LoadLevel(*level, 0, 1), Pelmora2D::KeyNotFoundException);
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
