#pragma once

#include "screens/MainMenu.h"
#include "tests/screens/ScreensFixture.h"

namespace Velvane::Screens::Testing {

// The application brought to its main menu, with helpers to earn stars and to reach the planets and
// grids through keys and touches.
class MenuFixture : public ScreensFixture {
protected:
    using ScreensFixture::ScreensFixture;

    // Stars in the progress store: the first levels in order get three each (the last the rest).
    static void EarnStars(int stars);

    // From a start with the intro watched to the menu with its cover gone.
    MainMenu& OpenMenu();
    // The menu now on show (a new one after a screen change).
    MainMenu& Menu();

    // The centre of the planet in front, and of a slot's button of the open grid, in design units.
    Pelmora2D::Vector2 FrontPlanetCentre();
    Pelmora2D::Vector2 SlotCentre(int slot);
    // Steps until the open grid has ended its zoom-in.
    bool WaitForGrid();
    // Steps until the carousel is back with its zoom-out ended.
    bool WaitForCarousel();
    // Opens the grid of the planet in front with Enter (unless a grid is open), waits for its
    // zoom-in and clicks the slot's button.
    void ChooseLevel(int slot);
};

}  // namespace Velvane::Screens::Testing
