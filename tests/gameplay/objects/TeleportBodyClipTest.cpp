#include <box2d/b2_body.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/effects/Portal.h"
#include "content/effects/TeleportPortal.h"
#include "engine/util/Exceptions.h"
#include "engine/util/Maths.h"
#include "engine/util/Random.h"
#include "gameplay/level/ItemValues.h"
#include "gameplay/objects/TeleportBodyClip.h"
#include "gameplay/objects/balloon/BaloonBodyClip.h"
#include "gameplay/objects/balloon/BaloonTail.h"
#include "tests/gameplay/hero/HeroFixture.h"
#include "tests/gameplay/objects/balloon/BalloonTesting.h"

namespace Velvane::Gameplay {
namespace {

using Testing::HeroFixture;

class TeleportBodyClipTest : public HeroFixture {
protected:
    static constexpr float PortalRadius = 0.8f;

    static std::shared_ptr<Hashtable> PortalItem(const std::string& id, Vector2 position,
                                                 const std::string& colour,
                                                 std::optional<std::string> limitSpeed = std::nullopt) {
        auto config = Config({{"type", "body"},
                              {"id", id},
                              {"clipType", "TeleportBodyClip"},
                              {"sensor", "true"},
                              {"color", colour}});
        if (limitSpeed) {
            config->Set("limitSpeed", *limitSpeed);
        }
        auto item = Item(config, position);
        auto shape = std::make_shared<Hashtable>();
        shape->Set("config", Config({{"type", "circle"}}));
        shape->Set("position", Vector2(0, 0));
        shape->Set("radius", std::to_string(PortalRadius));
        item->Set("shapes", std::make_shared<List>(List{shape}));
        return item;
    }

    TeleportBodyClip& PortalOf(const std::string& id) {
        auto* portal = dynamic_cast<TeleportBodyClip*>(Builder().ClipById(id));
        EXPECT_NE(portal, nullptr);
        return *portal;
    }
};

TEST_F(TeleportBodyClipTest, PortalsPairByColourAndAThirdRepairsTheFirst) {
    LoadHero(OnFloor(3), {PortalItem("a", {6, 8}, "0", "True"), PortalItem("b", {10, 8}, "blue"),
                          PortalItem("c", {14, 8}, "0", "false"), PortalItem("d", {18, 8}, "0")});
    TeleportBodyClip& a = PortalOf("a");
    TeleportBodyClip& b = PortalOf("b");
    TeleportBodyClip& c = PortalOf("c");
    TeleportBodyClip& d = PortalOf("d");
    struct Case {
        const char* id;
        TeleportBodyClip* portal;
        TeleportBodyClip* pair;
        bool limit;
        const char* art;
    };
    const Case cases[] = {
        {"first of 0: paired last with the third", &a, &d, true, "common/McTeleportPart"},
        {"lone blue", &b, nullptr, false, "common/McTeleportPartBlue"},
        {"second of 0", &c, &a, false, "common/McTeleportPart"},
        {"third of 0", &d, &a, false, "common/McTeleportPart"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.id);
        EXPECT_EQ(k.portal->Pair(), k.pair);
        EXPECT_EQ(k.portal->LimitSpeed(), k.limit);
        EXPECT_EQ(k.portal->Swirl()->SourceData()->Name, k.art);
        EXPECT_EQ(k.portal->Clip(), nullptr);
        EXPECT_EQ(k.portal->Swirl()->TargetScale(), 1);
        EXPECT_EQ(k.portal->Swirl()->Layer(), -2);
        // The dark copy lies under the swirl, so that the swirl's colour shows.
        EXPECT_EQ(k.portal->Shadow()->Layer(), -3);
    }
    EXPECT_EQ(Game().GetTeleport("0"), &a);
    EXPECT_EQ(Game().GetTeleport("blue"), &b);
    // The lone portal leads nowhere and takes nothing: the hero falls through it whole.
    harness.Step(FramesUntilPlaying + 10);
    HeroBodyClip& hero = HeroOf();
    hero.Body().SetTransform({10, 9}, 0);
    hero.Body().SetLinearVelocity({0, 0});
    for (int frame = 0; frame < 60; ++frame) {
        harness.Step();
        ASSERT_TRUE(hero.SnotEnabled()) << frame;
    }
    EXPECT_TRUE(b.Arrivals().empty());
    EXPECT_LT(hero.Body().Position().Y, 7);
    EXPECT_NEAR(hero.Container()->ScaleVec().X, 1, 0.05f);
}

// The plain swirl is the colour "0" outside the black look; another colour, or the black look, gets
// the blue one; chapter index 6 tints the swirl green (0xBAFB17).
TEST_F(TeleportBodyClipTest, EachColourAndLookShowsItsSwirl) {
    struct Case {
        int chapter;
        const char* colour;
        const char* art;
        Pelmora2D::Graphics::Color tint;
    };
    const Pelmora2D::Graphics::Color white(255, 255, 255);
    const Case cases[] = {
        {0, "0", "common/McTeleportPart", white},
        {0, "blue", "common/McTeleportPartBlue", white},
        {1, "0", "common/McTeleportPartBlue", white},
        {6, "0", "common/McTeleportPart", Pelmora2D::Graphics::Color(0xBA, 0xFB, 0x17)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.chapter << " " << c.colour);
        LoadHero(OnFloor(3), {PortalItem("a", {6, 8}, c.colour)}, true, std::nullopt, c.chapter);
        TeleportBodyClip& portal = PortalOf("a");
        EXPECT_EQ(portal.Swirl()->SourceData()->Name, c.art);
        EXPECT_EQ(portal.Swirl()->Color(), c.tint);
    }
}

// The swirl orbits at 20 + 15 r pixels a second, r one of the shared generator's draws made while
// the portal is built (its satellites draw theirs too), and eases its scale by 0.2 per 1/30 s.
TEST_F(TeleportBodyClipTest, TheSwirlOrbitsAtTwentyToThirtyFivePixelsASecond) {
    for (int seed : {1, 2, 3}) {
        SCOPED_TRACE(seed);
        Load({});
        BodyHandle body = Builder().World().CreateBody(b2BodyDef());
        Pelmora2D::Maths::SetRandom(Pelmora2D::Random(seed));
        auto portal = BodyClip::Create<TeleportBodyClip>(Builder(), body, nullptr, Config({{"color", "0"}}));
        const float speed = portal->Swirl()->Satellites().front()->Speed();
        Pelmora2D::Random draws(seed);
        bool drawn = false;
        for (int i = 0; i < 40 && !drawn; ++i) {
            drawn = std::fabs(20 + 15 * static_cast<float>(draws.NextDouble()) - speed) < 1e-5f;
        }
        EXPECT_TRUE(drawn) << speed;
        for (const auto& satellite : portal->Swirl()->Satellites()) {
            EXPECT_EQ(satellite->Speed(), speed);
        }
        EXPECT_FLOAT_EQ(portal->Swirl()->EaseRate(), 0.2f);
    }
}

TEST_F(TeleportBodyClipTest, APortalWithoutAColourIsABadLevel) {
    auto item = PortalItem("a", {6, 8}, "0");
    ItemValues::GetBag(*item, "config")->Remove("color");
    EXPECT_THROW(Load({Floor(), item}), Pelmora2D::KeyNotFoundException);
}

TEST_F(TeleportBodyClipTest, FastBodiesShrinkInTwentyPixelsOfTheirWay) {
    struct Case {
        float pixelsPerSecond;
        float seconds;
    };
    const Case cases[] = {{0, 0.1f}, {200, 0.1f}, {400, 0.05f}, {1000, 0.02f}, {2000, 0.01f}, {5000, 0.01f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixelsPerSecond);
        EXPECT_FLOAT_EQ(TeleportBodyClip::ShrinkSeconds(c.pixelsPerSecond), c.seconds);
    }
}

// The hero shot into a portal comes out of its pair with its speed capped, in the same direction,
// and is not sent back while it still lies in the exit.
TEST_F(TeleportBodyClipTest, TheHeroComesOutOfThePairCappedAndDoesNotBounceBack) {
    struct Case {
        const char* what;
        const char* limit;
        float exitSpeed;
    };
    const Case cases[] = {{"capped", "True", 23.333334f}, {"free", "False", 40}};  // m/s
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadHero(OnFloor(3),
                 {PortalItem("a", {10, 8}, "0", c.limit), PortalItem("b", {24, 12}, "0", c.limit)});
        harness.Step(FramesUntilPlaying + 10);
        TeleportBodyClip& entry = PortalOf("a");
        TeleportBodyClip& exit = PortalOf("b");
        int entryUses = 0;
        int exitUses = 0;
        entry.UseEvent().AddListener(Pelmora2D::Action([&entryUses] { ++entryUses; }));
        exit.UseEvent().AddListener(Pelmora2D::Action([&exitUses] { ++exitUses; }));
        HeroBodyClip& hero = HeroOf();
        hero.Body().SetTransform({8, 8}, 0);
        hero.Body().SetLinearVelocity({40, 0});
        Testing::RecordedSounds recorded;
        ASSERT_TRUE(StepUntil([&] { return !hero.SnotEnabled(); }, 10));
        EXPECT_EQ(entryUses, 1);
        EXPECT_FLOAT_EQ(entry.Swirl()->TargetScale(), 0.2f);
        ASSERT_TRUE(StepUntil([&] { return hero.SnotEnabled(); }, 10));
        EXPECT_EQ(exitUses, 1);
        std::vector<Velvane::Testing::RecordingAudio::Playing> teleports;
        for (const auto& sound : recorded.audio.Sounds) {
            if (sound.Name() == "teleport") {
                teleports.push_back(sound);
            }
        }
        Testing::ExpectCues(teleports, {{{"teleport"}, 0.5f}});
        // The entry swirl opens to 1.2 as the body leaves it; the exit closes to 0.2.
        EXPECT_FLOAT_EQ(entry.Swirl()->TargetScale(), 1.2f);
        EXPECT_FLOAT_EQ(exit.Swirl()->TargetScale(), 0.2f);
        // Moved onto the exit, then one frame on at the new speed.
        EXPECT_NEAR(hero.Body().Position().X, 24, 1.0f);
        EXPECT_NEAR(hero.Body().Position().Y, 12, 0.1f);
        const Vector2 velocity = hero.Body().LinearVelocity();
        EXPECT_NEAR(velocity.Length(), c.exitSpeed, 0.5f);
        EXPECT_GT(velocity.X, 0.9f * velocity.Length());
        ASSERT_EQ(exit.Arrivals().size(), 1u);
        EXPECT_EQ(exit.Arrivals().front(), &hero);
        // The exit opens to 1.2 after 0.033333335 s; both swirls are back at 1 after 0.1 s.
        harness.Step(3);
        EXPECT_FLOAT_EQ(entry.Swirl()->TargetScale(), 1.2f);
        EXPECT_FLOAT_EQ(exit.Swirl()->TargetScale(), 1.2f);
        harness.Step(5);
        EXPECT_FLOAT_EQ(entry.Swirl()->TargetScale(), 1);
        EXPECT_FLOAT_EQ(exit.Swirl()->TargetScale(), 1);
        // It flies on out of the exit, which forgets it; nothing sends it back.
        harness.Step(12);
        EXPECT_GT(hero.Body().Position().X, 25);
        EXPECT_TRUE(exit.Arrivals().empty());
        EXPECT_EQ(entryUses, 1);
        EXPECT_EQ(exitUses, 1);
        EXPECT_NEAR(hero.Container()->ScaleVec().X, 1, 0.05f);
    }
}

// A hero that cannot pass now (another object holds its links, or it is restarting) touches the
// entry and is not taken; the contact is not remembered, so a later one passes.
TEST_F(TeleportBodyClipTest, AHeroThatCannotPassNowIsLeftAloneAndPassesLater) {
    struct Case {
        const char* what;
        bool restart;
    };
    const Case cases[] = {{"links taken by another object", false}, {"restarting", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeroBodyClip& hero = LoadHero(OnFloor(3), {PortalItem("a", {10, 8}, "0"), PortalItem("b", {24, 8}, "0")});
        harness.Step(FramesUntilPlaying + 10);
        TeleportBodyClip& entry = PortalOf("a");
        int uses = 0;
        entry.UseEvent().AddListener(Pelmora2D::Action([&uses] { ++uses; }));
        if (c.restart) {
            Game().Restart();
        } else {
            hero.SetSnotEnabled(false);
        }
        hero.Body().SetTransform({10, 8.5f}, 0);
        hero.Body().SetLinearVelocity({0, 0});
        harness.Step(8);
        EXPECT_EQ(uses, 0);
        EXPECT_TRUE(entry.Arrivals().empty());
        EXPECT_LT(hero.Body().Position().X, 20);

        if (c.restart) {
            ASSERT_TRUE(StepUntil([&] { return hero.Body().Type() == b2_dynamicBody && !hero.Restarting(); }));
        } else {
            hero.Body().SetTransform(OnFloor(3), 0);
            harness.Step(2);
            hero.SetSnotEnabled(true);
        }
        hero.Body().SetTransform({10, 8.5f}, 0);
        hero.Body().SetLinearVelocity({0, 0});
        ASSERT_TRUE(StepUntil([&] { return hero.Body().Position().X > 20; }, 20));
        EXPECT_EQ(uses, 1);
    }
}

TEST_F(TeleportBodyClipTest, AHeroRestingInTheExitStaysThere) {
    LoadHero(OnFloor(3), {PortalItem("a", {10, 8}, "0"), PortalItem("b", {24, 2}, "0")});
    harness.Step(FramesUntilPlaying + 10);
    HeroBodyClip& hero = HeroOf();
    hero.Body().SetTransform({10, 8.5f}, 0);
    hero.Body().SetLinearVelocity({0, 0});
    ASSERT_TRUE(StepUntil([&] { return hero.Body().Position().X > 20; }, 20));
    // It falls onto the floor inside the exit's circle and lies there.
    harness.Step(120);
    EXPECT_NEAR(hero.Body().Position().X, 24, 0.5f);
    EXPECT_FALSE(PortalOf("b").Arrivals().empty());
}

// The balloon shrinks into the entry, lets go of its tentacles and of a finger dragging its
// string, and grows out of the exit with its whole string gathered at it.
TEST_F(TeleportBodyClipTest, TheBalloonPassesAndLetsGoOfItsTentacles) {
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "its string held by a finger" : "free");
        LoadHero(OnFloor(3),
                 {Testing::BalloonItem({10, 11}), PortalItem("a", {10, 8}, "0"), PortalItem("b", {24, 8}, "0")});
        auto* balloon = dynamic_cast<BaloonBodyClip*>(Game().Balloon());
        ASSERT_NE(balloon, nullptr);
        int letGo = 0;
        balloon->AddDestroyAction(Pelmora2D::Action([&letGo] { ++letGo; }));
        // In play at its item's scale of 1.
        ASSERT_TRUE(StepUntil([&] { return balloon->Clip()->ScaleX() == 1; }, 200));
        if (held) {
            harness.TouchDown(1, balloon->Tail().End().Position());
            harness.Step();
            ASSERT_NE(balloon->DraggingTouch(), nullptr);
        }
        float smallest = 1;
        ASSERT_TRUE(StepUntil(
            [&] {
                smallest = std::min(smallest, balloon->Clip()->ScaleX());
                return balloon->Body().Position().X > 20;
            },
            200));
        EXPECT_EQ(letGo, 1);
        EXPECT_EQ(smallest, 0);
        EXPECT_EQ(balloon->DraggingTouch(), nullptr);
        EXPECT_FALSE(balloon->Tail().Dragging());
        harness.Step();
        EXPECT_TRUE(balloon->SnotEnabled());
        EXPECT_NEAR(balloon->Tail().Top().Position().X, 24, 0.5f);
        // Its string is neither left stretched back to the entry nor hanging where it hung before.
        EXPECT_LT(Vector2::Distance(balloon->Tail().End().Position(), balloon->Tail().Top().Position()), 0.6f);
        EXPECT_LT(balloon->Clip()->ScaleX(), 0.5f);
        harness.Step(30);
        EXPECT_EQ(balloon->Clip()->ScaleX(), 1);
        if (held) {
            harness.TouchUp(1);
            harness.Step();
        }
    }
}

}  // namespace
}  // namespace Velvane::Gameplay
