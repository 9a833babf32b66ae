/*
 * Builds a game over Pelmora2DGame that configures the host, content roots and fonts in
 * Initialize, then hangs a ViewSwitcher under a y-flipped root node and scales it so the canvas
 * width holds DeviceWidth / DeviceScale design units. Initialize must run before Views or
 * DesignToCanvas, and SetRootScaleAndPosition needs views_ to exist already; it also fills
 * rootSize_, which RootSize reports. DesignToCanvas inverts that placement to give the pixel
 * position of a design point, and Update counts frames after the base update has run.
 */
#include "tests/engine/core/EngineTestGame.h"

#include <utility>

#include "engine/content/IGraphicsLoader.h"
#include "engine/content/PelmoraContentManager.h"
#include "engine/core/ApplicationController.h"
#include "engine/core/GameConfig.h"
#include "engine/core/IGameHost.h"
#include "engine/util/Exceptions.h"
#include "engine/visual/RootNode.h"
#include "engine/visual/ViewSwitcher.h"

namespace Pelmora2D::Testing {

EngineTestGame::EngineTestGame(std::string language) : language_(std::move(language)) {}

EngineTestGame::~EngineTestGame() = default;

std::shared_ptr<Visual::RootNode> EngineTestGame::CreateRootNode() {
    // The root takes the host's client size when it is created, so it matches the canvas in
    // pixels; the signs (1, -1) flip y.
    Point size = Controller()->Host().ClientSize();
    return Visual::Node::Create<Visual::RootNode>(size.X, size.Y, Vector2{1, -1});
}

void EngineTestGame::Initialize(ApplicationController& controller) {
    // The base runs first, so the settings below overwrite whatever it set.
    Pelmora2DGame::Initialize(controller);
    Config().AnimationFrameRate = 30;
    IGameHost& host = controller.Host();
    // Writing back the host's own full-screen state leaves the mode as it is; ApplyGraphicsChanges
    // then applies it once.
    host.SetIsFullScreen(host.IsFullScreen());
    host.ApplyGraphicsChanges();
    // With a variable time step, Update receives the measured frame durations.
    host.SetIsFixedTimeStep(false);
    host.SetIsMouseVisible(true);

    // The size is read after the graphics changes are applied, so every later step uses the
    // applied canvas.
    const Point canvas = host.ClientSize();
    StartApplication(canvas);
    LoadFonts(language_);
    // views_ must exist before SetRootScaleAndPosition, which scales it.
    views_ = Visual::Node::Create<Visual::ViewSwitcher>();
    SetRootScaleAndPosition(canvas);
    Root().AddChild(views_);
}

void EngineTestGame::StartApplication(Point canvas) {
    // Config().GraphicsLoader is dereferenced without a check, so it must already be set.
    Content::IGraphicsLoader& loader = *Config().GraphicsLoader;
    loader.SetFallbackToDefaultScaleFactor(true);
    // The FakeHost default of 1280 pixels wide gets the 0.5 preferred factor; an 800-wide canvas
    // keeps the loader's own factor.
    if (canvas.X >= HalfScaleCanvasWidth) {
        loader.SetPrefferedScaleFactor(0.5f);
    }
    Controller()->ContentManager().SetRootDirectory(std::string(ContentRoot));
    loader.SetGraphicsRootDirectory("Graphics");
}

void EngineTestGame::SetRootScaleAndPosition(Point canvas) {
    const auto width = static_cast<float>(canvas.X);
    const auto height = static_cast<float>(canvas.Y);
    Visual::RootNode& root = Root();
    // Position (0, height) with y scale -1 puts the root's origin at the bottom-left of the
    // canvas, with y pointing up.
    root.SetPosition({0, height});
    root.SetScaleY(-1);
    // Example with a 2560 x 1080 canvas: scale = 0.75 * 2560 / 800 = 2.4. The ratio 2.37 exceeds
    // 16:9, so contentWidth = 1.7777778 * 1080 = 1920, the root moves to x = (2560 - 1920) / 2 =
    // 320, and scale becomes 2.4 * 1920 / 2560 = 1.8.
    float scale = DeviceScale * width / DeviceWidth;
    float contentWidth = width;
    if (width / height > WidestAspectRatio) {
        // Narrowed to 16:9 and centred; the strips beside it stay the clear colour.
        contentWidth = WidestAspectRatio * height;
        root.SetX((width - contentWidth) * 0.5f);
        scale *= contentWidth / width;
    }
    views_->SetScale(scale);
    // For the example above, (1920, 1080) / 1.8 gives about (1066.7, 600). Without narrowing, the
    // width is always 800 / 0.75 units.
    rootSize_ = Vector2{contentWidth, height} / scale;
}

void EngineTestGame::Update(float dt) {
    // The counter rises only after the base update returns, so a throwing update is not counted.
    Pelmora2DGame::Update(dt);
    ++updates_;
}

Visual::ViewSwitcher& EngineTestGame::Views() const {
    // views_ is created only in Initialize, so calling this earlier throws.
    if (!views_) {
        throw InvalidOperationException("The game is not initialized.");
    }
    return *views_;
}

Vector2 EngineTestGame::DesignToCanvas(Vector2 design) const {
    // The root stands at (bar width, canvas height) with y scale -1; the views at its origin.
    Visual::ViewSwitcher& views = Views();
    // The parent is the root node the views were added to in Initialize.
    const Visual::Node& root = *views.Parent();
    const float scale = views.ScaleX();
    // ScaleX serves for both axes because the scale is uniform. With the 2560 x 1080 example (root
    // at (320, 1080), scale 1.8), design (100, 50) maps to (320 + 180, 1080 - 90) = (500, 990);
    // the subtraction undoes the y flip.
    return {root.X() + design.X * scale, root.Y() - design.Y * scale};
}

}  // namespace Pelmora2D::Testing
