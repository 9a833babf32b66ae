#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "content/effects/particles/GravityParticle.h"
#include "engine/util/VectorUtil.h"
#include "content/effects/particles/WhiteSmoke.h"
#include "engine/sound/SoundManager.h"
#include "engine/visual/MovieClip.h"
#include "gameplay/factory/BodyClipFactory.h"
#include "gameplay/hero/HeroEye.h"
#include "gameplay/objects/balloon/BaloonBodyClip.h"
#include "gameplay/objects/balloon/BaloonTail.h"
#include "gameplay/objects/springs/DynamicSpringBodyClip.h"
#include "gameplay/physics/FarseerUtil.h"
#include "gameplay/physics/PhysicsContact.h"
#include "progress/UserData.h"
#include "saving/PreferenceFile.h"
#include "tests/gameplay/objects/balloon/BalloonTesting.h"
#include "tests/gameplay/objects/springs/SpringFixture.h"
#include "tests/support/RecordingAudio.h"

namespace Velvane::Gameplay {
namespace {

using Testing::SpringFixture;

class SpringBodyClipTest : public SpringFixture {
protected:
    // A spring on the floor at x 10 with the hero and a balloon: with hero, the spring takes the
    // balloon and the hero is the body returned, else the other way. Once the spring is loaded the
    // free body is put still at the offset from the spring's position and one frame is played.
    // Call it under ASSERT_NO_FATAL_FAILURE.
    void LoadedSpringWithTheOtherAt(bool hero, Vector2 offset, BodyHandle& free) {
        if (hero) {
            LoadHero(OnFloor(3), {Spring({10, FloorTop}), Testing::BalloonItem({10, 6})});
        } else {
            LoadHero({10, 6}, {Spring({10, FloorTop}), Testing::BalloonItem({20, 3})});
        }
        auto& spring = ClipOf("spring");
        free = hero ? HeroOf().Body() : ClipOf<BaloonBodyClip>("balloon").Body();
        ASSERT_TRUE(StepUntil(
            [&] {
                return spring.Loaded() && HeroOf().Body().Type() != b2_staticBody &&
                       free.Type() == b2_dynamicBody;
            },
            400));
        free.SetTransform(Vector2(10, FloorTop) + offset, 0);
        free.SetLinearVelocity({0, 0});
        harness.Step();
    }
};

TEST_F(SpringBodyClipTest, TheSpringIsBuiltFromItsItem) {
    LoadHero({4, 6}, {Spring({10, FloorTop})});
    auto& spring = ClipOf("spring");
    EXPECT_EQ(typeid(spring), typeid(SpringBodyClip));
    EXPECT_EQ(ArtOf(spring.Clip()), "common/McSpringView_5");
    EXPECT_EQ(spring.Clip()->Layer(), 2);
    EXPECT_TRUE(spring.Body().IsBullet());
    EXPECT_TRUE(spring.Config().ContainsKey("noShadow"));
    ASSERT_NE(spring.Shadow(), nullptr);
    EXPECT_EQ(ArtOf(spring.Shadow()), "common/McSpringShadow_5");
    EXPECT_EQ(spring.View()->Player().CurrentFrame(), 7) << "at rest";
    EXPECT_TRUE(spring.View()->Player().Stoped());
    EXPECT_FLOAT_EQ(spring.SuckRange(), 5.0f);
    EXPECT_NEAR(spring.TouchCentre().Y, FloorTop + 0.6666667f, 1e-5f);
    EXPECT_NEAR(spring.WorldSuckPoint().Y, FloorTop + 1.3333334f, 1e-5f);
    int sensors = 0;
    for (const FixtureHandle& fixture : spring.Body().Fixtures()) {
        EXPECT_EQ(fixture.Friction(), 1.0f);
        sensors += fixture.IsSensor() ? 1 : 0;
        const Content::Hashtable* bag = fixture.UserData().Config();
        EXPECT_EQ(fixture.IsSensor(), bag != nullptr && bag->ContainsKey("sticky"));
    }
    EXPECT_EQ(sensors, 1);
    harness.Step();
    EXPECT_EQ(spring.Smoke()->InvisibleParticles().size(), 10u);
    EXPECT_TRUE(spring.Smoke()->VisibleParticles().empty());
    EXPECT_EQ(spring.LastShotTime(), -0.2f);
    // Thin idle smoke blown up the axis.
    const auto& smoke = *spring.Smoke();
    EXPECT_FLOAT_EQ(smoke.StartXVariance, 0);
    EXPECT_FLOAT_EQ(smoke.MaxAlpha, 75);
    EXPECT_FLOAT_EQ(smoke.Fade, 33.333332f);
    EXPECT_FLOAT_EQ(smoke.Growth, 1.1666666f);
    EXPECT_FLOAT_EQ(smoke.StartAngle, 90);
    EXPECT_FLOAT_EQ(smoke.StartAngleVariance, 20);
    EXPECT_EQ(smoke.Layer(), 11);
    // It breathes between 0.95 and 1.04.
    EXPECT_FLOAT_EQ(spring.Breathing().From(), 0.95f);
    EXPECT_FLOAT_EQ(spring.Breathing().To(), 1.04f);
}

// The spring's own fixtures have a friction of 1 whatever friction the level gives its body: the
// hero rolls on the throat's bottom alike in every level.
TEST_F(SpringBodyClipTest, ItsFixturesHaveAFrictionOfOneWhateverTheLevelGives) {
    auto item = Spring({10, FloorTop});
    ItemValues::GetBag(*item, "config")->Set("friction", "0.2");
    LoadHero({4, 6}, {item});
    auto& spring = ClipOf("spring");
    int fixtures = 0;
    for (const FixtureHandle& fixture : spring.Body().Fixtures()) {
        EXPECT_EQ(fixture.Friction(), 1.0f);
        ++fixtures;
    }
    EXPECT_EQ(fixtures, 3);
}

// Every look's spring, shadow and smoke. The item's own view is the ten-level chapter's spring, so
// that only the black look, which plays the item's view, shows it where another look has its own.
TEST_F(SpringBodyClipTest, TheLooksOfTheChapters) {
    using Pelmora2D::Graphics::Color;
    struct Case {
        int Chapter;
        const char* View;
        const char* Shadow;  // none in the bonus chapter
        const char* SmokeArt;
        Color Smoke;
    };
    const Case cases[] = {
        {0, "common/McSpringView_5", "common/McSpringShadow_5", "common/McWhiteSmoke", Color::White()},
        {1, "newFriend/McSpringView_7", "common/McSpringShadow", "common/McWhiteSmokeBlack", Color::White()},
        {2, "common/McSpringView_5", "common/McSpringShadow_5", "common/McWhiteSmoke", Color::White()},
        {3, "chapter4/McSpringViewWhite", "chapter4/McSpringShadowWhite", "common/McWhiteSmoke",
         Color::White()},
        {4, "common/McSpringView_5", "common/McSpringShadow_5", "common/McWhiteSmoke", Color::White()},
        {5, "newFriend/McSpringView_7", "newFriend/McSpringShadow_7", "common/McWhiteSmoke", Color::White()},
        {6, "chapter6/McSpringView_6", nullptr, "common/McWhiteSmoke", Color(0xBA, 0xFB, 0x17)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Chapter);
        auto item = Spring({10, FloorTop});
        ItemValues::GetBag(*item, "config")->Set("viewType", "McSpringView_7");
        LoadHero({4, 6}, {item}, true, std::nullopt, c.Chapter);
        auto& spring = ClipOf("spring");
        EXPECT_EQ(ArtOf(spring.Clip()), c.View);
        EXPECT_EQ(spring.Shadow() != nullptr, c.Shadow != nullptr);
        if (c.Shadow != nullptr && spring.Shadow() != nullptr) {
            EXPECT_EQ(ArtOf(spring.Shadow()), c.Shadow);
        }
        EXPECT_EQ(spring.Smoke()->SourceData()->Name, c.SmokeArt);
        EXPECT_EQ(spring.Smoke()->Color(), c.Smoke);
    }
}

TEST_F(SpringBodyClipTest, ABlackChapterKeepsTheLevelsView) {
    LoadHero({4, 6}, {Spring({10, FloorTop})}, true, std::nullopt, 1);
    auto& spring = ClipOf("spring");
    EXPECT_EQ(ArtOf(spring.Clip()), "common/McSpringView_5");
    EXPECT_EQ(ArtOf(spring.Shadow()), "common/McSpringShadow");
}

TEST_F(SpringBodyClipTest, TheHeroFallsInIsSuckedDownLockedAndShotAlongTheAxis) {
    HeroBodyClip& hero = LoadHero({10.3f, 6}, {Spring({10, FloorTop})});
    auto& spring = ClipOf("spring");
    ASSERT_TRUE(StepUntil([&] { return spring.Sticked() != nullptr; }, 300));
    // The capture only records the hero: it is still free to move, pulled by the spring.
    EXPECT_EQ(spring.Sticked(), &hero);
    EXPECT_FALSE(hero.Free());
    EXPECT_EQ(hero.Body().Type(), b2_dynamicBody);
    // Sucked toward the throat, the view shows how deep (frames 7 to 11).
    harness.Step(3);
    EXPECT_GE(spring.View()->Player().CurrentFrame(), 7);

    // Locking makes the hero kinematic against the static spring, which ends their contacts from
    // inside the type change while they still touch: the hero stays held.
    ASSERT_TRUE(StepUntil([&] { return spring.Loaded(); }, 300));
    EXPECT_EQ(spring.Sticked(), &hero);
    EXPECT_EQ(hero.Body().LinearVelocity(), Vector2(0, 0));
    EXPECT_EQ(hero.Body().AngularVelocity(), 0) << "held still, not turning";
    EXPECT_NEAR(hero.Body().Position().X, 10, 0.1f);
    EXPECT_NEAR(hero.Body().Position().Y, FloorTop + RestHeight, 0.1f);
    harness.Step(30);
    EXPECT_TRUE(spring.Loaded());
    EXPECT_EQ(spring.View()->Player().CurrentFrame(), 11) << "the deepest swallow";
    EXPECT_TRUE(spring.View()->Player().Stoped());
    EXPECT_EQ(spring.Priority(spring.TouchCentre()), 2);

    Saving::PreferenceFile& file = harness.Progress().ProgressFile();
    const int shots = file.GetInt("STAT_SPRING_SHOT", 0);
    harness.TouchDown(1, spring.TouchCentre());
    harness.Step();
    EXPECT_EQ(spring.Sticked(), nullptr);
    EXPECT_TRUE(hero.Free());
    EXPECT_TRUE(hero.Eye()->FollowVelocity());
    EXPECT_EQ(hero.Body().Type(), b2_dynamicBody);
    // Straight up the axis at 25 m/s (less one frame of gravity after the impulse).
    EXPECT_NEAR(hero.Body().LinearVelocity().X, 0, 1e-3f);
    EXPECT_GT(hero.Body().LinearVelocity().Y, 24);
    EXPECT_GT(spring.LastShotTime(), 0);
    EXPECT_LE(spring.LastShotTime(), Game().PlayTime());
    EXPECT_EQ(file.GetInt("STAT_SPRING_SHOT", 0), shots + 1);
    EXPECT_FALSE(spring.View()->Player().Stoped());
    EXPECT_TRUE(spring.View()->Player().Rewind());
    harness.TouchUp(1);

    // Within 0.2 s of the shot the hero, still in the opening, is not taken again; it comes back down
    // and is.
    harness.Step(5);
    EXPECT_EQ(spring.Sticked(), nullptr);
    EXPECT_GT(hero.Body().Position().Y, FloorTop + RestHeight + 1);
    ASSERT_TRUE(StepUntil([&] { return spring.Sticked() != nullptr; }, 400));
    // The spat view came back to rest before.
    EXPECT_GE(spring.View()->Player().CurrentFrame(), 7);
}

TEST_F(SpringBodyClipTest, TouchesAreTakenOnlyNearTheTouchCentreAndOnlyWhenReady) {
    struct Case {
        const char* Name;
        Vector2 Offset;  // from the touch centre
        bool Locked;
        bool Taken;
        int Priority;
    };
    const Case cases[] = {
        {"loaded, on the centre", {0, 0}, true, true, 2},
        {"loaded, just inside", {1.15f, 0}, true, true, 2},
        {"loaded, at the radius", {0, -1.1666666f}, true, false, -10},
        {"still being sucked in", {0, 0}, false, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        HeroBodyClip& hero = LoadHero({10, 6}, {Spring({10, FloorTop})});
        auto& spring = ClipOf("spring");
        ASSERT_TRUE(StepUntil([&] { return c.Locked ? spring.Loaded() : spring.Sticked() != nullptr; }, 400));
        const Vector2 point = spring.TouchCentre() + c.Offset;
        EXPECT_EQ(spring.Priority(point), c.Priority);
        const bool wasLoaded = spring.Loaded();
        harness.TouchDown(1, point);
        harness.Step();
        EXPECT_EQ(spring.Sticked() == nullptr, c.Taken);
        if (!c.Taken && wasLoaded) {
            EXPECT_EQ(hero.Body().Type(), b2_kinematicBody);
        }
        harness.TouchUp(1);
        harness.Step();
    }
}

// The puff also comes back to rest when the frame times do not step the play head onto frame 0
// exactly (a play head moved off the half frames of the fixed frame time).
TEST_F(SpringBodyClipTest, AnEmptySpringAtRestPuffsOnATap) {
    for (const float offPlayHead : {0.0f, 0.3f}) {
        SCOPED_TRACE(offPlayHead);
        LoadHero({4, 6}, {Spring({10, FloorTop})});
        auto& spring = ClipOf("spring");
        harness.Step(5);
        // Empty, it does not ask for touches before others.
        EXPECT_EQ(spring.Priority(spring.TouchCentre()), -10);
        Tap(spring.TouchCentre());
        spring.View()->Player().SetCurrentFrame(spring.View()->Player().CurrentFrame() - offPlayHead);
        EXPECT_TRUE(spring.View()->Player().Rewind());
        EXPECT_EQ(spring.Smoke()->VisibleParticles().size() >= 10u, true);
        // A wide, thick puff.
        EXPECT_FLOAT_EQ(spring.Smoke()->StartXVariance, 20);
        EXPECT_FLOAT_EQ(spring.Smoke()->StartYVariance, 20);
        EXPECT_FLOAT_EQ(spring.Smoke()->MaxAlpha, 120);
        EXPECT_FLOAT_EQ(spring.Smoke()->Fade, 200);
        EXPECT_FLOAT_EQ(spring.Smoke()->Growth, 7);
        // The puff runs back to frame 0, then the spring rests on frame 7 again and breathes: its
        // height is the breath's value, its width two less that.
        float lowest = spring.View()->Player().CurrentFrame();
        ASSERT_TRUE(StepUntil(
            [&] {
                lowest = std::min(lowest, spring.View()->Player().CurrentFrame());
                return spring.View()->Player().Stoped() && spring.View()->Player().CurrentFrame() == 7;
            },
            120));
        EXPECT_LT(lowest, 1) << "the puff's own frames shown";
        EXPECT_EQ(spring.View()->Player().CurrentFrame(), 7);
        const float scaleY = spring.Clip()->ScaleY();
        harness.Step(10);
        EXPECT_NE(spring.Clip()->ScaleY(), scaleY);
        EXPECT_FLOAT_EQ(spring.Clip()->ScaleY(), spring.Breathing().Value());
        EXPECT_NEAR(spring.Clip()->ScaleX() + spring.Clip()->ScaleY(), 2.0f, 1e-5f);
    }
}

// A puff blows its smoke out of the mouth, up the spring's axis; a swallow draws what is still
// seen of it back in, down into the mouth, at most 300 units a second, the puffs shrinking.
TEST_F(SpringBodyClipTest, APuffBlowsTheSmokeOutAndASwallowDrawsItBackIn) {
    using Content::Effects::GravityParticle;
    HeroBodyClip& hero = LoadHero({4, 6}, {Spring({10, FloorTop})});
    auto& spring = ClipOf("spring");
    harness.Step(FramesUntilPlaying);
    ASSERT_EQ(hero.Body().Type(), b2_dynamicBody);
    Tap(spring.TouchCentre());
    auto seen = [&] {
        std::vector<Vector2> velocities;
        for (const auto& particle : spring.Smoke()->VisibleParticles()) {
            if (particle->Visible()) {
                velocities.push_back(static_cast<const GravityParticle&>(*particle).Velocity());
            }
        }
        return velocities;
    };
    ASSERT_FALSE(seen().empty());
    for (const Vector2 v : seen()) {
        EXPECT_GT(v.Y, 0) << "blown out";
    }

    hero.Body().SetTransform(spring.Body().Position() + Vector2(0, 2.4f), 0);
    hero.Body().SetLinearVelocity({0, -1});
    ASSERT_TRUE(StepUntil([&] { return spring.Sticked() != nullptr; }, 10));
    EXPECT_FLOAT_EQ(spring.Smoke()->Growth, -10.5f);
    ASSERT_FALSE(seen().empty());
    for (const Vector2 v : seen()) {
        EXPECT_LT(v.Y, 0) << "drawn in";
        EXPECT_LE(v.Length(), 300.5f);
    }
    // Taken while the puff still ran, it ends locked on the deepest swallow, the view stopped.
    ASSERT_TRUE(StepUntil([&] { return spring.Loaded(); }, 300));
    harness.Step(5);
    EXPECT_EQ(spring.View()->Player().CurrentFrame(), 11);
    EXPECT_TRUE(spring.View()->Player().Stoped());
}

// A body taken out of the opening while it is still being sucked in is let go, and the view runs
// back down to its rest pose, frame 7, and stops there.
TEST_F(SpringBodyClipTest, ABodyTakenOutWhileSuckedInIsLetGoAndTheViewRunsBackToRest) {
    HeroBodyClip& hero = LoadHero({10, 6}, {Spring({10, FloorTop})});
    auto& spring = ClipOf("spring");
    ASSERT_TRUE(StepUntil([&] { return spring.View()->Player().CurrentFrame() > 8; }, 300));
    ASSERT_FALSE(spring.Loaded());
    hero.Body().SetTransform({4, FloorTop + 1}, 0);
    harness.Step();
    EXPECT_EQ(spring.Sticked(), nullptr);
    float lowest = spring.View()->Player().CurrentFrame();
    ASSERT_TRUE(StepUntil(
        [&] {
            lowest = std::min(lowest, spring.View()->Player().CurrentFrame());
            return spring.View()->Player().Stoped();
        },
        60));
    EXPECT_EQ(spring.View()->Player().CurrentFrame(), 7);
    EXPECT_GE(lowest, 7) << "no puff";
}

TEST_F(SpringBodyClipTest, ARestartOfTheHeroMakesTheSpringLetGo) {
    HeroBodyClip& hero = LoadHero({10, 6}, {Spring({10, FloorTop})});
    auto& spring = ClipOf("spring");
    ASSERT_TRUE(StepUntil([&] { return spring.Loaded(); }, 400));
    // The hero's restart raises its teleport event: the spring spits it out at once.
    Game().SoftRestart();
    EXPECT_EQ(spring.Sticked(), nullptr);
    EXPECT_EQ(hero.Body().Type(), b2_dynamicBody);
    EXPECT_TRUE(spring.View()->Player().Rewind());
    EXPECT_FALSE(spring.View()->Player().Stoped());
    EXPECT_EQ(spring.LastShotTime(), -0.2f);
    // The respawn makes the hero static at its start; a spring holding it then lets go.
    ASSERT_TRUE(StepUntil([&] { return hero.Body().Type() == b2_staticBody; }, 120));
    harness.Step();
    EXPECT_EQ(spring.Sticked(), nullptr);
}

TEST_F(SpringBodyClipTest, ABalloonIsSwallowedAndShotAndKeepsItsOwnMass) {
    LoadHero(OnFloor(3), {Spring({10, FloorTop}), Testing::BalloonItem({10, 6})});
    auto& spring = ClipOf("spring");
    auto& balloon = ClipOf<BaloonBodyClip>("balloon");
    ASSERT_TRUE(StepUntil([&] { return spring.Loaded(); }, 400));
    EXPECT_EQ(spring.Sticked(), &balloon);
    EXPECT_FALSE(balloon.Launchable());
    EXPECT_EQ(balloon.Body().Type(), b2_kinematicBody);

    harness.TouchDown(1, spring.TouchCentre());
    harness.Step();
    EXPECT_EQ(spring.Sticked(), nullptr);
    EXPECT_TRUE(balloon.Launchable());
    EXPECT_EQ(balloon.Body().Type(), b2_dynamicBody);
    // Its fixtures alone weigh about a third of it: the lift it gives the hero, its acceleration
    // times its mass, would fall to a third with them.
    EXPECT_FLOAT_EQ(balloon.Body().Mass(), 0.659745f);  // kg, the balloon's own
    EXPECT_NEAR(balloon.Body().LinearVelocity().X, 0, 1e-3f);
    EXPECT_GT(balloon.Body().LinearVelocity().Y, 24);
    harness.TouchUp(1);
}

// A restart makes whatever holds the balloon let go: a spring holding one spits it out at once.
TEST_F(SpringBodyClipTest, ARestartMakesTheSpringLetGoOfAHeldBalloon) {
    LoadHero(OnFloor(3), {Spring({10, FloorTop}), Testing::BalloonItem({10, 6})});
    auto& spring = ClipOf("spring");
    auto& balloon = ClipOf<BaloonBodyClip>("balloon");
    ASSERT_TRUE(StepUntil([&] { return spring.Loaded(); }, 400));
    ASSERT_EQ(spring.Sticked(), &balloon);
    Game().SoftRestart();
    EXPECT_EQ(spring.Sticked(), nullptr);
    EXPECT_TRUE(spring.View()->Player().Rewind());
    EXPECT_FALSE(spring.View()->Player().Stoped());
    // Fading out for its respawn, still in the opening, it is not swallowed again.
    ASSERT_TRUE(balloon.Restarting());
    for (int frame = 0; frame < 300 && balloon.Restarting(); ++frame) {
        harness.Step();
        ASSERT_EQ(spring.Sticked(), nullptr) << frame;
    }
    EXPECT_FALSE(balloon.Restarting());
}

// A balloon that enters a portal lying in the spring's opening falls on into the opening while it
// shrinks away: it is on its way to the other portal, and the spring does not swallow it.
TEST_F(SpringBodyClipTest, ABalloonPassingThroughAPortalInTheOpeningIsNotSwallowed) {
    auto portal = [](const std::string& id, Vector2 position) {
        auto item = Item(Config({{"type", "body"},
                                 {"id", id},
                                 {"clipType", "TeleportBodyClip"},
                                 {"sensor", "true"},
                                 {"color", "0"}}),
                         position);
        auto circle = std::make_shared<Hashtable>();
        circle->Set("config", Config({{"type", "circle"}}));
        circle->Set("position", Vector2(0, 0));
        circle->Set("radius", "0.8");
        item->Set("shapes", std::make_shared<List>(List{circle}));
        return item;
    };
    // The portal's circle reaches 0.4 m above the opening: the balloon falling from above touches
    // it some frames before the opening, and goes on falling into the opening while it shrinks.
    LoadHero(OnFloor(3), {Spring({10, FloorTop}), Testing::BalloonItem({10, 6}), portal("in", {10, FloorTop + 2.8f}),
                          portal("out", {24, 8})});
    auto& spring = ClipOf("spring");
    auto& balloon = ClipOf<BaloonBodyClip>("balloon");
    float lowest = balloon.Body().Position().Y;
    for (int frame = 0; frame < 300 && balloon.Body().Position().X < 20; ++frame) {
        harness.Step();
        ASSERT_EQ(spring.Sticked(), nullptr) << frame;
        if (balloon.Body().Position().X < 20) {
            lowest = std::min(lowest, balloon.Body().Position().Y);
        }
    }
    EXPECT_NEAR(balloon.Body().Position().X, 24, 0.5f) << "through the portal";
    EXPECT_LT(lowest - Testing::BalloonRadius, FloorTop + 3.2f) << "into the opening";
}

TEST_F(SpringBodyClipTest, AHeldBalloonLinkedToTheHeroIsLetGoAndNeverShot) {
    // The hero waits on the floor left of the spring, within the string's reach of the held balloon.
    HeroBodyClip& hero = LoadHero(OnFloor(4.6f), {Spring({10, FloorTop}), Testing::BalloonItem({10, 6})});
    auto& spring = ClipOf("spring");
    auto& balloon = ClipOf<BaloonBodyClip>("balloon");
    ASSERT_TRUE(StepUntil([&] { return spring.Loaded(); }, 400));
    ASSERT_EQ(spring.Sticked(), &balloon);
    Saving::PreferenceFile& file = harness.Progress().ProgressFile();
    const int shots = file.GetInt("STAT_SPRING_SHOT", 0);

    harness.TouchDown(1, balloon.Tail().End().Position());
    harness.Step();
    ASSERT_NE(balloon.DraggingTouch(), nullptr);
    harness.TouchMove(1, hero.Body().Position());
    ASSERT_TRUE(StepUntil([&] { return balloon.Linked(); }, 30));
    // The link's destroy event: the spring spits the balloon out, as it does a teleported hero,
    // dynamic again with the balloon's own mass (its lift is its acceleration times that mass).
    EXPECT_EQ(spring.Sticked(), nullptr);
    EXPECT_EQ(balloon.Body().Type(), b2_dynamicBody);
    EXPECT_FLOAT_EQ(balloon.Body().Mass(), 0.659745f);  // kg, the balloon's own
    EXPECT_TRUE(spring.View()->Player().Rewind());
    EXPECT_FALSE(spring.View()->Player().Stoped());
    harness.TouchUp(1);
    harness.Step();

    // Carrying the hero, rising out of the opening, it is neither taken again nor shot by a tap.
    for (int frame = 0; frame < 60; ++frame) {
        harness.Step();
        ASSERT_EQ(spring.Sticked(), nullptr) << frame;
    }
    EXPECT_GT(balloon.Body().Position().Y, FloorTop + 2);
    Tap(spring.TouchCentre());
    EXPECT_EQ(spring.Sticked(), nullptr);
    EXPECT_EQ(file.GetInt("STAT_SPRING_SHOT", 0), shots);
    EXPECT_TRUE(balloon.Linked());
    EXPECT_LT(balloon.Body().LinearVelocity().Length(), 10);
    EXPECT_FLOAT_EQ(balloon.Body().Mass(), 0.659745f);  // kg, the balloon's own
    // Tapping the balloon drops the hero again.
    Tap(balloon.Body().Position(), 2);
    EXPECT_FALSE(balloon.Linked());
}

// A tap on a loaded spring also shoots what lies in its opening: at full strength within 1 m of
// the throat point for a balloon, within 0.8333333 m for the hero, falling linearly to nothing
// 6.6666665 m farther. The hero's row is the spring loaded with the balloon, the hero 1.6056 m from
// the throat: 0.7722 m past its reach, a strength of 0.88416 (0.90917 with the balloon's reach).
TEST_F(SpringBodyClipTest, WhatLiesInTheOpeningIsShotWeakerTheFartherItIsFromTheThroat) {
    struct Case {
        Vector2 offset;  // from the spring's position
        bool hero;       // the hero lies in the opening, the balloon is held
        float reach;
    };
    const Case cases[] = {
        {{0, 2.4f}, false, 1},
        {{1, 3}, false, 1},
        {{1.8f, 3.4f}, false, 1},
        {{1.2f, 2.4f}, true, 0.8333333f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.offset.X << ", " << c.offset.Y << (c.hero ? ", the hero" : ""));
        BodyHandle shot;
        ASSERT_NO_FATAL_FAILURE(LoadedSpringWithTheOtherAt(c.hero, c.offset, shot));
        auto& spring = ClipOf("spring");
        const float beyond = Vector2::Distance(spring.WorldSuckPoint(), shot.Position()) - c.reach;
        const float strength = beyond > 0 ? (6.6666665f - beyond) / 6.6666665f : 1;
        harness.TouchDown(1, spring.TouchCentre());
        harness.Step();
        EXPECT_EQ(spring.Sticked(), nullptr) << "what the spring held is shot too";
        // Less one frame of gravity after the impulse.
        EXPECT_NEAR(shot.LinearVelocity().Y, 25 * strength - 10.0f / 60, 0.05f);
        EXPECT_NEAR(shot.LinearVelocity().X, 0, 1e-3f);
        harness.TouchUp(1);
    }
}

// What an empty spring takes: a body in its opening, not a balloon whose outer ring (a sensor circle
// of 1 m round its 0.5 m body) alone reaches into it; and a body resting on the two fixtures of the
// throat's bottom, even where the opening lies higher than it reaches (the spring here has its
// opening from 2.3 m up, the hero at rest on the bottom reaching 2.09 m; it is let go again at the
// update for touching no opening). A capture plays its sound.
TEST_F(SpringBodyClipTest, ASpringTakesWhatIsInItsOpeningOrOnItsBottom) {
    struct Case {
        const char* what;
        bool hero;         // the hero is put there, else the balloon
        float openingLow;  // metres above the spring's position
        Vector2 offset;    // from the spring's position
        bool taken;        // within two frames
    };
    constexpr float kOpeningHigh = 3.2f;
    const Case cases[] = {
        {"a balloon's ring alone in the opening", false, 1.6f, {0, kOpeningHigh + 0.8f}, false},
        {"a balloon's body in the opening", false, 1.6f, {0, kOpeningHigh + 0.4f}, true},
        {"the hero on the bottom under a high opening", true, 2.3f, {0, RestHeight + 0.02f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto item = Spring({10, FloorTop});
        auto shapes = SpringShapes();
        shapes->Items[0] = Shape({{-1.5f, c.openingLow}, {1.5f, c.openingLow}, {1.5f, kOpeningHigh}, {-1.5f, kOpeningHigh}},
                                 "sticky");
        item->Set("shapes", shapes);
        LoadHero(OnFloor(3), {item, Testing::BalloonItem({20, 3})});
        auto& spring = ClipOf("spring");
        auto& balloon = ClipOf<BaloonBodyClip>("balloon");
        const BodyHandle body = c.hero ? HeroOf().Body() : balloon.Body();
        ASSERT_TRUE(StepUntil(
            [&] { return HeroOf().Body().Type() == b2_dynamicBody && balloon.Body().Type() == b2_dynamicBody; },
            400));
        body.SetTransform(Vector2(10, FloorTop) + c.offset, 0);
        body.SetLinearVelocity({0, 0});
        Testing::RecordedSounds sounds;
        harness.Step(2);
        int captures = 0;
        for (const auto& sound : sounds.audio.Sounds) {
            captures += sound.Name() == "perdelkaOut0" ? 1 : 0;
        }
        EXPECT_EQ(captures > 0, c.taken);
        if (!c.hero) {
            EXPECT_EQ(spring.Sticked() == &balloon, c.taken);
        }
    }
}

// Another body passing through the opening of a loaded spring leaves it loaded: only the held body's
// own contact ending lets go. The hero is put in the opening of a spring holding the balloon, then
// 0.08 m beside it, where it touches the opening no more (their contact lasting on, near).
TEST_F(SpringBodyClipTest, ABodyPassingThroughTheOpeningLeavesTheHeldOneHeld) {
    HeroBodyClip& hero = LoadHero(OnFloor(3), {Spring({10, FloorTop}), Testing::BalloonItem({10, 6})});
    auto& spring = ClipOf("spring");
    auto& balloon = ClipOf<BaloonBodyClip>("balloon");
    ASSERT_TRUE(StepUntil([&] { return spring.Loaded() && hero.Body().Type() == b2_dynamicBody; }, 400));
    ASSERT_EQ(spring.Sticked(), &balloon);
    hero.Body().SetTransform({11, FloorTop + 2.8f}, 0);
    hero.Body().SetLinearVelocity({0, 0});
    harness.Step();
    ASSERT_TRUE(FarseerUtil::IsTouching(spring.Body(), hero.Body())) << "in the opening";
    hero.Body().SetTransform({10 + 1.5f + HeroRadius + 0.08f, FloorTop + 2.8f}, 0);
    hero.Body().SetLinearVelocity({0, 0});
    harness.Step(2);
    ASSERT_FALSE(FarseerUtil::IsTouching(spring.Body(), hero.Body())) << "out of it";
    EXPECT_EQ(spring.Sticked(), &balloon);
    EXPECT_TRUE(spring.Loaded());
    EXPECT_EQ(balloon.Body().Type(), b2_kinematicBody);
    EXPECT_EQ(spring.View()->Player().CurrentFrame(), 11);
}

// The funnel at work: a held body in the opening farther from the axis than half its height over
// 2.2 m is moved toward that line by at most 0.3 m an update (the rows: 1.8 m off the axis, 3 m up,
// moved to 1.5 m), one within it is left where it is.
TEST_F(SpringBodyClipTest, TheFunnelMovesAHeldBodyOutsideItTowardTheAxis) {
    struct Case {
        Vector2 local;  // from the spring's position
        float x;        // across the axis after one update
    };
    const Case cases[] = {{{1.8f, 3}, 1.5f}, {{-1.8f, 3}, -1.5f}, {{0.3f, 3}, 0.3f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.local.X << ", " << c.local.Y);
        HeroBodyClip& hero = LoadHero(OnFloor(3), {Spring({16, 9})});
        harness.Step(FramesUntilPlaying);
        auto& spring = ClipOf("spring");
        hero.Body().SetTransform(spring.Body().Position() + c.local, 0);
        hero.Body().SetLinearVelocity({0, 0});
        spring.SetSticked(&hero);
        harness.Step();
        ASSERT_EQ(spring.Sticked(), &hero);
        EXPECT_NEAR(hero.Body().Position().X - spring.Body().Position().X, c.x, 0.01f);
    }
}

// A tap on a loaded spring shoots what touches its opening, and nothing else: not a balloon whose
// outer ring (a sensor circle of 1 m round its 0.5 m body) reaches into the opening while its body
// hangs 0.15 m above it, nor the hero lying against the outside of the spring's base.
TEST_F(SpringBodyClipTest, ATapShootsNothingThatOnlyComesNearTheOpening) {
    struct Case {
        const char* what;
        bool hero;       // the hero lies near the spring, the balloon is held; else the other way
        Vector2 offset;  // from the spring's position
    };
    const Case cases[] = {
        {"a balloon over the opening", false, {0, 3.2f + Testing::BalloonRadius + 0.15f}},
        {"the hero against the base", true, {1.65f, HeroRadius}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BodyHandle near;
        ASSERT_NO_FATAL_FAILURE(LoadedSpringWithTheOtherAt(c.hero, c.offset, near));
        auto& spring = ClipOf("spring");
        // The row shows what it means to: the spring has a contact with the body.
        bool contact = false;
        spring.Body().ForEachContact([&](PhysicsContact& each) { contact = contact || each.OtherBody(spring.Body()) == near; });
        ASSERT_TRUE(contact);
        harness.TouchDown(1, spring.TouchCentre());
        harness.Step();
        ASSERT_EQ(spring.Sticked(), nullptr) << "the held one is shot";
        EXPECT_LT(near.LinearVelocity().Length(), 2) << "not shot";
        harness.TouchUp(1);
    }
}

// While the held body is still sucked in, the view shows how deep it is. With the suck range of
// 5 m (scale 1) that is frame 7 down to 4 m above the spring's origin, then one frame more for each
// metre deeper, 11 at the origin. The hero is put at each depth and the spring updated at once.
TEST_F(SpringBodyClipTest, WhileSuckingTheViewShowsHowDeepTheHeldBodyIs) {
    struct Case {
        float depth;  // metres above the spring's origin
        float frame;
    };
    const Case cases[] = {{6, 7}, {5, 7}, {4.5f, 7}, {3, 8}, {2.5f, 8.5f}, {0.5f, 10.5f}};
    HeroBodyClip& hero = LoadHero({10, 6}, {Spring({10, FloorTop})});
    auto& spring = ClipOf("spring");
    ASSERT_TRUE(StepUntil([&] { return spring.Sticked() != nullptr; }, 300));
    ASSERT_EQ(hero.Body().Type(), b2_dynamicBody);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        hero.Body().SetTransform(spring.Body().Position() + Vector2(0, c.depth), 0);
        hero.Body().SetLinearVelocity({0, 0});
        spring.Update(0);
        ASSERT_EQ(spring.Sticked(), &hero);
        EXPECT_FLOAT_EQ(spring.View()->Player().CurrentFrame(), c.frame);
    }
}

// The smoke leaves from 60 pixels up the spring's axis, toward where it shoots, and is blown that
// way: an item turned 90 degrees points along +x, one turned -90 along -x. The shadow under the
// spring is turned as its view is; the touch centre (20 pixels) and the throat point (40 pixels)
// lie up the same axis.
TEST_F(SpringBodyClipTest, ATurnedSpringPuffsFromItsOwnMouthAlongItsAxis) {
    struct Case {
        const char* rotation;  // degrees, the item's
        Vector2 source;        // pixels from the view's position
        float angle;           // degrees
        float shadowTurn;      // radians, the shadow node's (the item's degrees, the other way)
        Vector2 axis;          // the unit vector up the axis
    };
    const Case cases[] = {{"0", {0, 60}, 90, 0, {0, 1}},
                          {"90", {60, 0}, 0, -1.5707964f, {1, 0}},
                          {"-90", {-60, 0}, 180, 1.5707964f, {-1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        auto item = Spring({10, 6});
        auto config = ItemValues::GetBag(*item, "config");
        config->Set("rotation", c.rotation);
        config->Set("rotationOffset", c.rotation);
        LoadHero(OnFloor(3), {item});
        harness.Step();
        auto& spring = ClipOf("spring");
        const Vector2 source = spring.Smoke()->SmokePosition() - spring.Clip()->Position();
        EXPECT_NEAR(source.X, c.source.X, 1e-3f);
        EXPECT_NEAR(source.Y, c.source.Y, 1e-3f);
        EXPECT_NEAR(spring.Smoke()->StartAngle, c.angle, 1e-3f);
        ASSERT_NE(spring.Shadow(), nullptr);
        EXPECT_NEAR(spring.Shadow()->Rotation(), c.shadowTurn, 1e-5f);
        const Vector2 touch = spring.TouchCentre() - spring.Body().Position();
        EXPECT_NEAR(touch.X, c.axis.X * 0.6666667f, 1e-5f);
        EXPECT_NEAR(touch.Y, c.axis.Y * 0.6666667f, 1e-5f);
        const Vector2 throat = spring.WorldSuckPoint() - spring.Body().Position();
        EXPECT_NEAR(throat.X, c.axis.X * 1.3333334f, 1e-5f);
        EXPECT_NEAR(throat.Y, c.axis.Y * 1.3333334f, 1e-5f);
    }
}

TEST_F(SpringBodyClipTest, TheHeldBodyOnTheThroatPointItselfGetsNoPullAndStaysANumber) {
    HeroBodyClip& hero = LoadHero({10, 6}, {Spring({10, FloorTop})});
    auto& spring = ClipOf("spring");
    ASSERT_TRUE(StepUntil([&] { return spring.Sticked() != nullptr; }, 300));
    ASSERT_EQ(hero.Body().Type(), b2_dynamicBody);
    hero.Body().SetTransform(spring.WorldSuckPoint(), 0);
    hero.Body().SetLinearVelocity({0, 0});
    spring.Update(0);
    harness.Step(2);
    const Vector2 p = hero.Body().Position();
    const Vector2 v = hero.Body().LinearVelocity();
    EXPECT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y));
    EXPECT_TRUE(std::isfinite(v.X) && std::isfinite(v.Y));
}

TEST_F(SpringBodyClipTest, TheFunnelKeepsTheHeldBodyNearTheAxis) {
    struct Case {
        Vector2 Local;
        std::optional<float> X;
    };
    const Case cases[] = {
        {{0, 5}, std::nullopt},        // on the axis
        {{1, 5}, std::nullopt},        // inside the funnel: 2|x| = 2 <= 2.8
        {{2, 5}, 1.7f},                // outside: toward 1.4, by at most 0.3
        {{-1.5f, 5}, -1.4f},           // within 0.3 of the edge: taken exactly
        {{0.2f, 1}, 0.0f},             // below the funnel: onto the axis
        {{-1, 1}, -0.7f},              // by at most 0.3
        {{0.5f, 2.2f}, std::nullopt},  // at the funnel's depth nothing moves
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Local.X << ", " << c.Local.Y);
        const std::optional<float> x = SpringBodyClip::FunnelTarget(c.Local);
        ASSERT_EQ(x.has_value(), c.X.has_value());
        if (x) {
            EXPECT_NEAR(*x, *c.X, 1e-6f);
        }
    }
}

// The spring listens to a held hero's teleports only through the level's own object, whose
// lifetime it can watch to stop listening again. A hero made outside the level has none: the spring
// does not listen to it at all, rather than leave a listener on it when it lets go.
TEST_F(SpringBodyClipTest, LettingGoLeavesNoListenerOnTheHeroEvenOneTheLevelDidNotMake) {
    LoadHero(OnFloor(3), {Spring({10, FloorTop})});
    auto& spring = ClipOf("spring");
    HeroBodyClip& own = HeroOf();
    const std::size_t ownListeners = own.TeleportEvent().ListenerCount();
    spring.SetSticked(&own);
    EXPECT_EQ(own.TeleportEvent().ListenerCount(), ownListeners + 1);
    spring.SetSticked(nullptr);
    EXPECT_EQ(own.TeleportEvent().ListenerCount(), ownListeners);

    auto stray = BodyClip::Create<HeroBodyClip>(Builder(), CircleBody({20, 8}, 0.7f, b2_dynamicBody), nullptr,
                                                nullptr);
    const std::size_t strayListeners = stray->TeleportEvent().ListenerCount();
    spring.SetSticked(stray.get());
    EXPECT_EQ(spring.Sticked(), stray.get());
    spring.SetSticked(nullptr);
    EXPECT_EQ(stray->TeleportEvent().ListenerCount(), strayListeners);
}

TEST_F(SpringBodyClipTest, TheFactoryMakesNoPlainDynamicSpring) {
    LoadHero({4, 6}, {Spring({10, FloorTop}, "DynamicSpringBodyClip", "dynamic")});
    EXPECT_EQ(Builder().ClipById("dynamic"), nullptr);
    EXPECT_NE(std::find(trace.begin(), trace.end(), "type not found DynamicSpringBodyClip"), trace.end());
}

// The spring's sounds, each at 0.7: "perdelkaOut0" when it takes the hero and again when it shoots
// it, "perdelkaOutEmpty1" for a tap on an empty spring at rest; a tap while the hero is still being
// sucked in is refused and sounds nothing.
TEST_F(SpringBodyClipTest, ACaptureAShotAndAnEmptyPuffEachPlayTheirSound) {
    using Step = std::function<void(SpringBodyClip&)>;
    const Step captured = [this](SpringBodyClip& spring) {
        ASSERT_TRUE(StepUntil([&] { return spring.Sticked() != nullptr; }, 300));
    };
    const Step loaded = [this](SpringBodyClip& spring) {
        ASSERT_TRUE(StepUntil([&] { return spring.Loaded(); }, 400));
    };
    const Step tap = [this](SpringBodyClip& spring) { Tap(spring.TouchCentre()); };
    struct Case {
        const char* what;
        Vector2 hero;
        Step before;  // not listened to
        Step action;  // its sounds are recorded
        std::vector<std::string> sounds;
    };
    const Case cases[] = {
        {"a capture", {10, 6}, [](SpringBodyClip&) {}, captured, {"perdelkaOut0"}},
        {"a shot", {10, 6}, loaded, tap, {"perdelkaOut0"}},
        {"a tap while sucking in", {10, 6}, captured, tap, {}},
        {"a tap on an empty spring",
         {4, 6},
         [this](SpringBodyClip&) { harness.Step(5); },
         tap,
         {"perdelkaOutEmpty1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadHero(c.hero, {Spring({10, FloorTop})});
        auto& spring = ClipOf("spring");
        c.before(spring);
        Velvane::Testing::RecordingAudio audio;
        Pelmora2D::Sound::SoundManager::SetBackend(&audio);
        c.action(spring);
        Pelmora2D::Sound::SoundManager::SetBackend(nullptr);
        std::vector<std::string> played;
        for (const auto& sound : audio.Sounds) {
            if (sound.Name().starts_with("perdelka")) {
                played.push_back(sound.Name());
                EXPECT_FLOAT_EQ(sound.Volume, 0.7f) << sound.Name();
            }
        }
        EXPECT_EQ(played, c.sounds);
    }
}

// While the held body is sucked in it is also pulled toward the spring's axis, 200 m/s^2 per metre
// off it, when it moves away from the axis (or, slower than 10 m/s, lies more than 1 m off it), and
// not when it moves toward the axis at 10 m/s or more. Each row holds the body 0.7 m off the axis,
// 3.6 m up it (inside the funnel, which then leaves it in place), with the speed across the axis,
// and checks the velocity one frame gives it: the pull toward the throat, (5 m - distance) x 100,
// at most 200 m/s^2, the one toward the axis when due, and gravity. The forces of a frame act over
// the first of its two physics steps (0.01 s each at the time scale of 1.2), gravity over both; the
// body moves a little within the frame, hence 0.2 m/s of tolerance, a seventh of the pull. The
// springs turned by 45 and -30 degrees have their shapes turned with them.
TEST_F(SpringBodyClipTest, WhileSuckingInTheHeldBodyIsPulledTowardTheAxisUnlessItComesFast) {
    struct Case {
        float degrees;     // the item's rotation
        float across;      // metres off the axis, along the spring's own x
        float speed;       // m/s across the axis
        bool pulled;       // toward the axis
    };
    const Case cases[] = {
        {0, 0.7f, 1, true},      {0, -0.7f, -1, true},    {0, 0.7f, -12, false}, {0, 0.7f, 0, false},
        {45, 0.7f, 1, true},     {45, -0.7f, -1, true},   {45, 0.7f, -12, false},
        {-30, -0.7f, 12, false}, {-30, 0.7f, 2, true},
    };
    constexpr float kStep = 0.01f;  // seconds, one physics step of a frame
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.degrees << " degrees, " << c.across << " m, " << c.speed << " m/s");
        // The level's shapes come turned as the item is: the body itself is not.
        const float turn = -c.degrees * std::numbers::pi_v<float> / 180;
        auto item = Spring({16, 9});
        auto config = ItemValues::GetBag(*item, "config");
        config->Set("rotation", std::to_string(c.degrees));
        config->Set("rotationOffset", std::to_string(c.degrees));
        for (const auto& shape : ItemValues::GetList(*item, "shapes")->Items) {
            for (auto& vertex : ItemValues::GetList(*shape.AsHashtable(), "vertices")->Items) {
                vertex = Pelmora2D::VectorUtil::Rotate(*vertex.Point(), turn);
            }
        }
        HeroBodyClip& hero = LoadHero(OnFloor(3), {item});
        harness.Step(FramesUntilPlaying);
        auto& spring = ClipOf("spring");
        ASSERT_NEAR(spring.BodyAngle(), turn, 1e-5f);
        const Vector2 axisX = Pelmora2D::VectorUtil::Rotate({1, 0}, turn);
        const Vector2 axisY = Pelmora2D::VectorUtil::Rotate({0, 1}, turn);
        hero.Body().SetTransform(spring.Body().Position() + axisX * c.across + axisY * 3.6f, 0);
        hero.Body().SetLinearVelocity(axisX * c.speed);
        hero.Body().SetAngularVelocity(0);
        spring.SetSticked(&hero);
        harness.Step();
        ASSERT_EQ(spring.Sticked(), &hero);
        // The state the spring's update saw; the next frame's first step applies its forces.
        const Vector2 p = hero.Body().Position();
        const Vector2 v = hero.Body().LinearVelocity();
        harness.Step();
        ASSERT_EQ(spring.Sticked(), &hero);
        const Vector2 toThroat = spring.WorldSuckPoint() - p;
        const float distance = toThroat.Length();
        Vector2 force = toThroat / distance * std::min(200.0f, (5 - distance) * 100);
        if (c.pulled) {
            force = force + axisX * (Vector2::Dot(toThroat, axisX) * 200);
        }
        const Vector2 expected = v + force * kStep + Vector2(0, -10) * (2 * kStep);
        EXPECT_NEAR(hero.Body().LinearVelocity().X, expected.X, 0.2f);
        EXPECT_NEAR(hero.Body().LinearVelocity().Y, expected.Y, 0.2f);
    }
}

}  // namespace
}  // namespace Velvane::Gameplay
