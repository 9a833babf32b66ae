/*
 * Helpers that drive the running application to its main menu, then locate and operate the chapter
 * carousel and level grid. The menu is looked up afresh on each call, so every helper acts on
 * whichever menu is on show at that moment. Screen points for clicks are found by taking a child's
 * local position, multiplying it by its parent's X scale and adding the parent's position. The
 * wait helpers step frames until a condition on the current menu holds. ChooseLevel needs the
 * grid's zoom-in to have ended before its click, so it waits for that first.
 */
#include "tests/screens/menu/MenuFixture.h"

#include <algorithm>
#include <cmath>

#include "controls/Button.h"
#include "engine/input/Key.h"
#include "engine/util/Exceptions.h"
#include "engine/util/Maths.h"
#include "engine/visual/LayerColor.h"
#include "progress/UserData.h"
#include "screens/LevelItem.h"
#include "screens/LevelsMenu.h"
#include "screens/menu/ChapterItem.h"
#include "screens/menu/PlanetsSpinner.h"

namespace Velvane::Screens::Testing {

void MenuFixture::EarnStars(int stars) {
    // Fills levels in order with up to three stars each, so 7 stars give levels 0 and 1 three
    // stars and level 2 one star; zero or negative stars record nothing.
    for (int level = 0; stars > 0; ++level) {
        const int earned = std::min(stars, 3);
        // Levels run 20 to a chapter, so running index 23 is level 3 of chapter 1.
        Gameplay::UserData::Instance().CompleteLevel({.Level = level % 20, .Chapter = level / 20}, earned,
                                                     10.0f);
        stars -= earned;
    }
}

MainMenu& MenuFixture::OpenMenu() {
    // The flag is stored before Start, so the app that starts already has it.
    Gameplay::UserData::Instance().SetIntroWatched(true);
    Start();
    SkipSplash();
    // A failed wait is recorded without stopping, and Menu() then throws if no menu is on show.
    EXPECT_TRUE(WaitForMenu());
    return Menu();
}

MainMenu& MenuFixture::Menu() {
    // A reference kept from an earlier call may point at a menu that a later screen change has
    // replaced.
    MainMenu* menu = app->CurrentMenu();
    if (menu == nullptr) {
        throw Pelmora2D::InvalidOperationException("No menu is on show.");
    }
    return *menu;
}

Pelmora2D::Vector2 MenuFixture::FrontPlanetCentre() {
    const PlanetsSpinner& spinner = Menu().Spinner();
    // Rounds the carousel's position to the nearest chapter, with halves going to the even one,
    // then wraps it into range. If ChaptersCount is 7, a position of -0.6 rounds to -1 and wraps
    // to 6.
    const auto front = static_cast<std::size_t>(Pelmora2D::Maths::ModPositive(
        std::nearbyint(spinner.ChapterPosition()), PlanetsSpinner::ChaptersCount));
    return spinner.Position() + spinner.Planets()[front]->Position() * spinner.ScaleX();
}

Pelmora2D::Vector2 MenuFixture::SlotCentre(int slot) {
    // Needs an open grid; the reference cast throws std::bad_cast if the view is not a LevelsMenu.
    const auto& grid = dynamic_cast<const LevelsMenu&>(*Menu().Grid()->View);
    // at() throws for a slot outside the items, and a negative slot also throws because it
    // converts to a huge size_t.
    return grid.Position() + grid.Items().at(static_cast<std::size_t>(slot))->Position() * grid.ScaleX();
}

bool MenuFixture::WaitForGrid() {
    return StepUntil([this] {
        const MainMenu& menu = Menu();
        // Exact equality, so this holds only once the zoom-in has landed exactly on the rest
        // scale.
        return menu.Grid().has_value() && menu.Grid()->View->ScaleX() == menu.Grid()->RestScale() &&
               menu.BackButton().Enabled();
    });
}

bool MenuFixture::WaitForCarousel() {
    return StepUntil([this] {
        const MainMenu& menu = Menu();
        return !menu.GridOpen() && menu.Spinner().ScaleX() == 1 && !menu.BlackCover().Visible();
    });
}

void MenuFixture::ChooseLevel(int slot) {
    if (!Menu().GridOpen()) {
        PressKey(Pelmora2D::Input::Key::Enter);
    }
    // On failure ASSERT_TRUE returns from this function, so no click is made.
    ASSERT_TRUE(WaitForGrid());
    Click(SlotCentre(slot));
}

}  // namespace Velvane::Screens::Testing
