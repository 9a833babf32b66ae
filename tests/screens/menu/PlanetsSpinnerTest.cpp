// The chapter carousel inside the real main menu: closed planets by stars, the unlock played once,
// the bonus levels opening five at a time, the wheel's geometry and the planets' depth look.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "content/LevelTable.h"
#include "content/effects/particles/Explosion.h"
#include "controls/Button.h"
#include "controls/VelvaneLabel.h"
#include "controls/VelvaneLabelUtil.h"
#include "engine/input/GesturePager.h"
#include "engine/input/Key.h"
#include "engine/visual/Sprite.h"
#include "progress/UserData.h"
#include "screens/LevelItem.h"
#include "screens/LevelsMenu.h"
#include "screens/MainMenu.h"
#include "screens/menu/ChapterItem.h"
#include "screens/menu/ChapterLocked.h"
#include "screens/menu/PlanetsSpinner.h"
#include "screens/menu/Tablo.h"
#include "tests/screens/menu/MenuFixture.h"

namespace Velvane::Screens::Testing {
namespace {

using Gameplay::UserData;
using Pelmora2D::Vector2;
using Pelmora2D::Input::Key;
namespace Gfx = Pelmora2D::Graphics;

class PlanetsSpinnerTest : public MenuFixture {
protected:
    static bool Closed(const PlanetsSpinner& spinner, int chapter) {
        return dynamic_cast<ChapterLocked*>(spinner.Planets()[static_cast<std::size_t>(chapter)].get()) !=
               nullptr;
    }

    static std::string PlateText(const PlanetsSpinner& spinner, int chapter) {
        auto& planet = dynamic_cast<ChapterLocked&>(*spinner.Planets()[static_cast<std::size_t>(chapter)]);
        for (const Pelmora2D::Visual::NodePtr& child : planet.Plate()->Children()) {
            if (auto* label = dynamic_cast<Controls::VelvaneLabel*>(child.get())) {
                return label->TextString();
            }
        }
        return "";
    }
};

TEST_F(PlanetsSpinnerTest, WithNoStarsTheStoryChaptersAfterTheFirstAreClosedPlanetsShowingTheirThresholds) {
    MainMenu& menu = OpenMenu();
    const PlanetsSpinner& spinner = menu.Spinner();
    EXPECT_FALSE(Closed(spinner, 0));
    EXPECT_FALSE(Closed(spinner, 6));
    const char* thresholds[] = {"30", "70", "120", "180", "240"};
    for (int chapter = 1; chapter <= 5; ++chapter) {
        SCOPED_TRACE(chapter);
        EXPECT_TRUE(Closed(spinner, chapter));
        EXPECT_EQ(PlateText(spinner, chapter), thresholds[chapter - 1]);
    }
    EXPECT_FALSE(spinner.UnlockPlaying());
    EXPECT_TRUE(spinner.PagerEnabled());
}

TEST_F(PlanetsSpinnerTest, AClosedPlanetInFrontNeverOpensAGrid) {
    MainMenu& menu = OpenMenu();
    PressKey(Key::Right);
    ASSERT_TRUE(StepUntil([&menu] { return menu.Spinner().ChapterPosition() == 1; }));
    auto& planet = dynamic_cast<ChapterLocked&>(*menu.Spinner().Planets()[1]);
    EXPECT_TRUE(planet.Plate()->Open()) << "the plate swings open in front";
    PressKey(Key::Enter);
    Click(FrontPlanetCentre());
    EXPECT_FALSE(menu.GridOpen());
}

// The dark blue chapter's closed planet and a grey one at no stars: the planet and its plate take
// the chapter's colour; the number, the energy icon and the lock on the plate a lighter blue or
// the same grey. The number is drawn at four fifths of a label's size.
TEST_F(PlanetsSpinnerTest, AClosedPlanetAndItsPlateTakeTheChaptersColours) {
    struct Case {
        int chapter;
        Gfx::Color plate;
        Gfx::Color text;
    };
    const Case cases[] = {
        {1, Gfx::Color(0x1A, 0x46, 0x63), Gfx::Color(63, 94, 114)},
        {2, Gfx::Color(150, 150, 150), Gfx::Color(150, 150, 150)},
    };
    MainMenu& menu = OpenMenu();
    // The label's language scale (the label factory's tests pin it for each language), times 0.8.
    const float textScale =
        Controls::VelvaneLabelUtil::ScaleFactor(Controls::VelvaneLabelUtil::CurrentClass(), true) * 0.8f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chapter);
        auto& planet =
            dynamic_cast<ChapterLocked&>(*menu.Spinner().Planets()[static_cast<std::size_t>(c.chapter)]);
        const Tablo& plate = *planet.Plate();
        EXPECT_EQ(plate.Color(), c.plate);
        EXPECT_EQ(planet.Background()->Color(), c.plate);
        EXPECT_EQ(plate.Position(), (Vector2{-74, 28}));
        const Controls::VelvaneLabel* text = nullptr;
        std::map<std::string, const Pelmora2D::Visual::Sprite*> icons;
        for (const Pelmora2D::Visual::NodePtr& child : plate.Children()) {
            if (auto* label = dynamic_cast<const Controls::VelvaneLabel*>(child.get())) {
                text = label;
            } else if (auto* sprite = dynamic_cast<const Pelmora2D::Visual::Sprite*>(child.get())) {
                icons[sprite->Data()->Name] = sprite;
            }
        }
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->Color(), c.text);
        EXPECT_EQ(text->Position(), (Vector2{60, 46}));
        EXPECT_EQ(text->Anchor(), (Vector2{0.5f, 0.5f}));
        EXPECT_FLOAT_EQ(text->ScaleX(), textScale);
        EXPECT_FLOAT_EQ(text->ScaleY(), textScale);
        const struct {
            const char* art;
            Vector2 at;
        } places[] = {{"menu/McEnergyIcon", {100, 46}}, {"menu/McLockIcon", {24, 46}}};
        ASSERT_EQ(icons.size(), 2u);
        for (const auto& place : places) {
            SCOPED_TRACE(place.art);
            ASSERT_EQ(icons.count(place.art), 1u);
            EXPECT_EQ(icons[place.art]->Position(), place.at);
            EXPECT_EQ(icons[place.art]->Color(), c.text);
        }
    }
}

// In front the plate swings open; as the carousel turns on it swings out a quarter turn in 0.2 s
// and is hidden at the end of the swing.
TEST_F(PlanetsSpinnerTest, AClosedPlanetsPlateSwingsShutAndHidesAsThePlanetTurnsAway) {
    MainMenu& menu = OpenMenu();
    PressKey(Key::Right);
    ASSERT_TRUE(StepUntil([&menu] { return menu.Spinner().ChapterPosition() == 1; }));
    auto& planet = dynamic_cast<ChapterLocked&>(*menu.Spinner().Planets()[1]);
    const Tablo& plate = *planet.Plate();
    Wait(0.3f);
    ASSERT_TRUE(plate.Open());
    EXPECT_TRUE(plate.Visible());
    EXPECT_FLOAT_EQ(plate.Scale(), 1);
    EXPECT_FLOAT_EQ(plate.Rotation(), 0);
    PressKey(Key::Right);
    ASSERT_TRUE(StepUntil([&plate] { return !plate.Open(); }));
    Step(3);
    EXPECT_TRUE(plate.Visible()) << "a tenth of a second into the swing";
    Step(4);
    EXPECT_FALSE(plate.Visible());
    EXPECT_FLOAT_EQ(plate.Scale(), 0);
    EXPECT_FLOAT_EQ(plate.Rotation(), std::numbers::pi_v<float> / 2);
}

TEST_F(PlanetsSpinnerTest, AChapterJustReachedPlaysItsUnlockOnceAndTheStoredChaptersRise) {
    EarnStars(30);
    UserData::Instance().SetIntroWatched(true);
    Start();
    SkipSplash();
    // The menu as soon as it is made, behind the fading cover.
    ASSERT_TRUE(StepUntil([this] { return app->CurrentMenu() != nullptr; }));
    MainMenu& menu = Menu();
    PlanetsSpinner& spinner = menu.Spinner();
    EXPECT_FALSE(Closed(spinner, 1));
    ASSERT_TRUE(spinner.UnlockPlaying());
    EXPECT_EQ(UserData::Instance().UnlockedChapters(), 2);
    const std::shared_ptr<ChapterLocked> cover = spinner.UnlockCover();
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->Covered(), spinner.Planets()[1].get());
    EXPECT_EQ(cover->Parent(), spinner.Planets()[1].get());
    EXPECT_FALSE(cover->Exploded());

    // Turned to the chapter, it bursts once the carousel rests there.
    ASSERT_TRUE(StepUntil([&] { return cover->Exploded(); }));
    EXPECT_EQ(spinner.ChapterPosition(), 1) << "the burst waits for the carousel to rest on the chapter";
    EXPECT_EQ(cover->Depth(), 1);
    EXPECT_FALSE(spinner.PagerEnabled());
    // One boom as it bursts.
    ASSERT_EQ(audio.SoundNames(), std::vector<std::string>{"boom0"});
    EXPECT_EQ(audio.Sounds[0].Volume, 0.7f);

    // Keys do nothing while it plays.
    PressKey(Key::Left);
    PressKey(Key::Enter);
    int frames = 4;
    EXPECT_FALSE(menu.GridOpen());
    menu.ShowChapter(4);
    // A 0.4 s shake, the burst, and a second later the carousel turns again; the cover goes
    // 1.5 s after the burst. Each wait may end a frame late.
    ASSERT_TRUE(StepUntil([&] { return spinner.PagerEnabled() || (++frames, false); }));
    EXPECT_NEAR(static_cast<float>(frames) * FrameTime, 1.4f, 2.5f * FrameTime);
    EXPECT_EQ(spinner.ChapterPosition(), 1);
    EXPECT_EQ(cover->Smoke()->Parent(), spinner.Planets()[1].get());
    EXPECT_FLOAT_EQ(spinner.Planets()[1]->OpacityFloat(), 1);
    EXPECT_FLOAT_EQ(cover->OpacityFloat(), 0);
    ASSERT_TRUE(StepUntil([&] { return cover->Parent() == nullptr || (++frames, false); }));
    EXPECT_NEAR(static_cast<float>(frames) * FrameTime, 1.9f, 2.5f * FrameTime);

    // The next menu does not play it again.
    app->ShowMainMenu(-1);
    ASSERT_TRUE(WaitForMenu());
    EXPECT_FALSE(Menu().Spinner().UnlockPlaying());
    EXPECT_EQ(Menu().Spinner().UnlockCover(), nullptr);
}

TEST_F(PlanetsSpinnerTest, SeveralChaptersReachedAtOnceEachGetACoverAndTheFirstAimsTheCarousel) {
    EarnStars(70);
    MainMenu& menu = OpenMenu();
    const PlanetsSpinner& spinner = menu.Spinner();
    EXPECT_EQ(UserData::Instance().UnlockedChapters(), 3);
    int covers = 0;
    for (int chapter : {1, 2}) {
        for (const Pelmora2D::Visual::NodePtr& child :
             spinner.Planets()[static_cast<std::size_t>(chapter)]->Children()) {
            covers += dynamic_cast<ChapterLocked*>(child.get()) != nullptr ? 1 : 0;
        }
    }
    EXPECT_EQ(covers, 2);
    ASSERT_TRUE(StepUntil([&] { return spinner.ChapterPosition() == 1; }));
}

TEST_F(PlanetsSpinnerTest, WhileAnUnlockPlaysANewMenuDoesNotReopenTheLastGrid) {
    EarnStars(30);
    MainMenu::LastSelectedLevel = Content::LevelTable::GetLevelIndex({.Level = 2, .Chapter = 0});
    MainMenu& menu = OpenMenu();
    EXPECT_TRUE(menu.Spinner().UnlockPlaying());
    EXPECT_FALSE(menu.GridOpen());
    EXPECT_TRUE(menu.Spinner().Visible());
}

TEST_F(PlanetsSpinnerTest, TheBonusGridOpensFiveLevelsForEachStepOfChapters) {
    struct Case {
        int chapters;
        int open;
    };
    const Case cases[] = {{1, 5}, {2, 5}, {3, 10}, {4, 15}, {5, 20}};
    OpenMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chapters);
        UserData::Instance().SetUnlockedChapters(c.chapters);
        UserData::Instance().SetUnlockedLevelsChapter(19, 6);
        MainMenu::LastSelectedLevel = Content::LevelTable::GetLevelIndex({.Level = 0, .Chapter = 6});
        app->ShowMainMenu(-1);
        ASSERT_TRUE(WaitForMenu());
        const auto& grid = dynamic_cast<LevelsMenu&>(*Menu().Grid()->View);
        int open = 0;
        for (const auto& item : grid.Items()) {
            open += item->ItemEnabled() ? 1 : 0;
        }
        EXPECT_EQ(open, c.open);
    }
}

TEST_F(PlanetsSpinnerTest,
       HalfwayBetweenTheLastAndTheFirstChapterOnlyTheirPlanetsShowAndTheHalfGoesToTheEven) {
    MainMenu& menu = OpenMenu();
    PlanetsSpinner& spinner = menu.Spinner();
    spinner.SetCurrentIndex(6.5f);
    spinner.RefreshPosition();
    EXPECT_FLOAT_EQ(spinner.AngleOf(6), -0.5f);
    EXPECT_FLOAT_EQ(spinner.AngleOf(0), 0.5f);
    for (int chapter = 0; chapter < 7; ++chapter) {
        SCOPED_TRACE(chapter);
        EXPECT_EQ(spinner.Planets()[static_cast<std::size_t>(chapter)]->Visible(),
                  chapter == 0 || chapter == 6);
    }
    const ChapterItem& last = *spinner.Planets()[6];
    EXPECT_FLOAT_EQ(last.Depth(), std::cos(0.5f));
    // The menu's scale factor: the root's 600 units of height over 660.
    EXPECT_FLOAT_EQ(last.ScaleX(), std::cos(0.5f) * 1.5f * (600.0f / 660));
    EXPECT_FLOAT_EQ(last.X(), -275);
    int chosen = -1;
    spinner.ChapterSelectEvent().AddListener(
        Pelmora2D::ActionOf<int>([&chosen](int chapter) { chosen = chapter; }));
    // Not in front: nothing.
    spinner.ClickCentered();
    EXPECT_EQ(chosen, -1);
    spinner.Planets()[6]->SetDepth(1);
    spinner.ClickCentered();
    EXPECT_EQ(chosen, 6);
}

// A planet shows while it lies less than one and a half chapters from the carousel's position,
// counted round the wheel.
TEST_F(PlanetsSpinnerTest, OnlyThePlanetsWithinOneAndAHalfChaptersOfThePositionShow) {
    struct Case {
        float position;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {0, {0, 1, 6}},     {0.45f, {0, 1, 6}},  // chapter 2 at 1.55, chapter 6 at -1.45
        {0.55f, {0, 1, 2}},                      // chapter 2 at 1.45, chapter 6 at -1.55
        {3, {2, 3, 4}},     {-2.5f, {4, 5}},     // the wheel is endless: -2.5 is 4.5
    };
    MainMenu& menu = OpenMenu();
    PlanetsSpinner& spinner = menu.Spinner();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        spinner.SetCurrentIndex(c.position);
        spinner.RefreshPosition();
        std::vector<int> shown;
        for (int chapter = 0; chapter < 7; ++chapter) {
            if (spinner.Planets()[static_cast<std::size_t>(chapter)]->Visible()) {
                shown.push_back(chapter);
            }
        }
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(PlanetsSpinnerTest,
       AFarPlanetShowsItsSilhouetteWhichFadesAtTheFrontAndOnlyThePlanetInFrontCanBeChosen) {
    // The silhouette covers the planet fully up to depth 0.8 and fades out from there to the front,
    // while the details fade in from depth 0.7.
    // The details g = (depth - 0.7) x 255 / 0.3 and the background at three times g, both
    // truncated and clamped to 255.
    struct Case {
        float depth;
        bool silhouette;
        bool details;
        float silhouetteOpacity;
        float backgroundOpacity;
    };
    const Case cases[] = {{0.5f, true, false, 1.0f, 0.0f},
                          {0.7f, true, false, 1.0f, 0.0f},
                          {0.75f, true, true, 1.0f, 127.0f / 255.0f},
                          {0.8f, true, true, 1.0f, 1.0f},
                          {0.9f, true, true, 127.0f / 255.0f, 1.0f},
                          {1.0f, false, true, 0.0f, 1.0f}};
    MainMenu& menu = OpenMenu();
    ChapterItem& planet = *menu.Spinner().Planets()[0];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        planet.SetDepth(c.depth);
        EXPECT_EQ(planet.Blur()->Visible(), c.silhouette);
        EXPECT_EQ(planet.Holder()->Visible(), c.details);
        EXPECT_NEAR(planet.Blur()->OpacityFloat(), c.silhouetteOpacity, 1.5f / 255.0f);
        EXPECT_NEAR(planet.Background()->OpacityFloat(), c.backgroundOpacity, 1.5f / 255.0f);
    }
    int chosen = -1;
    planet.SelectEvent().AddListener(Pelmora2D::ActionOf<int>([&chosen](int chapter) { chosen = chapter; }));
    planet.SetDepth(0.99f);
    planet.OnClick();
    EXPECT_EQ(chosen, -1);
    planet.SetDepth(0.995f);
    planet.OnClick();
    EXPECT_EQ(chosen, 0);
}

}  // namespace
}  // namespace Velvane::Screens::Testing
