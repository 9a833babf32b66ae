// The main menu in each chapter look, as the player sees it: the look's planet in front as it turns,
// the look's level grid, the closed planets and a chapter's unlock, each a strip of chosen frames
// cropped from what the real renderer draws, compared with a stored image under golden/
// (VELVANE_UPDATE_GOLDEN=1 rewrites them).
//
// Tolerance 8 per channel: the canvas draws the same pixels run to run, so this only absorbs the
// rounding of another compiler or CPU; the looks' tints differ by more than 20 in a channel, a
// decoration turning the other way or standing in another order moves or covers whole shapes.
#include <gtest/gtest.h>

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
#include "tests/screens/menu/MenuFixture.h"
#include "tests/support/FrameStrip.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Screens::Testing {
namespace {

using Gameplay::UserData;
using Pelmora2D::Vector2;

constexpr int kWidth = 640;
constexpr int kHeight = 360;
constexpr int kTolerance = 8;
constexpr int kPlanetCrop = 200;

class MenuLooksFixture : public MenuFixture {
protected:
    MenuLooksFixture() : MenuFixture({kWidth, kHeight}) { Pelmora2D::Maths::SetRandom(Pelmora2D::Random(2024)); }

    Gfx::PixmapView DrawFrame() {
        surface->GetCanvas()->Clear(Gfx::ColorSetARGB(255, 0, 0, 0));
        renderer.SetTarget(surface->GetCanvas(), kWidth, kHeight);
        app->Draw();
        renderer.SetTarget(static_cast<Gfx::Canvas*>(nullptr), 0, 0);
        return surface->PeekPixels();
    }

    // The planet in front, in a square of the canvas around its centre.
    Gfx::Bitmap FrontPlanet() {
        const Vector2 centre = DesignToCanvas(FrontPlanetCentre());
        return Velvane::Testing::Crop(DrawFrame(), static_cast<int>(centre.X) - kPlanetCrop / 2,
                                      static_cast<int>(centre.Y) - kPlanetCrop / 2, kPlanetCrop, kPlanetCrop);
    }

    ::testing::AssertionResult MatchesStrip(const std::vector<Gfx::Bitmap>& frames, const std::string& name) {
        Gfx::Bitmap strip = Velvane::Testing::SideBySide(frames);
        return Velvane::Testing::MatchesGoldenImage(
            strip.View(), Velvane::Testing::SourcePath("tests/screens/golden") / name, kTolerance);
    }

    // Three lights in every slot of the chapters before and after the look's, up to the stars.
    static void FillStarsOutside(int chapter, int stars) {
        for (int level = 0; stars > 0 && level < 140; ++level) {
            if (level / 20 == chapter) {
                continue;
            }
            const int earned = std::min(stars, 3);
            UserData::Instance().CompleteLevel({.Level = level % 20, .Chapter = level / 20}, earned, 10.0f);
            stars -= earned;
        }
    }

    std::unique_ptr<Gfx::Surface> surface = Gfx::Surface::MakeRaster(kWidth, kHeight);
};

class MenuLooksGoldenTest : public MenuLooksFixture, public ::testing::WithParamInterface<int> {};

// The look's planet in front, a second and a second and a half after the carousel came
// to it: its gears, wheels, moon, vines, energy balls and flies turn and orbit their own ways
// between the two frames. Then Enter opens its level grid: the top-left cells
// (two results, an open level, closed ones) and the middle of the lower rows (the final level's rose
// in chapter index 4, the bonus chapter's notice over its unavailable levels), in the look's tints.
TEST_P(MenuLooksGoldenTest, ThePlanetTurnsInFrontAndItsGridTakesTheLook) {
    const int chapter = GetParam();
    UserData& progress = UserData::Instance();
    progress.CompleteLevel({.Level = 0, .Chapter = chapter}, 2, 10.0f);
    progress.CompleteLevel({.Level = 1, .Chapter = chapter}, 3, 10.0f);
    if (chapter == 4) {
        progress.CompleteLevel({.Level = 19, .Chapter = 4}, 1, 10.0f);
    }
    if (chapter == 6) {
        // Only the first five bonus levels are available: the story chapters stay closed.
        progress.SetUnlockedChapters(1);
    } else {
        // Every story chapter open, their unlocks already seen.
        FillStarsOutside(chapter, 240);
        progress.SetUnlockedChapters(6);
    }
    MainMenu& menu = OpenMenu();
    menu.Spinner().SetCurrentIndex(static_cast<float>(chapter));
    std::vector<Gfx::Bitmap> frames;
    Wait(1.0f);
    frames.push_back(FrontPlanet());
    Wait(0.5f);
    frames.push_back(FrontPlanet());
    PressKey(Pelmora2D::Input::Key::Enter);
    ASSERT_TRUE(WaitForGrid());
    Wait(0.5f);
    const Gfx::PixmapView grid = DrawFrame();
    frames.push_back(Velvane::Testing::Crop(grid, 110, 30, 260, 140));
    frames.push_back(Velvane::Testing::Crop(grid, 190, 140, 260, 220));
    EXPECT_TRUE(MatchesStrip(frames, "menu-look" + std::to_string(chapter) + ".png"));
}

INSTANTIATE_TEST_SUITE_P(Looks, MenuLooksGoldenTest, ::testing::Range(0, 7),
                         [](const ::testing::TestParamInfo<int>& look) {
                             return "chapter_index_" + std::to_string(look.param);
                         });

class MenuCoverGoldenTest : public MenuLooksFixture {};

// Choosing a planet fades the menu to black over 0.3 s; the sound and music switches stay in front
// of the black. The bottom-right corner at the end of the fade.
TEST_F(MenuCoverGoldenTest, TheSwitchesStayInFrontOfTheFadeToAChaptersGrid) {
    OpenMenu();
    Wait(1.0f);
    PressKey(Pelmora2D::Input::Key::Enter);
    Wait(0.3f);
    std::vector<Gfx::Bitmap> frames;
    frames.push_back(Velvane::Testing::Crop(DrawFrame(), kWidth - 100, kHeight - 70, 100, 70));
    EXPECT_TRUE(MatchesStrip(frames, "menu-fade-switches.png"));
}

class MenuClosedPlanetsGoldenTest : public MenuLooksFixture {};

// With no stars, chapter indices 1 to 5 are closed planets: each comes to the front
// with its plate swinging in from a quarter turn back (a tenth of a second in, then at rest), dark
// blue in the black look and grey in the others, showing its star threshold.
TEST_F(MenuClosedPlanetsGoldenTest, EachClosedPlanetsPlateSwingsInInItsLooksColour) {
    MainMenu& menu = OpenMenu();
    for (int chapter = 1; chapter <= 5; ++chapter) {
        SCOPED_TRACE(chapter);
        menu.Spinner().SetCurrentIndex(static_cast<float>(chapter));
        std::vector<Gfx::Bitmap> frames;
        Step(3);
        frames.push_back(FrontPlanet());
        Wait(0.5f);
        frames.push_back(FrontPlanet());
        EXPECT_TRUE(MatchesStrip(frames, "closed-planet-look" + std::to_string(chapter) + ".png"));
    }
}

// The black look's chapter reached for the first time: its closed cover comes to the
// front, shakes, bursts into black smoke that flies outward and shrinks, and the real planet fades
// in behind it.
TEST_F(MenuClosedPlanetsGoldenTest, AChaptersUnlockBurstsItsCoverIntoSmoke) {
    EarnStars(30);
    UserData::Instance().SetIntroWatched(true);
    Start();
    SkipSplash();
    ASSERT_TRUE(StepUntil([this] { return app->CurrentMenu() != nullptr; }));
    const std::shared_ptr<ChapterLocked> cover = Menu().Spinner().UnlockCover();
    ASSERT_NE(cover, nullptr);
    ASSERT_TRUE(StepUntil([&] { return cover->Exploded(); }));
    std::vector<Gfx::Bitmap> frames;
    frames.push_back(FrontPlanet());
    for (const float seconds : {0.2f, 0.4f, 0.6f}) {
        Wait(seconds);
        frames.push_back(FrontPlanet());
    }
    EXPECT_TRUE(MatchesStrip(frames, "chapter-unlock.png"));
}

}  // namespace
}  // namespace Velvane::Screens::Testing
