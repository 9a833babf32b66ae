// Frames of the main menu with each chapter's planet in front, drawn by the real renderer and kept
// as images under golden/.
#include <gtest/gtest.h>

#include <string>

#include "canvas/Canvas.h"
#include "canvas/Surface.h"
#include "engine/rendering/skia/SkiaRenderer.h"
#include "engine/util/Maths.h"
#include "engine/util/Random.h"
#include "progress/UserData.h"
#include "screens/MainMenu.h"
#include "screens/menu/PlanetsSpinner.h"
#include "tests/screens/menu/MenuFixture.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/ScreenCoverage.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Screens::Testing {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

class MenuGoldenTest : public MenuFixture, public ::testing::WithParamInterface<int> {
protected:
    MenuGoldenTest() : MenuFixture({kWidth, kHeight}) {}

    const Gfx::PixmapView DrawFrame() {
        surface->GetCanvas()->Clear(Gfx::ColorSetARGB(255, 0, 0, 0));
        renderer.SetTarget(surface->GetCanvas(), kWidth, kHeight);
        app->Draw();
        renderer.SetTarget(static_cast<Gfx::Canvas*>(nullptr), 0, 0);
        return surface->PeekPixels();
    }

    std::unique_ptr<Gfx::Surface> surface = Gfx::Surface::MakeRaster(kWidth, kHeight);
};

TEST_P(MenuGoldenTest, TheMenuOnTheChaptersPlanetDrawsLikeTheStoredFrame) {
    const int chapter = GetParam();
    // Every chapter open and its unlock already seen.
    EarnStars(240);  // every story chapter open
    Gameplay::UserData::Instance().SetUnlockedChapters(6);
    Pelmora2D::Maths::SetRandom(Pelmora2D::Random(2024));
    MainMenu& menu = OpenMenu();
    menu.Spinner().SetCurrentIndex(static_cast<float>(chapter));
    Wait(1.0f);
    const std::string name = "main-menu-chapter" + std::to_string(chapter + 1) + ".png";
    const Gfx::PixmapView frame = DrawFrame();
    // The chapter's background fills the screen behind the planets.
    EXPECT_LE(Velvane::Testing::NearBlackShare(frame.pixels, frame.width, frame.height, frame.rowBytes, 4),
              0.3);
    EXPECT_TRUE(Velvane::Testing::MatchesGoldenImage(
        frame, Velvane::Testing::SourcePath("tests/screens/golden") / name, 2));
}

INSTANTIATE_TEST_SUITE_P(Chapters, MenuGoldenTest, ::testing::Range(0, 7));

}  // namespace
}  // namespace Velvane::Screens::Testing
