#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "canvas/Canvas.h"
#include "canvas/Surface.h"
#include "engine/content/ContentFormats.h"
#include "engine/content/FileLoader.h"
#include "engine/content/IGraphicsLoader.h"
#include "engine/content/PelmoraContentManager.h"
#include "engine/core/ApplicationController.h"
#include "engine/core/GameConfig.h"
#include "engine/effects/TweeningExtensions.h"
#include "engine/graphics/Vertex.h"
#include "engine/input/Key.h"
#include "engine/input/KeyboardController.h"
#include "engine/input/KeysController.h"
#include "engine/input/Touch.h"
#include "engine/rendering/skia/SkiaRenderer.h"
#include "engine/util/Point.h"
#include "engine/visual/AnimationData.h"
#include "engine/visual/MovieClip.h"
#include "engine/visual/RootNode.h"
#include "engine/visual/Sprite.h"
#include "engine/visual/ViewSwitcher.h"
#include "engine/visual/animation/AnimationNode.h"
#include "engine/visual/primitives/GraphUtil.h"
#include "engine/visual/primitives/PrimitivesNode.h"
#include "engine/visual/text/FontRegistry.h"
#include "engine/visual/text/Label.h"
#include "tests/engine/core/EngineTestGame.h"
#include "tests/engine/core/GameFixtures.h"
#include "tests/support/FakeInputSource.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/TestSupport.h"

// The engine end to end: the engine test game (standing where the application object will) is
// initialized over a program folder of fixtures, a screen of sprites, a frame clip and a timeline
// clip from an atlas and its animation file, labels in the font fonts.json names and a primitive is
// shown through its views, animated with node tweens, driven by scripted touches, mouse clicks and
// keys through the game's input controllers, and drawn every frame by the real renderer into an
// offscreen canvas.
//
// The frames run at a fixed 0.02 s, so the key-repeat thresholds (0.65 s, then every 0.06 s) fall
// 0.01 s away from any update and rounding cannot move an event by a frame. The last frame is
// compared with the stored image exactly: the canvas is deterministic. On a mismatch the actual and
// difference images go to "golden-failures" in the build folder; VELVANE_UPDATE_GOLDEN=1 rewrites
// the stored image.
namespace Pelmora2D {
namespace {

namespace fs = std::filesystem;
namespace Gfx = Velvane::Gfx;
namespace Tweens = Effects::TweeningExtensions;
using Graphics::Color;
using Input::Key;
using Testing::EngineTestGame;
using Visual::Node;

constexpr int kCanvasWidth = 320;
constexpr int kCanvasHeight = 240;
constexpr float kFrameTime = 0.02f;
constexpr float kEighthTurn = std::numbers::pi_v<float> / 4;

fs::path Here() {
    return Velvane::Testing::SourcePath("tests/engine/core");
}

// The program folder as the game sees it: the fixtures ("Assets/Content/..."), with the font file
// that fonts.json names taken from the system's DejaVu fonts.
class FixtureProgramFolder : public Content::IFileLoader {
public:
    std::unique_ptr<std::istream> OpenFile(const std::string& path) override {
        if (path == "Assets/Content/fonts/DejaVuSans.ttf") {
            return files_.OpenFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        }
        return files_.OpenFile(path);
    }

private:
    Content::FileLoader files_{(Here() / "fixtures").string()};
};

// A band 300 x 100 design units from the node's origin, shaded from green at its left end to
// purple at its right.
class Shade final : public Visual::PrimitivesNode {
protected:
    void DrawPrimitives(Graphics::ITexture* /*texture*/) override {
        const Graphics::Color left(60, 200, 120);
        const Graphics::Color right(200, 60, 220);
        const std::array<Graphics::Vertex, 4> strip{
            Graphics::Vertex({0, 0, 0}, left, {0, 0}), Graphics::Vertex({0, 100, 0}, left, {0, 0}),
            Graphics::Vertex({300, 0, 0}, right, {0, 0}), Graphics::Vertex({300, 100, 0}, right, {0, 0})};
        Visual::GraphUtil::DrawTriangleStrip(strip);
    }
};

// A screen that wants key repeats: it drives the game's keyboard controller in its update, as
// the game object itself does not.
class RepeatingScreen final : public Node {
public:
    void Update(float dt) override {
        Node::Update(dt);
        Pelmora2DGame::Instance()->KeyboardController().Update(dt);
    }
};

class EngineSceneTest : public ::testing::Test {
protected:
    EngineSceneTest() {
        host.size = {kCanvasWidth, kCanvasHeight};
        game.Initialize(controller);
    }

    // A sprite of the "stage" atlas on the screen.
    std::shared_ptr<Visual::Sprite> AddSprite(const std::string& item, Vector2 position, float scale,
                                              int layer = 0) {
        auto sprite = Node::Create<Visual::Sprite>("stage/" + item);
        sprite->SetPosition(position);
        sprite->SetScale(scale);
        screen->AddChild(sprite, layer);
        return sprite;
    }

    // The canvas cleared with the game's colour, then the game's frame drawn into it.
    void DrawFrame() {
        const std::uint32_t packed = game.ClearColor.PackedValue();
        surface->GetCanvas()->Clear(Gfx::ColorSetARGB(packed >> 24, packed, packed >> 8, packed >> 16));
        game.Draw();
    }

    Testing::FakeHost host;
    FixtureProgramFolder files;
    Velvane::Testing::FakeInputSource input;
    Rendering::Skia::SkiaRenderer renderer;
    ApplicationController controller{host,    &input,   files,
                                     nullptr, renderer, Content::ContentFormats::Default};
    EngineTestGame game;
    std::shared_ptr<RepeatingScreen> screen = Node::Create<RepeatingScreen>();
    std::unique_ptr<Gfx::Surface> surface = Gfx::Surface::MakeRaster(kCanvasWidth, kCanvasHeight);
};

TEST_F(EngineSceneTest, ScriptedInputAndTweensPlayOutInTheDrawnScene) {
    // The game's placement: origin bottom-left with y up, 1066.67 design units across 320 pixels.
    EXPECT_EQ(game.Root().Position(), (Vector2{0, kCanvasHeight}));
    EXPECT_EQ(game.Root().ScaleVec(), (Vector2{1, -1}));
    EXPECT_EQ(game.Root().ScreenSize(), (Vector2{kCanvasWidth, kCanvasHeight}));
    EXPECT_EQ(game.Views().ScaleVec(), (Vector2{0.3f, 0.3f}));
    EXPECT_EQ(game.RootSize(), (Vector2{320 / 0.3f, 240 / 0.3f}));
    game.ClearColor = Color(24, 28, 44);
    game.Views().SetCurrentView(screen);

    // A status line of what the input did so far.
    std::vector<std::string> log;
    int repeats = 0;
    auto status = Node::Create<Visual::Text::Label>(26.0f, Vector2{0, 0});
    status->SetPosition({40, 150});
    screen->AddChild(status);
    auto showStatus = [&] {
        status->SetTextString("touches: ");
        status->AppendFormat("{0}", static_cast<int>(log.size()));
        status->AppendFormat("\nrepeats: {0}", repeats);
    };
    showStatus();

    // Two clickable boxes (the atlas's views file makes every "Box" clickable), the top one drawn
    // above the other and asked first (lower ClickablePriority). The top one takes its touches for
    // itself and turns an eighth; the one beneath fades to half.
    auto beneath = AddSprite("Box", {380, 400}, 8);
    beneath->SetClickablePriority(1);
    auto top = AddSprite("Box", {300, 450}, 8, 1);
    ASSERT_TRUE(top->Clickable());
    top->TouchBeginEvent().AddListener(ActionOf<Visual::NodeTouch>([&](Visual::NodeTouch e) {
        log.push_back("top");
        showStatus();
        e.Touch->Handled = true;
        Tweens::RotateTo(*top, 0.25f, top->Rotation() + kEighthTurn);
    }));
    beneath->TouchBeginEvent().AddListener(ActionOf<Visual::NodeTouch>([&](Visual::NodeTouch) {
        log.push_back("beneath");
        showStatus();
        Tweens::FadeTo(*beneath, 0.3f, 0.5f);
    }));

    // A frame clip playing round its trimmed frames.
    auto spark = Node::Create<Visual::MovieClip>(Pelmora2DGame::LoadMovieClipData("stage/Spark"));
    spark->SetPosition({960, 420});
    spark->SetScale(10);
    spark->SetRepeat(true);
    screen->AddChild(spark);

    // The timeline: a planet and a moon (itself a frame clip) going round it.
    auto orbit = Node::Create<Visual::AnimationNode>(
        Pelmora2DGame::LoadResource<Visual::AnimationData>("stage/Orbit"));
    orbit->AddChild("Planet", Node::Create<Visual::Sprite>("stage/Dot"));
    auto moon = Node::Create<Visual::MovieClip>(Pelmora2DGame::LoadMovieClipData("stage/Spark"));
    moon->SetRepeat(true);
    orbit->AddChild("Moon", moon);
    orbit->SetPosition({780, 560});
    orbit->SetRepeat(true);
    screen->AddChild(orbit);

    // A marker that moves along with every repeat of the right arrow key.
    auto marker = AddSprite("Bar", {60, 250}, 6);

    // A primitive fading slowly: about two thirds of the way at the end.
    auto shade = Node::Create<Shade>();
    shade->SetPosition({720, 60});
    screen->AddChild(shade);
    Tweens::FadeTo(*shade, 2, 0.2f);

    // A title fading in that turns gold half a second in.
    auto title = Node::Create<Visual::Text::Label>(48.0f, Vector2{0, 0});
    title->SetTextString("Velvane engine");
    title->SetPosition({40, 780});
    title->SetOpacityFloat(0);
    screen->AddChild(title);
    Tweens::FadeTo(*title, 0.6f, 1);
    Tweens::Schedule(*title, 0.5f, [](Node& node) { node.SetColor(Color(255, 210, 90)); });

    // The back key: the listener at priority 0 handles it, so the one at 1 never runs.
    int backPresses = 0;
    int quits = 0;
    const Action closePanel([&] {
        ++backPresses;
        game.KeysController().SetBackHandled(true);
    });
    game.KeysController().AddBackKeyListener(closePanel, 0);
    game.KeysController().AddBackKeyListener(Action([&] { ++quits; }), 1);
    // The right arrow: a key action (once per press) and auto-repeat (at the press, then while
    // held).
    int rightPresses = 0;
    game.KeysController().AddKeyListener(Key::Right, Action([&] { ++rightPresses; }));
    std::vector<int> repeatFrames;
    const ActionOf<Key> stepMarker([&](Key) {
        repeatFrames.push_back(game.UpdateCount());
        ++repeats;
        marker->SetX(marker->X() + 60);
        showStatus();
    });
    game.KeyboardController().AddKeyPressedWithDelayListener(Key::Right, stepMarker);

    // The script, by frame: a finger tapping where the boxes overlap, a mouse click on the part of
    // the lower box the top one leaves free, the back key held for three frames, and the right
    // arrow held from frame 20 to frame 59.
    const Vector2 overlap = game.DesignToCanvas({340, 425});
    const Vector2 beneathOnly = game.DesignToCanvas({420, 350});
    const std::map<int, std::function<void()>> script{
        {5, [&] { input.SetTouch(1, overlap.X, overlap.Y); }},
        {7, [&] { input.RemoveTouch(1); }},
        {10,
         [&] {
             input.Mouse.Position = beneathOnly;
             input.Mouse.Left = true;
         }},
        {12, [&] { input.Mouse.Left = false; }},
        {15, [&] { input.BackPressed = true; }},
        {18, [&] { input.BackPressed = false; }},
        {20, [&] { input.PressKey(Key::Right); }},
        {60, [&] { input.ReleaseKey(Key::Right); }},
    };
    constexpr int kFrames = 64;
    renderer.SetTarget(surface->GetCanvas(), kCanvasWidth, kCanvasHeight);
    for (int frame = 0; frame < kFrames; ++frame) {
        if (auto step = script.find(frame); step != script.end()) {
            step->second();
        }
        // The host's first update is 0 s long.
        game.Update(frame == 0 ? 0 : kFrameTime);
        DrawFrame();
    }

    EXPECT_EQ(log, (std::vector<std::string>{"top", "beneath"}));
    EXPECT_FLOAT_EQ(top->Rotation(), kEighthTurn);
    EXPECT_FLOAT_EQ(beneath->OpacityFloat(), 0.5f);
    EXPECT_EQ(backPresses, 1);
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(rightPresses, 1);
    // At the press (frame 20), then 0.66 s later (32 frames on) and every 0.06 s (3 frames) while
    // the key is held.
    EXPECT_EQ(repeatFrames, (std::vector<int>{20, 52, 55, 58}));
    EXPECT_EQ(marker->X(), 60 + 4 * 60);
    EXPECT_EQ(title->Color(), Color(255, 210, 90));
    EXPECT_FLOAT_EQ(title->OpacityFloat(), 1);
    EXPECT_TRUE(
        Velvane::Testing::MatchesGoldenImage(surface->PeekPixels(), Here() / "golden" / "engine-scene.png"));
    renderer.SetTarget(static_cast<Gfx::Canvas*>(nullptr), 0, 0);
}

// The views take 800 / 0.75 design units across the canvas, or across its middle 16:9 on wider
// canvases; wide canvases use the half-scale asset set.
TEST(EngineTestGameTest, ViewsFillTheCanvasUpToSixteenByNine) {
    struct Case {
        Point canvas;
        float contentLeft;
        float contentWidth;
        float rootHeight;
        float assetScale;
    };
    const Case cases[] = {
        {{320, 240}, 0, 320, 800, 1},
        {{1280, 720}, 0, 1280, 600, 0.5f},
        {{2560, 1080}, 320, 1920, 600, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.canvas.X) + " x " + std::to_string(c.canvas.Y));
        Testing::FakeHost host;
        host.size = c.canvas;
        FixtureProgramFolder files;
        Rendering::Skia::SkiaRenderer renderer;
        ApplicationController controller{host,    nullptr,  files,
                                         nullptr, renderer, Content::ContentFormats::Default};
        EngineTestGame game;
        game.Initialize(controller);

        EXPECT_EQ(game.Root().ScreenSize(),
                  (Vector2{static_cast<float>(c.canvas.X), static_cast<float>(c.canvas.Y)}));
        EXPECT_EQ(game.Root().AxisSigns(), (Vector2{1, -1}));
        EXPECT_FLOAT_EQ(game.RootSize().X, 800 / 0.75f);
        EXPECT_FLOAT_EQ(game.RootSize().Y, c.rootHeight);
        // The views' corners land on the content's corners, y flipped.
        const Vector2 bottomLeft = game.DesignToCanvas({0, 0});
        const Vector2 topRight = game.DesignToCanvas(game.RootSize());
        EXPECT_FLOAT_EQ(bottomLeft.X, c.contentLeft);
        EXPECT_FLOAT_EQ(bottomLeft.Y, static_cast<float>(c.canvas.Y));
        EXPECT_FLOAT_EQ(topRight.X, c.contentLeft + c.contentWidth);
        EXPECT_NEAR(topRight.Y, 0, 1e-3);
        EXPECT_EQ(game.Config().GraphicsLoader->PrefferedScaleFactor(), c.assetScale);
        EXPECT_TRUE(game.Config().GraphicsLoader->FallbackToDefaultScaleFactor());
        EXPECT_EQ(controller.ContentManager().RootDirectory(), "Assets/Content");
        EXPECT_EQ(Pelmora2DGame::Fonts().FontFileName(), "DejaVuSans.ttf");
    }
}

}  // namespace
}  // namespace Pelmora2D
