// The application object's start-up: the host's requests, the content roots and asset scale, the
// aspect ratio, the root's placement with its side bars, and the preloads.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/config/VelvaneConfig.h"
#include "engine/content/IGraphicsLoader.h"
#include "engine/core/GameConfig.h"
#include "engine/sound/SoundManager.h"
#include "engine/visual/LayerColor.h"
#include "engine/visual/RootNode.h"
#include "engine/visual/Sprite.h"
#include "engine/visual/ViewSwitcher.h"
#include "progress/UserData.h"
#include "screens/Splash.h"
#include "tests/screens/ScreensFixture.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Screens::Testing {
namespace {

using Pelmora2D::Point;
using Pelmora2D::Vector2;

TEST(ChooseAspectRatioTest, TheFirstRatioWithinTwoPercentIsChosenElseTheWidest) {
    struct Case {
        Point canvas;
        const char* name;
    };
    const Case cases[] = {
        {{1024, 768}, "4X3"},   {{1450, 1000}, "4X3"},  // 1.45, just below 1.4222222 x 1.02
        {{1451, 1000}, ""},                             // 1.451, at or above it
        {{1280, 800}, ""},                              // 1.6
        {{1699, 1000}, ""},                             // just below 1.6666666 x 1.02
        {{1700, 1000}, "16X9"}, {{1920, 1080}, "16X9"}, {{1813, 1000}, "16X9"},  // the entry found
        {{2560, 1080}, "16X9"},                                                  // none found: the last
    };
    for (const Case& c : cases) {
        // Labels any failure with the canvas size, because one loop checks every case.
        SCOPED_TRACE(std::to_string(c.canvas.X) + "x" + std::to_string(c.canvas.Y));
        EXPECT_EQ(VelvaneApplication::ChooseAspectRatio(c.canvas).Name, c.name);
    }
}

// One canvas size with the layout the application is expected to derive from it on start-up.
struct CanvasCase {
    Point Canvas;
    // Scale of the view switcher on both axes: design units to canvas pixels.
    float SwitcherScale;
    float BarWidth;  // 0: no bars
    Vector2 RootSize;
    float AssetScale;
    const char* Aspect;
};

// Hands the case's canvas to the fixture, so the host reports that size before Start runs.
class CanvasTest : public ScreensFixture, public ::testing::WithParamInterface<CanvasCase> {
protected:
    CanvasTest() : ScreensFixture(GetParam().Canvas) {}
};

// Worked case: at 2560x1080 the scale is 1080 / 600 = 1.8, so the 1066.6666-unit-wide root covers
// 1920 pixels and leaves (2560 - 1920) / 2 = 320 on each side for bars. At 1024x768 the width
// limits the scale instead: 1024 / 1066.6666 = 0.96, and the root grows to 768 / 0.96 = 800 units
// high.
TEST_P(CanvasTest, TheRootTheSwitcherTheBarsAndTheAssetScaleFollowTheCanvas) {
    const CanvasCase& c = GetParam();
    Start();
    Pelmora2D::Visual::ViewSwitcher& views = app->Views();
    EXPECT_FLOAT_EQ(views.ScaleX(), c.SwitcherScale);
    EXPECT_FLOAT_EQ(views.ScaleY(), c.SwitcherScale);
    // A root at the canvas height with a y scale of -1 flips the axis, so design y runs upward
    // from the bottom edge.
    EXPECT_FLOAT_EQ(app->Root().Y(), static_cast<float>(c.Canvas.Y));
    EXPECT_FLOAT_EQ(app->Root().ScaleY(), -1);
    // The root moves right by one bar width, so content starts after the left bar.
    EXPECT_FLOAT_EQ(app->Root().X(), c.BarWidth);
    EXPECT_NEAR(Content::VelvaneConfig::RootSize().X, c.RootSize.X, 1e-3);
    EXPECT_NEAR(Content::VelvaneConfig::RootSize().Y, c.RootSize.Y, 1e-3);
    EXPECT_EQ(Content::VelvaneConfig::AspectRatio().Name, c.Aspect);
    // The cases put the switch of asset scale between 1199 and 1200 pixels wide: 1 below, 0.5 from
    // 1200 up.
    EXPECT_FLOAT_EQ(app->Config().GraphicsLoader->PrefferedScaleFactor(), c.AssetScale);
    if (c.BarWidth == 0) {
        EXPECT_TRUE(app->SideBars().empty());
    } else {
        ASSERT_EQ(app->SideBars().size(), 2u);
        // For 2560 wide: 2560 - 2 x 320 = 1920, where the right bar begins.
        const float content = static_cast<float>(c.Canvas.X) - 2 * c.BarWidth;
        EXPECT_EQ(app->SideBars()[0]->Position(), Vector2(-c.BarWidth, static_cast<float>(c.Canvas.Y)));
        EXPECT_EQ(app->SideBars()[1]->Position(), Vector2(content, static_cast<float>(c.Canvas.Y)));
        for (const auto& bar : app->SideBars()) {
            // Layer 1 puts the bars in front of the content that spills into the side strips.
            EXPECT_EQ(bar->Layer(), 1);
            // A bar's drawn size is its texture scaled, so it must cover exactly the bar width and
            // the full canvas height.
            EXPECT_NEAR(bar->ScaleX() * bar->TextureSize().X, c.BarWidth, 1e-3);
            EXPECT_NEAR(bar->ScaleY() * bar->TextureSize().Y, static_cast<float>(c.Canvas.Y), 1e-3);
        }
    }
}

// The 1200x720 case is 1.667 wide, which ChooseAspectRatio names with "", and it still gets the
// 0.5 asset scale.
INSTANTIATE_TEST_SUITE_P(
    Canvases, CanvasTest,
    ::testing::Values(
        CanvasCase{{1920, 1080}, 1.8f, 0, {1066.6666f, 600}, 0.5f, "16X9"},
        CanvasCase{{2560, 1080}, 1.8f, 320, {1066.6666f, 600}, 0.5f, "16X9"},
        CanvasCase{{1199, 900}, 0.75f * 1199 / 800, 0, {1066.6666f, 900 / (0.75f * 1199 / 800)}, 1, "4X3"},
        CanvasCase{{1200, 720}, 1.125f, 0, {1066.6666f, 640}, 0.5f, ""},
        CanvasCase{{1024, 768}, 0.96f, 0, {1066.6666f, 800}, 1, "4X3"}));

class ApplicationStartTest : public ScreensFixture {};

// FullScreen is set false before Start, so a forced switch to full screen at start-up would show.
TEST_F(ApplicationStartTest, StartUpKeepsTheSavedFullScreenChoiceAndSetsTheContentRoots) {
    host.FullScreen = false;
    Start();
    EXPECT_FALSE(host.FullScreen) << "the desktop keeps the player's choice";
    // Start-up applies the host's graphics settings once only; a second call would count here.
    EXPECT_EQ(host.GraphicsChangesApplied, 1);
    EXPECT_FALSE(host.FixedTimeStep);
    EXPECT_TRUE(host.MouseVisible);
    EXPECT_FLOAT_EQ(app->Config().AnimationFrameRate, 30);
    EXPECT_EQ(app->Config().GraphicsLoader->GraphicsRootDirectory(), "Graphics");
    EXPECT_TRUE(app->Config().GraphicsLoader->FallbackToDefaultScaleFactor());
    EXPECT_EQ(Pelmora2D::Sound::SoundManager::MusicFolder(), "Assets/Content/Music");
    EXPECT_TRUE(Pelmora2D::Sound::SoundManager::HasControl());
    EXPECT_TRUE(app->IsNewLevel()) << "the desktop's first play screen is entered afresh";

    // The black cover stands above the switcher, black from the start, and fades out over 1 s.
    ASSERT_TRUE(app->BlackCover());
    // The cover and the switcher are both children of the root; the cover's place above the
    // switcher is what the test name claims.
    EXPECT_EQ(app->BlackCover()->Parent(), &app->Root());
    EXPECT_EQ(app->Views().Parent(), &app->Root());
    EXPECT_FLOAT_EQ(app->BlackCover()->OpacityFloat(), 1);
    // The splash is the switcher's current view right after start-up.
    EXPECT_EQ(static_cast<Pelmora2D::Visual::Node*>(app->CurrentSplash()), app->CurrentView().get());
    Wait(0.5f);
    // Halfway through the 1 s fade the opacity is near 0.5; 0.05 allows for a frame of 1/30 s.
    EXPECT_NEAR(app->BlackCover()->OpacityFloat(), 0.5f, 0.05f);
    Wait(0.6f);
    // By 1.1 s the fade has ended and the cover is hidden, not just transparent.
    EXPECT_FALSE(app->BlackCover()->Visible());
}

TEST_F(ApplicationStartTest, TheSplashPreloadsEveryListedSongAndEffectFromTheContentInOrder) {
    const std::vector<std::string> songs = {"chapter1",   "chapter2", "chapter3", "chapter4",
                                            "chapter5",   "chapter6", "chapter7", "menu",
                                            "finalLevel", "ending1",  "ending2"};
    const std::vector<std::string> effects = {"angry2",
                                              "backgroundEyeHit0",
                                              "begin5",
                                              "bell",
                                              "bonus5",
                                              "bonus6",
                                              "bonus7",
                                              "boom0",
                                              "breathIn4",
                                              "click",
                                              "clip0",
                                              "clip1",
                                              "deathByFall1",
                                              "deathByFall2",
                                              "deathByFlowerOut10",
                                              "deathByFlowerOut4",
                                              "deathBySpikes4",
                                              "deathBySpikes5",
                                              "end",
                                              "explosion0",
                                              "explosion1",
                                              "fly",
                                              "landing1",
                                              "landing3",
                                              "laugh0",
                                              "laugh1",
                                              "laughl3",
                                              "leapOn1",
                                              "leapOn2",
                                              "leapOn3",
                                              "newClip",
                                              "newClip1",
                                              "perdelkaOut0",
                                              "perdelkaOutEmpty1",
                                              "brisuIsHoping",
                                              "brisuIsTrying",
                                              "rope2",
                                              "rope3",
                                              "rope5",
                                              "saddness",
                                              "sleeping0",
                                              "spring",
                                              "suspicious0",
                                              "suspicious1",
                                              "suspicious3",
                                              "teleport",
                                              "vysovuvannja",
                                              "introPelmora"};
    // Guards the expected lists themselves, so an edit that drops or adds a name fails here first.
    ASSERT_EQ(songs.size(), 11u);
    ASSERT_EQ(effects.size(), 48u);
    Start();
    // The preloads happen once the application has run past its start-up frame, so a short wait
    // comes before the lists are read.
    Wait(0.2f);
    // The sizes must match before the index loops, which read both vectors at the same index.
    ASSERT_EQ(audio.SongsLoaded.size(), songs.size());
    ASSERT_EQ(audio.EffectsLoaded.size(), effects.size());
    for (std::size_t i = 0; i < songs.size(); ++i) {
        // Order counts: the i-th load must be the i-th listed name, with songs as .flac and
        // effects as .wav in the music folder.
        EXPECT_EQ(audio.SongsLoaded[i], "Assets/Content/Music/" + songs[i] + ".flac");
    }
    for (std::size_t i = 0; i < effects.size(); ++i) {
        EXPECT_EQ(audio.EffectsLoaded[i], "Assets/Content/Music/" + effects[i] + ".wav");
    }
    // Every name has its file in the generated content.
    for (const std::string& path : audio.SongsLoaded) {
        // The recorded paths are relative, so they are joined to the generated content folder to
        // check the file exists on disk.
        EXPECT_TRUE(std::filesystem::exists(::Velvane::Testing::BuiltContentFolder() + "/" + path)) << path;
    }
    for (const std::string& path : audio.EffectsLoaded) {
        EXPECT_TRUE(std::filesystem::exists(::Velvane::Testing::BuiltContentFolder() + "/" + path)) << path;
    }
}

// The save folder is emptied before every test, so the text found can only come from this exit.
TEST_F(ApplicationStartTest, ExitingWritesEveryChangedFileAtOnce) {
    Start();
    Gameplay::UserData::Instance().SetUnlockedChapters(3);
    // No frame is stepped after the change, so the file must be written inside OnExiting itself.
    app->OnExiting();
    EXPECT_TRUE(app->Exiting());
    // The file's text goes into the failure message, so a wrong value or missing key can be seen.
    EXPECT_NE(SavedFile("Velvane_gamesave.json").find("\"UNLOCKED_CHAPTERS\": 3"), std::string::npos)
        << SavedFile("Velvane_gamesave.json");
}

}  // namespace
}  // namespace Velvane::Screens::Testing
