#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "content/effects/Portal.h"
#include "content/effects/particles/Explosion.h"
#include "engine/input/Touch.h"
#include "engine/visual/VisualState.h"
#include "gameplay/ISpikesDestroyable.h"
#include "gameplay/IVectorPositionProvider.h"
#include "gameplay/exit/EndLevelBodyClip.h"
#include "gameplay/objects/FurCircle.h"
#include "gameplay/objects/balloon/BaloonBodyClip.h"
#include "gameplay/objects/balloon/BaloonTail.h"
#include "gameplay/objects/balloon/BaloonTailSprite.h"
#include "tests/gameplay/hero/HeroFixture.h"
#include "tests/gameplay/objects/balloon/BalloonTesting.h"

namespace Velvane::Gameplay {
namespace {

using Testing::HeroFixture;

// A sensor that bursts whatever spikes can burst when it touches it, as spikes do.
class BurstingSensor : public BodyClip {
public:
    using BodyClip::BodyClip;
    void OnCollisionStartPoint(const BodyHandle& other, PhysicsContact& /*contact*/) override {
        if (auto* destroyable = dynamic_cast<ISpikesDestroyable*>(other.UserData())) {
            destroyable->Explode();
        }
    }
};

// The sounds among those played that are one of the names (the hero plays sounds of its own).
std::vector<Velvane::Testing::RecordingAudio::Playing> SoundsNamed(
    const Velvane::Testing::RecordingAudio& audio, const std::vector<std::string>& names) {
    std::vector<Velvane::Testing::RecordingAudio::Playing> sounds;
    for (const auto& sound : audio.Sounds) {
        if (std::find(names.begin(), names.end(), sound.Name()) != names.end()) {
            sounds.push_back(sound);
        }
    }
    return sounds;
}

class BaloonBodyClipTest : public HeroFixture {
protected:
    // The balloon appears 1.1 s after the level starts.
    static constexpr int FramesUntilBalloon = 70;

    static std::shared_ptr<Hashtable> Balloon(Vector2 position) { return Testing::BalloonItem(position); }

    BaloonBodyClip& BalloonOf() {
        auto* balloon = dynamic_cast<BaloonBodyClip*>(Game().Balloon());
        EXPECT_NE(balloon, nullptr);
        return *balloon;
    }

    // A hero on the floor and a balloon above it to its left, both playing.
    BaloonBodyClip& Playing(Vector2 balloonAt = {13, 4}, std::optional<Vector2> exit = std::nullopt) {
        LoadHero(OnFloor(16), {Balloon(balloonAt)}, true, exit);
        harness.Step(FramesUntilPlaying + 10);
        return BalloonOf();
    }

    // Drags the string's end onto the hero with finger 1.
    void DragStringToHero(BaloonBodyClip& balloon) {
        harness.TouchDown(1, balloon.Tail().End().Position());
        harness.Step();
        ASSERT_NE(balloon.DraggingTouch(), nullptr);
        harness.TouchMove(1, HeroOf().Body().Position());
        ASSERT_TRUE(StepUntil([&] { return balloon.Linked(); }, 30));
        harness.TouchUp(1);
        harness.Step();
    }
};

TEST_F(BaloonBodyClipTest, LiftGrowsWithTheLinkedTentaclesAndFallsUnderTheTop) {
    struct Case {
        const char* what;
        int links;
        float y;
        bool nearEdge;
        float lift;
    };
    constexpr float top = 18;
    const Case cases[] = {
        {"no tentacle", 0, 5, false, 28},
        {"one tentacle", 1, 5, false, 30},
        {"four tentacles", 4, 5, false, 36},
        {"just below the margin", 0, top - 2.3333333f, false, 28},
        {"a quarter into the margin", 0, top - 1.75f, false, 28 - 11},
        {"at the top, never below the floor", 0, top, false, 7.3333335f},
        {"near the right edge the margin doubles", 0, top - 3.5f, true, 28 - 11},
        {"links lift the floor", 10, top - 2.3333333f / 2, false, 48 - 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(BaloonBodyClip::LiftAcceleration(c.links, c.y, top, c.nearEdge), c.lift, 1e-4);
    }
}

TEST_F(BaloonBodyClipTest, BuiltWithItsMassStringAndSwirlAndKeepsTheMassThroughTypeChanges) {
    BaloonBodyClip& balloon = Playing();
    EXPECT_EQ(Game().Balloon(), &balloon);
    EXPECT_EQ(balloon.Body().Type(), b2_dynamicBody);
    EXPECT_FLOAT_EQ(balloon.Body().Mass(), 0.659745f);
    EXPECT_FALSE(balloon.Body().IsSleepingAllowed());
    EXPECT_FLOAT_EQ(balloon.Clip()->ScaleVec().X, 1);
    for (const FixtureHandle& fixture : balloon.Body().Fixtures()) {
        EXPECT_EQ(fixture.FilterData().groupIndex, -2);
        EXPECT_EQ(fixture.IsSensor(), fixture.Density() == 0);
    }
    EXPECT_FLOAT_EQ(balloon.Tail().Length(), 1.6f);  // metres, until the first link
    // At rest: fur of radius 13 pixels, no outer ring, the eye at 0.7.
    EXPECT_FLOAT_EQ(balloon.Fur()->Radius(), 13);
    EXPECT_FALSE(balloon.OuterFur()->Visible());
    EXPECT_FLOAT_EQ(balloon.Eye()->ScaleX(), 0.7f);
    EXPECT_EQ(balloon.TailTouch()->Body(), balloon.Tail().End());
    EXPECT_EQ(balloon.Tail().End().UserData(), balloon.TailTouch().get());
    EXPECT_EQ(balloon.Config().Find("hasDust") != nullptr, true);
    for (const auto* joint : {&balloon.Tail().UpperJoint(), &balloon.Tail().LowerJoint()}) {
        EXPECT_FLOAT_EQ(joint->FrequencyHz(), 4);
        EXPECT_FLOAT_EQ(joint->DampingRatio(), 1);
    }
    // The level's eyes may watch it, twice as often as a tentacle: at the string's end while free.
    const auto& providers = Game().PositionProviders();
    const auto watched = std::find_if(providers.begin(), providers.end(), [&balloon](const auto& value) {
        return value.Provider == static_cast<IVectorPositionProvider*>(&balloon);
    });
    ASSERT_NE(watched, providers.end());
    EXPECT_FLOAT_EQ(watched->Weight, 2);
    EXPECT_EQ(balloon.PositionVec(), balloon.Tail().End().Position());
    // A restart makes the body static, then dynamic again: the mass stays the balloon's.
    balloon.Restart();
    ASSERT_TRUE(
        StepUntil([&] { return balloon.Body().Type() == b2_dynamicBody && !balloon.Restarting(); }, 200));
    harness.Step();
    EXPECT_FLOAT_EQ(balloon.Body().Mass(), 0.659745f);
    EXPECT_EQ(balloon.Body().Position().X, 13);
}

TEST_F(BaloonBodyClipTest, LinkedToTheHeroItLiftsItToTheExit) {
    // The balloon rises slowly (about 1 m/s, damped), swinging the hero under it.
    BaloonBodyClip& balloon = Playing({13, 4}, Vector2{13.3f, 11});
    harness.Step(60);  // the balloon rests on the floor
    DragStringToHero(balloon);
    EXPECT_TRUE(balloon.Linked());
    EXPECT_FALSE(balloon.SnotEnabled());
    EXPECT_TRUE(balloon.HeroJoint().IsValid());
    EXPECT_TRUE(balloon.Tail().TopJoint().IsValid());
    EXPECT_FLOAT_EQ(balloon.Tail().Length(), 1.0666667f);  // metres
    EXPECT_EQ(balloon.Priority({0, 0}), 2);
    // The lift grows by 2 m/s2 a frame toward its 28.
    for (int frame = 0; frame < 3; ++frame) {
        const float lift = balloon.Lift();
        harness.Step();
        EXPECT_FLOAT_EQ(balloon.Lift() - lift, 2);
    }
    harness.Step(17);
    EXPECT_TRUE(balloon.HoldingFixture().IsValid());
    EXPECT_FLOAT_EQ(balloon.Body().Mass(), 0.659745f);
    EXPECT_GT(balloon.Lift(), 20);
    // Inflated 0.5 pixels a frame: 26 frames after the link the fur has its radius of 26 pixels, the
    // outer ring shows and the eye has grown to 1.05.
    harness.Step(10);
    EXPECT_FLOAT_EQ(balloon.Fur()->Radius(), 26);
    EXPECT_TRUE(balloon.OuterFur()->Visible());
    EXPECT_FLOAT_EQ(balloon.Eye()->ScaleX(), 1.05f);
    // The upright eye watches the hero hanging under it: on the level's view, its eyeball has left
    // the centre toward the hero's view.
    const Vector2 towardHero = HeroOf().Clip()->Position() - balloon.Clip()->Position();
    const Vector2 eyeball = balloon.Eye()->DefaultEyeBall()->Position();
    EXPECT_GT(eyeball.Length(), 2);  // pixels
    EXPECT_GT(Vector2::Dot(eyeball.Normalized(), towardHero.Normalized()), 0.9f);
    const float startY = HeroOf().Body().Position().Y;
    ASSERT_TRUE(StepUntil([&] { return HeroOf().Completed(); }, 900));
    EXPECT_GT(HeroOf().Body().Position().Y, startY + 5);
    // Completing the level lets the hero go.
    EXPECT_FALSE(balloon.Linked());
    EXPECT_TRUE(balloon.LevelCompleted());
    ASSERT_TRUE(StepUntil([&] { return harness.Outcome() == "finished"; }, 300));
}

// A linked balloon's fall is capped at 4.2 m/s; within 2.3333333 m of the level's top (4.6666666 m
// within 3.3333333 m of the right edge) a fall faster than 1 m/s is slowed toward 1 m/s by 1 m/s a
// frame, and a rise or a slower fall is left alone. The balloon's own update writes the velocity,
// before the world steps. The level is 32 x 18 m.
TEST_F(BaloonBodyClipTest, ALinkedBalloonFallingUnderTheTopIsSlowedAndARiseIsLeftAlone) {
    struct Case {
        const char* what;
        Vector2 at;
        float vy;
        float expected;
    };
    const Case cases[] = {
        {"far under the top a fall is only capped", {13, 10}, -3, -3},
        {"a fall past the cap", {13, 10}, -6, -4.2f},
        {"under the top a fast fall slows by 1", {13, 16.5f}, -3, -2},
        {"within 1 of -1 it becomes -1", {13, 16.5f}, -1.5f, -1},
        {"capped, then slowed", {13, 16.5f}, -6, -3.2f},
        {"a slow fall under the top is kept", {13, 16.5f}, -0.5f, -0.5f},
        {"a rise under the top is kept", {13, 16.5f}, 2, 2},
        {"a fast rise under the top is kept", {13, 16.5f}, 5, 5},
        {"near the right edge the margin doubles", {30, 14}, -3, -2},
        {"the same height left of it", {13, 14}, -3, -3},
    };
    BaloonBodyClip& balloon = Playing();
    harness.Step(60);
    DragStringToHero(balloon);
    ASSERT_TRUE(balloon.Linked());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        balloon.Body().SetTransform(c.at, 0);
        balloon.Body().SetLinearVelocity({0.75f, c.vy});
        balloon.Update(1.0f / 60);
        EXPECT_NEAR(balloon.Body().LinearVelocity().Y, c.expected, 1e-4);
        EXPECT_FLOAT_EQ(balloon.Body().LinearVelocity().X, 0.75f);
    }
}

// Completing the level lets the hero and every tentacle go, and from then on nothing the balloon
// meets fails the level: dropped below it, it asks for no restart.
TEST_F(BaloonBodyClipTest, CompletingTheLevelFreesTheBalloonAndNothingFailsItAfter) {
    BaloonBodyClip& balloon = Playing();
    harness.Step(60);
    DragStringToHero(balloon);
    int letGo = 0;
    balloon.AddDestroyAction(Pelmora2D::Action([&letGo] { ++letGo; }));
    HeroOf().CompleteLevelSpeed(HeroOf().Body().Position(), 0.1f);
    EXPECT_TRUE(balloon.LevelCompleted());
    EXPECT_FALSE(balloon.Linked());
    EXPECT_EQ(letGo, 1);
    const int failures = Game().Failures();
    balloon.Body().SetTransform({13, -2}, 0);
    harness.Step();
    EXPECT_EQ(Game().Failures(), failures);
    EXPECT_FALSE(balloon.RestartRequested());
}

// A finger dragging the free string when the level completes lets go of it: the string springs back
// and the finger moves it no more.
TEST_F(BaloonBodyClipTest, CompletingTheLevelEndsADragOfTheFreeString) {
    BaloonBodyClip& balloon = Playing();
    harness.Step(60);
    harness.TouchDown(1, balloon.Tail().End().Position());
    harness.Step();
    ASSERT_NE(balloon.DraggingTouch(), nullptr);
    harness.TouchMove(1, balloon.Body().Position() + Vector2(-3, 1));
    harness.Step(10);
    HeroOf().CompleteLevelSpeed(HeroOf().Body().Position(), 0.1f);
    EXPECT_EQ(balloon.DraggingTouch(), nullptr);
    EXPECT_FALSE(balloon.Tail().Dragging());
    EXPECT_TRUE(balloon.Tail().Springing());
    harness.TouchMove(1, HeroOf().Body().Position());
    harness.Step(60);
    EXPECT_FALSE(balloon.Linked());
    EXPECT_LT(Vector2::Distance(balloon.Tail().End().Position(), balloon.Body().Position()), 0.8f);
}

TEST_F(BaloonBodyClipTest, ATapOnTheLinkedBalloonReleasesTheHeroAndIsNotTaken) {
    BaloonBodyClip& balloon = Playing();
    harness.Step(60);
    // The solid holding circle a link adds 0.2 s later leaves with the link.
    const std::size_t fixtures = balloon.Body().Fixtures().size();
    Testing::RecordedSounds recorded;
    const std::vector<std::string> leaps{"leapOn1", "leapOn2", "leapOn3", "newClip", "newClip1"};
    DragStringToHero(balloon);
    // The grab of the string's end, then the link.
    Testing::ExpectCues(SoundsNamed(recorded.audio, leaps),
                        {{{"leapOn1"}, 0.5f}, {{"leapOn1", "newClip"}, 0.5f}});
    recorded.audio.Sounds.clear();
    harness.Step(30);
    int destroyed = 0;
    balloon.AddDestroyAction(Pelmora2D::Action([&destroyed] { ++destroyed; }));
    harness.TouchDown(2, balloon.Body().Position() + Vector2(0.5f, 0));
    harness.Step();
    EXPECT_FALSE(balloon.Linked());
    Testing::ExpectCues(SoundsNamed(recorded.audio, leaps), {{{"leapOn2", "leapOn3", "newClip1"}, 0.5f}});
    EXPECT_TRUE(balloon.SnotEnabled());
    EXPECT_FALSE(balloon.HeroJoint().IsValid());
    EXPECT_FALSE(balloon.HoldingFixture().IsValid());
    EXPECT_EQ(balloon.Body().Fixtures().size(), fixtures);
    EXPECT_FALSE(balloon.Tail().TopJoint().IsValid());
    EXPECT_FLOAT_EQ(balloon.Tail().Length(), 0.53333336f);  // metres
    EXPECT_FLOAT_EQ(balloon.Body().Mass(), 0.659745f);
    EXPECT_EQ(Game().TouchOwner(*Game().FreeTouches().front()), nullptr);
    EXPECT_EQ(destroyed, 0);  // releasing the hero does not take the balloon from its tentacles
    // For half a second the string cannot be grabbed again.
    EXPECT_GT(balloon.RelinkDelay(), 0.4f);
    harness.TouchUp(2);
    harness.TouchDown(3, balloon.Tail().End().Position());
    harness.Step();
    EXPECT_EQ(balloon.DraggingTouch(), nullptr);
    harness.TouchUp(3);
    harness.Step(40);
    harness.TouchDown(4, balloon.Tail().End().Position());
    harness.Step();
    EXPECT_NE(balloon.DraggingTouch(), nullptr);
    // Linked a second time, the lift starts again from nothing and grows by 2 m/s2 a frame (the
    // link and the first growth come in the same frame).
    harness.TouchMove(4, HeroOf().Body().Position());
    ASSERT_TRUE(StepUntil([&] { return balloon.Linked(); }, 30));
    EXPECT_FLOAT_EQ(balloon.Lift(), 2);
    // Let go before the holding circle comes, the balloon stays without it.
    harness.TouchDown(5, balloon.Body().Position() + Vector2(0.5f, 0));
    harness.Step();
    harness.TouchUp(5);
    ASSERT_FALSE(balloon.Linked());
    harness.Step(30);
    EXPECT_EQ(balloon.Body().Fixtures().size(), fixtures);
}

// The hero carried by the balloon that enters a portal lets go of the string there: the balloon
// hears of it from the hero, not from the portal, which it does not touch.
TEST_F(BaloonBodyClipTest, AHeroThatEntersAPortalLetsGoOfTheBalloon) {
    LoadHero(OnFloor(16), {Balloon({13, 4}), Portal("entry", OnFloor(22)), Portal("exit", OnFloor(28))});
    harness.Step(FramesUntilPlaying + 70);
    BaloonBodyClip& balloon = BalloonOf();
    DragStringToHero(balloon);
    ASSERT_TRUE(balloon.Linked());
    HeroOf().Body().SetTransform(OnFloor(22), 0);
    harness.Step(2);
    EXPECT_FALSE(balloon.Linked());
    EXPECT_FALSE(balloon.HeroJoint().IsValid());
    EXPECT_TRUE(balloon.SnotEnabled());
    EXPECT_GT(Vector2::Distance(balloon.Body().Position(), OnFloor(22)), 1.6f) << "the balloon itself stayed out of the portal";
    // The string's end, let go where the hero left it, flies back under the balloon (about a metre a
    // frame at most, overshooting a little) and never jumps there; then it hangs and sways again.
    EXPECT_TRUE(balloon.Tail().Springing());
    const float away = Vector2::Distance(balloon.Tail().End().Position(), balloon.Body().Position());
    EXPECT_GT(away, 1) << "metres between the end and the balloon when let go";
    Vector2 end = balloon.Tail().End().Position();
    float longestStep = 0;
    int frames = 0;
    for (int after = 0; after < 10 && frames < 240; ++frames) {
        harness.Step();
        longestStep = std::max(longestStep, Vector2::Distance(end, balloon.Tail().End().Position()));
        end = balloon.Tail().End().Position();
        after += balloon.Tail().Springing() ? 0 : 1;
    }
    EXPECT_LT(frames, 240) << "the spring-back ends";
    EXPECT_LT(longestStep, 1.5f) << "metres in one frame";
    EXPECT_LT(Vector2::Distance(end, balloon.Body().Position()), 0.8f);
    // The free balloon no longer hears of the hero: its later passes leave the string hanging.
    harness.Step(60);
    ASSERT_FALSE(balloon.Linked());
    ASSERT_FALSE(balloon.Tail().Springing());
    HeroOf().Body().SetTransform(OnFloor(22), 0);
    HeroOf().Body().SetLinearVelocity({0, 0});
    bool sprang = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            sprang = sprang || balloon.Tail().Springing();
            return HeroOf().Body().Position().X > 25;
        },
        20));
    EXPECT_FALSE(sprang);
}

// The string's end grabbed while the balloon shrinks into a portal, or fades out for a restart, does
// not link the hero: such a balloon takes no link until it has come out of the pair or back.
TEST_F(BaloonBodyClipTest, AStringGrabbedWhileTheBalloonPassesAPortalOrFadesLinksNoHero) {
    struct Case {
        const char* what;
        bool restart;
    };
    const Case cases[] = {{"shrinking into a portal", false}, {"fading for a restart", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadHero(OnFloor(16), {Balloon({13, 4}), Portal("entry", {6, 7}), Portal("exit", {24, 8})});
        harness.Step(FramesUntilPlaying + 70);
        BaloonBodyClip& balloon = BalloonOf();
        if (c.restart) {
            Game().Restart();
            harness.Step();
            ASSERT_TRUE(balloon.Restarting());
        } else {
            balloon.Body().SetTransform({6, 7.3f}, 0);
            balloon.Body().SetLinearVelocity({0, -1});
            ASSERT_TRUE(StepUntil([&] { return !balloon.SnotEnabled(); }, 60));
        }
        const Vector2 end = balloon.Tail().End().Position();
        HeroOf().Body().SetTransform(end + Vector2(0.5f, 0.4f), 0);
        harness.TouchDown(1, end);
        harness.Step();
        EXPECT_NE(balloon.DraggingTouch(), nullptr) << "the finger holds the string's end";
        EXPECT_FALSE(balloon.Linked());
        ASSERT_TRUE(StepUntil([&] { return balloon.SnotEnabled() && !balloon.Restarting(); }, 20));
        EXPECT_FALSE(balloon.Linked());
    }
}

// A balloon carrying the hero passes no portal: it keeps the hero and stays on this side.
TEST_F(BaloonBodyClipTest, ABalloonCarryingTheHeroPassesNoPortal) {
    LoadHero(OnFloor(16), {Balloon({13, 4}), Portal("entry", {13, 7.5f}), Portal("exit", {28, 8})});
    harness.Step(FramesUntilPlaying + 70);
    BaloonBodyClip& balloon = BalloonOf();
    DragStringToHero(balloon);
    ASSERT_TRUE(balloon.Linked());
    balloon.Body().SetTransform({13, 7.5f}, 0);
    harness.Step(20);
    EXPECT_TRUE(balloon.Linked());
    EXPECT_LT(balloon.Body().Position().X, 20);
}

TEST_F(BaloonBodyClipTest, AFarDragKeepsTheStringEndFiveMetresAway) {
    BaloonBodyClip& balloon = Playing({6, 4});
    harness.Step(60);
    harness.TouchDown(1, balloon.Tail().End().Position());
    harness.Step();
    ASSERT_NE(balloon.DraggingTouch(), nullptr);
    harness.TouchMove(1, balloon.Body().Position() + Vector2(0, 12));
    harness.Step(2);
    const Vector2 offset = balloon.Tail().DragTarget() - balloon.Body().Position();
    EXPECT_NEAR(offset.Length(), 5, 1e-3);  // metres
    EXPECT_NEAR(offset.X, 0, 0.05f);
    EXPECT_FALSE(balloon.Linked());  // the hero is too far away
    harness.TouchUp(1);
    harness.Step();
    EXPECT_EQ(balloon.DraggingTouch(), nullptr);
    EXPECT_FALSE(balloon.Tail().Dragging());
}

// The finger on the hero: the string's end is held 5 m from the balloon, so it comes within 1 m
// of the hero from up to 6 m away; the link also needs the balloon within 5.6666665 m of the hero.
TEST_F(BaloonBodyClipTest, TheStringLinksAHeroOnlyWithinFiveAndTwoThirdsMetresOfTheBalloon) {
    struct Case {
        float apart;  // metres, balloon to hero
        bool links;
    };
    const Case cases[] = {{5.5f, true}, {5.8f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.apart);
        // Both rest on the floor: the balloon's centre lies 0.2 m lower than the hero's.
        const float dx = std::sqrt(c.apart * c.apart - 0.2f * 0.2f);
        BaloonBodyClip& balloon = Playing({16 - dx, FloorTop + Testing::BalloonRadius + 0.1f});
        harness.Step(60);
        const Vector2 hero = HeroOf().Body().Position();
        ASSERT_NEAR(Vector2::Distance(balloon.Body().Position(), hero), c.apart, 0.02f);
        harness.TouchDown(1, balloon.Tail().End().Position());
        harness.Step();
        ASSERT_NE(balloon.DraggingTouch(), nullptr);
        harness.TouchMove(1, hero);
        harness.Step(10);
        EXPECT_EQ(balloon.Linked(), c.links);
        if (c.links) {
            EXPECT_EQ(balloon.DraggingTouch(), nullptr) << "the link ends the drag";
            EXPECT_NEAR(Vector2::Distance(balloon.Tail().End().Position(), HeroOf().Body().Position()), 0,
                        0.05f);
        } else {
            EXPECT_NE(balloon.DraggingTouch(), nullptr);
        }
        harness.TouchUp(1);
        harness.Step();
    }
}

// The 0.2 s a balloon fades out for a restart lead back to its start: what meets it meanwhile (a
// burst, a meal, a portal) keeps it neither from coming back nor from coming back there, whole, and
// its string takes the hero as a fresh one's does.
TEST_F(BaloonBodyClipTest, WhatMeetsTheFadingBalloonKeepsItFromNoRespawn) {
    struct Case {
        const char* what;
        void (*meet)(BaloonBodyClip&);
    };
    const Case cases[] = {
        {"nothing", [](BaloonBodyClip&) {}},
        {"spikes burst it", [](BaloonBodyClip& balloon) { balloon.Explode(); }},
        {"a flower eats it (it asks first, as the flower does)",
         [](BaloonBodyClip& balloon) {
             if (balloon.CanDie()) {
                 balloon.EatSpeedPauseScaleTime(balloon.Body().Position() + Vector2(1, 1), 0.5f, 0.5f, 0, 0.2f);
             }
         }},
        {"it drops into a portal",
         [](BaloonBodyClip& balloon) {
             balloon.Body().SetTransform({6, 7.3f}, 0);
             balloon.Body().SetLinearVelocity({0, -1});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadHero(OnFloor(16), {Balloon({13, 4}), Portal("entry", {6, 7}), Portal("exit", {24, 8})});
        harness.Step(FramesUntilPlaying + 70);
        BaloonBodyClip& balloon = BalloonOf();
        Game().Restart();
        // Late in the fade: a portal's 0.1 s shrink would end after the respawn.
        harness.Step(8);
        ASSERT_TRUE(balloon.Restarting());
        c.meet(balloon);
        if (!StepUntil([&] { return !balloon.Restarting() && balloon.Body().Type() == b2_dynamicBody; }, 200)) {
            ADD_FAILURE() << "the balloon never came back";
            continue;
        }
        ASSERT_TRUE(StepUntil([&] { return !HeroOf().Restarting(); }, 200));
        harness.Step(40);
        EXPECT_NEAR(balloon.Body().Position().X, 13, 0.5f) << "back at its start, not elsewhere";
        EXPECT_LT(balloon.Body().Position().Y, 4.1f);
        EXPECT_FALSE(balloon.Exploded());
        EXPECT_FALSE(balloon.Eaten());
        EXPECT_TRUE(balloon.CanDie());
        EXPECT_TRUE(balloon.SnotEnabled());
        EXPECT_TRUE(balloon.Clip()->Visible());
        EXPECT_FLOAT_EQ(balloon.Clip()->OpacityFloat(), 1);
        EXPECT_NEAR(balloon.Clip()->ScaleVec().X, 1, 1e-3f);
        DragStringToHero(balloon);
        EXPECT_TRUE(balloon.Linked());
    }
}

// A second restart before the respawn changes nothing: the tentacles are told to let go once, and
// the balloon respawns 0.2 s after the first restart.
TEST_F(BaloonBodyClipTest, ASecondRestartBeforeTheRespawnDoesNothing) {
    struct Case {
        const char* what;
        int framesBetween;
    };
    const Case cases[] = {{"in the same frame", 0}, {"0.1 s later", 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BaloonBodyClip& balloon = Playing();
        int destroyed = 0;
        balloon.DestroyEvent().AddListener([&destroyed] { ++destroyed; });
        balloon.Restart();
        harness.Step(c.framesBetween);
        balloon.Restart();
        harness.Step(9 - c.framesBetween);
        EXPECT_TRUE(balloon.Restarting()) << "0.15 s after the first restart";
        harness.Step(6);
        EXPECT_FALSE(balloon.Restarting()) << "0.25 s after the first restart";
        EXPECT_EQ(destroyed, 1);
        harness.Step(90);
        EXPECT_EQ(destroyed, 1);
        EXPECT_EQ(balloon.Body().Type(), b2_dynamicBody);
    }
}

// A restart brings the string back with the balloon: when the respawn starts, the string's end
// lies by the start point (within its first frame of sway), wherever the finger or the hero had
// taken it.
TEST_F(BaloonBodyClipTest, ARestartBringsTheStringBackToTheStart) {
    struct Case {
        const char* what;
        bool link;
    };
    const Case cases[] = {{"dragged 5 m away", false}, {"on the hero it lifted", true}};
    const Vector2 startPoint{13, 4};  // where Playing places the balloon
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BaloonBodyClip& balloon = Playing();
        harness.Step(60);
        if (c.link) {
            DragStringToHero(balloon);
            harness.Step(60);
        } else {
            harness.TouchDown(1, balloon.Tail().End().Position());
            harness.Step();
            harness.TouchMove(1, startPoint + Vector2(-8, 6));
            harness.Step(30);
        }
        ASSERT_GT(Vector2::Distance(balloon.Tail().End().Position(), startPoint), 2);
        Game().Restart();
        ASSERT_TRUE(StepUntil([&] { return !balloon.Restarting(); }, 30));
        EXPECT_LT(Vector2::Distance(balloon.Tail().End().Position(), startPoint), 0.6f);
    }
}

TEST_F(BaloonBodyClipTest, BurstBySpikesItFailsTheLevelOnceAndRespawnsCleanly) {
    LoadHero(OnFloor(16), {Balloon({6, 4})});
    // A sensor on the floor where the balloon lands.
    b2BodyDef def;
    def.position.Set(6, 1.2f);
    BodyHandle sensorBody = Builder().World().CreateBody(def);
    b2CircleShape shape;
    shape.m_radius = 0.4f;
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.isSensor = true;
    sensorBody.CreateFixture(fixture);
    auto sensor = BodyClip::Create<BurstingSensor>(Builder(), sensorBody, nullptr, nullptr);
    BaloonBodyClip& balloon = BalloonOf();
    int destroyed = 0;
    balloon.DestroyEvent().AddListener(Pelmora2D::Action([&destroyed] { ++destroyed; }));
    Testing::RecordedSounds recorded;
    harness.Step(FramesUntilPlaying + 10);
    ASSERT_TRUE(StepUntil([&] { return balloon.Exploded(); }, 200));
    Testing::ExpectCues(SoundsNamed(recorded.audio, {"deathBySpikes4", "deathBySpikes5"}),
                        {{{"deathBySpikes4", "deathBySpikes5"}, 0.7f}});
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(balloon.CanDie());
    EXPECT_FALSE(balloon.Tail().Visible());
    EXPECT_FALSE(balloon.Eye()->RandomAnimationsEnabled());
    harness.Step();
    EXPECT_FALSE(balloon.Body().IsEnabled());
    // The string is gone while the balloon still swells.
    EXPECT_TRUE(balloon.Clip()->Visible());
    EXPECT_FALSE(balloon.TailSprite()->Visible());
    balloon.Explode();  // a second burst does nothing
    EXPECT_EQ(destroyed, 1);
    const int failures = Game().Failures();
    // 40 frames of swelling, then the smoke; the level fails a second later.
    harness.Step(40 + 2);
    EXPECT_FALSE(balloon.Clip()->Visible());
    {
        // The smoke is drawn over the level where the balloon was: after the hero's and the
        // balloon's own views.
        const Pelmora2D::Visual::Node* layer = Game().LevelLayer().get();
        const auto& views = layer->Children();
        auto drawIndex = [&views, layer](const Pelmora2D::Visual::Node* node) {
            while (node != nullptr && node->Parent() != layer) {
                node = node->Parent();
            }
            for (std::size_t i = 0; i < views.Count(); ++i) {
                if (views[i].get() == node) {
                    return static_cast<int>(i);
                }
            }
            return -1;
        };
        int smoke = -1;
        for (std::size_t i = 0; i < views.Count(); ++i) {
            if (dynamic_cast<const Content::Effects::Explosion*>(views[i].get()) != nullptr) {
                smoke = static_cast<int>(i);
            }
        }
        ASSERT_GE(smoke, 0);
        EXPECT_GT(smoke, drawIndex(HeroOf().Clip().get()));
        EXPECT_GT(smoke, drawIndex(balloon.Clip().get()));
    }
    EXPECT_TRUE(balloon.RestartRequested());
    EXPECT_EQ(Game().Failures(), failures + 1);
    ASSERT_TRUE(StepUntil([&] { return balloon.Restarting(); }, 80));
    ASSERT_TRUE(
        StepUntil([&] { return !balloon.Restarting() && balloon.Body().Type() == b2_dynamicBody; }, 200));
    EXPECT_EQ(Game().Failures(), failures + 1);
    EXPECT_FALSE(balloon.Exploded());
    EXPECT_FALSE(balloon.RestartRequested());
    EXPECT_TRUE(balloon.Body().IsEnabled());
    EXPECT_TRUE(balloon.Clip()->Visible());
    EXPECT_TRUE(balloon.Tail().Visible());
    EXPECT_TRUE(balloon.TailSprite()->Visible());
    // The eye of the new balloon blinks and looks along its flight again.
    EXPECT_TRUE(balloon.Eye()->RandomAnimationsEnabled());
    EXPECT_TRUE(balloon.Eye()->FollowVelocity());
    EXPECT_FLOAT_EQ(balloon.Body().Mass(), 0.659745f);
    sensor->RemoveBody();
}

// A balloon burst or eaten while it grows in its start swirl calls off the rest of that respawn and
// comes back as on the first start: the swirl closed at the respawn, opening 0.2 s later, never
// shrinking on the way.
TEST_F(BaloonBodyClipTest, BurstOrEatenWhileItGrowsItRespawnsFromAClosedSwirl) {
    for (const bool burst : {true, false}) {
        SCOPED_TRACE(burst ? "burst" : "eaten");
        LoadHero(OnFloor(16), {Balloon({13, 4})});
        BaloonBodyClip& balloon = BalloonOf();
        const Content::Effects::Portal& swirl = *balloon.RespawnPortal();
        ASSERT_TRUE(StepUntil([&] { return swirl.ScaleValue() > 0.9f; }, 120));
        ASSERT_GT(balloon.Clip()->ScaleX(), 0);
        ASSERT_LT(balloon.Clip()->ScaleX(), 1) << "still growing to its item's scale";
        if (burst) {
            balloon.Explode();
            ASSERT_TRUE(balloon.Exploded());
            // The grow stops: the view pulses, three updates up, three down.
            for (int frame = 0; frame < 6; ++frame) {
                const float before = balloon.Clip()->ScaleX();
                harness.Step();
                const float step = balloon.Clip()->ScaleX() - before;
                EXPECT_TRUE(frame < 3 ? step >= 0.02f - 1e-6f : step < -0.016f + 1e-6f) << frame << ": " << step;
            }
        } else {
            balloon.EatSpeedPauseScaleTime(balloon.Body().Position() + Vector2(1, 1), 0.5f, 0.5f, 0, 0.2f);
            ASSERT_TRUE(balloon.Eaten());
        }
        // The swirl stays open and the body out of play until the restart.
        bool closed = false;
        bool dynamic = false;
        ASSERT_TRUE(StepUntil(
            [&] {
                closed = closed || swirl.TargetScale() != 1;
                dynamic = dynamic || balloon.Body().Type() == b2_dynamicBody;
                return balloon.Restarting();
            },
            200));
        EXPECT_FALSE(closed);
        EXPECT_FALSE(dynamic);
        ASSERT_TRUE(StepUntil([&] { return !balloon.Restarting(); }, 30));
        float previous = swirl.ScaleValue();
        EXPECT_EQ(previous, 0);
        EXPECT_EQ(swirl.TargetScale(), 0);
        for (int frame = 1; frame <= 60; ++frame) {
            harness.Step();
            SCOPED_TRACE(frame);
            if (frame < 12) {
                ASSERT_EQ(swirl.ScaleValue(), 0);
            }
            ASSERT_GE(swirl.ScaleValue(), previous);
            previous = swirl.ScaleValue();
        }
        EXPECT_GT(previous, 0.9f);
    }
}

// Burst while it carries the hero, the balloon lets go of it at once (the hero falls) and swells at
// the size it had, its fur no longer following the lost link.
TEST_F(BaloonBodyClipTest, BurstWhileCarryingTheHeroItDropsItAtOnceAndSwellsAtItsSize) {
    BaloonBodyClip& balloon = Playing();
    harness.Step(60);
    const float floorY = HeroOf().Body().Position().Y;
    DragStringToHero(balloon);
    ASSERT_TRUE(StepUntil([&] { return HeroOf().Body().Position().Y > floorY + 1; }, 300));
    ASSERT_FLOAT_EQ(balloon.Fur()->Radius(), 26);
    balloon.Explode();
    EXPECT_FALSE(balloon.Linked());
    EXPECT_FALSE(balloon.HeroJoint().IsValid());
    harness.Step(20);
    EXPECT_FLOAT_EQ(balloon.Fur()->Radius(), 26);
    const float heroY = HeroOf().Body().Position().Y;
    harness.Step(25);
    EXPECT_LT(HeroOf().Body().Position().Y, heroY - 0.3f);
}

// A restart that comes while a burst balloon still swells takes it back before its smoke: no puff,
// and the level is failed no second time.
TEST_F(BaloonBodyClipTest, ARestartDuringTheSwellComesBeforeTheSmoke) {
    BaloonBodyClip& balloon = Playing({6, 4});
    balloon.Explode();
    harness.Step(33);
    const int failures = Game().Failures();
    Game().Restart();
    ASSERT_TRUE(StepUntil([&] { return !balloon.Restarting(); }, 30));
    harness.Step(120);
    EXPECT_EQ(Game().Failures(), failures);
    EXPECT_FALSE(balloon.RestartRequested());
    for (const auto& view : Game().LevelLayer()->Children()) {
        EXPECT_EQ(dynamic_cast<const Content::Effects::Explosion*>(view.get()), nullptr);
    }
}

// Only a balloon in play takes a finger on its string's end: a burst or an eaten one leaves the
// finger to the other objects.
TEST_F(BaloonBodyClipTest, OnlyABalloonInPlayTakesAFingerOnItsString) {
    struct Case {
        const char* what;
        std::function<void(BaloonBodyClip&)> prepare;
        bool takes;
    };
    const Case cases[] = {
        {"in play", [](BaloonBodyClip&) {}, true},
        {"burst", [](BaloonBodyClip& balloon) { balloon.Explode(); }, false},
        {"eaten",
         [](BaloonBodyClip& balloon) {
             balloon.EatSpeedPauseScaleTime(balloon.Body().Position() + Vector2(1, 1), 0.5f, 0.5f, 0, 0.2f);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BaloonBodyClip& balloon = Playing();
        harness.Step(60);
        c.prepare(balloon);
        harness.TouchDown(1, balloon.Tail().End().Position());
        harness.Step();
        EXPECT_EQ(balloon.DraggingTouch() != nullptr, c.takes);
        EXPECT_EQ(balloon.Tail().Dragging(), c.takes);
        harness.TouchUp(1);
        harness.Step();
    }
}

// Spikes of several shapes touching the balloon in one step each burst it: the first burst counts,
// the others in the same step do nothing (one burst sound, one let-go of the tentacles).
TEST_F(BaloonBodyClipTest, SpikesTouchingItTwiceInOneStepBurstItOnce) {
    BaloonBodyClip& balloon = Playing({6, 4});
    int destroyed = 0;
    balloon.DestroyEvent().AddListener(Pelmora2D::Action([&destroyed] { ++destroyed; }));
    Testing::RecordedSounds recorded;
    balloon.Explode();
    balloon.Explode();
    EXPECT_EQ(destroyed, 1);
    Testing::ExpectCues(SoundsNamed(recorded.audio, {"deathBySpikes4", "deathBySpikes5"}),
                        {{{"deathBySpikes4", "deathBySpikes5"}, 0.7f}});
}

// The burst swells the balloon in pulses of three updates: up by 0.02 to 0.04, down by 0.016 to
// 0.02, for 40 updates; then the smoke.
// Each burst, the first and one after the respawn, pulses the same way from its start.
TEST_F(BaloonBodyClipTest, TheBurstPulsesInStepsOfThreeUpdates) {
    BaloonBodyClip& balloon = Playing({6, 4});
    struct Case {
        int firstFrame;
        int lastFrame;
        float low;
        float high;
    };
    const Case cases[] = {
        {0, 2, 0.02f, 0.04f},     {3, 5, -0.02f, -0.016f}, {6, 8, 0.02f, 0.04f},
        {9, 11, -0.02f, -0.016f}, {36, 38, 0.02f, 0.04f},  {39, 39, -0.02f, -0.016f},
    };
    for (const char* burst : {"first burst", "burst after the respawn"}) {
        SCOPED_TRACE(burst);
        balloon.Explode();
        std::vector<float> steps;
        for (int frame = 0; frame < 40; ++frame) {
            const float before = balloon.Clip()->ScaleVec().X;
            harness.Step();
            steps.push_back(balloon.Clip()->ScaleVec().X - before);
            EXPECT_EQ(balloon.Clip()->ScaleVec().X, balloon.Clip()->ScaleVec().Y);
        }
        for (const Case& c : cases) {
            for (int frame = c.firstFrame; frame <= c.lastFrame; ++frame) {
                SCOPED_TRACE(frame);
                EXPECT_GE(steps[static_cast<std::size_t>(frame)], c.low - 1e-6f);
                EXPECT_LT(steps[static_cast<std::size_t>(frame)], c.high + 1e-6f);
            }
        }
        EXPECT_TRUE(balloon.Clip()->Visible());
        harness.Step();
        EXPECT_FALSE(balloon.Clip()->Visible());
        EXPECT_TRUE(balloon.RestartRequested());
        // Back in play after the restart and the respawn, grown to its size.
        ASSERT_TRUE(StepUntil([&] { return balloon.Restarting(); }, 120));
        ASSERT_TRUE(StepUntil(
            [&] { return !balloon.Restarting() && balloon.Body().Type() == b2_dynamicBody; }, 200));
        harness.Step(20);
    }
}

// Falling below the level restarts it at once from inside the physics updater's walk.
TEST_F(BaloonBodyClipTest, FallingBelowTheLevelRestartsItFromInsideTheUpdate) {
    BaloonBodyClip& balloon = Playing({6, 4});
    ASSERT_TRUE(Game().RestartEnabled());
    const int failures = Game().Failures();
    balloon.Body().SetTransform({6, -2}, 0);
    harness.Step();
    EXPECT_EQ(Game().Failures(), failures + 1);
    EXPECT_TRUE(balloon.Restarting());
    EXPECT_TRUE(HeroOf().Restarting());
    ASSERT_TRUE(
        StepUntil([&] { return !balloon.Restarting() && balloon.Body().Type() == b2_dynamicBody; }, 200));
    EXPECT_EQ(Game().Failures(), failures + 1);
    EXPECT_NEAR(balloon.Body().Position().Y, 4, 0.5f);
    EXPECT_FALSE(balloon.RestartRequested());
    EXPECT_TRUE(StepUntil([&] { return !HeroOf().Restarting(); }, 200));
}

// A failure within the restart lock is taken up when the lock ends, while the balloon still waits
// for its restart.
TEST_F(BaloonBodyClipTest, AFallDuringTheRestartLockRestartsWhenTheLockEnds) {
    BaloonBodyClip& balloon = Playing({6, 4});
    Game().Restart();
    ASSERT_FALSE(Game().RestartEnabled());
    ASSERT_TRUE(
        StepUntil([&] { return balloon.Body().Type() == b2_dynamicBody && !balloon.Restarting(); }, 200));
    ASSERT_FALSE(Game().RestartEnabled());
    balloon.Body().SetTransform({6, -2}, 0);
    harness.Step();
    EXPECT_TRUE(balloon.RestartRequested());
    EXPECT_FALSE(balloon.Restarting());
    ASSERT_TRUE(StepUntil([&] { return balloon.Restarting(); }, 120));
    ASSERT_TRUE(StepUntil([&] { return !balloon.RestartRequested(); }, 60));
}

TEST_F(BaloonBodyClipTest, EatenItShrinksTowardTheEaterAndFailsAfterThePause) {
    BaloonBodyClip& balloon = Playing({6, 4});
    const int failures = Game().Failures();
    int letGo = 0;
    balloon.AddDestroyAction(Pelmora2D::Action([&letGo] { ++letGo; }));
    balloon.EatSpeedPauseScaleTime({8, 6}, 0.5f, 0.5f, 0, 0.2f);
    EXPECT_TRUE(balloon.Eaten());
    EXPECT_FALSE(balloon.CanDie());
    EXPECT_EQ(letGo, 1) << "the tentacles holding it let go";
    // The failure is reported at once and the level restarts after the pause.
    EXPECT_EQ(Game().Failures(), failures + 1);
    harness.Step(10);
    EXPECT_EQ(balloon.Body().Position(), Vector2(8, 6));
    EXPECT_NEAR(balloon.Clip()->ScaleX(), 1.0f / 6, 1e-3f) << "shrinking to the eater's 0 in 0.2 s";
    EXPECT_FALSE(balloon.Restarting());
    balloon.Explode();
    EXPECT_FALSE(balloon.Exploded());
    harness.Step(25);
    EXPECT_TRUE(balloon.Restarting());
    EXPECT_EQ(Game().Failures(), failures + 1);
    // The balloon that comes back is whole and free: nothing draws it to the eater any more.
    ASSERT_TRUE(
        StepUntil([&] { return !balloon.Restarting() && balloon.Body().Type() == b2_dynamicBody; }, 200));
    harness.Step(20);
    EXPECT_FALSE(balloon.Eaten());
    EXPECT_TRUE(balloon.CanDie());
    EXPECT_GT(Vector2::Distance(balloon.Body().Position(), {8, 6}), 1);
    // Solid again: it lands on the floor (top at 1 m; the balloon's circle has a radius of 0.5 m).
    harness.Step(60);
    EXPECT_NEAR(balloon.Body().Position().Y, 1.5f, 0.05f);
}

// Eaten while it carries the hero, or while a finger drags its string, the balloon lets go of both.
TEST_F(BaloonBodyClipTest, EatenItLetsGoOfTheHeroAndOfTheFinger) {
    for (const bool link : {true, false}) {
        SCOPED_TRACE(link ? "carrying the hero" : "string dragged");
        BaloonBodyClip& balloon = Playing();
        harness.Step(60);
        if (link) {
            DragStringToHero(balloon);
        } else {
            harness.TouchDown(1, balloon.Tail().End().Position());
            harness.Step();
            ASSERT_NE(balloon.DraggingTouch(), nullptr);
        }
        balloon.EatSpeedPauseScaleTime(balloon.Body().Position() + Vector2(1, 1), 0.5f, 0.5f, 0, 0.2f);
        EXPECT_FALSE(balloon.Linked());
        EXPECT_FALSE(balloon.HeroJoint().IsValid());
        EXPECT_EQ(balloon.DraggingTouch(), nullptr);
        EXPECT_FALSE(balloon.Tail().Dragging());
        harness.TouchUp(1);
        harness.Step();
    }
}

TEST_F(BaloonBodyClipTest, AnUnlinkedBalloonOnTheHeroIsPushedAsideEveryOneAndAHalfSeconds) {
    BaloonBodyClip& balloon = Playing({16, 4});
    harness.Step(30);
    // The balloon never collides with the hero: it falls onto it and stays.
    balloon.Body().SetTransform(HeroOf().Body().Position() + Vector2(0.3f, 0.2f), 0);
    harness.Step();
    EXPECT_GT(balloon.OverlapTime(), 0);
    ASSERT_TRUE(StepUntil([&] { return balloon.OverlapTime() == 0; }, 100));
    EXPECT_GE(Game().PlayTime(), 1.5f);
    // The push given as the overlap time starts again acts in the next step: the two move apart
    // sideways, the balloon (right of the hero) to the right, the hero to the left.
    const Vector2 balloonBefore = balloon.Body().LinearVelocity();
    const Vector2 heroBefore = HeroOf().Body().LinearVelocity();
    harness.Step();
    EXPECT_GT(balloon.Body().LinearVelocity().X - balloonBefore.X, 0.05f);
    EXPECT_LT(HeroOf().Body().LinearVelocity().X - heroBefore.X, -0.05f);
}

// A balloon carrying the hero, or burst, never pushes it aside: its overlap clock does not run.
TEST_F(BaloonBodyClipTest, ALinkedOrBurstBalloonDoesNotPushTheHero) {
    for (const bool link : {true, false}) {
        SCOPED_TRACE(link ? "carrying the hero" : "burst");
        BaloonBodyClip& balloon = Playing({16, 4});
        harness.Step(30);
        if (link) {
            DragStringToHero(balloon);
        } else {
            balloon.Explode();
        }
        for (int frame = 0; frame < 5; ++frame) {
            HeroOf().Body().SetTransform(balloon.Body().Position() + Vector2(0.3f, -0.2f), 0);
            harness.Step();
            EXPECT_EQ(balloon.OverlapTime(), 0);
        }
    }
}

// The fur rings fade with the balloon's view once, not twice: the opacity each sets itself already
// follows the view's (1 - (1 - view opacity) * 1.25 for the inner ring, times (r - 13) / 13 for the
// outer one), and it is drawn with that opacity, not with that times the view's.
TEST_F(BaloonBodyClipTest, TheFurRingsFadeOnceWithTheBalloon) {
    BaloonBodyClip& balloon = Playing();
    harness.Step(60);
    DragStringToHero(balloon);
    harness.Step(30);
    ASSERT_FLOAT_EQ(balloon.Fur()->Radius(), 26);
    balloon.Restart();
    harness.Step(4);
    const float view = balloon.Clip()->OpacityFloat();
    ASSERT_GT(view, 0.3f);
    ASSERT_LT(view, 0.9f);
    for (FurCircle* ring : {balloon.Fur().get(), balloon.OuterFur().get()}) {
        SCOPED_TRACE(ring == balloon.Fur().get() ? "inner" : "outer");
        EXPECT_GT(ring->OpacityFloat(), 0.2f);
        EXPECT_LT(ring->OpacityFloat(), 0.9f) << "fading with the view";
        ring->RefreshParentTransformations();
        EXPECT_NEAR(ring->GetVisualState()->Opacity, ring->OpacityFloat(), 1e-4f);
    }
}

// The free balloon's string stands up while the balloon is still and otherwise trails straight
// behind it; while the balloon touches a fixed body above it (within the last 0.3 s) the string
// stands no flatter than 30 degrees. The balloon is held in place with a set velocity for a second,
// long enough for the string's end to reach its goal; in the air a step of gravity tilts the velocity
// the string trails by 3.2 degrees, on the floor none.
TEST_F(BaloonBodyClipTest, TheFreeStringTrailsBehindAndUnderACeilingStandsNoFlatterThanThirtyDegrees) {
    // What lies on the balloon's top: a fixed slab whose underside is 0.01 m into it is a ceiling;
    // one 0.05 m above it (near, not touching), a sensor slab or a moving block are not.
    enum class Above { Nothing, Ceiling, Gap, Sensor, Block };
    struct Case {
        const char* what;
        Vector2 at;
        Vector2 velocity;
        Above above;
        float degrees;  // direction of the string's end from the balloon
    };
    const Case cases[] = {
        {"still, it stands up", {20, 8}, {0, 0}, Above::Nothing, 90},
        {"moving right, it trails to the left", {20, 8}, {3, 0}, Above::Nothing, 176.8f},
        {"moving left, it trails to the right", {20, 8}, {-3, 0}, Above::Nothing, 3.2f},
        {"rising, it hangs under the balloon", {20, 8}, {0, 3}, Above::Nothing, -90},
        {"rolling on the floor, which is no ceiling", {20, 1.49f}, {3, 0}, Above::Nothing, 180},
        {"moving right under a ceiling", {20, 8}, {3, 0}, Above::Ceiling, 150},
        {"moving left under a ceiling", {20, 8}, {-3, 0}, Above::Ceiling, 30},
        {"moving right just under a slab it does not touch", {20, 8}, {3, 0}, Above::Gap, 176.8f},
        {"moving right under a sensor", {20, 8}, {3, 0}, Above::Sensor, 176.8f},
        {"moving right under a moving block", {20, 8}, {3, 0}, Above::Block, 176.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BaloonBodyClip& balloon = Playing();
        BodyHandle slab;
        const Vector2 slabAt(c.at.X, c.at.Y + Testing::BalloonRadius + (c.above == Above::Gap ? 0.55f : 0.49f));
        if (c.above != Above::Nothing) {
            b2BodyDef def;
            def.type = c.above == Above::Block ? b2_dynamicBody : b2_staticBody;
            def.gravityScale = 0;
            def.position.Set(slabAt.X, slabAt.Y);
            slab = Builder().World().CreateBody(def);
            b2PolygonShape shape;
            shape.SetAsBox(3, 0.5f);
            b2FixtureDef fixture;
            fixture.shape = &shape;
            fixture.density = 1;
            fixture.isSensor = c.above == Above::Sensor;
            slab.CreateFixture(fixture);
        }
        for (int frame = 0; frame < 60; ++frame) {
            balloon.Body().SetTransform(c.at, 0);
            balloon.Body().SetAngularVelocity(0);
            balloon.Body().SetLinearVelocity(c.velocity);
            if (slab) {
                slab.SetTransform(slabAt, 0);
                slab.SetLinearVelocity({0, 0});
                slab.SetAngularVelocity(0);
            }
            harness.Step();
        }
        EXPECT_EQ(balloon.Tail().NearCeiling(), c.above == Above::Ceiling);
        const Vector2 offset = balloon.Tail().EndOffset();
        const float degrees = std::atan2(offset.Y, offset.X) * 180 / std::numbers::pi_v<float>;
        EXPECT_NEAR(std::remainder(degrees - c.degrees, 360.0f), 0, 1.5f) << degrees;
    }
}

TEST_F(BaloonBodyClipTest, TheStringSpriteDrawsAClosedOutlineWithMitres) {
    struct Case {
        Vector2 v;
        float area;
        Vector2 normal;
    };
    const Case cases[] = {
        {{2, 0}, 1, {0, -1}},
        {{2, 0}, -1, {0, 1}},
        {{0, 0.0001f}, 1, {0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BaloonTailSprite::Normal(c.v, c.area), c.normal);
    }
    BaloonBodyClip& balloon = Playing();
    harness.Step();
    const auto& sprite = *balloon.TailSprite();
    const auto& strip = sprite.OutlineStrip();
    // The first outline point closes the loop.
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(strip[static_cast<std::size_t>(k)].Position,
                  strip[static_cast<std::size_t>(4 * 66 + k)].Position);
    }
    for (const auto& vertex : sprite.Fill()) {
        EXPECT_TRUE(std::isfinite(vertex.Position.X) && std::isfinite(vertex.Position.Y));
    }
}

}  // namespace
}  // namespace Velvane::Gameplay
