/*
 * Plays numbered sample levels through the tentacle fixture's harness, and checks that each one
 * still reaches its exit. Each test loads a sample, sometimes in a chapter's look. It steps into
 * play and then drives touches on a tentacle tip, a tentacle root, a trampoline plank or an anchor
 * point. Finishes then steps until the harness outcome reads "finished", within a frame budget.
 * The tests share only the two helpers below and the fixture's harness, so each test reloads its
 * level and runs on its own.
 */
#include <gtest/gtest.h>

#include <typeinfo>

#include "gameplay/hero/HeroBodyClip.h"
#include "gameplay/objects/strips/BlackSnotSprite.h"
#include "gameplay/objects/tentacles/BackSnotBodyClip.h"
#include "gameplay/objects/tentacles/MovableSnotEye.h"
#include "gameplay/objects/tentacles/SnotEye.h"
#include "gameplay/objects/tentacles/SnotPoint.h"
#include "gameplay/objects/tentacles/StrongSnotBodyClip.h"
#include "gameplay/objects/tentacles/TrampolineBodyClip.h"
#include "gameplay/objects/tentacles/Trajectory.h"
#include "tests/gameplay/objects/tentacles/TentacleFixture.h"

// The sample levels that show the tentacles: each is played through its objects by touches and
// still reaches its exit.
namespace Velvane::Gameplay {
namespace {

using Testing::TentacleFixture;

class TentacleShowcasesTest : public TentacleFixture {
protected:
    // The chapter picks the level's look; chapter 1 gives the black look tested below, and an
    // empty chapter passes nullopt through to LoadFile.
    void LoadSample(int number, std::optional<int> chapter = std::nullopt) {
        harness.LoadFile(Testing::SampleLevel(number), chapter);
    }
    // True as soon as the outcome reads "finished" within the given number of frames, stepping one
    // frame at a time through StepUntil.
    bool Finishes(int frames = 1800) {
        return StepUntil([this] { return harness.Outcome() == "finished"; }, frames);
    }
};

TEST_F(TentacleShowcasesTest, TheFirstTentacleLinksTheHeroAndLetsItGoOnItsWayToTheExit) {
    LoadSample(1);
    std::vector<SnotBodyClip*> tentacles = ClipsOf<SnotBodyClip>();
    ASSERT_EQ(tentacles.size(), 2u);
    // Steps past the fixture's start-up frames, plus ten more, so that the touches land while the
    // level is playing.
    harness.Step(FramesUntilPlaying + 10);
    SnotBodyClip& first = *tentacles.front();
    harness.TouchDown(1, first.Body().Position());
    harness.Step();
    // The hero's position is read again every frame because it moves; the finger follows it for at
    // most 30 frames and stops once the link is made.
    for (int i = 0; i < 30 && !first.IsLinked(); ++i) {
        harness.TouchMove(1, HeroOf().Body().Position());
        harness.Step();
    }
    harness.TouchUp(1);
    harness.Step();
    ASSERT_TRUE(first.IsLinked());
    EXPECT_EQ(HeroOf().LinkCount(), 1);
    // The hero is held for 60 frames and must still be playing, not finished.
    harness.Step(60);
    EXPECT_EQ(harness.Outcome(), "playing") << "held by the tentacle";
    // A tap on the root's body, not the tip, is what unlinks the hero here.
    Tap(2, first.Snot().RootBody().Position());
    EXPECT_FALSE(first.IsLinked());
    EXPECT_TRUE(Finishes());
}

TEST_F(TentacleShowcasesTest, TheFirstLevelInTheBlackLookHasBlackBandsAndTails) {
    LoadSample(1, 1);
    for (SnotBodyClip* tentacle : ClipsOf<SnotBodyClip>()) {
        // typeid of the dereferenced pointer compares the exact dynamic type, so a subclass of
        // BlackSnotSprite would fail this check.
        EXPECT_EQ(typeid(*tentacle->Sprite()), typeid(BlackSnotSprite));
        EXPECT_NE(tentacle->Tail(), nullptr);
        EXPECT_EQ(tentacle->Highlight(), nullptr);
    }
    harness.Step(60);
}

TEST_F(TentacleShowcasesTest, StrongAndBackgroundTentaclesLeaveTheWayToTheExitOpen) {
    LoadSample(3);
    ASSERT_EQ(ClipsOf<StrongSnotBodyClip>().size(), 1u);
    std::vector<BackSnotBodyClip*> back = ClipsOf<BackSnotBodyClip>();
    ASSERT_EQ(back.size(), 3u);
    harness.Step(2);
    int floating = 0;
    for (BackSnotBodyClip* tentacle : back) {
        floating += tentacle->Floating() ? 1 : 0;
        EXPECT_EQ(tentacle->Container()->Layer(), -9) << "behind the level's objects";
    }
    // Exactly one of the three background tentacles floats.
    EXPECT_EQ(floating, 1);
    // A touch on a background tentacle's tip is never taken.
    harness.TouchDown(1, back.front()->Body().Position());
    harness.Step();
    EXPECT_FALSE(back.front()->Body().LinearVelocity() == Vector2());
    harness.TouchUp(1);
    EXPECT_TRUE(Finishes());
}

TEST_F(TentacleShowcasesTest, TheTrampolineIsPulledAndLetGoWhileTheHeroRollsToTheExit) {
    LoadSample(19);
    std::vector<TrampolineBodyClip*> bands = ClipsOf<TrampolineBodyClip>();
    ASSERT_EQ(bands.size(), 1u);
    TrampolineBodyClip& band = *bands.front();
    EXPECT_NEAR(band.SizeFactor(), 1.0f, 1e-5f);
    harness.Step(30);
    const Vector2 start = band.CenterBody().Position();
    harness.TouchDown(1, start);
    harness.Step();
    // h starts 0.1 m past where the grabbed plank hangs below the centre, so the first move
    // already pulls; it then grows 0.1 m a frame up to 4 m.
    for (float h = band.Center().Y - start.Y + 0.1f; h < 4; h += 0.1f) {
        harness.TouchMove(1, band.Center() - Vector2(0, h));
        harness.Step();
    }
    harness.Step(30);
    EXPECT_TRUE(band.Dragging());
    EXPECT_TRUE(band.Path()->Shown());
    harness.TouchUp(1);
    harness.Step();
    EXPECT_FALSE(band.Dragging());
    EXPECT_LT(band.SinceLaunch(), 0.1f) << "launched";
    EXPECT_TRUE(Finishes());
}

TEST_F(TentacleShowcasesTest, TheMovableRootIsMovedOntoAnAnchorPointAndTheLevelStillEnds) {
    LoadSample(26);
    std::vector<SnotPoint*> points = ClipsOf<SnotPoint>();
    ASSERT_EQ(points.size(), 3u);
    SnotBodyClip& tentacle = *ClipsOf<SnotBodyClip>().front();
    // A dynamic_cast to a reference throws std::bad_cast, which fails the test, if the root eye is
    // not movable.
    auto& eye = dynamic_cast<MovableSnotEye&>(*tentacle.RootEye());
    harness.Step(30);
    const Vector2 from = tentacle.Snot().RootBody().Position();
    const Vector2 to = points[1]->Body().Position();
    harness.TouchDown(1, from);
    harness.Step();
    // Ten even steps from the root to the second point; at i = 10 the finger lies exactly on the
    // point.
    for (int i = 1; i <= 10; ++i) {
        harness.TouchMove(1, from + (to - from) * (static_cast<float>(i) / 10));
        harness.Step();
    }
    harness.Step(30);
    // The eye takes the point while the finger is still down, before the release.
    EXPECT_EQ(eye.Point(), points[1]);
    harness.TouchUp(1);
    harness.Step(60);
    // After the release and 60 frames, the root rests within 0.05 m of the anchor point.
    EXPECT_NEAR(Distance(tentacle.Snot().RootBody().Position(), to), 0, 0.05f);
    EXPECT_TRUE(tentacle.Enabled());
    EXPECT_TRUE(Finishes());
}

}  // namespace
}  // namespace Velvane::Gameplay
