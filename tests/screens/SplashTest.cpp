// The splash on the real application object: its timeline, the skip by touch or back key, the
// exit raised once, with a back-end that only records.
#include <gtest/gtest.h>

#include "canvas/Canvas.h"
#include "canvas/Surface.h"
#include "content/effects/FakeHeroBlack.h"
#include "content/effects/FakeHeroEye.h"
#include "engine/visual/LayerColor.h"
#include "engine/visual/Sprite.h"
#include "screens/Splash.h"
#include "tests/screens/ScreensFixture.h"
#include "tests/support/FrameStrip.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Screens::Testing {
namespace {

constexpr char kIntroSound[] = "Assets/Content/Music/introPelmora.wav";

class SplashTest : public ScreensFixture {
protected:
    // The splash made by the application, with its exits counted.
    Splash& StartSplash() {
        Start();
        Splash* splash = app->CurrentSplash();
        if (splash == nullptr) {
            throw Pelmora2D::InvalidOperationException("No splash is on show.");
        }
        splash->ExitEvent().AddListener(Pelmora2D::Action([this] { ++exits; }));
        return *splash;
    }

    int IntroSoundsPlayed() const {
        return static_cast<int>(
            std::count_if(audio.Sounds.begin(), audio.Sounds.end(),
                          [](const auto& playing) { return playing.Path == kIntroSound; }));
    }

    int exits = 0;
};

TEST_F(SplashTest, TheSceneRunsItsTimelineAndExitsOnceAtSevenSeconds) {
    Splash& splash = StartSplash();
    EXPECT_EQ(splash.HeroPosition(), Pelmora2D::Vector2(773.3333f, 306));
    EXPECT_EQ(splash.Logo(), nullptr);
    Wait(0.2f);
    ASSERT_NE(splash.Logo(), nullptr);
    EXPECT_EQ(splash.Background()->Color(), Pelmora2D::Graphics::Color::Black());
    EXPECT_EQ(splash.Logo()->Position(), Pelmora2D::Vector2(533.3333f, 320));
    // Centred in the root: 600 units high on a 16:9 canvas.
    EXPECT_NEAR(splash.Y(), 300 - 320, 1e-3);
    EXPECT_EQ(IntroSoundsPlayed(), 0);
    Wait(1.0f);
    ASSERT_EQ(IntroSoundsPlayed(), 1) << "at 1.01 s";
    for (const auto& playing : audio.Sounds) {
        if (playing.Path == kIntroSound) {
            EXPECT_EQ(playing.Volume, 1.0f);
        }
    }
    EXPECT_EQ(splash.Hero(), nullptr);
    Wait(0.5f);
    ASSERT_NE(splash.Hero(), nullptr) << "at 1.6 s";
    EXPECT_FLOAT_EQ(splash.Hero()->ScaleX(), 0.7f);
    // It rolls in from (1200, 306), right of the screen: 0.1 s into its 1 s cubic ease-out toward
    // 773.3 it has come 27 % of the way, about 1084, give or take a frame.
    EXPECT_NEAR(splash.Hero()->X(), 1200 - (1200 - 773.3333f) * (1 - 0.9f * 0.9f * 0.9f), 40);
    EXPECT_FLOAT_EQ(splash.Hero()->Y(), 306);
    EXPECT_FLOAT_EQ(splash.Hero()->Eye()->EyeBallStep(), 2);
    Wait(1.1f);
    EXPECT_NEAR(splash.Hero()->X(), splash.HeroPosition().X, 0.5f) << "rolled in by 2.6 s";
    Wait(0.3f);
    EXPECT_FLOAT_EQ(splash.Hero()->Eye()->EyeBallStep(), 0.2f) << "rolling out from 2.8 s, the pupil slows";
    // Each step waits for a whole frame, so the times below allow a frame or two.
    Wait(1.1f);
    EXPECT_FALSE(splash.Ended());
    Wait(0.2f);
    EXPECT_TRUE(splash.Ended()) << "at 4.3 s";
    // The hero and the logo left together by 0.8 of the screen's width, 853.3333.
    EXPECT_NEAR(splash.Logo()->X(), 533.3333f + 853.3333f, 1e-2f);
    EXPECT_NEAR(splash.Hero()->X(), 773.3333f + 853.3333f, 1e-2f);
    EXPECT_EQ(audio.Stops, 1);
    EXPECT_EQ(splash.Notice(), nullptr);
    Wait(0.4f);
    ASSERT_NE(splash.Notice(), nullptr) << "at 4.6 s";
    Wait(2.1f);
    EXPECT_EQ(exits, 0);
    Wait(0.4f);
    EXPECT_EQ(exits, 1) << "at 7.1 s";
    Wait(1.0f);
    EXPECT_EQ(exits, 1);
}

// The look-alike as the player sees it, in a strip of the right part of the screen: rolling in from
// the right with its body turning and its eye looking left (1.75 s), at rest beside the logo (2.7 s),
// rolling out to the right with its eye looking right and the logo going with it (3.3 s). Compared
// with a stored image under golden/ at a tolerance of 8 per channel, which only absorbs another
// compiler's rounding (VELVANE_UPDATE_GOLDEN=1 rewrites it).
TEST_F(SplashTest, TheLookAlikeRollsInLookingLeftAndOutLookingRight) {
    StartSplash();
    const Pelmora2D::Point canvas = host.ClientSize();
    auto surface = Gfx::Surface::MakeRaster(canvas.X, canvas.Y);
    std::vector<Gfx::Bitmap> frames;
    float now = 0;
    for (const float at : {1.75f, 2.7f, 3.3f}) {
        Wait(at - now);
        now = at;
        surface->GetCanvas()->Clear(Gfx::ColorSetARGB(255, 0, 0, 0));
        renderer.SetTarget(surface->GetCanvas(), canvas.X, canvas.Y);
        app->Draw();
        renderer.SetTarget(static_cast<Gfx::Canvas*>(nullptr), 0, 0);
        frames.push_back(Velvane::Testing::Crop(surface->PeekPixels(), 700, 280, 580, 200));
    }
    Gfx::Bitmap strip = Velvane::Testing::SideBySide(frames);
    EXPECT_TRUE(Velvane::Testing::MatchesGoldenImage(
        strip.View(), Velvane::Testing::SourcePath("tests/screens/golden") / "splash-roll.png", 8));
}

// A skip covers everything, even what the timeline adds after it: skipped at 0.5 s, the look-alike
// that comes in at 1.5 s stays under the headphones notice (2.0 s); skipped at 1.45 s, it stays under
// the fading black (1.7 s) instead of rolling in over it. The same strip of the screen as above, at
// the same tolerance.
struct SkipCase {
    float skipAt;
    float pictureAt;
    const char* golden;
};

class SplashSkipTest : public SplashTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(SplashSkipTest, WhatComesInAfterASkipStaysUnderTheCover) {
    Splash& splash = StartSplash();
    Wait(GetParam().skipAt);
    Click({100, 100});
    ASSERT_TRUE(splash.Ended());
    Wait(GetParam().pictureAt - GetParam().skipAt);
    ASSERT_NE(splash.Hero(), nullptr);
    const Pelmora2D::Point canvas = host.ClientSize();
    auto surface = Gfx::Surface::MakeRaster(canvas.X, canvas.Y);
    surface->GetCanvas()->Clear(Gfx::ColorSetARGB(255, 0, 0, 0));
    renderer.SetTarget(surface->GetCanvas(), canvas.X, canvas.Y);
    app->Draw();
    renderer.SetTarget(static_cast<Gfx::Canvas*>(nullptr), 0, 0);
    Gfx::Bitmap picture = Velvane::Testing::Crop(surface->PeekPixels(), 700, 280, 580, 200);
    EXPECT_TRUE(Velvane::Testing::MatchesGoldenImage(
        picture.View(), Velvane::Testing::SourcePath("tests/screens/golden") / GetParam().golden, 8));
}

INSTANTIATE_TEST_SUITE_P(Skips, SplashSkipTest,
                         ::testing::Values(SkipCase{0.5f, 2.0f, "splash-skip-early.png"},
                                           SkipCase{1.45f, 1.7f, "splash-skip-late.png"}),
                         [](const ::testing::TestParamInfo<SkipCase>& skip) {
                             return skip.index == 0 ? "skipped_before_the_look_alike" : "skipped_as_it_comes_in";
                         });

TEST_F(SplashTest, ATouchBeforeTheSoundSkipsToTheNoticeAndNoSplashSoundPlays) {
    Splash& splash = StartSplash();
    Wait(0.5f);
    Click({100, 100});
    EXPECT_TRUE(splash.Ended());
    EXPECT_GE(audio.Stops, 1);
    Wait(1.0f);
    EXPECT_EQ(IntroSoundsPlayed(), 0) << "the sound is skipped once the splash has ended";
    EXPECT_NE(splash.Notice(), nullptr);
    // A second touch and a back press change nothing.
    const int stops = audio.Stops;
    Click({100, 100});
    PressBack();
    EXPECT_EQ(audio.Stops, stops);
    // The exit comes 2.8 s after the skip (at about 3.3 s), once.
    Wait(1.4f);
    EXPECT_EQ(exits, 0);
    Wait(0.4f);
    EXPECT_EQ(exits, 1);
    Wait(1.0f);
    EXPECT_EQ(exits, 1);
}

TEST_F(SplashTest, TheBackKeySkipsAndTheSilentBackEndHasNothingToStop) {
    Splash& splash = StartSplash();
    Wait(0.3f);
    PressBack();
    EXPECT_TRUE(splash.Ended());
    ASSERT_TRUE(StepUntil([&] { return exits == 1; }, 200));
}

TEST_F(SplashTest, AKeyBeforeTheListenersAreUpIsIgnored) {
    Splash& splash = StartSplash();
    PressBack();
    EXPECT_FALSE(splash.Ended()) << "the splash listens from 0.11 s on";
}

TEST_F(SplashTest, ADisposedSplashNeverExits) {
    Splash& splash = StartSplash();
    Wait(5.0f);
    splash.Dispose();
    splash.ExitEvent().SendEvent();
    EXPECT_EQ(exits, 0);
}

}  // namespace
}  // namespace Velvane::Screens::Testing
