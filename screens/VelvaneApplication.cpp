/*
 * Runs the application's setup and its screen flow. Initialize sets the content roots and the art
 * scale, picks the aspect ratio, builds the view switcher with the black cover and the side bars,
 * and then shows the splash. Every screen change goes through SetCurrentView. The switcher calls
 * HideView, which fades the cover in; when the fade completes, the old screen is disposed and the
 * continuation runs. OnChangeView then writes the pending saves before the next screen is built,
 * and ShowView fades the cover out. Menus and play screens are handed to NodeContainer as
 * factories, which read the shared levelIndex_ and isNewLevel_ at build time.
 */
#include "screens/VelvaneApplication.h"

#include <typeinfo>
#include <utility>

#include "content/LevelTable.h"
#include "content/config/ScreenConstants.h"
#include "content/config/VelvaneConfig.h"
#include "content/tables/Preloads.h"
#include "controls/VelvaneLabelUtil.h"
#include "engine/content/IGraphicsLoader.h"
#include "engine/content/PathUtil.h"
#include "engine/content/PelmoraContentManager.h"
#include "engine/core/ApplicationController.h"
#include "engine/core/GameConfig.h"
#include "engine/core/IGameHost.h"
#include "engine/diagnostics/Log.h"
#include "engine/effects/TweeningExtensions.h"
#include "engine/effects/tweening/Tweener.h"
#include "engine/sound/SoundManager.h"
#include "engine/util/Exceptions.h"
#include "engine/visual/LayerColor.h"
#include "engine/visual/RootNode.h"
#include "engine/visual/Sprite.h"
#include "engine/visual/ViewSwitcher.h"
#include "gameplay/screen/VelvaneGame.h"
#include "progress/UserData.h"
#include "saving/Preferences.h"
#include "screens/MainMenu.h"
#include "screens/NodeContainer.h"
#include "screens/ScreensLog.h"
#include "screens/Splash.h"

namespace Velvane::Screens {

namespace {

namespace Tweens = Pelmora2D::Effects::TweeningExtensions;
using Pelmora2D::Pelmora2DGame;
using Pelmora2D::Point;
using Pelmora2D::Vector2;
using Pelmora2D::Graphics::Color;
using Pelmora2D::Visual::LayerColor;
using Pelmora2D::Visual::Node;
using Pelmora2D::Visual::NodePtr;
using Pelmora2D::Visual::Sprite;

constexpr char kContentRoot[] = "Assets/Content";
constexpr char kGraphicsRoot[] = "Graphics";
// The pixel sprite that textures the black cover and that each side bar stretches.
constexpr char kWhitePixel[] = "menu/whitePixel";
// The design width of the views: the second reference device's width in device units.
constexpr float kDeviceWidth = Content::ScreenConstants::OsSizes::Second.X;
// The last slot of a chapter: chapter index 5 has ten levels, the others twenty.
constexpr int kShortChapter = 5;
// Unless a skip is available, finishing any level of this chapter index returns to its menu page.
constexpr int kBonusChapter = 6;
// The last slot of this chapter index leads on to the final level instead of the next chapter.
constexpr int kLastStoryChapter = 4;

// For example, chapter 5 gives 9, and chapter 2 gives LevelTable::SlotsPerChapter - 1.
int LastSlot(int chapter) noexcept {
    return chapter == kShortChapter ? 9 : Content::LevelTable::SlotsPerChapter - 1;
}

// Looked up on each call and not cached.
std::shared_ptr<Pelmora2D::Diagnostics::ILogger> ScreensLogger() {
    return Pelmora2D::Diagnostics::Log::For(ScreensLog::Category);
}

}  // namespace

VelvaneApplication::VelvaneApplication() = default;

VelvaneApplication::~VelvaneApplication() = default;

// The root is sized to the host's client area at creation; SetRootScaleAndPosition places and
// flips it afterwards.
std::shared_ptr<Pelmora2D::Visual::RootNode> VelvaneApplication::CreateRootNode() {
    const Point size = Controller()->Host().ClientSize();
    return Node::Create<Pelmora2D::Visual::RootNode>(size.X, size.Y, Vector2{1, -1});
}

// The controller is disposed only on an explicit dispose and only if one exists, and always before
// the base disposal.
void VelvaneApplication::DisposeCore(bool disposing) {
    if (disposing && Controller() != nullptr) {
        Controller()->Dispose();
    }
    Pelmora2DGame::DisposeCore(disposing);
}

void VelvaneApplication::Initialize(Pelmora2D::ApplicationController& controller) {
    // The base Initialize runs first; everything after it reads Config() and the controller passed
    // in.
    Pelmora2DGame::Initialize(controller);
    Config().AnimationFrameRate = 30;
    Pelmora2D::IGameHost& host = controller.Host();
    // Only the plain application forces full screen; the desktop keeps the player's saved choice.
    if (typeid(*this) == typeid(VelvaneApplication)) {
        host.SetIsFullScreen(true);
    }
    // Applied after the full-screen choice, so the canvas size read below is taken after that
    // change.
    host.ApplyGraphicsChanges();
    host.SetIsFixedTimeStep(false);
    host.SetIsMouseVisible(true);

    const Point canvas = host.ClientSize();
    // The content and graphics roots are set here, before the fonts are loaded.
    StartApplication(canvas);
    LoadFonts(Controls::VelvaneLabelUtil::Language());
    Content::VelvaneConfig::SetAspectRatio(ChooseAspectRatio(canvas));

    views_ = Node::Create<Pelmora2D::Visual::ViewSwitcher>();
    views_->SetShowAction(Pelmora2D::ActionOf<Node&>::Bind<&VelvaneApplication::ShowView>(this));
    views_->SetHideAction(
        Pelmora2D::Visual::ViewSwitcher::HideActionType::Bind<&VelvaneApplication::HideView>(this));
    views_->BeforeShowEvent().AddListener(Pelmora2D::Action::Bind<&VelvaneApplication::OnChangeView>(this));

    // This needs views_, because it scales the switcher, so it must follow the switcher's
    // creation.
    SetRootScaleAndPosition(canvas);
    Root().AddChild(views_, 0);
    blackCover_ = Node::Create<LayerColor>(Color::Black(), LoadSpriteData(kWhitePixel));
    Root().AddChild(blackCover_, 0);

    // Runs before the splash is shown so the switcher is visible, updating and interactive.
    BlockGameIfNeeded();
    ShowSplash();
    // A later size change only reruns BlockGameIfNeeded; the root's scale and the side bars are
    // set once, above.
    controller.ClientSizeChanged().AddListener(
        Pelmora2D::Action::Bind<&VelvaneApplication::OnSizeChanged>(this));
}

// For example, a canvas 1280 pixels wide prefers the 0.5 art, while one 1024 wide keeps the
// loader's default scale. The music folder is Assets, Content and Music joined by
// PathUtil::Combine.
void VelvaneApplication::StartApplication(Point canvas) {
    Pelmora2D::Content::IGraphicsLoader& loader = *Config().GraphicsLoader;
    loader.SetFallbackToDefaultScaleFactor(true);
    if (canvas.X >= HalfScaleCanvasWidth) {
        loader.SetPrefferedScaleFactor(HalfScaleFactor);
    }
    Controller()->ContentManager().SetRootDirectory(kContentRoot);
    loader.SetGraphicsRootDirectory(kGraphicsRoot);
    using Pelmora2D::Content::PathUtil::Combine;
    Pelmora2D::Sound::SoundManager::SetMusicFolder(Combine(Combine("Assets", "Content"), "Music"));
}

// For example, a 1920 by 1080 canvas gives a ratio of 1.7778 and a threshold of 1.7778 / 1.02 ≈
// 1.743. The loop returns the first listed aspect above 1.743. If no aspect is above it, the last
// in the list is returned.
Content::AspectRatio VelvaneApplication::ChooseAspectRatio(Point canvas) {
    const float ratio = static_cast<float>(canvas.X) / static_cast<float>(canvas.Y);
    const double least = static_cast<double>(ratio) / AspectTolerance;
    for (const Content::AspectRatio& aspect : Content::AspectRatio::Aspects()) {
        if (static_cast<double>(aspect.Value) > least) {
            return aspect;
        }
    }
    return Content::AspectRatio::Aspects().back();
}

// The root sits at (0, height) with a y scale of -1. Example for a 2400 by 1080 canvas, taking a
// widest ratio of 1.7778: 2400 / 1080 = 2.22 is wider, so contentWidth = 1920 and each bar is 240
// wide. The root moves 240 right, and the scale is multiplied by 1920 / 2400 = 0.8. The bars sit
// at root x -240 and 1920. The stored root size is the content size divided by the final scale.
void VelvaneApplication::SetRootScaleAndPosition(Point canvas) {
    const auto width = static_cast<float>(canvas.X);
    const auto height = static_cast<float>(canvas.Y);
    Pelmora2D::Visual::RootNode& root = Root();
    root.SetPosition({0, height});
    root.SetScaleY(-1);

    float scale = Content::ScreenConstants::Scales::Scale * width / kDeviceWidth;
    float contentWidth = width;
    const float widest = Content::AspectRatio::Widest().Value;
    // Old bars are removed first, so repeated calls never stack bars.
    for (const auto& bar : sideBars_) {
        bar->RemoveFromParent();
    }
    sideBars_.clear();
    if (width / height > widest) {
        contentWidth = widest * height;
        const float bar = (width - contentWidth) * 0.5f;
        root.SetX(bar);
        scale *= contentWidth / width;
        AddSideBar({-bar, height}, {bar, height});
        AddSideBar({contentWidth, height}, {bar, height});
    }
    views_->SetScale(scale);
    Content::VelvaneConfig::SetRootSize(Vector2{contentWidth, height} / scale);
}

// The pixel is stretched to the wanted size by dividing by its texture size; a 4 by 4 texture and
// a size of 240 by 1080 give a scale of 60 by 270. The bar is kept in sideBars_ so the next layout
// can remove it.
void VelvaneApplication::AddSideBar(Vector2 position, Vector2 size) {
    auto bar = Node::Create<Sprite>(kWhitePixel);
    const Vector2 picture = bar->TextureSize();
    bar->SetScaleVec({size.X / picture.X, size.Y / picture.Y});
    bar->SetColor(Color::Black());
    bar->SetPosition(position);
    Root().AddChild(bar, 1);
    sideBars_.push_back(std::move(bar));
}

void VelvaneApplication::Update(float dt) {
    try {
        Pelmora2DGame::Update(dt);
    } catch (...) {
        // Any failure in a frame ends the game through the failure handlers: level data that cannot
        // be played (a level that fails to build, or a world that stops being finite in play) or a
        // fault of the game's own. What was earned until then is written first, as a screen change
        // would.
        try {
            WriteSavesNow();
        } catch (...) {
            // The level's failure is the one reported.
        }
        throw;
    }
    // Reached only after a frame that did not throw; a failing frame writes through WriteSavesNow
    // before rethrowing.
    Saving::Preferences::Update(false);
}

void VelvaneApplication::OnExiting() {
    Pelmora2DGame::OnExiting();
    WriteSavesNow();
}

// Setting the request flag and then updating with true writes at once, without waiting for the
// next frame's Update(false).
void VelvaneApplication::WriteSavesNow() {
    Saving::Preferences::SetSaveRequested(true);
    Saving::Preferences::Update(true);
}

// Only a play screen reacts; the splash and the menu ignore the loss of focus.
void VelvaneApplication::OnDeactivated() {
    if (Gameplay::VelvaneGame* game = CurrentPlayScreen()) {
        game->PauseForFocusLoss();
    }
}

void VelvaneApplication::OnApplicationViewChanged() {
    BlockGameIfNeeded();
}

void VelvaneApplication::OnSizeChanged() {
    BlockGameIfNeeded();
}

// The null check lets host notifications arrive before Initialize has built the switcher. In every
// case it makes the views visible, updating and interactive, and gives sound control back.
void VelvaneApplication::BlockGameIfNeeded() {
    if (views_) {
        views_->SetVisibleAndUpdating(true);
        views_->SetInteractionsEnabled(true);
    }
    Pelmora2D::Sound::SoundManager::SetHasControl(true);
}

Pelmora2D::Visual::ViewSwitcher& VelvaneApplication::Views() const {
    // Used before Initialize, this throws instead of dereferencing a null switcher.
    if (!views_) {
        throw Pelmora2D::InvalidOperationException("The game is not initialized.");
    }
    return *views_;
}

// ---- switching ----

void VelvaneApplication::SetCurrentView(NodePtr view) {
    // Stored before the switcher is told, so the Current* queries see the new view from this call
    // on.
    currentView_ = view;
    Views().SetCurrentView(std::move(view));
}

void VelvaneApplication::HideView(Node& view, Pelmora2D::Action continuation) {
    // Clears the cover's tweener before fading in, so an unfinished fade-out from ShowView and its
    // completion do not run against this fade.
    blackCover_->Tweener().Clean();
    blackCover_->SetVisible(true);
    // The lambda holds a shared owner of the view, so the view outlives the 0.5 s fade until
    // OnViewHide disposes it.
    NodePtr hidden = view.Ptr();
    Tweens::FadeTo(*blackCover_, CoverInSeconds, 1.0f).OnComplete([this, hidden, continuation] {
        OnViewHide(*hidden, continuation);
    });
}

void VelvaneApplication::OnViewHide(Node& view, const Pelmora2D::Action& continuation) {
    // The old screen is disposed before the continuation goes on to the next one.
    view.Dispose();
    Saving::Preferences::SetSaveRequested(true);
    continuation();
}

void VelvaneApplication::OnChangeView() {
    Saving::Preferences::SetSaveRequested(true);
    // The next screen is built right after this: what the last one earned is written first, so a
    // screen that fails to build cannot lose it. The first screen of the run replaces nothing; its
    // request is written by the next update.
    if (viewShown_) {
        Saving::Preferences::Update(true);
    }
    viewShown_ = true;
}

// The shown view itself is not needed; the cover fades out over CoverOutSeconds and is made
// invisible only when that fade completes.
void VelvaneApplication::ShowView(Node& /*view*/) {
    Tweens::FadeTo(*blackCover_, CoverOutSeconds, 0.0f).OnComplete([this] {
        blackCover_->SetVisible(false);
    });
}

// ---- the flow ----

void VelvaneApplication::ShowSplash() {
    ScreensLog::ShowingSplash(*ScreensLogger());
    // LoadMusic is the splash's only start-up action. The splash is not wrapped in a container, so
    // CurrentSplash can cast currentView_ directly.
    auto splash = Node::Create<Splash>(std::vector<Splash::StartupAction>{&VelvaneApplication::LoadMusic});
    splash->ExitEvent().AddListener(Pelmora2D::Action::Bind<&VelvaneApplication::OnSplashExit>(this));
    SetCurrentView(splash);
}

// On the first run, the intro is marked as watched before level 0 is loaded; later runs open the
// menu with -1, at the page the menu chooses.
void VelvaneApplication::OnSplashExit() {
    Gameplay::UserData& progress = Gameplay::UserData::Instance();
    if (progress.IntroWatched()) {
        ShowMainMenu(-1);
        return;
    }
    progress.SetIntroWatched(true);
    LoadLevel(0);
}

// A chosen level goes through LoadLevel, which leaves isNewLevel_ as the last back, restart or
// next set it; it starts false.
std::shared_ptr<MainMenu> VelvaneApplication::CreateMainMenu() {
    auto menu = Node::Create<MainMenu>();
    menu->LevelChosenEvent().AddListener(
        Pelmora2D::ActionOf<int>::Bind<&VelvaneApplication::LoadLevel>(this));
    return menu;
}

void VelvaneApplication::ShowMainMenu(int chapter) {
    // The log entry and ShowChapter run inside the factory, when the container builds the menu,
    // not at this call.
    SetCurrentView(Node::Create<NodeContainer>([this, chapter]() -> NodePtr {
        ScreensLog::ShowingMenu(*ScreensLogger(), chapter);
        std::shared_ptr<MainMenu> menu = CreateMainMenu();
        if (chapter >= 0) {
            menu->ShowChapter(chapter);
        }
        return menu;
    }));
}

void VelvaneApplication::LoadLevel(int levelIndex) {
    // The factory reads levelIndex_ only when it runs, so it builds whichever index was stored
    // last.
    levelIndex_ = levelIndex;
    SetCurrentView(Node::Create<NodeContainer>([this]() -> NodePtr { return ProcessLoadLevel(); }));
}

std::shared_ptr<Gameplay::VelvaneGame> VelvaneApplication::ProcessLoadLevel() {
    const Content::LevelPosition position = Content::LevelTable::GetLevelPosition(levelIndex_);
    ScreensLog::LoadingLevel(*ScreensLogger(), levelIndex_, position.Chapter, position.Level, isNewLevel_);
    auto game = Node::Create<Gameplay::VelvaneGame>(position.Chapter);
    game->SetIsNewLevel(isNewLevel_);
    // Listeners are attached before the level loads. The music starts only after LoadLevelIndex
    // succeeds, so a failed load plays no new song.
    game->BackEvent().AddListener(Pelmora2D::Action::Bind<&VelvaneApplication::OnLevelBack>(this));
    game->RestartEvent().AddListener(Pelmora2D::Action::Bind<&VelvaneApplication::RestartLevel>(this));
    game->NextEvent().AddListener(Pelmora2D::Action::Bind<&VelvaneApplication::NextLevel>(this));
    try {
        game->LoadLevelIndex(levelIndex_);
    } catch (...) {
        // The half-built screen lets go of the input controllers before the failure goes on.
        game->Dispose();
        throw;
    }
    Pelmora2D::Sound::SoundManager::PlayMusic(SongOf(levelIndex_, position));
    return game;
}

// For example, chapter index 2 gives "chapter3". LevelTable::FinalLevel gives "finalLevel"
// whatever its position.
std::string VelvaneApplication::SongOf(int levelIndex, const Content::LevelPosition& position) {
    if (levelIndex == Content::LevelTable::FinalLevel) {
        return "finalLevel";
    }
    return "chapter" + std::to_string(position.Chapter + 1);
}

void VelvaneApplication::OnLevelBack() {
    isNewLevel_ = true;
    ShowMainMenu(-1);
}

// Rebuilds the same levelIndex_ without going through LoadLevel; isNewLevel_ is false only on this
// path.
void VelvaneApplication::RestartLevel() {
    isNewLevel_ = false;
    SetCurrentView(Node::Create<NodeContainer>([this]() -> NodePtr { return ProcessLoadLevel(); }));
}

void VelvaneApplication::NextLevel() {
    isNewLevel_ = true;
    const Content::LevelPosition position = Content::LevelTable::GetLevelPosition(levelIndex_);
    const NextStep next = NextAfter(position, Gameplay::UserData::Instance().SkipAvailable(position));
    if (next.LevelIndex >= 0) {
        LoadLevel(next.LevelIndex);
    } else {
        ShowMainMenu(next.MenuChapter);
    }
}

// Traces: chapter 6 without a skip gives {-1, 6}. Chapter 2, level 5 gives the index of level 6 in
// chapter 2. Chapter 5, level 9 gives {-1, 5}. Chapter 4 at its last slot gives {FinalLevel, -1}.
// Chapter 3 at its last slot gives {-1, 4}.
VelvaneApplication::NextStep VelvaneApplication::NextAfter(const Content::LevelPosition& position,
                                                           bool skipAvailable) {
    if (position.Chapter == kBonusChapter && !skipAvailable) {
        return {-1, kBonusChapter};
    }
    if (position.Level < LastSlot(position.Chapter)) {
        return {
            Content::LevelTable::GetLevelIndex({.Level = position.Level + 1, .Chapter = position.Chapter}),
            -1};
    }
    if (position.Chapter == kShortChapter || position.Chapter == kBonusChapter) {
        return {-1, position.Chapter};
    }
    if (position.Chapter == kLastStoryChapter) {
        return {Content::LevelTable::FinalLevel, -1};
    }
    return {-1, position.Chapter + 1};
}

// Static, so the splash can hold it as a plain function with no application pointer.
void VelvaneApplication::LoadMusic() {
    Pelmora2D::Sound::SoundManager::PreloadSongs(Content::Preloads::Songs());
    LoadSounds();
}

void VelvaneApplication::LoadSounds() {
    Pelmora2D::Sound::SoundManager::PreloadSounds(Content::Preloads::Effects());
}

// ---- what is on show ----

Splash* VelvaneApplication::CurrentSplash() const {
    return dynamic_cast<Splash*>(currentView_.get());
}

MainMenu* VelvaneApplication::CurrentMenu() const {
    // Menus and play screens live inside a NodeContainer. The result is nullptr when the view is
    // of another kind or holds no content yet, since dynamic_cast of a null pointer is null.
    auto* container = dynamic_cast<NodeContainer*>(currentView_.get());
    return container != nullptr ? dynamic_cast<MainMenu*>(container->Content().get()) : nullptr;
}

Gameplay::VelvaneGame* VelvaneApplication::CurrentPlayScreen() const {
    auto* container = dynamic_cast<NodeContainer*>(currentView_.get());
    return container != nullptr ? dynamic_cast<Gameplay::VelvaneGame*>(container->Content().get()) : nullptr;
}

}  // namespace Velvane::Screens
