#include <box2d/b2_body.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/sound/SoundManager.h"
#include "engine/visual/Node.h"
#include "gameplay/objects/strips/BlackTrampolineSprite.h"
#include "gameplay/objects/strips/WhiteTrampolineSprite.h"
#include "gameplay/objects/tentacles/Trajectory.h"
#include "gameplay/objects/tentacles/TrampolineBodyClip.h"
#include "gameplay/objects/tentacles/TrampolinePartBodyClip.h"
#include "gameplay/physics/DistanceJointHandle.h"
#include "tests/gameplay/objects/tentacles/TentacleFixture.h"
#include "tests/gameplay/physics/PhysicsTesting.h"
#include "tests/support/RecordingAudio.h"

namespace Velvane::Gameplay {
namespace {

using Pelmora2D::Sound::SoundManager;
using Pelmora2D::Visual::Node;
using Testing::TentacleFixture;

class TrampolineBodyClipTest : public TentacleFixture {
protected:
    TrampolineBodyClipTest() { SoundManager::SetBackend(&audio); }
    ~TrampolineBodyClipTest() override { SoundManager::SetBackend(nullptr); }

    static constexpr float BandHeight = 5;
    static constexpr float BandLeft = 12;
    // A band of this length (metres) has a size factor of 1: its least pull is 1.621671 m, its
    // greatest 5 m.
    static constexpr float ReferenceLength = 6.533333f;
    static constexpr float MinPull = 1.621671f;
    // The farthest the pulling joint's target lies from the middle plank.
    static constexpr float MaxJointReach = 1.6666666f;

    static std::shared_ptr<Hashtable> Band(float left, float length, float height = BandHeight) {
        return Rope("trampoline", "TrampolineBodyClip", {left, height}, {left + length, height});
    }

    // A band of the reference length with the hero dropped onto its middle, in play.
    TrampolineBodyClip& LoadBandWithHero(int chapter = 0) {
        const float length = ReferenceLength;
        LoadHero({BandLeft + length / 2, BandHeight + 1.5f}, {Band(BandLeft, length)}, true, std::nullopt,
                 chapter);
        harness.Step(FramesUntilPlaying + 30);
        return *ClipsOf<TrampolineBodyClip>().front();
    }

    // Grabs the middle plank where it hangs and pulls the finger straight down to depth below the
    // band line, a tenth of a metre a frame, then holds it there for the frames.
    void Pull(TrampolineBodyClip& band, float depth, int holdFrames) {
        const Vector2 start = band.CenterBody().Position();
        harness.TouchDown(1, start);
        harness.Step();
        const Vector2 centre = band.Center();
        for (float h = centre.Y - start.Y + 0.1f; h < depth; h += 0.1f) {
            harness.TouchMove(1, {centre.X, centre.Y - h});
            harness.Step();
        }
        harness.TouchMove(1, {centre.X, centre.Y - depth});
        harness.Step(holdFrames);
    }

    Velvane::Testing::RecordingAudio audio;
};

TEST_F(TrampolineBodyClipTest, SizesFollowTheBandsLength) {
    struct Case {
        float length;
        float sizeFactor;
        float minPull;
        float maxPull;
    } cases[] = {{6.533333f, 1, 1.621671f, 5}, {3.2666665f, 0.5f, 0.8108355f, 2.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        LoadHero(OnFloor(4), {Band(12, c.length)});
        TrampolineBodyClip& band = *ClipsOf<TrampolineBodyClip>().front();
        EXPECT_NEAR(band.Length(), c.length, 1e-4f);
        EXPECT_NEAR(band.SizeFactor(), c.sizeFactor, 1e-5f);
        EXPECT_NEAR(band.MinPull(), c.minPull, 1e-5f);
        EXPECT_NEAR(band.MaxPull(), c.maxPull, 1e-5f);
        EXPECT_NEAR(band.PullRange(), c.maxPull - c.minPull, 1e-5f);
        EXPECT_NEAR(band.Normal().Y, 1, 1e-6f) << "the band's left normal points up";
        EXPECT_EQ(band.Container()->Layer(), 0);
        EXPECT_EQ(band.Eye(), nullptr);
        EXPECT_EQ(band.Path()->Layer(), 11);
        EXPECT_FLOAT_EQ(band.Path()->Power(), band.SizeFactor());
        EXPECT_FLOAT_EQ(band.Path()->Angle(), std::numbers::pi_v<float> / 2);
        EXPECT_EQ(band.Path()->VisibleParticles().size(), 7u);
        EXPECT_FALSE(band.Path()->Visible() && band.Path()->OpacityFloat() > 0);
        EXPECT_FLOAT_EQ(band.SinceLaunch(), 0.3f);
        // The last plank carries the band: its own plank clip is kept and given the band, but the
        // band is now its body's user data, so that clip hears no collisions.
        ASSERT_NE(band.TipPartClip(), nullptr);
        EXPECT_EQ(band.Body().UserData(), &band);
        EXPECT_EQ(band.TipPartClip()->Trampoline(), &band);
        // The root was removed: no handle to it is left.
        EXPECT_FALSE(band.Snot().RootBody().IsValid());
        const auto& joints = band.Snot().Joints();
        for (std::size_t i = 1; i < joints.size(); ++i) {
            EXPECT_FLOAT_EQ(DistanceJointHandle(joints[i]).DampingRatio(), 1.0f);
        }
    }
}

TEST_F(TrampolineBodyClipTest, OnlyThePlanksBetweenTheTwoAtEachEndCountCollisions) {
    struct Case {
        float length;
        int counting;
    } cases[] = {{1.0f, 0}, {6.533333f, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        LoadHero(OnFloor(4), {Band(12, c.length)});
        TrampolineBodyClip& band = *ClipsOf<TrampolineBodyClip>().front();
        const auto& planks = band.Snot().PartClips();
        int counting = 0;
        // The last plank's clip is no longer its body's user data: it hears no collisions.
        for (std::size_t i = 0; i + 1 < planks.size(); ++i) {
            counting += dynamic_cast<TrampolinePartBodyClip&>(*planks[i]).Trampoline() != nullptr ? 1 : 0;
        }
        EXPECT_EQ(counting, c.counting);
    }
}

TEST_F(TrampolineBodyClipTest, APulledAndReleasedBandFlingsTheHeroAlongThePreviewedPath) {
    TrampolineBodyClip& band = LoadBandWithHero();
    EXPECT_GT(band.DragStartEvent().Enabled() ? 1 : 0, 0);
    int drags = 0;
    band.DragStartEvent().AddListener([&drags] { ++drags; });
    Pull(band, 4.0f, 60);
    ASSERT_TRUE(band.Dragging());
    EXPECT_GE(drags, 1);
    ASSERT_TRUE(band.MouseJoint().IsValid());
    // The middle plank of the eleven is pulled at its centre of mass.
    EXPECT_EQ(band.MouseJoint().BodyB(), band.Snot().Parts()[5]);
    EXPECT_FLOAT_EQ(band.MouseJoint().MaxForce(), 500.0f);
    EXPECT_FLOAT_EQ(band.MouseJoint().FrequencyHz(), 100.0f);
    EXPECT_FLOAT_EQ(band.MouseJoint().DampingRatio(), 0.7f);
    // The joint target keeps near the middle plank; the path shows and points up, away from the
    // pull.
    EXPECT_LE(Testing::TentacleFixture::Distance(band.MouseJoint().Target(), band.CenterBody().WorldCenter()),
              MaxJointReach + 1e-3f);
    EXPECT_TRUE(band.Path()->Shown());
    const float pathAngle = band.Path()->Angle();
    EXPECT_NEAR(pathAngle, std::numbers::pi_v<float> / 2, 0.05f);
    EXPECT_NEAR(band.Path()->Power(), 4.0f - MinPull, 0.05f);
    const float heroBefore = HeroOf().Body().Position().Y;
    EXPECT_LT(heroBefore, BandHeight) << "the hero is held on the pulled band";
    // The launch: 22 per unit of mass along the way back to the band's centre, times the pull's
    // share of the range from 1.621671 m to 5 m.
    const Vector2 back = band.Center() - band.CenterBody().WorldCenter();
    const float pull = back.Length();
    const Vector2 impulse = back * (22 * (pull - MinPull) / (5 - MinPull) / pull);

    audio.Sounds.clear();
    harness.TouchUp(1);
    harness.Step();
    ASSERT_EQ(audio.SoundNames(), std::vector<std::string>{"landing3"});
    EXPECT_FLOAT_EQ(audio.Sounds.front().Volume, 0.4f);
    EXPECT_NEAR(band.LastLaunchImpulse().X, impulse.X, 1e-3f);
    EXPECT_NEAR(band.LastLaunchImpulse().Y, impulse.Y, 1e-3f);
    EXPECT_FALSE(band.Dragging());
    EXPECT_FALSE(band.MouseJoint().IsValid());
    EXPECT_FALSE(band.Path()->Shown());
    ASSERT_FALSE(band.LaunchedBodies().empty());
    EXPECT_NE(std::find(band.LaunchedBodies().begin(), band.LaunchedBodies().end(), HeroOf().Body()),
              band.LaunchedBodies().end());
    const Vector2 velocity = HeroOf().Body().LinearVelocity();
    EXPECT_NEAR(std::atan2(velocity.Y, velocity.X), pathAngle, 0.2f);
    EXPECT_GT(band.LastLaunchImpulse().Length(), 10.0f);
    harness.Step(20);
    EXPECT_GT(HeroOf().Body().Position().Y, heroBefore + 4.0f) << "flung high above the band";
}

// The path shows exactly while the pull passes its threshold by more than the size factor (1 m
// here), and hides again below it; a pull past 5 m counts as 5 m. A body touching a plank from
// outside the pulled band is not flung with the hero lying in it.
TEST_F(TrampolineBodyClipTest,
       ThePullCountsUpToFiveMetresThePathShowsPastItsThresholdAndOnlyTheInsideIsFlung) {
    TrampolineBodyClip& band = LoadBandWithHero();
    ASSERT_FLOAT_EQ(band.SizeFactor(), 1);
    constexpr float threshold = MinPull;
    struct Case {
        float depth;  // of the finger below the band line, metres
        bool shown;
        float power;
    };
    const Case cases[] = {
        {2.5f, false, 2.5f - threshold},
        {4, true, 4 - threshold},
        {7, true, 5 - threshold},
    };
    const Vector2 centre = band.Center();
    auto pullTo = [&](const Case& c) {
        SCOPED_TRACE(c.depth);
        harness.TouchMove(1, {centre.X, centre.Y - c.depth});
        harness.Step(10);
        ASSERT_TRUE(band.Dragging());
        EXPECT_EQ(band.Path()->Shown(), c.shown);
        EXPECT_NEAR(band.Path()->Power(), c.power, 1e-3f);
        EXPECT_LE(Distance(band.MouseJoint().Target(), band.CenterBody().WorldCenter()),
                  MaxJointReach + 1e-3f);
    };
    Pull(band, cases[0].depth, 1);
    for (const Case& c : cases) {
        pullTo(c);
    }

    // A block under the middle plank, outside the band's bend.
    const BodyHandle middle = band.CenterBody();
    const BodyHandle block = Testing::AddBox(Builder().World(), b2_staticBody,
                                             middle.Position() - Vector2(0, 0.35f), {0.3f, 0.3f});
    harness.Step(2);
    ASSERT_TRUE(FarseerUtil::IsTouching(middle, block));
    harness.TouchUp(1);
    harness.Step();
    const auto& launched = band.LaunchedBodies();
    EXPECT_NE(std::find(launched.begin(), launched.end(), HeroOf().Body()), launched.end());
    EXPECT_EQ(std::find(launched.begin(), launched.end(), block), launched.end());

    // Pulled again and let back up, the path hides.
    block.Destroy();
    harness.Step(60);
    Pull(band, 4, 1);
    pullTo(cases[1]);
    pullTo(cases[0]);
    harness.TouchUp(1);
    harness.Step();
}

TEST_F(TrampolineBodyClipTest, AShortPullFlingsNothingAndTheFingerBackOverTheBandGivesUp) {
    // The band as built lies straight: no pull at all.
    LoadHero(OnFloor(4), {Band(BandLeft, ReferenceLength)});
    TrampolineBodyClip& band = *ClipsOf<TrampolineBodyClip>().front();
    ASSERT_LT(Distance(band.Center(), band.CenterBody().WorldCenter()), MinPull);
    band.Launch();
    // The band snaps back with its sound all the same.
    ASSERT_EQ(audio.SoundNames(), std::vector<std::string>{"landing3"});
    EXPECT_FLOAT_EQ(audio.Sounds.front().Volume, 0.4f);
    EXPECT_TRUE(band.LaunchedBodies().empty());
    EXPECT_FLOAT_EQ(band.SinceLaunch(), 0.3f) << "no launch happened";

    Pull(band, 4.0f, 20);
    ASSERT_TRUE(band.Dragging());
    ASSERT_TRUE(band.Path()->Shown());
    // Back over the band: the pull is given up without a launch (the free finger, still on the
    // planks, grabs the band afresh, unpulled).
    harness.TouchMove(1, band.Center() + Vector2(0, 0.5f));
    harness.Step();
    EXPECT_FALSE(band.Path()->Shown());
    EXPECT_TRUE(band.LaunchedBodies().empty());
    EXPECT_FLOAT_EQ(band.SinceLaunch() > 0.3f ? 1.0f : 0.0f, 1.0f);
    harness.TouchUp(1);
    harness.Step();
}

TEST_F(TrampolineBodyClipTest, TheHeroLandingOnACountingPlankRaisesTheContactEvent) {
    const float length = ReferenceLength;
    LoadHero({BandLeft + length / 2, BandHeight + 1.5f}, {Band(BandLeft, length)});
    TrampolineBodyClip& band = *ClipsOf<TrampolineBodyClip>().front();
    int contacts = 0;
    band.HeroContactEvent().AddListener([&contacts] { ++contacts; });
    harness.Step(FramesUntilPlaying + 90);
    EXPECT_GE(contacts, 1);
}

TEST_F(TrampolineBodyClipTest, ABodyArrivingJustAfterALaunchIsFlungOnce) {
    TrampolineBodyClip& band = LoadBandWithHero();
    Pull(band, 4.0f, 60);
    harness.TouchUp(1);
    harness.Step();
    ASSERT_LT(band.SinceLaunch(), 0.3f);
    const BodyHandle crate = Builder().BodyById("floor");
    // A static body keeps still; a late arrival is counted once.
    const std::size_t before = band.LaunchedBodies().size();
    band.OnCollisionStart(crate);
    band.OnCollisionStart(crate);
    EXPECT_EQ(band.LaunchedBodies().size(), before + 1);
    harness.Step(30);
    const std::size_t after = band.LaunchedBodies().size();
    band.OnCollisionStart(Builder().GroundBody());
    EXPECT_EQ(band.LaunchedBodies().size(), after) << "too late";
}

TEST_F(TrampolineBodyClipTest, TheLookChoosesTheBandAndItsEnds) {
    struct Case {
        int chapter;
        const char* end;
        const std::type_info& band;
    } cases[] = {
        {0, "McTrampolineEnd", typeid(SnotSprite)},
        {1, "McTrampolineEndBlack", typeid(BlackTrampolineSprite)},
        {3, "McTrampolineEndWhite", typeid(WhiteTrampolineSprite)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chapter);
        LoadHero(OnFloor(4), {Band(12, 4)}, true, std::nullopt, c.chapter);
        TrampolineBodyClip& band = *ClipsOf<TrampolineBodyClip>().front();
        EXPECT_EQ(typeid(*band.Sprite()), c.band);
        EXPECT_EQ(band.BaseClipName(), c.end);
        EXPECT_EQ(band.BaseEndClipName(), c.end);
        EXPECT_FLOAT_EQ(band.StartWidthPixels(), 14.0f);
        EXPECT_FLOAT_EQ(band.EndWidth(), 14.0f / 30.0f);
        harness.Step(5);
    }
}

// Dot i of the launch path lies i x power x 30 pixels along its angle and 2.2 x i squared pixels
// lower, as a thrown body falls.
TEST_F(TrampolineBodyClipTest, TheLaunchPathsDotsFallAwayAlongItsAngle) {
    LoadHero(OnFloor(4), {Band(12, 4)});
    auto path = Node::Create<Trajectory>(Game());
    path->SetPower(2);
    path->SetAngle(0);
    path->Update(1.0f / 60);
    const Vector2 expected[] = {{0, 0},        {60, -2.2f}, {120, -8.8f}, {180, -19.8f},
                                {240, -35.2f}, {300, -55},  {360, -79.2f}};
    const auto& dots = path->VisibleParticles();
    ASSERT_EQ(dots.size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(dots[i]->Position().X, expected[i].X, 1e-3f);
        EXPECT_NEAR(dots[i]->Position().Y, expected[i].Y, 1e-3f);
    }
    path->SetAngle(std::numbers::pi_v<float> / 2);
    path->SetPower(1);
    path->Update(1.0f / 60);
    EXPECT_NEAR(dots[3]->Position().X, 0, 1e-3f);
    EXPECT_NEAR(dots[3]->Position().Y, 90 - 19.8f, 1e-3f);
}

}  // namespace
}  // namespace Velvane::Gameplay
