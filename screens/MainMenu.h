#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/graphics/Color.h"
#include "engine/util/EventSender.h"
#include "engine/util/Vector.h"
#include "screens/menu/AccelerometerMenu.h"
#include "screens/menu/LevelGrid.h"

namespace Pelmora2D::Visual {
class ClickableLayer;
class LayerColor;
class Sprite;
}  // namespace Pelmora2D::Visual

namespace Velvane::Content::Effects {
class BackgroundChanger;
}

namespace Velvane::Controls {
class Button;
class ToggleButton;
class VelvaneLabel;
}  // namespace Velvane::Controls

namespace Velvane::Screens {

class NamesChanger;
class PlanetsSpinner;

// The menu shown between levels. Holds the seven-planet carousel over chapter backgrounds that
// cross-fade while it turns, plus titles, logo, score, back button and sound/music toggles.
// Picking the front planet (click or Enter) zooms out of the carousel into the level grid of
// that chapter; choosing an open level there reports its
// file number once through LevelChosenEvent. Left and Right turn the carousel; the back button and
// the back key close the grid. The menu remembers the last chosen level, so the next menu opens
// straight on that level's grid.
//
// Made with Node::Create<MainMenu>() while an engine game runs. Design units of the root, y up.
class MainMenu : public AccelerometerMenu {
public:
    static constexpr int ChaptersCount = 7;
    // The final level's chapter in the menu: the one whose grid holds its button.
    static constexpr int FinalLevelChapter = 4;
    // Seconds of the zooms and fades between the carousel and a grid.
    static constexpr float FadeSeconds = 0.3f;
    static constexpr float TitleHideSeconds = 0.1f;
    static constexpr float CoverOutToGridSeconds = 2.0f;
    static constexpr float CoverOutToPlanetsSeconds = 1.0f;
    static constexpr float CarouselZoom = 5.0f;
    static constexpr float GridHiddenScale = 0.5f;
    static constexpr float ParallaxWidth = 360;
    static constexpr float ScoreLineHeight = 20;
    static constexpr float ClickVolume = 0.5f;

    // The level file number chosen last in this run, -1 before any.
    static inline int LastSelectedLevel = -1;

    // Colours by chapter index: of the score line, and of the ground (the logo and the buttons are
    // lighter forms of it).
    static const std::array<Pelmora2D::Graphics::Color, ChaptersCount>& ScoreColors();
    static const std::array<Pelmora2D::Graphics::Color, ChaptersCount>& GroundColors();
    static const std::array<std::string, ChaptersCount>& Backgrounds();

    MainMenu();
    ~MainMenu() override;

    // Sends the chosen level file number, once per menu.
    Pelmora2D::Events::EventSender<int>& LevelChosenEvent() noexcept { return levelChosen_; }
    bool LevelChosen() const noexcept { return levelChosenFlag_; }

    // Turns the carousel to a chapter index (after a level that ended a chapter), closing a grid.
    void ShowChapter(int chapter);

    void OnChapterSelect(int chapter);
    void OnLevelSelect(int level);
    void OnBackClick();
    void OnSoundClick();
    void OnMusicClick();
    void OnBackKey();
    void OnLeftKey();
    void OnRightKey();
    void OnEnterKey();

    void Update(float dt) override;
    void RefreshPosition();
    void RefreshColors();
    void RefreshScore();
    void RefreshSoundButtons();

    // ---- state ----
    int ChosenChapter() const noexcept { return chosenChapter_; }
    bool GridOpen() const noexcept { return gridOpen_; }
    const std::optional<LevelGrid>& Grid() const noexcept { return grid_; }
    PlanetsSpinner& Spinner() const noexcept { return *spinner_; }
    NamesChanger& Names() const noexcept { return *names_; }
    Controls::Button& BackButton() const noexcept { return *backButton_; }
    Controls::ToggleButton& SoundButton() const noexcept { return *soundButton_; }
    Controls::ToggleButton& MusicButton() const noexcept { return *musicButton_; }
    Controls::VelvaneLabel& ScoreLabel() const noexcept { return *scoreLabel_; }
    Pelmora2D::Visual::LayerColor& BlackCover() const noexcept { return *blackCover_; }
    Pelmora2D::Visual::Sprite& Ground() const noexcept { return *ground_; }
    Pelmora2D::Visual::Sprite& Logo() const noexcept { return *logo_; }
    Content::Effects::BackgroundChanger& BackgroundChanger() const noexcept { return *backgroundChanger_; }
    const std::vector<Pelmora2D::Visual::NodePtr>& BackgroundSprites() const noexcept { return backgrounds_; }
    // The node at layer 3 for decorations that cover the whole screen (the leaves of a planet).
    const Pelmora2D::Visual::NodePtr& FrontLayer() const noexcept { return frontLayer_; }
    const Pelmora2D::Visual::NodePtr& BackgroundHolder() const noexcept { return backgroundHolder_; }

protected:
    void Initialize() override;
    void DisposeCore(bool disposing) override;

private:
    void CreateBackgrounds();
    void CreatePlanets();
    void CreateLabels();
    void CreateScore();
    void CreateButtons();
    void ApplyButtonProperties(Controls::Button& button);
    void HidePlanets();
    void ShowLevels();
    void CreateLevelsMenu();
    void OnLevelsShow();
    void EnableBack();
    void HideLevels();
    void ShowPlanets();
    void ShowScore();
    void AddKeyListeners();
    void RemoveKeyListeners();

    int chosenChapter_ = 0;
    std::optional<LevelGrid> grid_;
    Pelmora2D::Events::EventSender<int> levelChosen_;
    std::shared_ptr<Pelmora2D::Visual::Sprite> ground_;
    std::shared_ptr<Pelmora2D::Visual::Sprite> logo_;
    std::vector<Pelmora2D::Visual::NodePtr> backgrounds_;
    std::shared_ptr<Pelmora2D::Visual::LayerColor> blackCover_;
    std::shared_ptr<Controls::VelvaneLabel> scoreLabel_;
    std::shared_ptr<Pelmora2D::Visual::Sprite> scoreIcon_;
    Pelmora2D::Visual::NodePtr backgroundHolder_;
    std::shared_ptr<Controls::Button> backButton_;
    std::shared_ptr<Controls::ToggleButton> soundButton_;
    std::shared_ptr<Controls::ToggleButton> musicButton_;
    std::shared_ptr<Pelmora2D::Visual::ClickableLayer> overlay_;
    std::shared_ptr<NamesChanger> names_;
    Pelmora2D::Visual::NodePtr frontLayer_;
    std::shared_ptr<PlanetsSpinner> spinner_;
    std::unique_ptr<Content::Effects::BackgroundChanger> backgroundChanger_;
    bool gridOpen_ = false;
    bool levelChosenFlag_ = false;
    bool keysAdded_ = false;
    Pelmora2D::Vector2 half_;
    Pelmora2D::Vector2 rootSize_;
    Pelmora2D::Vector2 titlesBase_;
};

}  // namespace Velvane::Screens
