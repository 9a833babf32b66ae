// Whole frames of the game drawn on draw threads hold exactly the pixels drawn on the calling thread
// alone: the main menu in front of planets of different looks and levels of different chapter
// looks, each over a few frames in a row, so that the frame memo's repeated openings are taken on
// the threads too.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "canvas/Canvas.h"
#include "canvas/DrawThreads.h"
#include "canvas/Surface.h"
#include "engine/util/Maths.h"
#include "engine/util/Random.h"
#include "engine/visual/LayerColor.h"
#include "gameplay/screen/VelvaneGame.h"
#include "progress/UserData.h"
#include "screens/menu/PlanetsSpinner.h"
#include "tests/screens/menu/MenuFixture.h"

namespace Velvane::Screens::Testing {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;
// Frames are cut by their estimated work into bands of uneven heights: edges fall inside sprites and text.
constexpr int kThreads = 7;
constexpr int kFrames = 4;

// The main menu with a chapter's planet in front (level 0), or a level file in its chapter's look.
struct Scene {
    const char* Name;
    int Chapter = 0;  // index, for the menu
    int Level = 0;
};

constexpr std::array<Scene, 6> kScenes{{
    {"menu_chapter1", 0, 0},
    {"menu_chapter5", 4, 0},
    {"level_9_chapter1", 0, 9},
    {"level_96_chapter4", 0, 96},
    {"level_300_chapter6", 0, 300},
    {"level_188_chapter7", 0, 188},
}};

class ThreadedFramesTest : public MenuFixture, public ::testing::WithParamInterface<Scene> {
protected:
    ThreadedFramesTest() : MenuFixture({kWidth, kHeight}) { threaded->GetCanvas()->SetDrawThreads(&threads); }
    ~ThreadedFramesTest() override { threaded->GetCanvas()->SetDrawThreads(nullptr); }

    void ShowScene(const Scene& scene) {
        EarnStars(240);  // every story chapter open
        Gameplay::UserData::Instance().SetUnlockedChapters(6);
        Pelmora2D::Maths::SetRandom(Pelmora2D::Random(2024));
        MainMenu& menu = OpenMenu();
        if (scene.Level == 0) {
            menu.Spinner().SetCurrentIndex(static_cast<float>(scene.Chapter));
            Wait(1.0f);
            return;
        }
        app->LoadLevel(scene.Level);
        ASSERT_TRUE(StepUntil([this, &scene] {
            return app->CurrentPlayScreen() != nullptr &&
                   app->CurrentPlayScreen()->LevelFileIndex() == scene.Level && !app->BlackCover()->Visible();
        }));
    }

    // The game's frame as the host draws it: cleared black, then the whole tree.
    Gfx::PixmapView Draw(Gfx::Surface& surface) {
        surface.GetCanvas()->Clear(Gfx::ColorSetARGB(255, 0, 0, 0));
        renderer.SetTarget(surface.GetCanvas(), kWidth, kHeight);
        app->Draw();
        renderer.SetTarget(static_cast<Gfx::Canvas*>(nullptr), 0, 0);
        return surface.PeekPixels();
    }

    Gfx::DrawThreads threads{kThreads};
    std::unique_ptr<Gfx::Surface> alone = Gfx::Surface::MakeRaster(kWidth, kHeight);
    std::unique_ptr<Gfx::Surface> threaded = Gfx::Surface::MakeRaster(kWidth, kHeight);
};

TEST_P(ThreadedFramesTest, FramesDrawnOnThreadsEqualFramesDrawnOnOneThread) {
    ASSERT_EQ(threads.Count(), kThreads);
    ShowScene(GetParam());
    for (int frame = 0; frame < kFrames; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        const Gfx::PixmapView expected = Draw(*alone);
        const Gfx::PixmapView actual = Draw(*threaded);
        ASSERT_NE(expected.pixels, nullptr);
        ASSERT_NE(actual.pixels, nullptr);
        int differingRows = 0;
        int firstRow = -1;
        for (int y = 0; y < kHeight; ++y) {
            if (!std::equal(expected.Row(y), expected.Row(y) + kWidth, actual.Row(y))) {
                ++differingRows;
                firstRow = firstRow < 0 ? y : firstRow;
            }
        }
        EXPECT_EQ(differingRows, 0) << "first differing row " << firstRow;
        Step();
    }
    EXPECT_GT(threads.GetCounts().bandedFlushes, 0) << "the frames were drawn over bands";
}

INSTANTIATE_TEST_SUITE_P(Scenes, ThreadedFramesTest, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<Scene>& scene) {
                             return std::string(scene.param.Name);
                         });

}  // namespace
}  // namespace Velvane::Screens::Testing
