#pragma once

#include <memory>
#include <vector>

#include "content/LevelPosition.h"
#include "content/config/AspectRatio.h"
#include "engine/core/Pelmora2DGame.h"
#include "engine/util/Delegate.h"
#include "engine/util/Point.h"
#include "engine/visual/Node.h"

namespace Pelmora2D::Visual {
class LayerColor;
class Sprite;
class ViewSwitcher;
}  // namespace Pelmora2D::Visual

namespace Velvane::Gameplay {
class VelvaneGame;
}

namespace Velvane::Screens {

class MainMenu;
class NodeContainer;
class Splash;

// Top-level application object. The desktop host creates it, drives its per-frame update and
// forwards focus, resize and shutdown notifications. It sets the content roots and the
// asset scale, chooses the aspect ratio, builds the root of the scene (the view switcher, the black
// cover above it, side bars on canvases wider than 16:9) and runs the screen flow: the splash, then
// the main menu (or, on the very first start, the first level), and afterwards a freshly built
// play screen whenever a level is loaded, restarted or advanced, or the menu again. Every screen
// change goes through the view switcher: the black cover fades in over 0.5 s, the old screen is
// disposed, the pending saves are written, the new screen is built and the cover fades out over 1 s.
//
// Design units below the view switcher run from the canvas's bottom-left corner, y up, always
// 1066.6666 units across the content.
class VelvaneApplication : public Pelmora2D::Pelmora2DGame {
public:
    // Seconds of the black cover's fades.
    static constexpr float CoverInSeconds = 0.5f;
    static constexpr float CoverOutSeconds = 1.0f;
    // Canvases at least this wide (pixels) read the half-scale art.
    static constexpr int HalfScaleCanvasWidth = 1200;
    static constexpr float HalfScaleFactor = 0.5f;
    // A canvas up to this much wider than an aspect ratio's value still takes that ratio.
    static constexpr double AspectTolerance = 1.02;

    // Where the next level or menu comes from when a level is finished or skipped.
    struct NextStep {
        // The level file number to load, or -1 for the menu.
        int LevelIndex = -1;
        // The chapter index the menu turns to (when LevelIndex is -1).
        int MenuChapter = -1;

        friend bool operator==(const NextStep&, const NextStep&) = default;
    };

    VelvaneApplication();
    ~VelvaneApplication() override;

    void Initialize(Pelmora2D::ApplicationController& controller) override;
    // The engine's frame, then the preference files are written when a save was requested.
    void Update(float dt) override;
    // The engine's exit, then every changed preference file is written now.
    void OnExiting() override;
    // A play screen on show opens its pause panel.
    void OnDeactivated() override;
    void OnApplicationViewChanged() override;

    // The first aspect ratio (narrowest first) whose value exceeds width / height / 1.02, else the
    // widest.
    static Content::AspectRatio ChooseAspectRatio(Pelmora2D::Point canvas);
    // Places the root (origin at the canvas's bottom-left, y up), scales the view switcher to
    // 1066.6666 units across, narrows the content to 16:9 with black side bars on wider canvases,
    // and stores the root size of the screen configuration.
    void SetRootScaleAndPosition(Pelmora2D::Point canvas);

    // ---- the screen flow ----
    void ShowSplash();
    void OnSplashExit();
    std::shared_ptr<MainMenu> CreateMainMenu();
    // A new play screen of the level file number becomes the next screen.
    void LoadLevel(int levelIndex);
    // Builds the play screen of the level asked for last (the factory of its container).
    std::shared_ptr<Gameplay::VelvaneGame> ProcessLoadLevel();
    void OnLevelBack();
    void RestartLevel();
    void NextLevel();
    // The menu as the next screen, turned to a chapter index (or where it likes, for -1).
    void ShowMainMenu(int chapter);
    // The screen after a level that is finished or skipped, from the level's place and whether it
    // may be skipped.
    static NextStep NextAfter(const Content::LevelPosition& position, bool skipAvailable);
    // The song of a level: "finalLevel" for the final level, else "chapter1" to "chapter7".
    static std::string SongOf(int levelIndex, const Content::LevelPosition& position);

    // Preloads the songs, then the effects (the splash's start-up action).
    static void LoadMusic();
    static void LoadSounds();

    // ---- state ----
    int LevelIndex() const noexcept { return levelIndex_; }
    // Whether the next play screen is entered afresh (false only for a restart's reload).
    bool IsNewLevel() const noexcept { return isNewLevel_; }
    Pelmora2D::Visual::ViewSwitcher& Views() const;
    const std::shared_ptr<Pelmora2D::Visual::LayerColor>& BlackCover() const noexcept { return blackCover_; }
    const std::vector<std::shared_ptr<Pelmora2D::Visual::Sprite>>& SideBars() const noexcept {
        return sideBars_;
    }
    const Pelmora2D::Visual::NodePtr& CurrentView() const noexcept { return currentView_; }
    // What the current view holds, if it is built and of that kind.
    Splash* CurrentSplash() const;
    MainMenu* CurrentMenu() const;
    Gameplay::VelvaneGame* CurrentPlayScreen() const;

protected:
    std::shared_ptr<Pelmora2D::Visual::RootNode> CreateRootNode() override;
    void DisposeCore(bool disposing) override;

    bool isNewLevel_ = false;

private:
    // Writes what the player earned so far, now, not at the next update.
    static void WriteSavesNow();
    void StartApplication(Pelmora2D::Point canvas);
    void BlockGameIfNeeded();
    void OnSizeChanged();
    void SetCurrentView(Pelmora2D::Visual::NodePtr view);
    void ShowView(Pelmora2D::Visual::Node& view);
    void HideView(Pelmora2D::Visual::Node& view, Pelmora2D::Action continuation);
    void OnViewHide(Pelmora2D::Visual::Node& view, const Pelmora2D::Action& continuation);
    void OnChangeView();
    void AddSideBar(Pelmora2D::Vector2 position, Pelmora2D::Vector2 size);

    int levelIndex_ = 0;
    std::shared_ptr<Pelmora2D::Visual::ViewSwitcher> views_;
    std::shared_ptr<Pelmora2D::Visual::LayerColor> blackCover_;
    Pelmora2D::Visual::NodePtr currentView_;
    std::vector<std::shared_ptr<Pelmora2D::Visual::Sprite>> sideBars_;
    // A screen was shown before: the next one replaces it.
    bool viewShown_ = false;
};

}  // namespace Velvane::Screens
