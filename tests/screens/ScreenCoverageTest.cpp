// Every chapter's backgrounds cover the screen whatever its shape: a level of each chapter, drawn
// by the real renderer on a screen of each shape the level folders are made for, shows hardly any
// of the window's black in the upper half of the picture, where no ground stands; the main menu
// with each chapter's planet in front hardly any in the whole picture.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "canvas/Canvas.h"
#include "canvas/Surface.h"
#include "engine/util/Maths.h"
#include "engine/util/Random.h"
#include "engine/visual/LayerColor.h"
#include "gameplay/screen/VelvaneGame.h"
#include "progress/UserData.h"
#include "screens/menu/PlanetsSpinner.h"
#include "tests/screens/menu/MenuFixture.h"
#include "tests/support/ScreenCoverage.h"

namespace Velvane::Screens::Testing {
namespace {

struct ScreenShape {
    const char* Name;
    Pelmora2D::Point Canvas;
};

// Small canvases of the three shapes: 4:3 takes the "4X3" levels, 5:3 the default ones and 16:9
// the "16X9" ones.
constexpr std::array<ScreenShape, 3> kShapes{
    {{"4x3", {480, 360}}, {"5x3", {600, 360}}, {"16x9", {640, 360}}}};
// A level of each chapter, in chapter order.
constexpr std::array<int, 7> kLevels{9, 82, 56, 96, 141, 300, 188};
// The most that may be near black: in a level's upper half, the backgrounds leave almost nothing
// uncovered; in the menu the planets' dark silhouettes take some.
constexpr double kLevelDarkShare = 0.15;
constexpr double kMenuDarkShare = 0.3;

class ScreenCoverageTest : public MenuFixture, public ::testing::WithParamInterface<ScreenShape> {
protected:
    ScreenCoverageTest() : MenuFixture(GetParam().Canvas) {}

    // The share of the picture's first rows (all of them when rows is 0) that is near black.
    double DarkShare(int rows) {
        const Pelmora2D::Point size = GetParam().Canvas;
        std::unique_ptr<Gfx::Surface> surface = Gfx::Surface::MakeRaster(size.X, size.Y);
        surface->GetCanvas()->Clear(Gfx::ColorSetARGB(255, 0, 0, 0));
        renderer.SetTarget(surface->GetCanvas(), size.X, size.Y);
        app->Draw();
        renderer.SetTarget(static_cast<Gfx::Canvas*>(nullptr), 0, 0);
        const Gfx::PixmapView pixels = surface->PeekPixels();
        return Velvane::Testing::NearBlackShare(pixels.pixels, pixels.width, rows > 0 ? rows : pixels.height,
                                                pixels.rowBytes, 4);
    }
};

TEST_P(ScreenCoverageTest, ALevelOfEveryChapterShowsItsBackgroundsOverTheWholeScreen) {
    Gameplay::UserData::Instance().SetIntroWatched(true);
    Start();
    SkipSplash();
    ASSERT_TRUE(WaitForMenu());
    for (std::size_t chapter = 0; chapter < kLevels.size(); ++chapter) {
        const int level = kLevels[chapter];
        SCOPED_TRACE("chapter " + std::to_string(chapter + 1) + ", level " + std::to_string(level));
        app->LoadLevel(level);
        ASSERT_TRUE(StepUntil([this, level] {
            return app->CurrentPlayScreen() != nullptr &&
                   app->CurrentPlayScreen()->LevelFileIndex() == level && !app->BlackCover()->Visible();
        }));
        const double dark = DarkShare(GetParam().Canvas.Y / 2);
        std::printf("%s, chapter %zu: %.1f%% of the upper half is near black\n", GetParam().Name, chapter + 1,
                    dark * 100);
        EXPECT_LE(dark, kLevelDarkShare);
    }
}

TEST_P(ScreenCoverageTest, TheMenuShowsEveryChaptersBackdropOverTheWholeScreen) {
    EarnStars(240);  // every story chapter open
    Gameplay::UserData::Instance().SetUnlockedChapters(6);
    Pelmora2D::Maths::SetRandom(Pelmora2D::Random(2024));
    MainMenu& menu = OpenMenu();
    for (int chapter = 0; chapter < PlanetsSpinner::ChaptersCount; ++chapter) {
        SCOPED_TRACE("chapter " + std::to_string(chapter + 1));
        menu.Spinner().SetCurrentIndex(static_cast<float>(chapter));
        Wait(1.0f);
        const double dark = DarkShare(0);
        std::printf("%s, menu on chapter %d: %.1f%% of the picture is near black\n", GetParam().Name,
                    chapter + 1, dark * 100);
        EXPECT_LE(dark, kMenuDarkShare);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenCoverageTest, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<ScreenShape>& shape) {
                             return std::string(shape.param.Name);
                         });

}  // namespace
}  // namespace Velvane::Screens::Testing
