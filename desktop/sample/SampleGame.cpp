/*
 * Runs a small demo scene on the engine game loop and maps its 800 x 600 design space onto
 * whatever canvas the host reports. CreateRootNode flips the root so children use y up, Initialize
 * prepares the host, content root, fonts and back-key listener, and BuildScene then creates every
 * node and stores the ones the accessors and Update need. Update spins the star by elapsed time
 * and gives the preferences a chance to write each frame, and OnExiting forces a final save.
 */
#include "desktop/sample/SampleGame.h"

#include <algorithm>
#include <numbers>
#include <string>

#include "desktop/platform/window/SdlGameHost.h"
#include "engine/content/PelmoraContentManager.h"
#include "engine/core/ApplicationController.h"
#include "engine/core/IGameHost.h"
#include "engine/input/KeysController.h"
#include "engine/input/Touch.h"
#include "engine/localization/LocalizationBundle.h"
#include "engine/visual/AnimationData.h"
#include "engine/visual/RootNode.h"
#include "engine/visual/Sprite.h"
#include "engine/visual/animation/AnimationNode.h"
#include "engine/visual/text/Label.h"
#include "saving/Preferences.h"

namespace Velvane::Desktop::Sample {

namespace {

using Pelmora2D::Vector2;
using Pelmora2D::Visual::Node;
using Pelmora2D::Visual::Sprite;

// A quarter of pi radians is 45 degrees, so four taps on a box bring it round once.
constexpr float kQuarterTurn = std::numbers::pi_v<float> / 4;
// The star turns slowly, radians per second.
constexpr float kStarTurnRate = 0.6f;

}  // namespace

SampleGame::SampleGame() {
    ClearColor = NightBlue;
}

SampleGame::~SampleGame() = default;

std::shared_ptr<Pelmora2D::Visual::RootNode> SampleGame::CreateRootNode() {
    Pelmora2D::Point size = Controller()->Host().ClientSize();
    auto root = Node::Create<Pelmora2D::Visual::RootNode>(size.X, size.Y, Vector2{1, -1});
    // Origin at the canvas's bottom-left, y up.
    root->SetPosition({0, static_cast<float>(size.Y)});
    // After the root is moved to the canvas's bottom edge, the -1 y scale makes design y grow
    // upward, so a child at y 0 lands on canvas row ClientSize().Y.
    root->SetScaleY(-1);
    return root;
}

void SampleGame::Initialize(Pelmora2D::ApplicationController& controller) {
    Pelmora2DGame::Initialize(controller);
    Pelmora2D::IGameHost& host = controller.Host();
    // The host's full-screen request is the wish it read from the saved placement: applied once.
    host.ApplyGraphicsChanges();
    // With a variable time step Update gets the real frame time, and the star's turn scales with
    // dt so its speed does not depend on the frame rate.
    host.SetIsFixedTimeStep(false);

    // The content root is set before BuildScene creates sprites and loads the clip by name, and
    // the fonts are loaded before the title label is made.
    controller.ContentManager().SetRootDirectory("Assets/Content");
    // The language's fonts from "Assets/Content/fonts", kept by the game for every label.
    LoadFonts(Pelmora2D::Localization::LocalizationBundle::CurrentLocale());
    KeysController().AddBackKeyListener(Pelmora2D::Action::Bind<&SampleGame::OnBack>(this), 0);
    BuildScene();
}

void SampleGame::BuildScene() {
    Pelmora2D::Point size = Controller()->Host().ClientSize();
    auto width = static_cast<float>(size.X);
    auto height = static_cast<float>(size.Y);
    // The smaller ratio keeps the aspect ratio: on a 1600 x 900 canvas the ratios are 2 and 1.5,
    // so the scale is 1.5.
    sceneScale_ = std::min(width / DesignWidth, height / DesignHeight);
    // The leftover space is split evenly: in the same example the offset is ((1600 - 1200) / 2,
    // (900 - 900) / 2) = (200, 0), bars at left and right.
    sceneOffset_ = {(width - DesignWidth * sceneScale_) / 2, (height - DesignHeight * sceneScale_) / 2};

    scene_ = Node::Create<Node>();
    scene_->SetPosition(sceneOffset_);
    scene_->SetScale(sceneScale_);
    Root().AddChild(scene_);

    auto ground = Node::Create<Sprite>("sample/Ground");
    ground->SetPosition({DesignWidth / 2, 40});
    ground->SetScaleVec({DesignWidth / 64, 3});
    scene_->AddChild(ground);

    for (float x : BoxXs) {
        auto box = Node::Create<Sprite>("sample/Box");
        box->SetPosition({x, BoxY});
        box->SetScale(3);
        box->SetClickable(true);
        box->TouchBeginEvent().AddListener(Pelmora2D::ActionOf<Pelmora2D::Visual::NodeTouch>(
            [](Pelmora2D::Visual::NodeTouch e) { e.Node->SetRotation(e.Node->Rotation() + kQuarterTurn); }));
        scene_->AddChild(box, 1);
        // Kept for the Boxes accessor only; the scene holds them too.
        boxes_.push_back(box);
    }

    star_ = Node::Create<Sprite>("sample/Star");
    star_->SetPosition({700, 470});
    star_->SetScale(2);
    scene_->AddChild(star_);

    orbit_ = Node::Create<Pelmora2D::Visual::AnimationNode>(
        LoadResource<Pelmora2D::Visual::AnimationData>("sample/Orbit"));
    // The children are named because the clip's frame states are keyed by element name (see
    // AnimationDeserializer::GetAnimationFrame).
    orbit_->AddChild("Planet", Node::Create<Sprite>("sample/Planet"));
    orbit_->AddChild("Moon", Node::Create<Sprite>("sample/Moon"));
    orbit_->SetPosition({OrbitX, OrbitY});
    orbit_->SetRepeat(true);
    scene_->AddChild(orbit_);

    // The title text is looked up once, while the scene is built; the bundle is not kept.
    Pelmora2D::Localization::LocalizationBundle strings("sample", std::nullopt, Controller()->FileLoader());
    title_ = Node::Create<Pelmora2D::Visual::Text::Label>(24.0f, Vector2{DesignWidth, 60});
    title_->SetAlign(Pelmora2D::Visual::Text::TextAlign::Center);
    // With a centre anchor the 800 x 60 label box is centred on (400, 560).
    title_->SetAnchor({0.5f, 0.5f});
    title_->SetTextString(strings.Get("TITLE"));
    title_->SetPosition({DesignWidth / 2, TitleY});
    scene_->AddChild(title_, 2);
}

Vector2 SampleGame::DesignToCanvas(Vector2 design) const noexcept {
    Vector2 up = sceneOffset_ + design * sceneScale_;
    // Without a controller the height is 0, so y comes out as the negated up value. Example at
    // 1600 x 900: design (400, 300) gives up (800, 450) and canvas (800, 450).
    float height = Controller() != nullptr ? static_cast<float>(Controller()->Host().ClientSize().Y) : 0;
    return {up.X, height - up.Y};
}

void SampleGame::Update(float dt) {
    Pelmora2DGame::Update(dt);
    // Guarded so frames before the star exists do nothing here.
    if (star_) {
        star_->SetRotation(star_->Rotation() + kStarTurnRate * dt);
    }
    Saving::Preferences::Update(false);
}

void SampleGame::OnExiting() {
    Pelmora2DGame::OnExiting();
    // The save is requested before the forced update so that this last call writes the files.
    Saving::Preferences::SetSaveRequested(true);
    Saving::Preferences::Update(true);
}

void SampleGame::OnBack() {
    ++backPresses_;
    // Marking the key handled keeps other back listeners from acting on the same press.
    KeysController().SetBackHandled(true);
    RequestQuit();
}

void SampleGame::RequestQuit() {
    if (Controller() == nullptr) {
        return;
    }
    // Only an SDL host can be asked to quit; under any other host, as in tests, the back key is
    // only counted.
    if (auto* host = dynamic_cast<Platform::SdlGameHost*>(&Controller()->Host())) {
        host->SetQuitRequested();
    }
}

}  // namespace Velvane::Desktop::Sample
