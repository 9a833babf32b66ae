#include <box2d/b2_body.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "engine/util/Exceptions.h"
#include "engine/visual/MovieClip.h"
#include "gameplay/ISpikesDestroyable.h"
#include "gameplay/objects/SimpleSpikesBodyClip.h"
#include "gameplay/physics/PhysicsContact.h"
#include "progress/UserData.h"
#include "saving/PreferenceFile.h"
#include "tests/gameplay/hero/HeroFixture.h"
#include "tests/gameplay/objects/HeroContactTesting.h"
#include "tests/gameplay/objects/balloon/BalloonTesting.h"
#include "tests/gameplay/physics/PhysicsTesting.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Gameplay {
namespace {

using Pelmora2D::Visual::MovieClip;
using Testing::HeroFixture;

// Something spikes burst, counting its bursts.
class Victim : public VelvaneBodyClip, public ISpikesDestroyable {
public:
    using VelvaneBodyClip::VelvaneBodyClip;
    void Explode() override { ++Bursts; }
    int Bursts = 0;
};

class SimpleSpikesBodyClipTest : public HeroFixture {
protected:
    // Static spikes of half size half round centre, showing the art (a spikes movie clip) at the
    // scale.
    static std::shared_ptr<Hashtable> Spikes(const std::string& id, Vector2 centre, Vector2 half,
                                             const std::string& art = "McSimpleSpikesView", float scale = 1) {
        return Box(id, centre, half,
                   {{"clipType", "SimpleSpikesBodyClip"}, {"viewType", art}, {"scale", Vector2(scale, scale)}});
    }

    SimpleSpikesBodyClip& SpikesOf(const std::string& id) {
        return Testing::ClipOf<SimpleSpikesBodyClip>(Builder(), id);
    }
    static MovieClip& ViewOf(SimpleSpikesBodyClip& spikes) {
        return dynamic_cast<MovieClip&>(*spikes.Clip());
    }

    // Gives the spikes the first touching contact of the body, as if it had just begun.
    static bool Touch(SimpleSpikesBodyClip& spikes, const BodyHandle& body) {
        return Testing::DeliverFirstContact(
            body, [&](PhysicsContact& contact) { spikes.OnCollisionStartPoint(body, contact); });
    }

    // A counting victim on a dynamic box of half size 0.5 m at the point (a sensor or not).
    std::shared_ptr<Victim> AddVictim(Vector2 at, bool sensor) {
        BodyHandle body = Velvane::Gameplay::Testing::AddBox(Builder().World(), b2_dynamicBody, at,
                                                             {0.5f, 0.5f}, 1, sensor);
        return BodyClip::Create<Victim>(Builder(), body, nullptr, nullptr);
    }
};

// A hero that falls on spikes bursts; the level fails and is played again, and the hero is back.
TEST_F(SimpleSpikesBodyClipTest, SpikesKillTheHeroAndTheLevelRestarts) {
    HeroBodyClip& hero = LoadHero({16, 5}, {Spikes("spikes", {16, 1.25f}, {2, 0.25f})});
    SimpleSpikesBodyClip& spikes = SpikesOf("spikes");
    EXPECT_TRUE(spikes.Armed());
    EXPECT_FALSE(ViewOf(spikes).Updating()) << "still until the first kill";
    ASSERT_TRUE(StepUntil([&] { return hero.Exploded(); }, 300));
    EXPECT_FALSE(spikes.Armed());
    EXPECT_TRUE(ViewOf(spikes).Updating());
    EXPECT_EQ(harness.Progress().ProgressFile().GetInt(UserData::StatAccupuncture, 0), 1);
    ASSERT_TRUE(StepUntil([&] { return Game().Failures() == 1; }, 200));
    EXPECT_EQ(harness.Outcome(), "failed");
    ASSERT_TRUE(StepUntil([&] { return !hero.Restarting() && hero.Body().Type() == b2_dynamicBody; }, 300));
    EXPECT_FALSE(hero.Exploded());
    // The spikes are armed again once the retreat is due (a restart re-arms them at once).
    EXPECT_TRUE(spikes.Armed());
}

// The stab plays forward once at the kill; the retreat (backward) starts 2 s of play time later.
TEST_F(SimpleSpikesBodyClipTest, TheSpikesStabThenRetractTwoSecondsLater) {
    struct Case {
        float SecondsAfterKill;
        bool Armed;
        bool Rewind;
    };
    const Case cases[] = {{0.0f, false, false},
                          {1.0f, false, false},
                          {1.95f, false, false},
                          {2.05f, true, true},
                          {3.5f, true, true}};
    HeroBodyClip& hero = LoadHero(OnFloor(10), {Spikes("spikes", {16, 1.25f}, {2, 0.25f})});
    harness.Step(FramesUntilPlaying + 10);
    SimpleSpikesBodyClip& spikes = SpikesOf("spikes");
    ASSERT_TRUE(Touch(spikes, hero.Body()));
    ASSERT_TRUE(hero.Exploded());
    // No failure and no restart (which would re-arm the spikes) may come in between.
    hero.BlockFinish();
    const float killTime = Game().PlayTime();
    EXPECT_EQ(spikes.LastKillTime(), killTime);
    MovieClip& view = ViewOf(spikes);
    EXPECT_FALSE(view.Repeat());
    EXPECT_FALSE(view.Stoped());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.SecondsAfterKill);
        while (Game().PlayTime() - killTime < c.SecondsAfterKill) {
            harness.Step();
        }
        EXPECT_EQ(spikes.Armed(), c.Armed);
        EXPECT_EQ(view.Rewind(), c.Rewind);
    }
    EXPECT_TRUE(view.Stoped()) << "back at the first frame";
    EXPECT_EQ(view.CurrentFrame(), 0.0f);
}

// The hero bursts through a solid contact while it plays; a restarting hero or one held off does not.
TEST_F(SimpleSpikesBodyClipTest, TheHeroBurstsOnlyWhilePlaying) {
    for (const Testing::HeroState& c : Testing::HeroStates()) {
        SCOPED_TRACE(c.What);
        HeroBodyClip& hero = LoadHero(OnFloor(10), {Spikes("spikes", {20, 1.25f}, {1, 0.25f})});
        harness.Step(FramesUntilPlaying + 10);
        SimpleSpikesBodyClip& spikes = SpikesOf("spikes");
        c.Prepare(hero);
        ASSERT_TRUE(Touch(spikes, hero.Body()));
        EXPECT_EQ(hero.Exploded(), c.Playing);
        EXPECT_EQ(spikes.Armed(), !c.Playing);
    }
}

// A balloon in play bursts on spikes and they stab; one that cannot die any more (burst already, or
// fading out for its restart) leaves them armed and is not burst again.
TEST_F(SimpleSpikesBodyClipTest, OnlyABalloonInPlayBurstsOnSpikes) {
    for (const Testing::BalloonState& c : Testing::BalloonStates()) {
        SCOPED_TRACE(c.What);
        LoadHero(OnFloor(3), {Spikes("spikes", {16, 1.25f}, {1, 0.25f}), Testing::BalloonItem({24, 2})});
        harness.Step(100);
        SimpleSpikesBodyClip& spikes = SpikesOf("spikes");
        auto& balloon = Testing::ClipOf<BaloonBodyClip>(Builder(), "balloon");
        ASSERT_TRUE(balloon.CanDie());
        int destroyed = 0;
        c.Prepare(balloon);
        const bool burstBefore = balloon.Exploded();
        balloon.DestroyEvent().AddListener(Pelmora2D::Action([&destroyed] { ++destroyed; }));
        ASSERT_TRUE(Touch(spikes, balloon.Body()));
        EXPECT_EQ(destroyed, c.InPlay ? 1 : 0);
        EXPECT_EQ(balloon.Exploded(), c.InPlay || burstBefore);
        EXPECT_EQ(spikes.Armed(), !c.InPlay);
        EXPECT_EQ(ViewOf(spikes).Updating(), c.InPlay) << "the stab plays only for a burst";
    }
}

// Through the world: a sensor fixture never bursts; a solid one does, also while the spikes are
// still out from an earlier kill.
TEST_F(SimpleSpikesBodyClipTest, SolidContactsBurstAlsoWhileDisarmedSensorsNever) {
    LoadHero(OnFloor(3), {Spikes("spikes", {16, 1.25f}, {2, 0.25f})});
    SimpleSpikesBodyClip& spikes = SpikesOf("spikes");
    auto ghost = AddVictim({15, 1.5f}, true);
    auto solid = AddVictim({17, 2.5f}, false);
    harness.Step(30);
    EXPECT_EQ(ghost->Bursts, 0);
    EXPECT_EQ(solid->Bursts, 1);
    EXPECT_FALSE(spikes.Armed());
    ASSERT_TRUE(Touch(spikes, solid->Body()));
    EXPECT_EQ(solid->Bursts, 2);
    ASSERT_TRUE(Touch(spikes, ghost->Body()));
    EXPECT_EQ(ghost->Bursts, 0);
}

// Round spikes wander a few pixels round their place without following their body, from the start;
// their view (and so their breath) stands still until a kill, and once they are back they breathe
// between 0.95 and 1.05 of their scale, on and on (also those of half size). Plain spikes stand on
// their body.
TEST_F(SimpleSpikesBodyClipTest, RoundSpikesDriftAndBreatheOnceTheyKilled) {
    LoadHero(OnFloor(3), {Spikes("round", {16, 4}, {0.5f, 0.5f}, "McCircleSpikesView"),
                          Spikes("small", {10, 4}, {0.25f, 0.25f}, "McCircleSpikesView", 0.5f),
                          Spikes("plain", {24, 1.25f}, {1, 0.25f})});
    SimpleSpikesBodyClip& round = SpikesOf("round");
    SimpleSpikesBodyClip& plain = SpikesOf("plain");
    EXPECT_TRUE(round.IsCircle());
    EXPECT_FALSE(plain.IsCircle());
    EXPECT_GE(round.DriftSpeed(), 2.0f);
    EXPECT_LT(round.DriftSpeed(), 3.0f);
    EXPECT_GE(round.TurnRate(), 0.8f);
    EXPECT_LT(round.TurnRate(), 1.2f);
    const Vector2 origin = round.Origin();
    float farthest = 0;
    for (int frame = 0; frame < 600; ++frame) {
        harness.Step();
        farthest = std::max(farthest, (round.Clip()->Position() - origin).Length());
    }
    EXPECT_GT(farthest, 1.0f);
    EXPECT_LT(farthest, 10.0f);
    EXPECT_EQ(round.Clip()->ScaleX(), 1.0f) << "no breath before the first kill";

    SimpleSpikesBodyClip& small = SpikesOf("small");
    auto victim = AddVictim({16, 5.5f}, false);
    auto smallVictim = AddVictim({10, 5.5f}, false);
    ASSERT_TRUE(StepUntil([&] { return victim->Bursts > 0 && smallVictim->Bursts > 0; }, 120));
    ASSERT_TRUE(StepUntil([&] { return round.Armed() && small.Armed(); }, 200));
    // The range of each one's breath relative to its own scale, over the first 8 s (a breath
    // lasts 6 s at most) and over the 7 s after them.
    struct Breath {
        float smallest = 10;
        float largest = 0;
    };
    Breath early[2];
    Breath late[2];
    SimpleSpikesBodyClip* const breathing[2] = {&round, &small};
    const float scales[2] = {1, 0.5f};
    for (int frame = 0; frame < 900; ++frame) {
        harness.Step();
        for (int k = 0; k < 2; ++k) {
            Breath& b = frame < 480 ? early[k] : late[k];
            b.smallest = std::min(b.smallest, breathing[k]->Clip()->ScaleX() / scales[k]);
            b.largest = std::max(b.largest, breathing[k]->Clip()->ScaleX() / scales[k]);
        }
        farthest = std::max(farthest, (round.Clip()->Position() - origin).Length());
    }
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k == 0 ? "round" : "small");
        for (const Breath& b : {early[k], late[k]}) {
            EXPECT_GE(b.smallest, 0.95f);
            EXPECT_LT(b.smallest, 0.99f);
            EXPECT_GT(b.largest, 1.01f);
            EXPECT_LT(b.largest, 1.05f);
        }
    }
    EXPECT_LT(farthest, 10.0f);
    EXPECT_EQ(plain.Clip()->Position(), plain.Origin());
    EXPECT_EQ(plain.Clip()->ScaleX(), 1.0f);
}

// Chapters 1 and 5 show the item's own art; the rest swap in their look's art: 0 "Black",
// 3 "White", 4 "_5", 6 "_6". The sample art has no plain chapter-6 spikes, so that row uses round ones.
TEST_F(SimpleSpikesBodyClipTest, EachLookShowsItsVariant) {
    struct Case {
        int Chapter;
        const char* View;
        const char* Art;
    };
    const Case cases[] = {{0, "McSimpleSpikesView", "common/McSimpleSpikesViewBlack"},
                          {1, "McSimpleSpikesView", "spikes/McSimpleSpikesView"},
                          {3, "McSimpleSpikesView", "chapter4/McSimpleSpikesViewWhite"},
                          {4, "McSimpleSpikesView", "chapter5/McSimpleSpikesView_5"},
                          {5, "McSimpleSpikesView", "spikes/McSimpleSpikesView"},
                          {6, "McCircleSpikesView", "chapter6/McCircleSpikesView_6"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Chapter);
        LoadHero(OnFloor(3), {Spikes("spikes", {16, 1.25f}, {1, 0.25f}, c.View)}, true, std::nullopt,
                 c.Chapter);
        SimpleSpikesBodyClip& spikes = SpikesOf("spikes");
        EXPECT_EQ(ArtOf(spikes.Clip()), c.Art);
        EXPECT_EQ(spikes.Clip()->Parent(), Game().LevelLayer().get());
    }
}

// Spikes whose view is not a movie clip are refused at load, naming them, rather than failing at
// their first kill; so are spikes whose chapter look, named after their view type, is not one.
TEST_F(SimpleSpikesBodyClipTest, ASpikesViewMustBeAMovieClip) {
    struct Case {
        int Chapter;
        const char* View;
        const char* Error;
    };
    const Case cases[] = {
        {5, "McStoneView0",
         "The body item 'spikes' at (16, 1.25) names the clip type SimpleSpikesBodyClip, which needs a movie "
         "clip for its view, but its view type 'McStoneView0' makes a sprite."},
        // "McTear" is a movie clip; the default look would be "McTearBlack", which no art has.
        {0, "McTear",
         "The body item 'spikes' at (16, 1.25) names the clip type SimpleSpikesBodyClip, which needs a movie "
         "clip for its view, but the look it takes for this chapter after its view type 'McTear' is an empty "
         "node (no art has that name)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.View);
        EXPECT_TRUE(Velvane::Testing::ThrowsWithMessage<Pelmora2D::InvalidDataException>(
            [&] {
                LoadHero(OnFloor(3), {Spikes("spikes", {16, 1.25f}, {1, 0.25f}, c.View)}, true, std::nullopt,
                         c.Chapter);
            },
            c.Error));
    }
}

}  // namespace
}  // namespace Velvane::Gameplay
