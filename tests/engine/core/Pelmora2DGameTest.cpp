/*
 * Exercises Pelmora2DGame through TestGame and the fixtures. It covers the single live instance;
 * what Initialize sets on the host, content and config; the order inside Update (input
 * controllers, scheduler, tweener, root creation, tree); frame-time clamping; drawing through the
 * batch selector; exiting; reloading a disposed texture; and node registration with the input
 * registries. GameTest wires one ApplicationController over a fake host, in-memory files and a
 * recording renderer.
 */
#include "engine/core/Pelmora2DGame.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/content/ContentFormats.h"
#include "engine/content/IGraphicsLoader.h"
#include "engine/content/PelmoraContentManager.h"
#include "engine/core/ApplicationController.h"
#include "engine/core/GameConfig.h"
#include "engine/visual/BatchSelector.h"
#include "engine/visual/NodeValues.h"
#include "engine/visual/Sprite.h"
#include "tests/engine/core/GameFixtures.h"
#include "engine/input/KeysController.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchController.h"
#include "tests/support/FakeInputSource.h"
#include "tests/support/RecordingRenderer.h"
#include "tests/support/TestSupport.h"

namespace Pelmora2D {
namespace {

using Testing::FakeHost;
using Testing::MemoryFileLoader;
using Testing::RecordingRegistries;
using Testing::TestGame;
using Velvane::Testing::RecordingRenderer;
using Velvane::Testing::FakeTexture;
using Velvane::Testing::ThrowsWithMessage;

// Remembers the frame times it is updated with.
class DtProbe : public Visual::Node {
public:
    // The time is recorded before the callback runs, so the callback already sees it in seen.
    void Update(float dt) override {
        seen.push_back(dt);
        if (onUpdate) {
            onUpdate();
        }
    }
    std::vector<float> seen;
    std::function<void()> onUpdate;
};

// Serves sprite data made on request, each with a fresh texture, and counts the requests.
class FakeGraphicsLoader : public Content::IGraphicsLoader {
public:
    // Only sprite data is served; any other kind throws InvalidCastException. Every call makes a
    // new texture, so a reload is visible as a different texture pointer.
    Content::Resource Load(Content::ResourceKind kind, const std::string& name) override {
        if (kind != Content::ResourceKind::SpriteData) {
            throw InvalidCastException("not a sprite");
        }
        ++loads;
        auto data = std::make_shared<Visual::SpriteData>();
        data->Name = name;
        data->Texture = std::make_shared<FakeTexture>(64, 64);
        data->Rect = {0, 0, 32, 32};
        return data;
    }
    const std::string& GraphicsRootDirectory() const override { return root; }
    void SetGraphicsRootDirectory(std::string value) override { root = std::move(value); }
    // These answers are fixed, and the setters ignore what the engine passes them.
    float PrefferedScaleFactor() const override { return 1; }
    void SetPrefferedScaleFactor(float) override {}
    bool FallbackToDefaultScaleFactor() const override { return false; }
    void SetFallbackToDefaultScaleFactor(bool) override {}
    Events::EventSender<Content::ResourceLoadedEventArgs>& ResourceLoaded() override { return loaded; }

    std::string root;
    int loads = 0;
    Events::EventSender<Content::ResourceLoadedEventArgs> loaded;
};

class GameTest : public ::testing::Test {
protected:
    // There is no input source here; the input test builds its own controller with one.
    GameTest() : controller(host, nullptr, files, nullptr, renderer, Content::ContentFormats::Default) {}

    FakeHost host;
    MemoryFileLoader files;
    RecordingRenderer renderer;
    // Members are built in declaration order, so the controller is declared last to come after the
    // parts it is built from.
    ApplicationController controller;
};

TEST_F(GameTest, TheGameIsTheInstanceForItsLifetimeOnly) {
    // No game exists before the block starts.
    EXPECT_EQ(Pelmora2DGame::Instance(), nullptr);
    {
        TestGame first;
        EXPECT_EQ(Pelmora2DGame::Instance(), &first);
        EXPECT_EQ(Diagnostics::UpdateDrawCounter::Active(), &first.Counter());
        // Repeated calls return the same selector while a game is alive.
        EXPECT_EQ(&Pelmora2DGame::BatchSelector(), &Pelmora2DGame::BatchSelector());
    }
    EXPECT_EQ(Pelmora2DGame::Instance(), nullptr);
    EXPECT_EQ(Diagnostics::UpdateDrawCounter::Active(), nullptr);
    // Once the game is gone, the static accessor throws rather than returning a stale object.
    EXPECT_TRUE(ThrowsWithMessage<InvalidOperationException>([] { Pelmora2DGame::BatchSelector(); },
                                                             "There is no game object."));
    // A new game becomes the instance again after the first has ended.
    TestGame second;
    EXPECT_EQ(Pelmora2DGame::Instance(), &second);
}

TEST_F(GameTest, InitializeSetsUpTheHostContentRootsAndConfiguration) {
    TestGame game;
    // No config exists before Initialize.
    EXPECT_FALSE(game.HasConfig());
    EXPECT_EQ(Pelmora2DGame::DefaultBlendMode(), Graphics::BlendMode::AlphaBlend);
    game.Initialize(controller);
    EXPECT_EQ(game.Controller(), &controller);
    EXPECT_TRUE(host.mouseVisible);
    // Initialize sets a target elapsed time on the host; this pins its exact tick count.
    EXPECT_EQ(host.targetElapsed.count(), 166'667);
    // The base game's default root, which EngineTestGame later replaces with ContentRoot.
    EXPECT_EQ(controller.ContentManager().RootDirectory(), "Content");
    EXPECT_FLOAT_EQ(game.Config().AnimationFrameRate, 30);
    EXPECT_FLOAT_EQ(game.Config().MouseSpeed, 1);
    EXPECT_EQ(game.Config().DefaultSamplerMode, Graphics::SamplerMode::LinearClamp);
    EXPECT_EQ(&Pelmora2DGame::GameRenderer(), &renderer);
    EXPECT_EQ(game.ClearColor, Graphics::Color::FromPacked(0xFF000000u));
}

TEST_F(GameTest, FirstUpdateWithZeroCreatesTheRootAndRunsTheWholeOrder) {
    TestGame game;
    auto probe = Visual::Node::Create<DtProbe>();
    std::vector<std::string> order;
    game.makeRoot = [&] {
        order.push_back("root");
        auto root = Visual::Node::Create<Visual::RootNode>(800, 600, Vector2{1, -1});
        root->AddChild(probe);
        return root;
    };
    // With a delay of 0, the task runs in the first update. It captures the probe's x at that
    // moment, which is 0 because the tweener has not run yet.
    game.Scheduler().Schedule([&] { order.push_back("scheduler x=" + std::to_string(int(probe->X()))); }, 0);
    // A zero-length tween shows its end value at once: the game tweener runs after the scheduler
    // and before the tree.
    game.Tweener().Start(0, std::nullopt, probe.get()).Tween(Visual::NodeValues::X(), 100.0f);
    probe->onUpdate = [&] { order.push_back("tree x=" + std::to_string(int(probe->X()))); };

    game.Update(0);
    // The root is made lazily inside the first update, after the scheduler and before the tree;
    // the tween is applied before the tree runs, so the tree already sees x = 100.
    EXPECT_EQ(order, (std::vector<std::string>{"scheduler x=0", "root", "tree x=100"}));
    EXPECT_EQ(probe->seen, std::vector<float>{0});
    // Two nodes are updated: the root and the probe.
    EXPECT_EQ(game.Counter().UpdatedNodes(), 2);
    game.Update(0);
    // The second update reuses the existing root.
    EXPECT_EQ(game.rootsMade, 1);
}

TEST_F(GameTest, LongFramesAreClampedForEveryPartOfTheUpdate) {
    TestGame game;
    auto probe = Visual::Node::Create<DtProbe>();
    // Calling Root() outside Update creates the default 800 x 600 root here.
    game.Root().AddChild(probe);
    // The game tweener moves the probe linearly from x 0 to 100 in one second.
    game.Tweener().Start(1, std::nullopt, probe.get()).Tween(Visual::NodeValues::X(), 100.0f);
    bool due = false;
    game.Scheduler().Schedule([&] { due = true; }, 0.05f);

    // The 0.25 s frame is clamped to 0.04 s for every part: the tree gets 0.04, the tween moves
    // 0.04 of its 1 s run (4 of 100 units), and the scheduler falls short of 0.05.
    game.Update(0.25f);
    EXPECT_EQ(probe->seen, std::vector<float>{0.04f});
    EXPECT_FALSE(due);  // only 0.04 s of the 0.05 s went by
    EXPECT_FLOAT_EQ(probe->X(), 4.0f);

    // With no cap, the full 0.25 s passes; the scheduler's total of 0.29 s reaches 0.05, so the
    // task runs.
    game.MaxFrameTime.reset();
    game.Update(0.25f);
    EXPECT_EQ(probe->seen.back(), 0.25f);
    EXPECT_TRUE(due);
}

// Journals the touches it is offered; accepts every one.
class JournalListener : public Input::ITouchListener {
public:
    explicit JournalListener(std::vector<std::string>* journal) : journal_(journal) {}
    // Returning true claims the touch.
    bool TouchBegin(Input::Touch&) override {
        journal_->push_back("touch");
        return true;
    }
    bool TouchMove(Input::Touch&) override { return true; }
    void TouchEnd(Input::Touch&) override {}

private:
    std::vector<std::string>* journal_;
};

TEST_F(GameTest, InputControllersRunFirstInTheFrameAndTouchesOnlyWhileActive) {
    Velvane::Testing::FakeInputSource input;
    // This controller has an input source, so the game's touch and key controllers receive events
    // from it.
    ApplicationController withInput(host, &input, files, nullptr, renderer, Content::ContentFormats::Default);
    TestGame game;
    game.Initialize(withInput);
    std::vector<std::string> order;
    JournalListener listener(&order);
    game.TouchController().AddListener(listener, 0);
    game.KeysController().AddBackKeyListener([&] { order.push_back("back"); }, 0);
    game.Scheduler().Schedule([&] { order.push_back("scheduler"); }, 0);
    auto probe = Visual::Node::Create<DtProbe>();
    probe->onUpdate = [&] { order.push_back("tree"); };
    game.Root().AddChild(probe);

    // The back key and the touch are both pending before the update. The log shows keys, then
    // touches, then the scheduler, then the tree.
    input.BackPressed = true;
    input.SetTouch(1, 10, 10);
    game.Update(0.25f);
    EXPECT_EQ(order, (std::vector<std::string>{"back", "touch", "scheduler", "tree"}));

    // An inactive window: keys, scheduler and tree still run; touches wait.
    order.clear();
    input.BackPressed = false;
    // The first touch is released in a frame whose log is discarded below.
    input.RemoveTouch(1);
    game.Update(0.01f);
    order.clear();
    // While the host is inactive, touch 2 is held back and only the tree runs.
    host.active = false;
    input.SetTouch(2, 20, 20);
    game.Update(0.01f);
    EXPECT_EQ(order, std::vector<std::string>{"tree"});
    host.active = true;
    // Once the host is active again, the held touch begins. The log was not cleared, so the
    // earlier "tree" stays at the front.
    game.Update(0.01f);
    EXPECT_EQ(order, (std::vector<std::string>{"tree", "touch", "tree"}));
}

TEST_F(GameTest, DrawBeforeAnyUpdateCreatesTheRootAndDrawsThroughTheGameSelector) {
    TestGame game;
    game.Initialize(controller);
    auto texture = std::make_shared<FakeTexture>(64, 64);
    auto data = std::make_shared<Visual::SpriteData>();
    data->Texture = texture;
    data->Rect = {0, 0, 8, 8};
    // makeRoot is set after Initialize; no update has run, so Draw is the first call to create the
    // root.
    game.makeRoot = [&] {
        auto root = Visual::Node::Create<Visual::RootNode>(800, 600, Vector2{1, -1});
        root->AddChild(Visual::Node::Create<Visual::Sprite>(data));
        return root;
    };
    game.Draw();
    EXPECT_EQ(game.rootsMade, 1);
    // The root draws through the static batch selector.
    EXPECT_EQ(game.Root().Drawer(), &Pelmora2DGame::BatchSelector());
    // One sprite gives one recorded triangle entry, which carries that sprite's texture.
    ASSERT_EQ(renderer.Triangles.size(), 1u);
    EXPECT_EQ(renderer.Triangles[0].State.Texture, texture.get());
    EXPECT_EQ(game.Counter().DrawCalls(), 1);
}

TEST_F(GameTest, OnExitingSetsTheFlagAndRaisesTheEvent) {
    TestGame game;
    int raised = 0;
    game.ExitingEvent().AddListener([&] { ++raised; });
    // OnExiting is called directly, without going through a host.
    game.OnExiting();
    EXPECT_TRUE(game.Exiting());
    EXPECT_EQ(raised, 1);
}

TEST_F(GameTest, ASpriteWhoseTextureWasDisposedReloadsItsDataByName) {
    TestGame game;
    game.Initialize(controller);
    auto loader = std::make_shared<FakeGraphicsLoader>();
    game.Config().GraphicsLoader = loader;

    // A sprite created by name loads its data through the config's loader at once, which makes one
    // load.
    auto sprite = Visual::Node::Create<Visual::Sprite>(std::string("menu/Play"));
    EXPECT_EQ(loader->loads, 1);
    game.Root().AddChild(sprite);
    auto first = sprite->Texture();
    // After disposal, Draw sees the dead texture and reloads the data by name; the loader's fresh
    // texture is what gets drawn.
    first->Dispose();
    game.Draw();
    EXPECT_EQ(loader->loads, 2);
    EXPECT_NE(sprite->Texture(), first);
    ASSERT_EQ(renderer.Triangles.size(), 1u);
    EXPECT_EQ(renderer.Triangles[0].State.Texture, sprite->Texture().get());
}

TEST_F(GameTest, ADisposedTextureFailureNamesTheContentNameTheTextureWasLoadedUnder) {
    TestGame game;
    game.Initialize(controller);
    // The file is keyed under the "Content" root with a ".png" extension, which is the path the
    // manager asks for when loading "menu/atlas".
    files.files["Content/menu/atlas.png"] = "png bytes";
    // Without a name there is nothing to reload from, so the disposed texture surfaces as an
    // exception.
    auto data = std::make_shared<Visual::SpriteData>();  // no name: no reload
    data->Texture = controller.ContentManager().Load("menu/atlas");
    data->Rect = {0, 0, 8, 8};
    game.Root().AddChild(Visual::Node::Create<Visual::Sprite>(data));
    // Unloading the manager disposes the texture that the sprite still holds.
    controller.ContentManager().Unload();
    try {
        game.Draw();
        FAIL() << "nothing was thrown";
    } catch (const Visual::TextureDisposedException& e) {
        EXPECT_STREQ(e.what(), "Texture is disposed.");
        // ObjectName carries the content name the texture was loaded under, not the file path.
        EXPECT_EQ(e.ObjectName(), "menu/atlas");
    }
}

// ---- the input-registration seam ----

class RegistrationTest : public GameTest {
protected:
    // The registries are installed before any test makes a sprite, so every registration is
    // logged.
    RegistrationTest() { game.SetInputRegistries(registries.All()); }

    std::shared_ptr<Visual::Sprite> MakeSprite(const std::string& clickable) {
        auto data = std::make_shared<Visual::SpriteData>();
        data->Texture = std::make_shared<FakeTexture>(8, 8);
        // The "clickable" setting is read from this config string and parsed as a boolean.
        data->Config = std::make_shared<const Visual::StringDictionary>(Visual::StringDictionary{{"clickable", clickable}});
        return Visual::Node::Create<Visual::Sprite>(data);
    }

    TestGame game;
    RecordingRegistries registries;
};

TEST_F(RegistrationTest, AClickableSpriteIsRegisteredWhileOnStage) {
    // Surrounding spaces and upper case are still accepted as true.
    auto sprite = MakeSprite(" TRUE ");
    EXPECT_TRUE(sprite->Clickable());
    // The sprite is clickable but is not registered until it is on stage.
    EXPECT_TRUE(registries.log.empty());  // not on stage yet
    game.Root().AddChild(sprite);
    EXPECT_TRUE(sprite->ClickableRegistered());
    // Changing the priority of a registered sprite logs a removal under 0 and an addition under 3.
    sprite->SetClickablePriority(3);  // moves to its new priority's list
    sprite->RemoveFromParent();
    EXPECT_FALSE(sprite->ClickableRegistered());
    EXPECT_EQ(registries.log, (std::vector<std::string>{"click+0", "click-0", "click+3", "click-3"}));
}

TEST_F(RegistrationTest, ClickableSettingMustBeABoolean) {
    EXPECT_FALSE(MakeSprite("false")->Clickable());
    // A string that is not a boolean makes sprite creation throw FormatException.
    EXPECT_TRUE(ThrowsWithMessage<FormatException>([&] { MakeSprite("yes"); },
                                                   "String 'yes' was not recognized as a valid Boolean."));
}

TEST_F(RegistrationTest, MouseOverFollowsTheWishAndTheStage) {
    auto sprite = MakeSprite("false");
    // A wish set before the sprite is on stage takes effect when it is added; each toggle on stage
    // then logs a removal or an addition.
    sprite->SetProcessMouseOver(true);
    game.Root().AddChild(sprite);
    sprite->SetProcessMouseOver(false);
    sprite->SetProcessMouseOver(true);
    sprite->RemoveFromParent();
    EXPECT_EQ(registries.log, (std::vector<std::string>{"over+", "over-", "over+", "over-"}));

    int overs = 0;
    sprite->MouseOverEvent().AddListener([&] { ++overs; });
    // The sprite is off stage, yet direct MouseOver and MouseOut calls still set the flag; the
    // listener fires once, for the MouseOver only.
    sprite->MouseOver();
    EXPECT_TRUE(sprite->IsMouseOver());
    sprite->MouseOut();
    EXPECT_FALSE(sprite->IsMouseOver());
    EXPECT_EQ(overs, 1);
}

TEST(GameWithoutInputTest, NodesRegisterNowhereAndSayTheyAreNotRegistered) {
    // A game whose registries were taken away (the real game installs its input controllers).
    TestGame game;
    // With empty registries, the sprite ends up on stage and clickable but reports that it is not
    // registered. No controller is needed for this test.
    game.SetInputRegistries({});
    auto data = std::make_shared<Visual::SpriteData>();
    auto sprite = Visual::Node::Create<Visual::Sprite>(data);
    sprite->SetClickable(true);
    game.Root().AddChild(sprite);
    EXPECT_FALSE(sprite->ClickableRegistered());
}

}  // namespace
}  // namespace Pelmora2D
