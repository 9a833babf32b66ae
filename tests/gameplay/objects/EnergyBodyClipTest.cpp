#include <box2d/b2_body.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/effects/particles/ParticleSystem.h"
#include "gameplay/hero/HeroEye.h"
#include "gameplay/objects/EnergyBodyClip.h"
#include "gameplay/objects/EnergyPart.h"
#include "gameplay/physics/Box2DConfig.h"
#include "gameplay/physics/PhysicsContact.h"
#include "progress/UserData.h"
#include "tests/gameplay/hero/HeroFixture.h"
#include "tests/gameplay/objects/HeroContactTesting.h"
#include "tests/gameplay/physics/PhysicsTesting.h"

namespace Velvane::Gameplay {
namespace {

using Testing::HeroFixture;

// A class made from the pickup: the screen buttons do not fade for it.
class DerivedPickup : public EnergyBodyClip {
public:
    using EnergyBodyClip::EnergyBodyClip;
};

class EnergyBodyClipTest : public HeroFixture {
protected:
    // A static sensor pickup of radius 0.5 m, with the pickup's view.
    static std::shared_ptr<Hashtable> Pickup(const std::string& id, Vector2 at) {
        auto item = Round("EnergyBodyClip", id, at, 0.5f, false, true);
        item->Get("config").AsHashtable()->Set("viewType", "McEnergyView");
        item->Get("config").AsHashtable()->Set("scale", Vector2(1, 1));
        return item;
    }

    EnergyBodyClip& PickupOf(const std::string& id) { return Testing::ClipOf<EnergyBodyClip>(Builder(), id); }

    // Gives the pickup the first touching contact of the hero, as if it had just begun.
    static bool Touch(EnergyBodyClip& pickup, HeroBodyClip& hero) {
        return Testing::DeliverFirstContact(hero.Body(), [&](PhysicsContact& contact) {
            pickup.OnCollisionStartPoint(hero.Body(), contact);
        });
    }

    static int Removed(const EnergyBodyClip& pickup) {
        return static_cast<int>(std::count_if(pickup.Parts().begin(), pickup.Parts().end(),
                                              [](const auto& part) { return part->ShouldBeRemoved(); }));
    }
};

// The hero falls through a pickup into the exit: the star is counted once and the finish scores it
// into the progress store.
TEST_F(EnergyBodyClipTest, APickupAddsAStarThatTheFinishScores) {
    LoadHero({10, 6}, {Pickup("light", {10, 3.5f})}, true, OnFloor(10));
    EnergyBodyClip& pickup = PickupOf("light");
    EXPECT_FALSE(pickup.Clip()->Visible()) << "the lights show the pickup";
    int collects = 0;
    pickup.CollectEvent().AddListener([&collects] { ++collects; });
    ASSERT_TRUE(StepUntil([&] { return Game().FinishScore().has_value(); }, 600));
    EXPECT_TRUE(pickup.Collected());
    EXPECT_EQ(collects, 1);
    EXPECT_EQ(Game().Stars(), 1);
    std::optional<LevelData> scored = harness.Progress().GetLevelDataByFile(7);
    ASSERT_TRUE(scored.has_value());
    EXPECT_EQ(scored->Stars, 1);
    EXPECT_EQ(harness.Outcome(), "finished");
}

// Only a playing hero collects, and only once.
TEST_F(EnergyBodyClipTest, WhoCollects) {
    for (const Testing::HeroState& c : Testing::HeroStates()) {
        for (int touches : {1, 2}) {
            SCOPED_TRACE(c.What);
            SCOPED_TRACE(touches);
            HeroBodyClip& hero = LoadHero(OnFloor(10), {Pickup("light", {20, 4})});
            harness.Step(FramesUntilPlaying + 10);
            EnergyBodyClip& pickup = PickupOf("light");
            c.Prepare(hero);
            Testing::RecordedSounds recorded;
            for (int i = 0; i < touches; ++i) {
                ASSERT_TRUE(Touch(pickup, hero));
            }
            // One bonus sound at half volume, at the first touch only.
            std::vector<Testing::Cue> cues;
            if (c.Playing) {
                cues.push_back({{"bonus5", "bonus6", "bonus7"}, 0.5f});
            }
            Testing::ExpectCues(recorded.audio.Sounds, cues);
            EXPECT_EQ(Game().Stars(), c.Playing ? 1 : 0);
            EXPECT_EQ(pickup.Collected(), c.Playing);
            for (const auto& part : pickup.Parts()) {
                EXPECT_EQ(part->Collected(), c.Playing);
            }
        }
    }
}

// Five lights circle the pickup; collected, they chase the hero, keep circling it until their life
// (1 to 2 s) is over, then are absorbed one by one and make the eye glow.
TEST_F(EnergyBodyClipTest, TheLightsCircleThenFlyToTheHeroAndAreAbsorbed) {
    HeroBodyClip& hero = LoadHero(OnFloor(10), {Pickup("light", {14, 4})});
    EnergyBodyClip& pickup = PickupOf("light");
    ASSERT_EQ(pickup.Parts().size(), 5u);
    const Vector2 centre = Box2DConfig::ToDesignUnits(pickup.Body().Position());
    // They start on the pickup's view, heading 72 degrees (1.2566371 rad) apart.
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(pickup.Parts()[i]->Heading(), static_cast<float>(i) * 1.2566371f);
        EXPECT_EQ(pickup.Parts()[i]->Node()->Position(), pickup.Clip()->Position());
    }
    for (int frame = 0; frame < FramesUntilPlaying + 10; ++frame) {
        harness.Step();
        for (const auto& part : pickup.Parts()) {
            EXPECT_LT((part->Node()->Position() - centre).Length(), 60.0f);
        }
    }
    for (const auto& part : pickup.Parts()) {
        EXPECT_GE(part->Life(), 1.0f);
        EXPECT_LT(part->Life(), 2.0f);
        EXPECT_EQ(part->Node()->Parent(), Game().EnergyParticles().get());
    }
    ASSERT_TRUE(Touch(pickup, hero));
    for (const auto& part : pickup.Parts()) {
        EXPECT_GE(part->Speed(), 150.0f);
        EXPECT_LT(part->Speed(), 250.0f);
    }
    // Nothing is absorbed before the shortest life is over.
    harness.Step(59);
    EXPECT_EQ(Removed(pickup), 0);
    EXPECT_EQ(hero.Eye()->GlowTime(), 0.0f);
    ASSERT_TRUE(StepUntil([&] { return Removed(pickup) == 5; }, 600));
    EXPECT_GT(hero.Eye()->GlowTime(), 0.0f);
    EXPECT_EQ(Game().Stars(), 1) << "the lights count for nothing";
}

// A collected light fades over the last 50 pixels before the hero while its life runs; once its life
// is over it is absorbed within 10 pixels (the eye glows), and farther away it turns harder (+0.005)
// and flies faster (+1 pixel a second) at every update until it arrives.
TEST_F(EnergyBodyClipTest, ACollectedLightFadesNearTheHeroAndIsAbsorbedWhenItsLifeIsOver) {
    struct Case {
        const char* what;
        float life;      // seconds left
        float distance;  // pixels from the hero's bonus target
        bool absorbed;
        bool late;
        float opacity;
    };
    const Case cases[] = {
        {"far, life left", 0.5f, 60, false, false, 1},
        {"at 50 pixels", 0.5f, 50, false, false, 1},
        {"just inside 50 pixels", 0.5f, 49, false, false, 0.98f},
        {"halfway in", 0.5f, 25, false, false, 0.5f},
        {"arrived early: it keeps circling", 0.5f, 5, false, false, 0.1f},
        {"life over, 10 pixels away", 0, 10, true, false, 0},
        {"life over, just beyond 10 pixels", -0.1f, 10.5f, false, true, 0.21f},
        {"life over, far", -0.1f, 30, false, true, 0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeroBodyClip& hero = LoadHero(OnFloor(10), {Pickup("light", {20, 4})});
        harness.Step(FramesUntilPlaying + 10);
        EnergyBodyClip& pickup = PickupOf("light");
        ASSERT_TRUE(Touch(pickup, hero));
        EnergyPart& part = *pickup.Parts().front();
        // Standing still, so that the update measures the distance it was given.
        part.SetSpeed(0);
        part.SetTurnRate(0.1f);
        part.SetLife(c.life);
        part.Node()->SetPosition(hero.BonusTarget() + Vector2(c.distance, 0));
        part.Update(1.0f / 60);
        EXPECT_EQ(part.ShouldBeRemoved(), c.absorbed);
        EXPECT_EQ(hero.Eye()->GlowTime() > 0, c.absorbed);
        EXPECT_FLOAT_EQ(part.Speed(), c.late ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ(part.TurnRate(), c.late ? 0.105f : 0.1f);
        if (!c.absorbed) {
            EXPECT_NEAR(part.Node()->OpacityFloat(), c.opacity, 1e-5f);
        }
    }
}

// A restart after a collection brings five new lights; the old ones fade out where they are.
TEST_F(EnergyBodyClipTest, ARestartBringsNewLightsAndTheOldOnesFade) {
    HeroBodyClip& hero = LoadHero(OnFloor(10), {Pickup("light", {20, 4})});
    harness.Step(FramesUntilPlaying + 10);
    EnergyBodyClip& pickup = PickupOf("light");
    ASSERT_TRUE(Touch(pickup, hero));
    harness.Step(10);
    const std::vector<std::shared_ptr<EnergyPart>> old = pickup.Parts();
    Game().Restart();
    EXPECT_FALSE(pickup.Collected());
    EXPECT_EQ(Game().Stars(), 0);
    ASSERT_EQ(pickup.Parts().size(), 5u);
    for (std::size_t i = 0; i < old.size(); ++i) {
        EXPECT_NE(pickup.Parts()[i], old[i]);
        EXPECT_TRUE(old[i]->Fading());
        EXPECT_FALSE(old[i]->Collected());
        EXPECT_FALSE(pickup.Parts()[i]->Collected());
    }
    harness.Step(20);
    EXPECT_LT(old[0]->Node()->OpacityFloat(), 1.0f);
    EXPECT_FALSE(old[0]->ShouldBeRemoved());
    harness.Step(40);
    for (const auto& part : old) {
        EXPECT_TRUE(part->ShouldBeRemoved());
        EXPECT_EQ(part->Alpha(), 0.0f);
    }
    EXPECT_EQ(hero.Eye()->GlowTime(), 0.0f) << "a faded light gives no bonus";
}

// A pickup under a screen button is something the player reaches for: the button fades; a class made
// from it does not count.
TEST_F(EnergyBodyClipTest, APickupItselfCoversTheButtons) {
    struct Case {
        const char* What;
        bool Derived;
        bool Covers;
    };
    const Case cases[] = {{"a pickup", false, true}, {"a class made from it", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        VelvaneGame& game = Load({});
        BodyHandle body =
            Velvane::Gameplay::Testing::AddBox(Builder().World(), b2_staticBody, {11, 11}, {0.5f, 0.5f});
        std::shared_ptr<BodyClip> clip =
            c.Derived ? std::shared_ptr<BodyClip>(
                            BodyClip::Create<DerivedPickup>(Builder(), body, nullptr, nullptr))
                      : BodyClip::Create<EnergyBodyClip>(Builder(), body, nullptr, nullptr);
        EXPECT_EQ(game.HasInteractiveObjectIn({10, 10}, {12, 12}), c.Covers);
    }
}

}  // namespace
}  // namespace Velvane::Gameplay
