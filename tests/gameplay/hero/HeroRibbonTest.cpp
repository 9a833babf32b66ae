#include <box2d/b2_body.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "gameplay/objects/strips/BlackTail.h"
#include "gameplay/physics/Box2DConfig.h"
#include "tests/gameplay/hero/HeroFixture.h"

namespace Velvane::Gameplay {
namespace {

using Testing::HeroFixture;

constexpr int BlackChapter = 1;
const Vector2 kEntryAt{10, 8};
const Vector2 kExitAt{24, 8};

// The ribbon tails of the black look: a black level with a pair of portals above the floor.
class HeroRibbonTest : public HeroFixture {
protected:
    HeroBodyClip& Playing(int chapter = BlackChapter) {
        HeroBodyClip& hero =
            LoadHero(OnFloor(3), {Portal("a", kEntryAt), Portal("b", kExitAt)}, true, std::nullopt, chapter);
        harness.Step(FramesUntilPlaying + 10);
        return hero;
    }

    // Sends the hero into the entry portal, flying right.
    void ShootIntoTheEntry(HeroBodyClip& hero) {
        hero.Body().SetTransform(kEntryAt - Vector2(2, 0), 0);
        hero.Body().SetLinearVelocity({40, 0});
    }

    // The ribbon trailing the hero lies in the level layer at layer 3; those left behind drop to -3.
    static bool Trails(const BlackTail& tail, const HeroBodyClip& hero) {
        return tail.Body() == hero.Body() && tail.Layer() == 3 && tail.Parent() == hero.Container()->Parent();
    }
};

TEST_F(HeroRibbonTest, OnlyTheBlackLookAndChapterSixTrailRibbons) {
    for (const int chapter : {0, 1, 3, 6}) {
        SCOPED_TRACE(chapter);
        HeroBodyClip& hero = LoadHero(OnFloor(10), {}, true, std::nullopt, chapter);
        const bool ribbons = chapter == 1 || chapter == 6;
        EXPECT_EQ(hero.BlackTails().size(), ribbons ? 1u : 0u);
        EXPECT_EQ(hero.Tail() == nullptr, ribbons);
        if (ribbons) {
            EXPECT_TRUE(Trails(*hero.BlackTails().front(), hero));
            EXPECT_FALSE(hero.BlackTails().front()->Updating()) << "the hero updates it, not the level layer";
        }
    }
}

// At the respawn the first ribbon stops where the hero waited and a new one trails the hero; the
// left one holds at most its single point and goes in the same frame.
TEST_F(HeroRibbonTest, TheRespawnLeavesTheOldRibbonAndTrailsANewOne) {
    HeroBodyClip& hero = LoadHero(OnFloor(3), {}, true, std::nullopt, BlackChapter);
    const std::shared_ptr<BlackTail> first = hero.BlackTails().front();
    ASSERT_TRUE(StepUntil([&] { return hero.BlackTails().front() != first; }, 60));
    ASSERT_EQ(hero.BlackTails().size(), 1u);
    EXPECT_TRUE(Trails(*hero.BlackTails().front(), hero));
    EXPECT_FALSE(first->Body());
    EXPECT_EQ(first->FixedEnd(), hero.StartPosition());
    EXPECT_EQ(first->Layer(), -3);
    EXPECT_LE(first->Points().size(), 1u);
    EXPECT_EQ(first->Parent(), nullptr);

    // Rolling, the hero draws its ribbon out behind it.
    harness.Step(60);
    hero.Body().SetLinearVelocity({8, 0});
    harness.Step(10);
    const BlackTail& ribbon = *hero.BlackTails().front();
    EXPECT_GT(ribbon.Points().size(), 3u);
    EXPECT_GT(ribbon.Vertices().size(), 3u);
    EXPECT_EQ(ribbon.Head(), Box2DConfig::ToDesignUnits(hero.Body().Position()));
}

// The ribbon that went into the portal stays at the entry, shrinking toward it, and goes once it is
// down to one point; the one trailing the hero out of the exit stays, even when it has shrunk too.
TEST_F(HeroRibbonTest, ATeleportLeavesTheRibbonAtTheEntryUntilItHasShrunk) {
    HeroBodyClip& hero = Playing();
    ShootIntoTheEntry(hero);
    ASSERT_TRUE(StepUntil([&] { return !hero.SnotEnabled(); }, 10));
    ASSERT_EQ(hero.BlackTails().size(), 1u);
    const std::shared_ptr<BlackTail> entered = hero.BlackTails().front();
    EXPECT_FALSE(entered->Body());
    EXPECT_EQ(entered->FixedEnd(), kEntryAt);
    EXPECT_EQ(entered->Layer(), -3);

    ASSERT_TRUE(StepUntil([&] { return hero.SnotEnabled(); }, 10));
    ASSERT_EQ(hero.BlackTails().size(), 2u);
    EXPECT_TRUE(Trails(*hero.BlackTails().front(), hero));
    EXPECT_EQ(hero.BlackTails()[1], entered);
    EXPECT_GT(entered->Points().size(), 1u);
    EXPECT_EQ(entered->Head(), Box2DConfig::ToDesignUnits(kEntryAt));

    // Each point lives 40 updates.
    ASSERT_TRUE(StepUntil([&] { return hero.BlackTails().size() == 1; }, 40 + 2));
    EXPECT_LE(entered->Points().size(), 1u);
    EXPECT_EQ(entered->Parent(), nullptr);

    // Lying still, the hero's own ribbon shrinks to nothing and stays.
    hero.Body().SetTransform(OnFloor(16), 0);
    hero.Body().SetLinearVelocity({0, 0});
    hero.Body().SetAngularVelocity(0);
    harness.Step(3 * 40);
    ASSERT_EQ(hero.BlackTails().size(), 1u);
    EXPECT_LE(hero.BlackTails().front()->Points().size(), 1u);
    EXPECT_TRUE(Trails(*hero.BlackTails().front(), hero));
}

// Every ribbon, the one left at the entry included, fades out over 0.3 s when the hero ends.
TEST_F(HeroRibbonTest, AllRibbonsFadeWhenTheHeroEnds) {
    HeroBodyClip& hero = Playing(6);
    ShootIntoTheEntry(hero);
    ASSERT_TRUE(StepUntil([&] { return hero.BlackTails().size() == 2 && hero.SnotEnabled(); }, 20));
    hero.Explode();
    harness.Step(9);
    for (const auto& ribbon : hero.BlackTails()) {
        EXPECT_GT(ribbon->OpacityFloat(), 0.0f);
        EXPECT_LT(ribbon->OpacityFloat(), 1.0f);
    }
    harness.Step(10);
    ASSERT_FALSE(hero.BlackTails().empty());
    for (const auto& ribbon : hero.BlackTails()) {
        EXPECT_EQ(ribbon->OpacityFloat(), 0.0f);
    }

    // The level fails and restarts; the next life trails a new, opaque ribbon.
    ASSERT_TRUE(StepUntil([&] { return hero.Body().Type() == b2_dynamicBody; }, 300));
    EXPECT_EQ(Game().Failures(), 1);
    EXPECT_TRUE(Trails(*hero.BlackTails().front(), hero));
    EXPECT_EQ(hero.BlackTails().front()->OpacityFloat(), 1.0f);
}

// A soft restart fades every ribbon out over 0.3 s, the one left at the entry included; the
// respawn then trails a new, opaque one.
TEST_F(HeroRibbonTest, ASoftRestartFadesTheRibbons) {
    HeroBodyClip& hero = Playing();
    ShootIntoTheEntry(hero);
    ASSERT_TRUE(StepUntil([&] { return hero.BlackTails().size() == 2 && hero.SnotEnabled(); }, 20));
    const std::vector<std::shared_ptr<BlackTail>> before = hero.BlackTails();
    Game().Restart();
    ASSERT_TRUE(hero.Restarting());
    harness.Step(9);  // 0.15 s: half way
    for (const auto& ribbon : before) {
        EXPECT_NEAR(ribbon->OpacityFloat(), 0.5f, 0.1f);
    }
    harness.Step(10);
    for (const auto& ribbon : before) {
        EXPECT_EQ(ribbon->OpacityFloat(), 0.0f);
    }

    ASSERT_TRUE(StepUntil([&] { return !hero.Restarting() && hero.Body().Type() == b2_dynamicBody; }, 120));
    const std::shared_ptr<BlackTail>& newest = hero.BlackTails().front();
    EXPECT_TRUE(Trails(*newest, hero));
    EXPECT_EQ(std::find(before.begin(), before.end(), newest), before.end());
    EXPECT_EQ(newest->OpacityFloat(), 1.0f);
}

// A restart between the hero going into a portal and coming out of its pair trails no ribbon out
// of the pair: the respawn starts the next life's one, and only one trails the hero.
TEST_F(HeroRibbonTest, ARestartDuringATeleportTrailsNoSecondRibbon) {
    HeroBodyClip& hero = Playing();
    ShootIntoTheEntry(hero);
    ASSERT_TRUE(StepUntil([&] { return !hero.SnotEnabled(); }, 10));
    const std::shared_ptr<BlackTail> entered = hero.BlackTails().front();
    Game().Restart();
    ASSERT_TRUE(hero.Restarting());
    ASSERT_TRUE(StepUntil([&] { return hero.SnotEnabled(); }, 10)) << "out of the pair";
    ASSERT_EQ(hero.BlackTails().size(), 1u);
    EXPECT_EQ(hero.BlackTails().front(), entered);
    EXPECT_FALSE(entered->Body());

    ASSERT_TRUE(StepUntil([&] { return !hero.Restarting() && hero.Body().Type() == b2_dynamicBody; }, 120));
    const auto trailing =
        std::count_if(hero.BlackTails().begin(), hero.BlackTails().end(),
                      [&](const std::shared_ptr<BlackTail>& tail) { return Trails(*tail, hero); });
    EXPECT_EQ(trailing, 1);
    EXPECT_TRUE(Trails(*hero.BlackTails().front(), hero));
}

}  // namespace
}  // namespace Velvane::Gameplay
