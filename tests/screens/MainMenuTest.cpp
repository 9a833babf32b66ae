// The main menu on the real application object, driven by keys and touches: the carousel, the
// zoom into a chapter's grid and back, the reopening on the last chosen level, the score line,
// the colours and the switches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/LevelTable.h"
#include "content/config/VelvaneConfig.h"
#include "content/effects/backgrounds/BackgroundChanger.h"
#include "controls/Button.h"
#include "controls/ToggleButton.h"
#include "controls/VelvaneLabel.h"
#include "engine/input/GesturePager.h"
#include "engine/input/Key.h"
#include "engine/sound/SoundManager.h"
#include "engine/visual/LayerColor.h"
#include "engine/visual/Sprite.h"
#include "gameplay/screen/VelvaneGame.h"
#include "progress/UserData.h"
#include "screens/LevelsMenu.h"
#include "screens/MainMenu.h"
#include "screens/VelvaneApplication.h"
#include "screens/menu/ChapterItem.h"
#include "screens/menu/NamesChanger.h"
#include "screens/menu/PlanetsSpinner.h"
#include "tests/screens/menu/MenuFixture.h"

namespace Velvane::Screens::Testing {
namespace {

using Content::LevelTable;
using Gameplay::UserData;
using Pelmora2D::Input::Key;
namespace Gfx = Pelmora2D::Graphics;

// All the helpers used below come from MenuFixture.
class MainMenuTest : public MenuFixture {};

TEST_F(MainMenuTest, AtTheFirstStartTheCarouselShowsTheFirstChapterWithTheTotalsOutOf390) {
    MainMenu& menu = OpenMenu();
    EXPECT_FALSE(menu.GridOpen());
    EXPECT_FALSE(menu.Grid().has_value());
    EXPECT_TRUE(menu.Spinner().Visible());
    EXPECT_EQ(menu.Spinner().ChapterPosition(), 0);
    EXPECT_FALSE(menu.BackButton().Visible());
    EXPECT_FALSE(menu.BackButton().Enabled());
    EXPECT_TRUE(menu.Names().Titles()[0]->Visible());
    // The score line counts three stars for each level: over all chapters in the carousel, and
    // over one chapter in a grid.
    EXPECT_EQ(menu.ScoreLabel().TextString(), "0 of 390 stars, 0 points");
    // The ground upper edge and the logo take the first chapter's colours.
    EXPECT_EQ(menu.Ground().Color(), Gfx::Color(150, 150, 150));
}

TEST_F(MainMenuTest, EnterZoomsIntoTheFrontChaptersGridAndTheBackKeyReturnsToTheCarousel) {
    // One level with 2 stars, so the grid shows 2 of 60 (20 slots times 3) and the carousel shows
    // 2 of 390.
    UserData::Instance().CompleteLevel({.Level = 0, .Chapter = 0}, 2, 10.0f);
    MainMenu& menu = OpenMenu();
    // The recorded sounds are cleared so only the sound of Enter counts.
    audio.Sounds.clear();
    PressKey(Key::Enter);
    EXPECT_TRUE(menu.GridOpen());
    // A button click at half volume.
    ASSERT_EQ(audio.Sounds.size(), 1u);
    EXPECT_EQ(audio.Sounds[0].Volume, 0.5f);
    const std::string click = audio.SoundNames()[0];
    EXPECT_TRUE(click == "newClip" || click == "newClip1") << click;
    EXPECT_FALSE(menu.Spinner().PagerEnabled());
    ASSERT_TRUE(WaitForGrid());
    EXPECT_FALSE(menu.Spinner().Visible());
    EXPECT_EQ(menu.ChosenChapter(), 0);
    EXPECT_FALSE(menu.Names().Visible());
    EXPECT_EQ(menu.ScoreLabel().TextString().substr(0, 14), "2 of 60 stars,");
    // Left, Right and Enter do nothing while a grid is open.
    PressKey(Key::Right);
    PressKey(Key::Enter);
    EXPECT_EQ(menu.Spinner().Pager().Target, 0);

    PressBack();
    EXPECT_FALSE(menu.GridOpen());
    EXPECT_FALSE(menu.BackButton().Enabled());
    ASSERT_TRUE(WaitForCarousel());
    EXPECT_FALSE(menu.Grid().has_value());
    EXPECT_TRUE(menu.Spinner().Visible());
    EXPECT_TRUE(menu.Spinner().PagerEnabled());
    EXPECT_FALSE(menu.BackButton().Visible());
    EXPECT_TRUE(menu.Names().Visible());
    EXPECT_EQ(menu.ScoreLabel().TextString().substr(0, 15), "2 of 390 stars,");
}

TEST_F(MainMenuTest, ATouchOnThePlanetInFrontOpensItsGridAndTheBackButtonClosesIt) {
    MainMenu& menu = OpenMenu();
    // Beside the planet: nothing.
    Click(FrontPlanetCentre() + Pelmora2D::Vector2{0, 150});
    EXPECT_FALSE(menu.GridOpen());
    Click(FrontPlanetCentre());
    EXPECT_TRUE(menu.GridOpen());
    ASSERT_TRUE(WaitForGrid());
    Click(menu.BackButton().Position());
    EXPECT_FALSE(menu.GridOpen());
    ASSERT_TRUE(WaitForCarousel());
}

TEST_F(MainMenuTest, AChapterChoiceWhileTheCarouselStillScalesIsIgnored) {
    MainMenu& menu = OpenMenu();
    PressKey(Key::Enter);
    ASSERT_TRUE(WaitForGrid());
    PressBack();
    // Stops as soon as the carousel shows again, while it is still scaling back.
    ASSERT_TRUE(StepUntil([&menu] { return menu.Spinner().Visible(); }));
    ASSERT_NE(menu.Spinner().ScaleX(), 1);
    // A chapter choice while the carousel is scaling is dropped. The same call works once the
    // carousel is at rest.
    menu.OnChapterSelect(0);
    EXPECT_FALSE(menu.GridOpen());
    ASSERT_TRUE(WaitForCarousel());
    menu.OnChapterSelect(0);
    EXPECT_TRUE(menu.GridOpen());
}

TEST_F(MainMenuTest, TheBackKeyWithNoGridOpenLeavesTheMenuAsItIs) {
    MainMenu& menu = OpenMenu();
    PressBack();
    Wait(1.0f);
    EXPECT_EQ(app->CurrentMenu(), &menu);
    EXPECT_FALSE(menu.GridOpen());
    EXPECT_FALSE(app->Exiting());
}

TEST_F(MainMenuTest, TheKeysTurnTheCarouselRoundTheWheelOneChapterAPress) {
    MainMenu& menu = OpenMenu();
    // Each key press moves the pager's target by one chapter.
    PressKey(Key::Right);
    EXPECT_EQ(menu.Spinner().Pager().Target, 1);
    ASSERT_TRUE(StepUntil([&menu] { return menu.Spinner().ChapterPosition() == 1; }));
    PressKey(Key::Left);
    PressKey(Key::Left);
    // Two presses of Left from chapter 1 go past 0 to -1, which wraps round to the bonus chapter.
    ASSERT_TRUE(StepUntil([&menu] { return menu.Spinner().ChapterPosition() == -1; }));
    // The menu follows the carousel at its next update.
    Step();
    // Position -1 is the bonus chapter: its planet is in front, its title shows.
    EXPECT_EQ(menu.Spinner().AngleOf(6), 0);
    EXPECT_TRUE(menu.Names().Titles()[6]->Visible());
    EXPECT_FALSE(menu.Names().Titles()[0]->Visible());
    EXPECT_EQ(menu.BackgroundChanger().CurrentIndex(), 6);
    EXPECT_EQ(menu.Ground().Color(), Gfx::Color(0xBF, 0xDD, 0x00));
}

TEST_F(MainMenuTest, ASwipeToTheLeftTurnsTheCarouselToTheNextChapter) {
    MainMenu& menu = OpenMenu();
    const Pelmora2D::Vector2 start = DesignToCanvas(FrontPlanetCentre());
    input.SetTouch(1, start.X, start.Y);
    Step();
    // Six moves of 40 canvas units each drag the touch 240 units to the left. Once it is let go,
    // the pager settles on chapter 1.
    for (int i = 1; i <= 6; ++i) {
        input.SetTouch(1, start.X - static_cast<float>(i) * 40, start.Y);
        Step();
    }
    EXPECT_GT(menu.Spinner().ChapterPosition(), 0);
    input.RemoveTouch(1);
    ASSERT_TRUE(StepUntil([&menu] { return menu.Spinner().ChapterPosition() == 1; }));
    EXPECT_FALSE(menu.GridOpen());
}

TEST_F(MainMenuTest, HalfwayBetweenTheLastAndTheFirstChapterBackgroundsAndColoursAreHalfOfEach) {
    MainMenu& menu = OpenMenu();
    // The wheel wraps, so 6.5 lies halfway between the last chapter and the first.
    menu.Spinner().SetCurrentIndex(6.5f);
    menu.RefreshPosition();
    menu.RefreshColors();
    const auto& backgrounds = menu.BackgroundSprites();
    EXPECT_FLOAT_EQ(backgrounds[6]->OpacityFloat(), 0.5f);
    EXPECT_FLOAT_EQ(backgrounds[0]->OpacityFloat(), 0.5f);
    // Any background other than the two neighbours is hidden.
    EXPECT_FALSE(backgrounds[3]->Visible());
    // Chapter 6's lime and chapter 0's grey, half and half.
    const Gfx::Color grey(150, 150, 150);
    const Gfx::Color lime(0xBF, 0xDD, 0x00);
    EXPECT_EQ(menu.Ground().Color(), Gfx::Color::Lerp(grey, lime, 0.5f));
    EXPECT_EQ(menu.ScoreLabel().Color(), Gfx::Color::Lerp(grey, lime, 0.5f));
    // The titles slide: the last chapter's half out to the left, the first half in from the right.
    EXPECT_FLOAT_EQ(menu.Names().Titles()[6]->X(), -650);
    EXPECT_FLOAT_EQ(menu.Names().Titles()[0]->X(), 650);
}

TEST_F(MainMenuTest, TheGroundLogoButtonsAndScoreLineTakeTheChaptersColours) {
    struct Case {
        int chapter;
        Gfx::Color ground;
        Gfx::Color score;
    };
    const Gfx::Color grey(150, 150, 150);
    const Gfx::Color darkBlue(0x1A, 0x46, 0x63);
    const Gfx::Color violet(128, 108, 141);
    const Gfx::Color lime(0xBF, 0xDD, 0x00);
    // Chapter 3's ground keeps an alpha of 127. Chapter 1's score line is darkBlue lightened: 0.8
    // of the way from white.
    const Case cases[] = {
        {0, grey, grey}, {1, darkBlue, Gfx::Color::Lerp(Gfx::Color::White(), darkBlue, 0.8f)},
        {2, grey, grey}, {3, Gfx::Color(75, 75, 75, 127), grey},
        {4, grey, grey}, {5, violet, violet},
        {6, lime, lime},
    };
    MainMenu& menu = OpenMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chapter);
        menu.Spinner().SetCurrentIndex(static_cast<float>(c.chapter));
        menu.RefreshPosition();
        menu.RefreshColors();
        EXPECT_EQ(menu.Ground().Color(), c.ground);
        EXPECT_EQ(menu.ScoreLabel().Color(), c.score);
        // The logo and the three buttons all take the ground colour at 0.7 of the way from white.
        const Gfx::Color light = Gfx::Color::Lerp(Gfx::Color::White(), c.ground, 0.7f);
        EXPECT_EQ(menu.Logo().Color(), light);
        EXPECT_EQ(menu.SoundButton().Color(), light);
        EXPECT_EQ(menu.MusicButton().Color(), light);
        EXPECT_EQ(menu.BackButton().Color(), light);
    }
}

TEST_F(MainMenuTest, TheNextMenuReopensOnTheGridOfTheLastChosenLevel) {
    struct Case {
        int level;
        int chapter;
        const char* score;
    };
    // Each case is a level, the chapter its grid must open on, and the start of that chapter's
    // score line. FinalLevel opens chapter 4, and the ten-slot chapter 5 counts out of 30.
    const Case cases[] = {
        {LevelTable::GetLevelIndex({.Level = 3, .Chapter = 2}), 2, "0 of 60 stars,"},
        {LevelTable::GetLevelIndex({.Level = 7, .Chapter = 5}), 5, "0 of 30 stars,"},
        {LevelTable::FinalLevel, 4, "0 of 60 stars,"},
    };
    OpenMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        MainMenu::LastSelectedLevel = c.level;
        // The new menu reads LastSelectedLevel and opens straight on that level's grid instead of
        // the carousel.
        app->ShowMainMenu(-1);
        ASSERT_TRUE(WaitForMenu());
        MainMenu& menu = Menu();
        EXPECT_TRUE(menu.GridOpen());
        ASSERT_TRUE(menu.Grid().has_value());
        EXPECT_EQ(menu.ChosenChapter(), c.chapter);
        EXPECT_FALSE(menu.Spinner().Visible());
        EXPECT_EQ(menu.Spinner().ChapterPosition(), static_cast<float>(c.chapter));
        EXPECT_FALSE(menu.Names().Visible());
        EXPECT_TRUE(menu.BackButton().Enabled());
        EXPECT_EQ(menu.ScoreLabel().TextString().substr(0, 14), c.score);
        // Back to the carousel, on that chapter.
        PressBack();
        ASSERT_TRUE(WaitForCarousel());
        EXPECT_EQ(menu.Spinner().ChapterPosition(), static_cast<float>(c.chapter));
    }
}

// The application's load switches the old menu's input off at once, so while it listens a second
// click never reaches the rose. Here the load waits until both clicks are in: only the menu's own
// guard keeps the second click from choosing a second level. The rose, unlike a level button,
// leaves the grid's clicks on.
TEST_F(MainMenuTest, TheRoseClickedTwiceAtRestStartsOneLevel) {
    UserData::Instance().SetLevelData({.Score = 10, .Stars = 1}, 4 * 20 + 19);
    OpenMenu();
    MainMenu::LastSelectedLevel = LevelTable::GetLevelIndex({.Level = 19, .Chapter = 4});
    app->ShowMainMenu(-1);
    ASSERT_TRUE(WaitForMenu());
    ASSERT_TRUE(WaitForGrid());
    MainMenu& menu = Menu();
    Pelmora2D::Events::EventSender<int>& event = menu.LevelChosenEvent();
    // The application's LoadLevel listener is taken off the event, and a listener that only
    // records the choices is added in its place.
    const std::size_t listeners = event.TypedListenerCount();
    event.RemoveListener(Pelmora2D::ActionOf<int>::Bind<&VelvaneApplication::LoadLevel>(
        static_cast<VelvaneApplication*>(app.get())));
    ASSERT_EQ(event.TypedListenerCount(), listeners - 1) << "the application's load is held back";
    std::vector<int> chosen;
    event.AddListener(Pelmora2D::ActionOf<int>([&chosen](int level) { chosen.push_back(level); }));
    const auto& grid = dynamic_cast<const LevelsMenu&>(*menu.Grid()->View);
    ASSERT_NE(grid.RoseButton(), nullptr);
    // The same sum as InViews in the grid tests: the grid's origin plus the rose's offset times
    // the grid's scale.
    const Pelmora2D::Vector2 rose = grid.Position() + grid.RoseButton()->Position() * grid.ScaleX();
    Click(rose);
    EXPECT_EQ(chosen, std::vector<int>{LevelTable::FinalLevel});
    EXPECT_TRUE(grid.InteractionsEnabled());
    Click(rose);
    EXPECT_EQ(chosen, std::vector<int>{LevelTable::FinalLevel});
    // The held-back loads run only now, so a single play screen must follow.
    for (int level : chosen) {
        app->LoadLevel(level);
    }
    ASSERT_TRUE(WaitForPlayScreen());
    EXPECT_EQ(app->CurrentPlayScreen()->LevelFileIndex(), LevelTable::FinalLevel);
}

// The chapters' title colours, and the shadow each title line lies on. A colour times a factor
// truncates each channel of the single-precision product: 70 x 1.8 is 126 there, not 125.
TEST_F(MainMenuTest, TheTitlesTakeTheirChaptersColoursOverAShadow) {
    struct Case {
        int chapter;
        Gfx::Color color;
    };
    const Case cases[] = {
        {0, Gfx::Color::Black()},          {1, Gfx::Color(46, 126, 178)}, {2, Gfx::Color::Black()},
        {3, Gfx::Color(126, 126, 126)},    {4, Gfx::Color::Black()},      {5, Gfx::Color(128, 108, 141)},
        {6, Gfx::Color(0xBA, 0xFB, 0x17)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chapter);
        EXPECT_EQ(NamesChanger::TitleColor(c.chapter), c.color);
    }
    OpenMenu();
    // The title is a holder with the shadow as its first child and the label as its second.
    Pelmora2D::Visual::NodePtr title = NamesChanger::CreateLabelColor("Title", Gfx::Color(1, 2, 3), 32);
    ASSERT_EQ(title->Children().Count(), 2u);
    const auto& shadow = dynamic_cast<const Controls::VelvaneLabel&>(*title->Children()[0]);
    const auto& label = dynamic_cast<const Controls::VelvaneLabel&>(*title->Children()[1]);
    EXPECT_EQ(label.Color(), Gfx::Color(1, 2, 3));
    EXPECT_EQ(label.Position(), Pelmora2D::Vector2(0, 0));
    EXPECT_EQ(shadow.Color(), Gfx::Color::Black());
    EXPECT_FLOAT_EQ(shadow.OpacityFloat(), 80.0f / 255.0f);
    // The shadow lies 3 units right of and 3 units below the label, black at 80 / 255 opacity.
    EXPECT_EQ(shadow.Position(), Pelmora2D::Vector2(3, -3));
    EXPECT_FLOAT_EQ(shadow.Anchor().Y, 0.5f);
    EXPECT_FLOAT_EQ(label.Anchor().Y, 0.5f);
}

TEST_F(MainMenuTest, ShowChapterClosesAnOpenGridAndTurnsTheCarousel) {
    // Set before the menu opens, so it opens on chapter 2's grid.
    MainMenu::LastSelectedLevel = LevelTable::GetLevelIndex({.Level = 3, .Chapter = 2});
    MainMenu& menu = OpenMenu();
    ASSERT_TRUE(menu.GridOpen());
    menu.ShowChapter(4);
    // ShowChapter sets the carousel's scale back to 1 and hides the grid at once, without waiting
    // for the zoom.
    EXPECT_EQ(menu.Spinner().ScaleX(), 1);
    EXPECT_FALSE(menu.Grid()->View->Visible());
    ASSERT_TRUE(WaitForCarousel());
    ASSERT_TRUE(StepUntil([&menu] { return menu.Spinner().ChapterPosition() == 4; }));
}

TEST_F(MainMenuTest, TheSwitchesTurnSoundAndMusicOffAndOnAndAreStored) {
    MainMenu& menu = OpenMenu();
    EXPECT_FALSE(menu.SoundButton().Toggled());
    EXPECT_FALSE(menu.MusicButton().Toggled());
    // Each click lands half the button's texture height above its position.
    const Pelmora2D::Vector2 up{0, menu.SoundButton().TextureSize().Y * 0.5f};
    Click(menu.SoundButton().Position() + up);
    EXPECT_TRUE(menu.SoundButton().Toggled());
    EXPECT_TRUE(UserData::Instance().SoundDisabled());
    EXPECT_FALSE(Pelmora2D::Sound::SoundManager::SoundEnabled());
    Click(menu.MusicButton().Position() + up);
    EXPECT_TRUE(UserData::Instance().MusicDisabled());
    EXPECT_FALSE(Pelmora2D::Sound::SoundManager::MusicEnabled());
    Click(menu.SoundButton().Position() + up);
    EXPECT_FALSE(UserData::Instance().SoundDisabled());
    EXPECT_TRUE(Pelmora2D::Sound::SoundManager::SoundEnabled());
    // A new menu shows what the sound manager holds.
    app->ShowMainMenu(-1);
    ASSERT_TRUE(WaitForMenu());
    EXPECT_FALSE(Menu().SoundButton().Toggled());
    EXPECT_TRUE(Menu().MusicButton().Toggled());
}

TEST_F(MainMenuTest, TheTiltOfThisPlatformLiftsTheGridTheTitlesAndTheFrontPlanet) {
    MainMenu& menu = OpenMenu();
    // On this platform the menu's offset and the carousel's tilt are both (0, 80).
    EXPECT_EQ(menu.Offset(), (Pelmora2D::Vector2{0, 80}));
    EXPECT_EQ(menu.Spinner().Tilt(), (Pelmora2D::Vector2{0, 80}));
    EXPECT_EQ(menu.BackgroundHolder()->Position(), (Pelmora2D::Vector2{-60, -58}));
    EXPECT_FLOAT_EQ(menu.FrontLayer()->Y(), 1.12f);
    const ChapterItem& front = *menu.Spinner().Planets()[0];
    const float s2 = front.ScaleX() * front.ScaleX();
    // The front planet is lifted by 20 times the square of its scale.
    EXPECT_FLOAT_EQ(front.Y(), 20 * s2);
    PressKey(Key::Enter);
    ASSERT_TRUE(WaitForGrid());
    // The open grid sits 20 units above the root's centre.
    const Pelmora2D::Vector2 lifted = Content::VelvaneConfig::RootSize() / 2.0f + Pelmora2D::Vector2{0, 20};
    EXPECT_EQ(menu.Grid()->View->Position(), lifted);
}

}  // namespace
}  // namespace Velvane::Screens::Testing
