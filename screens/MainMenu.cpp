/*
 * Builds the chapter menu and moves it between two states: the planet carousel, and one chapter's
 * level grid. Initialize lays out backgrounds, carousel, titles, score, an overlay with the back
 * button and the sound and music toggles, then key listeners. It may open the grid at once for the
 * last chosen level. Choosing a planet runs HidePlanets and then ShowLevels, and back runs
 * HideLevels and then ShowPlanets, each pair joined by tween callbacks under a black cover.
 * gridOpen_ and chosenChapter_ pick what the keys, the score line and the per-frame parallax do.
 * Each Update keeps the background cross-fade, titles and colours following the carousel's chapter
 * position.
 */
#include "screens/MainMenu.h"

#include <algorithm>
#include <numbers>

#include "content/LevelTable.h"
#include "content/config/VelvaneConfig.h"
#include "content/effects/backgrounds/BackgroundChanger.h"
#include "content/tables/Messages.h"
#include "content/tables/Sounds.h"
#include "content/tables/VelvaneConstants.h"
#include "controls/Button.h"
#include "controls/ToggleButton.h"
#include "controls/VelvaneLabel.h"
#include "controls/VelvaneLabelUtil.h"
#include "engine/core/Pelmora2DGame.h"
#include "engine/effects/TweeningExtensions.h"
#include "engine/effects/tweening/Tweener.h"
#include "engine/input/GesturePager.h"
#include "engine/input/Key.h"
#include "engine/input/KeysController.h"
#include "engine/sound/SoundManager.h"
#include "engine/util/CompositeFormat.h"
#include "engine/visual/ClickableLayer.h"
#include "engine/visual/LayerColor.h"
#include "engine/visual/Sprite.h"
#include "engine/visual/TouchSprite.h"
#include "progress/UserData.h"
#include "screens/menu/NamesChanger.h"
#include "screens/menu/PlanetsSpinner.h"

namespace Velvane::Screens {

namespace {

using Pelmora2D::Pelmora2DGame;
using Pelmora2D::Vector2;
namespace Gfx = Pelmora2D::Graphics;
using Pelmora2D::Input::Key;
using Pelmora2D::Visual::Node;
using Pelmora2D::Visual::NodePtr;
using Pelmora2D::Visual::Sprite;
using Constants = Content::VelvaneConstants;
namespace Tweens = Pelmora2D::Effects::TweeningExtensions;

// Last entry of both the score and ground colour tables, so chapter index 6 is tinted with it.
constexpr Gfx::Color kYellowGreen(0xBF, 0xDD, 0x00);
// Works out to 2.0625, applied to each chapter background sprite inside the holder, which adds its
// own 1.3.
constexpr float kBackgroundScale = 2.2f * 0.9375f;
constexpr float kBackgroundHolderScale = 1.3f;
// Added after the parallax term in RefreshPosition, so with a zero offset the holder rests at
// (-60, -50).
constexpr Vector2 kBackgroundHolderShift{-60, -50};
// Screen heights the carousel and the grids are drawn for.
constexpr float kCarouselDesignHeight = 660;
// CreateLevelsMenu multiplies the grid's rest scale by root height / 650; a 780-high root gives
// 1.2 times the grid's own rest scale.
constexpr float kGridDesignHeight = 650;
constexpr float kBackButtonScale = 1.2f;
// Base and current scale of the music and sound toggles, set in ApplyButtonProperties.
constexpr float kSwitchScale = 0.765f;
constexpr float kLogoScale = 1.2f;
constexpr float kScoreIconScale = 1.3f;
constexpr float kScoreFontSize = 16;
// The sums of the carousel's score line run over every level of the story and ten-level chapters.
constexpr int kChapterLevelsEnd = 140;
// Chapter index 5 gets a star ceiling of 30 in RefreshScore; every other chapter gets 60.
constexpr int kTenLevelChapter = 5;

// Turns a parameterless member function into a touch-end listener; the touch data is dropped and
// the target is captured as a plain pointer.
template <class T>
void OnTouchEnd(Controls::Button& button, T* target, void (T::*handler)()) {
    button.TouchEndEvent().AddListener(Pelmora2D::ActionOf<Pelmora2D::Visual::NodeTouch>(
        [target, handler](Pelmora2D::Visual::NodeTouch) { (target->*handler)(); }));
}

}  // namespace

// Function-local static, built on the first call; indexed by chapter, and RefreshColors blends two
// neighbouring entries for the score label.
const std::array<Gfx::Color, MainMenu::ChaptersCount>& MainMenu::ScoreColors() {
    static const std::array<Gfx::Color, ChaptersCount> colors{
        Constants::InterfaceGreyColor,
        Gfx::Color::Lerp(Gfx::Color::White(), Constants::DarkBlueColor, 0.8f),
        Constants::InterfaceGreyColor,
        Constants::InterfaceGreyColor,
        Constants::InterfaceGreyColor,
        Constants::VioletColor,
        kYellowGreen,
    };
    return colors;
}

// Ground tint per chapter; index 3 is a half-transparent grey. The logo and the buttons take a
// blend of these with white.
const std::array<Gfx::Color, MainMenu::ChaptersCount>& MainMenu::GroundColors() {
    static const std::array<Gfx::Color, ChaptersCount> colors{
        Constants::InterfaceGreyColor,
        Constants::DarkBlueColor,
        Constants::InterfaceGreyColor,
        Gfx::Color(75, 75, 75, 127),
        Constants::InterfaceGreyColor,
        Constants::VioletColor,
        kYellowGreen,
    };
    return colors;
}

// The order here is the order of backgrounds_ and of the BackgroundChanger's indices;
// CreateBackgrounds tints index 1 and moves index 6.
const std::array<std::string, MainMenu::ChaptersCount>& MainMenu::Backgrounds() {
    static const std::array<std::string, ChaptersCount> names{
        "menuBackgrounds/McBackground4Content",
        "menuBackgrounds/McBackgroundContent1_5",
        "menu/McMenuBackground3",
        "menu2/McChapter4MenuBackground",
        "menu2/McChapter5MenuBackground",
        "newFriend/McChapter5MenuBackground",
        "chapter6/McBackgroundContent6_1",
    };
    return names;
}

MainMenu::MainMenu() = default;

MainMenu::~MainMenu() = default;

// The order matters: rootSize_ and half_ are read by every Create step, CreateLabels reads the
// spinner's scale factor, and the overlay must exist before CreateButtons adds the toggles to it.
void MainMenu::Initialize() {
    AccelerometerMenu::Initialize();
    frontLayer_ = Node::Create<Node>();
    AddChild(frontLayer_, 3);
    rootSize_ = Content::VelvaneConfig::RootSize();
    half_ = rootSize_ / 2.0f;

    CreateBackgrounds();
    CreatePlanets();
    CreateLabels();
    CreateScore();

    // Layer 5 over everything else; holds the back button and both toggles.
    overlay_ = Node::Create<Pelmora2D::Visual::ClickableLayer>();
    overlay_->SetPriority(-1);
    AddChild(overlay_, 5);

    backButton_ =
        Node::Create<Controls::Button>("menu/McButtonBackground", "menu/McButtonPressed", "menu/McBackIcon");
    backButton_->SetPosition(Content::VelvaneConfig::BackButtonPosition());
    backButton_->SetBaseScale(kBackButtonScale);
    backButton_->SetScale(kBackButtonScale);
    backButton_->SetVisible(false);
    overlay_->AddChild(backButton_, 0);
    OnTouchEnd(*backButton_, this, &MainMenu::OnBackClick);
    // Starts hidden and disabled; it is enabled only while a grid is open, which also gates
    // OnBackKey.
    backButton_->SetEnabled(false);

    // Reopening after a level: unless the spinner is playing an unlock, the carousel is skipped
    // and the grid is built in place without any tween, using the chapter of the last level.
    if (LastSelectedLevel != -1 && !spinner_->UnlockPlaying()) {
        const Content::LevelPosition last = Content::LevelTable::GetLevelPosition(LastSelectedLevel);
        // A level position whose Level is -1 is shown in chapter FinalLevelChapter (4) rather than
        // its own chapter.
        chosenChapter_ = last.Level == -1 ? FinalLevelChapter : last.Chapter;
        spinner_->SetVisible(false);
        spinner_->SetCurrentIndex(static_cast<float>(chosenChapter_));
        names_->SetVisible(false);
        // Opacity zero so the fade to 1 in ShowPlanets starts from transparent.
        names_->SetOpacityFloat(0);
        backButton_->SetVisible(true);
        backButton_->SetEnabled(true);
        CreateLevelsMenu();
        gridOpen_ = true;
        RefreshScore();
        spinner_->DisablePager();
    }

    // Also restarted in ShowPlanets on each return from a grid.
    Pelmora2D::Sound::SoundManager::PlayMusic("menu");
    CreateButtons();
    AddKeyListeners();
}

// Key listeners go first and the level event is disabled, so nothing reaches the menu or its
// listeners while the base class tears down.
void MainMenu::DisposeCore(bool disposing) {
    if (disposing) {
        RemoveKeyListeners();
        levelChosen_.SetEnabled(false);
        if (spinner_ != nullptr) {
            spinner_->Dispose();
        }
    }
    AccelerometerMenu::DisposeCore(disposing);
}

// One sprite per Backgrounds() entry, each hidden and transparent and placed 20 above the root's
// top edge; the BackgroundChanger later decides which are seen. The cover sits at layer 2, above
// the carousel and grid (0) and under the ground (3).
void MainMenu::CreateBackgrounds() {
    backgroundHolder_ = Node::Create<Node>();
    backgroundHolder_->SetScale(kBackgroundHolderScale);
    AddChild(backgroundHolder_, -2);
    for (const std::string& name : Backgrounds()) {
        auto background = Node::Create<Sprite>(name);
        background->SetScale(kBackgroundScale);
        background->SetPosition({0, rootSize_.Y + 20});
        background->SetOpacityFloat(0);
        background->SetVisible(false);
        backgroundHolder_->AddChild(background, 0);
        backgrounds_.push_back(background);
    }

    blackCover_ = Node::Create<Pelmora2D::Visual::LayerColor>(
        Gfx::Color::Black(), Pelmora2DGame::LoadSpriteData("menu/whitePixel"));
    AddChild(blackCover_, 2);
    blackCover_->SetOpacityFloat(0);
    blackCover_->SetVisible(false);

    ground_ = Node::Create<Sprite>("menu/McMenuGroundPhone");
    const float groundWidth = ground_->TextureSize().X;
    auto upperEdge = Node::Create<Sprite>("menu/McMenuGroundPhone");
    // The copy is a child of ground_, so this x is in unscaled texture units and the later
    // SetScaleX stretches both strips together.
    upperEdge->SetPosition({groundWidth - 2, rootSize_.Y + 4});
    upperEdge->SetRotation(std::numbers::pi_v<float>);
    ground_->AddChild(upperEdge, 0);
    // Stretches the strip 8 units wider than the root, and the -2 shift below leaves margin on
    // both sides; root width 1280 over a 512 texture gives 1288 / 512 = 2.515625.
    ground_->SetScaleX((rootSize_.X + 8) / groundWidth);
    ground_->SetPosition({-2, -2});
    AddChild(ground_, 3);

    // Needs the loop above to have filled all seven entries; index 6 sits 120 lower than the
    // others.
    backgrounds_[1]->SetColor(Constants::DarkBlueColor);
    backgrounds_[6]->SetPosition({0, rootSize_.Y - 100});
    // Built after the per-index tweaks; RefreshOpacity applies its initial chapter position at
    // once.
    backgroundChanger_ = std::make_unique<Content::Effects::BackgroundChanger>(backgrounds_);
    backgroundChanger_->RefreshOpacity();
}

void MainMenu::CreatePlanets() {
    spinner_ = Node::Create<PlanetsSpinner>(this);
    AddChild(spinner_, 0);
    spinner_->SetPosition(half_);
    spinner_->ChapterSelectEvent().AddListener(
        Pelmora2D::ActionOf<int>::Bind<&MainMenu::OnChapterSelect>(this));
    // Carousel scale is root height / 660; a 792-high root gives 1.2.
    spinner_->SetScaleFactor(rootSize_.Y / kCarouselDesignHeight);
}

void MainMenu::CreateLabels() {
    // The titles follow the carousel scale but only within 0.8 to 1.2; a factor of 1.5 gives 1.2.
    names_ = Node::Create<NamesChanger>(std::clamp(spinner_->ScaleFactor(), 0.8f, 1.2f));
    // Kept because RefreshPosition repositions the titles from this base every frame.
    titlesBase_ = {190, rootSize_.Y - 136};
    names_->SetPosition(titlesBase_);
    AddChild(names_, 4);

    logo_ = Node::Create<Sprite>("menu/McMainMenuLogo");
    AddChild(logo_, 4);
    // Placed from the unscaled texture width, 80 from the right edge and then 70 further left,
    // before the 1.2 scale is applied.
    logo_->SetPosition({rootSize_.X - 80 - logo_->TextureSize().X, rootSize_.Y});
    logo_->SetX(logo_->X() - 70);
    logo_->SetScale(kLogoScale);
}

void MainMenu::CreateScore() {
    scoreIcon_ = Node::Create<Sprite>("menu/McEnergyIcon");
    AddChild(scoreIcon_, 4);
    scoreIcon_->SetPosition({20, ScoreLineHeight});
    scoreIcon_->SetScale(kScoreIconScale);
    scoreLabel_ = Controls::VelvaneLabelUtil::CreateLabel(kScoreFontSize, "", true);
    scoreLabel_->SetAnchor({0, 0.5f});
    AddChild(scoreLabel_, 4);
    // Left-anchored at x 48, beside the icon, and 2 below the icon's line.
    scoreLabel_->SetPosition({48, ScoreLineHeight - 2});
    RefreshScore();
}

// With a grid open the line shows the chosen chapter's stars and score out of 30 or 60. Otherwise
// it sums levels from 0 up to kChapterLevelsEnd against three stars for every level in the table.
// The values go to the format as {stars, maxStars, score}.
void MainMenu::RefreshScore() {
    const Gameplay::UserData& progress = Gameplay::UserData::Instance();
    int stars = 0;
    int maxStars = 0;
    int score = 0;
    if (gridOpen_) {
        stars = progress.GetChapterStars(chosenChapter_);
        score = progress.GetChapterScore(chosenChapter_);
        maxStars = chosenChapter_ == kTenLevelChapter ? 30 : 60;
    } else {
        stars = progress.GetStarsEnd(0, kChapterLevelsEnd);
        score = progress.GetScoreEnd(0, kChapterLevelsEnd);
        maxStars = 3 * Content::LevelTable::LevelsCount();
    }
    scoreLabel_->SetTextString(Pelmora2D::CompositeFormat::Format(Content::Messages::StarsAndScoreFormat(),
                                                                  {stars, maxStars, score}));
}

// The text is refreshed first, since gridOpen_ has just changed; the icon copies the label's
// visibility before both fade in.
void MainMenu::ShowScore() {
    RefreshScore();
    scoreIcon_->SetVisible(scoreLabel_->Visible());
    Tweens::FadeTo(*scoreLabel_, FadeSeconds, 1.0f);
    Tweens::FadeTo(*scoreIcon_, FadeSeconds, 1.0f);
}

void MainMenu::CreateButtons() {
    musicButton_ = Node::Create<Controls::ToggleButton>("menu/McButtonMenuBackground", "menu/McButtonPressed",
                                                        "menu/McMusicIcon");
    musicButton_->CreateToggle("menu/McDisabledIcon");
    ApplyButtonProperties(*musicButton_);
    // Music sits at x root width - 76 on the bottom line; the sound button goes one scaled width
    // to its left, e.g. a 100-wide texture at 0.765 puts it 76.5 further left.
    musicButton_->SetPosition({rootSize_.X - 76, 0});
    OnTouchEnd(*musicButton_, this, &MainMenu::OnMusicClick);
    musicButton_->Overlay()->SetOwnColor(true);

    soundButton_ = Node::Create<Controls::ToggleButton>("menu/McButtonMenuBackground", "menu/McButtonPressed",
                                                        "menu/McSoundIcon");
    soundButton_->CreateToggle("menu/McDisabledIcon");
    ApplyButtonProperties(*soundButton_);
    soundButton_->Overlay()->SetOwnColor(true);
    soundButton_->SetPosition(musicButton_->Position() -
                              Vector2{soundButton_->TextureSize().X * soundButton_->BaseScale(), 0});
    OnTouchEnd(*soundButton_, this, &MainMenu::OnSoundClick);
    // Sets both toggles from the SoundManager's current state.
    RefreshSoundButtons();
}

// Must run after overlay_ exists. Every child of the button is raised to half the texture width
// and doubled, and the button marks its touches handled.
void MainMenu::ApplyButtonProperties(Controls::Button& button) {
    button.SetMarkTouchHandled(true);
    button.SetAnchor({button.Anchor().X, 1});
    button.SetBaseScale(kSwitchScale);
    button.SetScale(kSwitchScale);
    const float middle = button.TextureSize().X / 2;
    for (const NodePtr& child : button.Children()) {
        child->SetY(middle);
        child->SetScale(2);
    }
    overlay_->AddChild(button.Ptr(), 0);
}

void MainMenu::RefreshSoundButtons() {
    // Toggled means off; a button is touched only when it disagrees, so RefreshToggle is not
    // called needlessly.
    auto refresh = [](Controls::ToggleButton& button, bool toggled) {
        if (button.Toggled() != toggled) {
            button.SetToggled(toggled);
            button.RefreshToggle();
        }
    };
    refresh(*soundButton_, !Pelmora2D::Sound::SoundManager::SoundEnabled());
    refresh(*musicButton_, !Pelmora2D::Sound::SoundManager::MusicEnabled());
}

void MainMenu::OnSoundClick() {
    // The toggled state is stored as the disabled flag, and its inverse turns the sound on or off.
    Gameplay::UserData::Instance().SetSoundDisabled(soundButton_->Toggled());
    Pelmora2D::Sound::SoundManager::SetSoundEnabled(!soundButton_->Toggled());
}

void MainMenu::OnMusicClick() {
    Gameplay::UserData::Instance().SetMusicDisabled(musicButton_->Toggled());
    Pelmora2D::Sound::SoundManager::SetMusicEnabled(!musicButton_->Toggled());
}

void MainMenu::OnChapterSelect(int chapter) {
    // Ignored while a grid is open or while the spinner is still zoomed away from scale 1, so a
    // planet cannot be picked mid-transition.
    if (gridOpen_ || spinner_->ScaleX() != 1) {
        return;
    }
    Pelmora2D::Sound::SoundManager::PlayRandomSound(Content::Sounds::ButtonSounds(), ClickVolume);
    chosenChapter_ = chapter;
    HidePlanets();
}

// gridOpen_ is set at the start so that keys and further selections are ignored during the zoom.
// The cover's pending tweens are cleared so an unfinished fade-out from ShowPlanets cannot fight
// this fade-in. The carousel zooms to 5 over 0.3 s, and ShowLevels runs when it arrives.
void MainMenu::HidePlanets() {
    Tweens::FadeTo(*scoreLabel_, FadeSeconds, 0.0f);
    Tweens::FadeTo(*scoreIcon_, FadeSeconds, 0.0f);
    blackCover_->Tweener().Clean();
    gridOpen_ = true;
    spinner_->DisablePager();
    Tweens::ScaleTo(*spinner_, FadeSeconds, CarouselZoom).OnComplete([this] { ShowLevels(); });
    Tweens::FadeTo(*names_, TitleHideSeconds, 0.0f).OnComplete([this] { names_->SetVisible(false); });
    blackCover_->SetVisible(true);
    Tweens::FadeTo(*blackCover_, FadeSeconds, 1.0f);
}

// Runs with the cover opaque. The back button starts fading in 0.3 s later and is enabled 0.3 s
// after that, while the cover clears over 2 s. The grid grows from half its rest scale, e.g. from
// 0.6 to 1.2, over 0.3 s.
void MainMenu::ShowLevels() {
    ShowScore();
    spinner_->SetVisible(false);
    Tweens::Schedule(*this, FadeSeconds, [](Node& node) { static_cast<MainMenu&>(node).OnLevelsShow(); });
    Tweens::FadeTo(*blackCover_, CoverOutToGridSeconds, 0.0f).OnComplete([this] {
        blackCover_->SetVisible(false);
    });
    CreateLevelsMenu();
    Node& grid = *grid_->View;
    const float rest = grid_->RestScale();
    grid.SetScale(rest * GridHiddenScale);
    Tweens::ScaleTo(grid, FadeSeconds, rest);
    grid_->SetPosition(half_);
    grid.SetInteractionsEnabled(true);
}

void MainMenu::CreateLevelsMenu() {
    // Replaces any grid held in grid_; a chosen level is passed on to OnLevelSelect.
    grid_ = MakeLevelGrid(chosenChapter_, half_, [this](int level) { OnLevelSelect(level); });
    const float rest = grid_->RestScale() * rootSize_.Y / kGridDesignHeight;
    grid_->SetRestScale(rest);
    grid_->View->SetScale(rest);
    AddChild(grid_->View, 0);
}

// Opacity is forced to zero before the fade so the button does not pop in; enabling waits a
// further FadeSeconds, so taps during the fade do nothing.
void MainMenu::OnLevelsShow() {
    backButton_->SetVisible(true);
    backButton_->SetOpacityFloat(0);
    Tweens::FadeTo(*backButton_, FadeSeconds, 1.0f);
    Tweens::Schedule(*this, FadeSeconds, [](Node& node) { static_cast<MainMenu&>(node).EnableBack(); });
}

void MainMenu::EnableBack() {
    backButton_->SetEnabled(true);
}

// The enabled event is the gate: after one send it is disabled, so only the first level chosen in
// this menu is reported. LastSelectedLevel is what the next menu reopens on.
void MainMenu::OnLevelSelect(int level) {
    if (!levelChosen_.Enabled()) {
        return;
    }
    // Once set, it blocks the back key and freezes the grid's parallax in RefreshPosition.
    levelChosenFlag_ = true;
    LastSelectedLevel = level;
    levelChosen_.SendObject(level);
    levelChosen_.SetEnabled(false);
}

void MainMenu::OnBackClick() {
    // An open grid is closed; on the carousel, back asks the game to exit.
    if (gridOpen_) {
        HideLevels();
        gridOpen_ = false;
        return;
    }
    // Asks the engine to end; the desktop host ends through the window's close request instead.
    if (Pelmora2DGame* game = Pelmora2DGame::Instance()) {
        game->SetExiting(true);
    }
}

// Runs the reverse transition: the back button is disabled at once, the grid shrinks to a scale of
// 0.5, and ShowPlanets runs when the cover is opaque.
void MainMenu::HideLevels() {
    Tweens::FadeTo(*scoreLabel_, FadeSeconds, 0.0f);
    Tweens::FadeTo(*scoreIcon_, FadeSeconds, 0.0f);
    blackCover_->Tweener().Clean();
    Tweens::FadeTo(*backButton_, FadeSeconds, 0.0f);
    backButton_->SetEnabled(false);
    Tweens::FadeTo(*blackCover_, FadeSeconds, 1.0f).OnComplete([this] { ShowPlanets(); });
    if (grid_) {
        Tweens::ScaleTo(*grid_->View, FadeSeconds, GridHiddenScale);
    }
    blackCover_->SetVisible(true);
}

// Runs under the opaque cover. It disposes the grid, resets the tilt offset, and zooms the
// carousel from 5 back to 1, so OnChapterSelect accepts clicks only after that tween ends.
void MainMenu::ShowPlanets() {
    Pelmora2D::Sound::SoundManager::PlayMusic("menu");
    names_->Tweener().Clean();
    names_->SetVisible(true);
    Tweens::FadeTo(*names_, FadeSeconds, 1.0f);
    ResetOffset();
    gridOpen_ = false;
    ShowScore();
    backButton_->SetVisible(false);
    if (grid_) {
        // The view is taken out first so it outlives grid_.reset() and can still be detached and
        // disposed.
        NodePtr view = grid_->View;
        grid_.reset();
        view->RemoveFromParent();
        view->Dispose();
    }
    Tweens::FadeTo(*blackCover_, CoverOutToPlanetsSeconds, 0.0f).OnComplete([this] {
        blackCover_->SetVisible(false);
    });
    spinner_->SetVisible(true);
    Tweens::ScaleTo(*spinner_, FadeSeconds, 1.0f);
    spinner_->SetPagerEnabled(true);
}

// The spinner snaps to scale 1 and an open grid vanishes at once. HideLevels then brings the
// carousel back under the cover while it turns to the target chapter.
void MainMenu::ShowChapter(int chapter) {
    spinner_->SetScale(1);
    if (gridOpen_ && grid_) {
        grid_->View->SetScale(0);
        grid_->View->SetVisible(false);
        HideLevels();
    }
    spinner_->SetTargetChapter(chapter);
}

void MainMenu::AddKeyListeners() {
    Pelmora2DGame* game = Pelmora2DGame::Instance();
    // Without a game, keysAdded_ stays false, so RemoveKeyListeners also does nothing.
    if (game == nullptr) {
        return;
    }
    game->KeysController().AddBackKeyListener(Pelmora2D::Action::Bind<&MainMenu::OnBackKey>(this), 0);
    game->KeysController().AddKeyListener(Key::Left, Pelmora2D::Action::Bind<&MainMenu::OnLeftKey>(this));
    game->KeysController().AddKeyListener(Key::Right, Pelmora2D::Action::Bind<&MainMenu::OnRightKey>(this));
    game->KeysController().AddKeyListener(Key::Enter, Pelmora2D::Action::Bind<&MainMenu::OnEnterKey>(this));
    keysAdded_ = true;
}

void MainMenu::RemoveKeyListeners() {
    Pelmora2DGame* game = Pelmora2DGame::Instance();
    if (!keysAdded_ || game == nullptr) {
        return;
    }
    keysAdded_ = false;
    // Removal binds the same member and instance pairs as AddKeyListeners so the controller can
    // match them.
    game->KeysController().RemoveBackKeyListener(Pelmora2D::Action::Bind<&MainMenu::OnBackKey>(this));
    game->KeysController().RemoveKeyListener(Key::Left, Pelmora2D::Action::Bind<&MainMenu::OnLeftKey>(this));
    game->KeysController().RemoveKeyListener(Key::Right,
                                             Pelmora2D::Action::Bind<&MainMenu::OnRightKey>(this));
    game->KeysController().RemoveKeyListener(Key::Enter,
                                             Pelmora2D::Action::Bind<&MainMenu::OnEnterKey>(this));
}

void MainMenu::OnBackKey() {
    if (levelChosenFlag_) {
        return;
    }
    // The enabled check keeps the key from acting during transitions, when the back button is
    // disabled.
    if (backButton_->Enabled()) {
        OnBackClick();
    }
}

void MainMenu::OnLeftKey() {
    // Left and Right move the pager's target chapter by one, but only on the carousel with its
    // pager enabled.
    if (gridOpen_ || !spinner_->PagerEnabled()) {
        return;
    }
    --spinner_->Pager().Target;
}

void MainMenu::OnRightKey() {
    if (gridOpen_ || !spinner_->PagerEnabled()) {
        return;
    }
    ++spinner_->Pager().Target;
}

void MainMenu::OnEnterKey() {
    if (gridOpen_) {
        return;
    }
    spinner_->ClickCentered();
}

void MainMenu::Update(float dt) {
    AccelerometerMenu::Update(dt);
    // Layout first, then the colours, both from the positions this frame.
    RefreshPosition();
    RefreshColors();
}

// The background changer is updated only when the chapter position has moved. The parallax offset
// moves the background against it by 378 per unit of x, and a grid with it by half that. With o =
// (0.1, 0.2) the holder goes to (-97.8, -50.02), the titles shift by (10.8, 0.014) and the front
// layer by (2.16, 0.0028).
void MainMenu::RefreshPosition() {
    const Vector2 o = Offset();
    if (backgroundChanger_->MenuPosition() != spinner_->ChapterPosition()) {
        backgroundChanger_->SetMenuPosition(spinner_->ChapterPosition());
        backgroundChanger_->RefreshOpacity();
    }
    names_->SetCurrentIndex(spinner_->ChapterPosition());
    if (gridOpen_) {
        if (!levelChosenFlag_ && grid_) {
            grid_->SetPosition(half_ + Vector2{o.X * 1.05f * ParallaxWidth * 0.5f, o.Y * 0.25f});
        }
    } else {
        spinner_->SetTilt(o);
    }
    backgroundHolder_->SetPosition(Vector2{-o.X * 1.05f * ParallaxWidth, -o.Y * 0.1f} +
                                   kBackgroundHolderShift);
    const Vector2 titlesShift{o.X * 0.3f * ParallaxWidth, o.Y * 0.07f};
    names_->SetPosition(titlesBase_ + titlesShift);
    frontLayer_->SetPosition(titlesShift * 0.2f);
}

void MainMenu::RefreshColors() {
    // i is the integer part of the background index and j the next chapter, wrapping 6 to 0. At
    // 2.25, i = 2, j = 3 and f = 0.25, so each Lerp takes parameter 0.75 between chapter 3's
    // colour and chapter 2's.
    const auto i = static_cast<std::size_t>(backgroundChanger_->CurrentIndex());
    const auto j = (i + 1) % ChaptersCount;
    const float f = backgroundChanger_->Fraction();
    const Gfx::Color c = Gfx::Color::Lerp(GroundColors()[j], GroundColors()[i], 1 - f);
    // The logo and all three buttons share this mix of white with the ground colour.
    const Gfx::Color d = Gfx::Color::Lerp(Gfx::Color::White(), c, 0.7f);
    ground_->SetColor(c);
    logo_->SetColor(d);
    scoreLabel_->SetColor(Gfx::Color::Lerp(ScoreColors()[j], ScoreColors()[i], 1 - f));
    soundButton_->SetColor(d);
    musicButton_->SetColor(d);
    backButton_->SetColor(d);
}

}  // namespace Velvane::Screens
