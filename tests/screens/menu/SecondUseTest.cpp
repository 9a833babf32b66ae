// The menu used a second time looks as it did the first time: a grid opened, closed and opened
// again, and a closed planet turned away and back, draw the same pixels at the same moments.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "canvas/Canvas.h"
#include "canvas/Surface.h"
#include "engine/input/Key.h"
#include "engine/util/Maths.h"
#include "engine/util/Random.h"
#include "progress/UserData.h"
#include "screens/MainMenu.h"
#include "screens/menu/ChapterLocked.h"
#include "screens/menu/PlanetsSpinner.h"
#include "screens/menu/Tablo.h"
#include "tests/screens/menu/MenuFixture.h"
#include "tests/support/FrameStrip.h"

namespace Velvane::Screens::Testing {
namespace {

using Pelmora2D::Input::Key;

constexpr int kWidth = 640;
constexpr int kHeight = 360;

class MenuSecondUseTest : public MenuFixture {
protected:
    MenuSecondUseTest() : MenuFixture({kWidth, kHeight}) { Pelmora2D::Maths::SetRandom(Pelmora2D::Random(2024)); }

    Gfx::Bitmap Picture() {
        surface->GetCanvas()->Clear(Gfx::ColorSetARGB(255, 0, 0, 0));
        renderer.SetTarget(surface->GetCanvas(), kWidth, kHeight);
        app->Draw();
        renderer.SetTarget(static_cast<Gfx::Canvas*>(nullptr), 0, 0);
        return Velvane::Testing::Crop(surface->PeekPixels(), 0, 0, kWidth, kHeight);
    }

    std::unique_ptr<Gfx::Surface> surface = Gfx::Surface::MakeRaster(kWidth, kHeight);
};

// The first chapter's grid with a result in its first level: opened by Enter, then by a touch on
// the planet after the back key closed it; the grid, the score line, the back button and the
// switches come back as they were, and the carousel between the two comes back at rest.
TEST_F(MenuSecondUseTest, AGridOpenedAgainLooksAsTheFirstTime) {
    Gameplay::UserData::Instance().CompleteLevel({.Level = 0, .Chapter = 0}, 2, 10.0f);
    OpenMenu();
    Wait(0.5f);
    std::vector<Gfx::Bitmap> first;
    std::vector<Gfx::Bitmap> second;
    for (std::vector<Gfx::Bitmap>* frames : {&first, &second}) {
        if (frames == &first) {
            PressKey(Key::Enter);
        } else {
            Click(FrontPlanetCentre());
        }
        Step(3);
        ASSERT_TRUE(WaitForGrid());
        Wait(0.5f);
        frames->push_back(Picture());
        PressBack();
        ASSERT_TRUE(WaitForCarousel());
        Wait(0.5f);
        // Only the planets' own decorations move on; their place and the labels are as before.
        frames->push_back(Velvane::Testing::Crop(Picture().View(), 0, 0, kWidth, 60));
    }
    for (std::size_t i = 0; i < first.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        EXPECT_TRUE(Velvane::Testing::SamePicture(first[i], second[i]));
    }
}

// With no stars the second chapter's planet is closed: in front its plate swings open; turned away by
// the arrow keys it swings shut and hides; turned back it stands open as it did the first time.
TEST_F(MenuSecondUseTest, AClosedPlanetsPlateOpensAgainAsTheFirstTime) {
    MainMenu& menu = OpenMenu();
    PlanetsSpinner& spinner = menu.Spinner();
    const auto& plate = dynamic_cast<ChapterLocked&>(*spinner.Planets()[1]).Plate();
    auto front = [&] { return Velvane::Testing::Crop(Picture().View(), 220, 60, 200, 200); };
    PressKey(Key::Right);
    ASSERT_TRUE(StepUntil([&] { return spinner.ChapterPosition() == 1; }));
    Wait(1.0f);
    const Gfx::Bitmap first = front();
    for (int turn = 0; turn < 2; ++turn) {
        PressKey(Key::Right);
    }
    ASSERT_TRUE(StepUntil([&] { return spinner.ChapterPosition() == 3; }));
    Wait(0.5f);
    EXPECT_FALSE(plate->Visible()) << "turned away, the plate swung shut";
    for (int turn = 0; turn < 2; ++turn) {
        PressKey(Key::Left);
    }
    ASSERT_TRUE(StepUntil([&] { return spinner.ChapterPosition() == 1; }));
    Wait(1.0f);
    EXPECT_TRUE(Velvane::Testing::SamePicture(first, front()));
}

}  // namespace
}  // namespace Velvane::Screens::Testing
