// The level table and the level grid of a chapter: its layout, its open, closed and locked levels,
// the final level's rose, the bonus chapter's notice, and levels started through touches on the
// running application object.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/LevelTable.h"
#include "content/config/VelvaneConfig.h"
#include "content/tables/VelvaneConstants.h"
#include "controls/Button.h"
#include "controls/VelvaneLabel.h"
#include "engine/core/Pelmora2DGame.h"
#include "engine/util/Exceptions.h"
#include "engine/visual/LayerColor.h"
#include "engine/visual/Sprite.h"
#include "engine/visual/ViewSwitcher.h"
#include "gameplay/screen/VelvaneGame.h"
#include "progress/UserData.h"
#include "screens/LevelGridArt.h"
#include "screens/LevelItem.h"
#include "screens/LevelsMenu.h"
#include "tests/screens/ScreensFixture.h"

namespace Velvane::Screens::Testing {
namespace {

using Content::LevelPosition;
using Gameplay::UserData;
using Pelmora2D::Vector2;
using Pelmora2D::Graphics::Color;
using Pelmora2D::Visual::Node;

// GetLevelPosition turns a level file number into a chapter and a slot, and GetLevelIndex turns it
// back. File numbers do not follow chapter and slot in order: 199 is slot 19 of chapter 6, but 309
// is slot 9 of chapter 5.
TEST(LevelTableTest, LevelFileNumbersMapToChaptersAndSlotsAndBack) {
    struct Case {
        int level;
        LevelPosition position;
    };
    const Case cases[] = {
        {0, {.Level = 0, .Chapter = 0}},   {199, {.Level = 19, .Chapter = 6}},
        {309, {.Level = 9, .Chapter = 5}}, {169, {.Level = -1, .Chapter = 0}},
        {45, {.Level = 1, .Chapter = 0}},  {134, {.Level = 19, .Chapter = 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(LevelsMenu::GetLevelPosition(c.level), c.position);
        // The round trip is checked for every case except LevelTable::FinalLevel.
        if (c.level != Content::LevelTable::FinalLevel) {
            EXPECT_EQ(LevelsMenu::GetLevelIndex(c.position), c.level);
        }
    }
    for (int missing : {2, -1}) {
        SCOPED_TRACE(missing);
        // A try and catch is used instead of EXPECT_THROW so the message text can be checked as
        // well as the exception type.
        try {
            LevelsMenu::GetLevelPosition(missing);
            ADD_FAILURE() << "no error";
        } catch (const Pelmora2D::ArgumentOutOfRangeException& error) {
            EXPECT_NE(std::string(error.what()).find("Invalid level index."), std::string::npos)
                << error.what();
        }
    }
    // Chapter 5 has only ten slots (see below), so slot 10 lies outside it.
    EXPECT_THROW(LevelsMenu::GetLevelIndex({.Level = 10, .Chapter = 5}),
                 Pelmora2D::ArgumentOutOfRangeException);
    EXPECT_EQ(LevelsMenu::LevelsList()[5].size(), 10u);
}

class LevelsMenuTest : public ScreensFixture {
protected:
    // Runs for every test of this fixture before any application start.
    LevelsMenuTest() { UserData::Instance().SetIntroWatched(true); }

    // A grid made as the main menu makes it, not on stage.
    std::shared_ptr<LevelsMenu> Grid(int chapter) {
        // Start is called only once, so one test can make several grids on the same application.
        if (!app) {
            Start();
        }
        return Node::Create<LevelsMenu>(chapter, Content::VelvaneConfig::RootSize() / 2.0f);
    }

    // The menu's grid on show as the current view, at the scale the menu gives it; its choice loads
    // the level.
    std::shared_ptr<LevelsMenu> ShowGrid(int chapter) {
        Start();
        SkipSplash();
        EXPECT_TRUE(WaitForMenu());
        std::shared_ptr<LevelsMenu> grid = Grid(chapter);
        // The rest scale grows by the root height over 650. Setting the scale to it leaves the
        // grid at rest, and only a grid at rest takes clicks (see the zoom test).
        grid->SetRestScale(grid->RestScale() * Content::VelvaneConfig::RootSize().Y / 650);
        grid->SetScale(grid->RestScale());
        // The selections counter therefore counts how often the grid's choice event fired. Each
        // choice also loads its level.
        grid->SelectLevelEvent().AddListener([this](int level) {
            ++selections;
            app->LoadLevel(level);
        });
        app->Views().SetCurrentView(grid);
        // Waits for the black cover to go, so the grid is on show before any click.
        EXPECT_TRUE(StepUntil([this] { return !app->BlackCover()->Visible(); }));
        return grid;
    }

    // Where a grid's node lies in the views (design units).
    static Vector2 InViews(const LevelsMenu& grid, const Node& node) {
        // The grid's origin plus the node's offset times the grid's scale. This ignores rotation
        // and takes the scale as equal on both axes.
        return grid.Position() + node.Position() * grid.ScaleX();
    }

    void ClickItem(const LevelsMenu& grid, int slot) {
        Click(InViews(grid, *grid.Items()[static_cast<std::size_t>(slot)]));
    }

    int selections = 0;
};

TEST_F(LevelsMenuTest, EveryPictureOfTheGridIsInTheGameContent) {
    Start();
    for (std::string_view name : LevelGridArt::Sprites) {
        SCOPED_TRACE(name);
        EXPECT_NO_THROW(Pelmora2D::Pelmora2DGame::LoadSpriteData(std::string(LevelGridArt::Folder) + "/" +
                                                                 std::string(name)));
    }
}

TEST_F(LevelsMenuTest, AChapterOutsideTheTableIsAnIndexError) {
    Start();
    for (int chapter : {-1, 7}) {
        EXPECT_THROW(Node::Create<LevelsMenu>(chapter, Vector2{}), Pelmora2D::IndexOutOfRangeException)
            << chapter;
    }
}

TEST_F(LevelsMenuTest, AFreshChapterOpensSlotZeroOnlyInRowsOfFiveFromTheTopLeft) {
    std::shared_ptr<LevelsMenu> grid = Grid(0);
    ASSERT_EQ(grid->Items().size(), 20u);
    EXPECT_EQ(grid->RestScale(), 1.0f);
    EXPECT_EQ(grid->RoseButton(), nullptr);
    EXPECT_EQ(grid->Notice(), nullptr);
    // Worked numbers: a column is (1066.67 - 480) / 4 = 146.67 and a row is 106.67. The first item
    // sits at (-293.33, 160). Slot 7 is row 1, column 2, so it lies at (0, 53.33).
    const float column = (3200.0f / 3 - 480) / 4;
    const float row = 320.0f / 3;
    const Vector2 start{240 - 1600.0f / 3, 160};
    // The level file numbers of chapter 0's twenty slots, in slot order.
    const int levels[] = {0, 45, 1, 4, 35, 3, 19, 26, 9, 47, 27, 14, 61, 64, 118, 72, 7, 23, 6, 119};
    for (int slot = 0; slot < 20; ++slot) {
        SCOPED_TRACE(slot);
        const LevelItem& item = *grid->Items()[static_cast<std::size_t>(slot)];
        EXPECT_EQ(item.LevelIndex(), levels[slot]);
        EXPECT_EQ(item.Slot(), slot);
        EXPECT_NEAR(item.X(), start.X + static_cast<float>(slot % 5) * column, 1e-3);
        EXPECT_NEAR(item.Y(), start.Y - static_cast<float>(slot / 5) * row, 1e-3);
        EXPECT_FLOAT_EQ(item.ScaleX(), 1.0925f);
        // On fresh progress only slot 0 is open, and only the open item carries three energy
        // marks.
        EXPECT_EQ(item.ItemEnabled(), slot == 0);
        EXPECT_EQ(item.Enabled(), slot == 0);
        EXPECT_FALSE(item.Locked());
        ASSERT_NE(item.Number(), nullptr);
        EXPECT_EQ(item.EnergySprites().size(), slot == 0 ? 3u : 0u);
        EXPECT_FLOAT_EQ(item.OpacityFloat(), 1);
        EXPECT_EQ(item.Data(), Pelmora2D::Pelmora2DGame::LoadSpriteData(
                                   slot == 0 ? "menu/McLevelItemBackground" : "menu/McLevelItemInactive"));
        // Grey digits, faint on a closed level outside the dark chapter.
        std::vector<const Pelmora2D::Visual::Node*> digits{item.Number().get()};
        // From slot 9 the number reads 10 or more, so it becomes a holder with two digit children
        // instead of one sprite.
        if (slot >= 9) {
            digits = {item.Number()->Children()[0].get(), item.Number()->Children()[1].get()};
        }
        for (const Pelmora2D::Visual::Node* digit : digits) {
            EXPECT_EQ(digit->Color(), Color(150, 150, 150));
            // 80 / 255 is about 0.31, faint against the open level's full opacity.
            EXPECT_FLOAT_EQ(digit->OpacityFloat(), slot == 0 ? 1.0f : 80.0f / 255.0f);
        }
    }
    // The bounds of a level's touch.
    EXPECT_EQ(grid->Items()[0]->CalculateBounds(), Pelmora2D::RectangleFloat(-50, -40, 100, 80));
}

TEST_F(LevelsMenuTest, TheNumberIsTheSlotPlusOneInOneOrTwoDigits) {
    std::shared_ptr<LevelsMenu> grid = Grid(1);
    const LevelItem& nine = *grid->Items()[8];
    const LevelItem& ten = *grid->Items()[9];
    EXPECT_NE(dynamic_cast<Pelmora2D::Visual::Sprite*>(nine.Number().get()), nullptr) << "one digit";
    ASSERT_EQ(ten.Number()->Children().Count(), 2u) << "a holder of two digits";
    // The two digits sit 12 units either side of the holder, and the holder itself moves 11 units
    // to the left.
    EXPECT_EQ(ten.Number()->Children()[0]->X(), -12);
    EXPECT_EQ(ten.Number()->Children()[1]->X(), 12);
    EXPECT_EQ(ten.Number()->Position(), Vector2(-11, 0));
    const auto digitArt = [](const Pelmora2D::Visual::Node& digit) {
        return dynamic_cast<const Pelmora2D::Visual::Sprite&>(digit).Data()->Name;
    };
    EXPECT_EQ(digitArt(*nine.Number()), "menu/McLevels9");
    EXPECT_EQ(digitArt(*ten.Number()->Children()[0]), "menu/McLevels1");
    EXPECT_EQ(digitArt(*ten.Number()->Children()[1]), "menu/McLevels0");
    // The dark chapter's closed levels: a tinted item and faint digits.
    EXPECT_EQ(nine.Color(), Color::Lerp(Color::White(), Content::VelvaneConstants::DarkBlueColor, 0.7f));
    EXPECT_FLOAT_EQ(nine.Number()->OpacityFloat(), 150.0f / 255.0f);
    EXPECT_EQ(nine.Number()->Color(),
              Color::Lerp(Color::White(), Content::VelvaneConstants::DarkBlueColor, 0.5f));
}

TEST_F(LevelsMenuTest, OpenLevelsShowTheirBestLightsInMarksThatKeepTheirColour) {
    UserData& progress = UserData::Instance();
    // Slots 0 to 3 of chapter 6 are open, so slot 3 is enabled and slot 4 is not.
    progress.SetUnlockedLevelsChapter(3, 6);
    // The second argument is chapter * 20 + slot, here 121 for slot 1 of chapter 6. It is not the
    // level file number that the same value names in the click test below.
    progress.SetLevelData({.Score = 900, .Stars = 2}, 6 * 20 + 1);
    progress.SetLevelData({.Score = 100, .Stars = 0}, 6 * 20 + 2);
    std::shared_ptr<LevelsMenu> grid = Grid(6);
    // Counts the marks that keep their own colour, that is the lights earned.
    const auto filled = [](const LevelItem& item) {
        int count = 0;
        for (const auto& mark : item.EnergySprites()) {
            count += mark->OwnColor() ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ(filled(*grid->Items()[1]), 2);
    EXPECT_EQ(filled(*grid->Items()[2]), 0);
    // The marks stand in a column at x 36, from y -22 down to y 22.
    EXPECT_EQ(grid->Items()[1]->EnergySprites()[0]->Position(), Vector2(36, -22));
    EXPECT_EQ(grid->Items()[1]->EnergySprites()[2]->Position(), Vector2(36, 22));
    EXPECT_EQ(grid->Items()[1]->Color(),
              Color::Lerp(Color::White(), Content::VelvaneConstants::GreenColor, 0.5f));
    EXPECT_TRUE(grid->Items()[3]->ItemEnabled());
    EXPECT_FALSE(grid->Items()[4]->ItemEnabled());
}

TEST_F(LevelsMenuTest, TheTenLevelChapterCentresItsTwoRows) {
    std::shared_ptr<LevelsMenu> grid = Grid(5);
    ASSERT_EQ(grid->Items().size(), 10u);
    // With two rows the grid sits half a row above and half a row below the centre: plus and minus
    // 53.33.
    EXPECT_NEAR(grid->Items()[0]->Y(), 160.0f / 3, 1e-3);
    EXPECT_NEAR(grid->Items()[9]->Y(), -160.0f / 3, 1e-3);
    EXPECT_EQ(grid->Items()[0]->Color(),
              Color::Lerp(Color::White(), Content::VelvaneConstants::VioletColor, 0.5f));
}

TEST_F(LevelsMenuTest, BonusLevelsBeyondTheAvailableOnesAreLockedUnderANotice) {
    struct Case {
        int chapters;
        int available;
        float noticeY;  // NaN: no notice
    };
    // The notice is centred on the locked rows. With 5 levels available, rows 1 to 3 are locked
    // and (53.33 + -160) / 2 = -53.33. With 15 available only row 3, at -160, is locked.
    const Case cases[] = {
        {1, 5, -160.0f / 3},
        {3, 10, -320.0f / 3},
        {4, 15, -160.0f},
        {5, 20, std::nanf("")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chapters);
        // Each case sets the progress again before it builds a new grid.
        UserData::Instance().SetUnlockedChapters(c.chapters);
        // Every slot unlocked in the chapter itself: only the chapters' progress locks.
        UserData::Instance().SetUnlockedLevelsChapter(19, 6);
        std::shared_ptr<LevelsMenu> grid = Grid(6);
        for (int slot = 0; slot < 20; ++slot) {
            SCOPED_TRACE(slot);
            const LevelItem& item = *grid->Items()[static_cast<std::size_t>(slot)];
            const bool locked = slot >= c.available;
            EXPECT_EQ(item.Locked(), locked);
            EXPECT_EQ(item.ItemEnabled(), !locked);
            EXPECT_FLOAT_EQ(item.OpacityFloat(), locked ? 0.5f : 1.0f);
            // A locked item has no number node at all, not just a hidden one.
            EXPECT_EQ(item.Number() == nullptr, locked) << "no number when locked";
        }
        if (std::isnan(c.noticeY)) {
            EXPECT_EQ(grid->Notice(), nullptr);
            continue;
        }
        ASSERT_NE(grid->Notice(), nullptr);
        EXPECT_NEAR(grid->Notice()->Y(), c.noticeY, 1e-3);
        EXPECT_FLOAT_EQ(grid->Notice()->ScaleX(), 1.45f);
        ASSERT_EQ(grid->Notice()->Children().Count(), 1u);
        const auto* label = dynamic_cast<const Controls::VelvaneLabel*>(grid->Notice()->Children()[0].get());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->TextString(), "Complete more chapters");
        EXPECT_EQ(label->Y(), 6);
        // The notice follows the grid's moves by 70 %.
        const Vector2 made = grid->Position();
        // The grid moves by (100, -20), so the notice moves by (70, -14).
        grid->SetPosition(made + Vector2(100, -20));
        EXPECT_NEAR(grid->Notice()->X(), 70, 1e-3);
        EXPECT_NEAR(grid->Notice()->Y(), c.noticeY - 14, 1e-3);
    }
}

TEST_F(LevelsMenuTest, TheRoseAppearsInChapterFourOnceItsLastLevelHasAResult) {
    // The first grid is made before any result exists, and its top row gives the height the rose
    // later raises.
    std::shared_ptr<LevelsMenu> without = Grid(4);
    EXPECT_EQ(without->RoseButton(), nullptr);
    const float top = without->Items()[0]->Y();
    // A result for slot 19 of chapter 4 brings the rose, but only into chapter 4's grid.
    UserData::Instance().SetLevelData({.Score = 10, .Stars = 1}, 4 * 20 + 19);
    for (int chapter : {0, 3, 6}) {
        EXPECT_EQ(Grid(chapter)->RoseButton(), nullptr) << chapter;
    }
    std::shared_ptr<LevelsMenu> grid = Grid(4);
    ASSERT_NE(grid->RoseButton(), nullptr);
    const Controls::Button& rose = *grid->RoseButton();
    const float height = rose.Size().Y;
    EXPECT_NEAR(rose.X(), 0, 1e-3);
    // The rose's top edge sits at y -175, so its centre lies half its height lower.
    EXPECT_NEAR(rose.Y(), -175 - height / 2, 1e-3);
    EXPECT_FLOAT_EQ(rose.ScaleX(), 1.15f);
    // With the rose, the grid rests at 0.85, and the rows move up by half the rose's height less
    // 15.
    EXPECT_FLOAT_EQ(grid->RestScale(), 0.85f);
    EXPECT_FLOAT_EQ(grid->ScaleX(), 0.85f);
    EXPECT_NEAR(grid->Items()[0]->Y(), top + height / 2 - 15, 1e-3) << "the rows move up";
    ASSERT_EQ(grid->Ornaments().size(), 2u);
    // One ornament sits 56 units to each side of the rose. The second is mirrored by a negative x
    // scale.
    EXPECT_EQ(grid->Ornaments()[0]->Position(), rose.Position() + Vector2(56, 0));
    EXPECT_EQ(grid->Ornaments()[0]->ScaleVec(), Vector2(1.15f, 1.15f));
    EXPECT_EQ(grid->Ornaments()[1]->Position(), rose.Position() - Vector2(56, 0));
    EXPECT_EQ(grid->Ornaments()[1]->ScaleVec(), Vector2(-1.15f, 1.15f));
}

TEST_F(LevelsMenuTest, AClickOnAnOpenLevelStartsItOnceAndClosedLevelsDoNothing) {
    UserData::Instance().SetUnlockedLevelsChapter(2, 1);
    std::shared_ptr<LevelsMenu> grid = ShowGrid(1);
    // A closed level: nothing, and the grid still takes clicks.
    ClickItem(*grid, 3);
    Step(2);
    EXPECT_EQ(selections, 0);
    EXPECT_TRUE(grid->InteractionsEnabled());
    ClickItem(*grid, 2);
    EXPECT_EQ(selections, 1);
    // Choosing a level turns the grid's interactions off, so the click on slot 1 just after it is
    // ignored.
    EXPECT_FALSE(grid->InteractionsEnabled());
    // A second click in the same grid is not taken.
    ClickItem(*grid, 1);
    EXPECT_EQ(selections, 1);
    ASSERT_TRUE(WaitForPlayScreen());
    EXPECT_EQ(app->CurrentPlayScreen()->LevelFileIndex(), 121);  // chapter index 1, slot 2
    EXPECT_TRUE(app->CurrentPlayScreen()->IsNewLevel());
}

TEST_F(LevelsMenuTest, LockedBonusLevelsTakeNoClick) {
    UserData::Instance().SetUnlockedLevelsChapter(19, 6);
    std::shared_ptr<LevelsMenu> grid = ShowGrid(6);
    // With this progress slot 7 is a locked bonus level, while slot 4 is open.
    ClickItem(*grid, 7);
    Step(2);
    EXPECT_EQ(selections, 0);
    ClickItem(*grid, 4);
    EXPECT_EQ(selections, 1);
    ASSERT_TRUE(WaitForPlayScreen());
    EXPECT_EQ(app->CurrentPlayScreen()->LevelFileIndex(), 190);  // chapter index 6, slot 4
}

TEST_F(LevelsMenuTest, AClickDuringTheZoomStartsNothingAndLeavesTheGridUnclickable) {
    std::shared_ptr<LevelsMenu> grid = ShowGrid(0);
    // At half the rest scale the grid is still zooming. A click then chooses nothing, and it turns
    // the interactions off for good: even back at rest, the next click starts nothing.
    grid->SetScale(grid->RestScale() * 0.5f);
    ClickItem(*grid, 0);
    EXPECT_EQ(selections, 0);
    EXPECT_FALSE(grid->InteractionsEnabled());
    grid->SetScale(grid->RestScale());
    ClickItem(*grid, 0);
    Step(2);
    EXPECT_EQ(selections, 0);
    EXPECT_EQ(app->CurrentPlayScreen(), nullptr);
}

TEST_F(LevelsMenuTest, TheRoseStartsTheFinalLevelOnlyOnceTheGridIsAtRest) {
    UserData::Instance().SetLevelData({.Score = 10, .Stars = 1}, 4 * 20 + 19);
    std::shared_ptr<LevelsMenu> grid = ShowGrid(4);
    ASSERT_NE(grid->RoseButton(), nullptr);
    const float rest = grid->RestScale();
    // At 90 % of the rest scale the rose ignores the click. Unlike a level item, it leaves the
    // interactions on, so it works once the grid is back at rest.
    grid->SetScale(rest * 0.9f);
    Click(InViews(*grid, *grid->RoseButton()));
    Step(2);
    EXPECT_EQ(selections, 0);
    EXPECT_TRUE(grid->InteractionsEnabled()) << "the rose leaves the interactions on";
    grid->SetScale(rest);
    Click(InViews(*grid, *grid->RoseButton()));
    EXPECT_EQ(selections, 1);
    ASSERT_TRUE(WaitForPlayScreen());
    EXPECT_EQ(app->CurrentPlayScreen()->LevelFileIndex(), Content::LevelTable::FinalLevel);
}

}  // namespace
}  // namespace Velvane::Screens::Testing
