#include <box2d/b2_body.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/util/Maths.h"
#include "engine/util/Random.h"
#include "gameplay/objects/FlyBodyClip.h"
#include "gameplay/objects/FlyEye.h"
#include "gameplay/objects/FlyWings.h"
#include "gameplay/screen/TouchPositionProvider.h"
#include "tests/gameplay/hero/HeroFixture.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Gameplay {
namespace {

using Pelmora2D::Visual::Node;
using Testing::HeroFixture;

constexpr float kPi = 3.1415927f;
constexpr float kDegree = kPi / 180;

class FlyBodyClipTest : public HeroFixture {
protected:
    // A fly item: a dynamic body with a centred circle, optionally with a view of its own.
    static std::shared_ptr<Hashtable> FlyItem(const std::string& id, Vector2 position,
                                              const std::string& view = "") {
        auto config = std::make_shared<Hashtable>(
            Hashtable{{"type", "body"}, {"clipType", "FlyBodyClip"}, {"id", id}, {"dynamic", "true"}});
        if (!view.empty()) {
            config->Set("viewType", view);
            config->Set("scale", Vector2(1, 1));
        }
        auto item = Item(config, position);
        auto circle = std::make_shared<Hashtable>(Hashtable{
            {"config", std::make_shared<Hashtable>(Hashtable{{"type", "circle"}})}, {"radius", "0.3"}});
        circle->Set("position", Vector2(0, 0));
        item->Set("shapes", std::make_shared<List>(List{Content::Value(circle)}));
        return item;
    }

    FlyBodyClip& Fly(const std::string& id) {
        auto* fly = dynamic_cast<FlyBodyClip*>(Builder().ClipById(id));
        if (fly == nullptr) {
            throw std::runtime_error("no fly " + id);
        }
        return *fly;
    }

    // Puts the fly's body (and its clip) at a point, at rest.
    static void Place(FlyBodyClip& fly, Vector2 at) {
        fly.Body().SetTransform(at, 0);
        fly.Body().SetLinearVelocity({0, 0});
        fly.UpdatePosition();
    }
};

// The fly draws itself: its body sprite on the level layer (the item's own view leaves the scene),
// an open fly eye on it at 0.65, two pairs of wings, the second mirrored; the body floats. Its first
// update finds it at home, where it settles with folded wings.
TEST_F(FlyBodyClipTest, AFlyIsMadeAndSettlesAtHome) {
    VelvaneGame& game = Load({FlyItem("fly", {10, 9}, "McEyeSpotlight"), FlyItem("plain", {20, 9})});
    FlyBodyClip& fly = Fly("fly");
    for (const auto& child : game.LevelLayer()->Children()) {
        EXPECT_EQ(ArtOf(child.get()).find("McEyeSpotlight"), std::string::npos);
    }
    ASSERT_EQ(fly.Clip(), fly.BodySprite());
    EXPECT_EQ(ArtOf(fly.BodySprite().get()), "chapter5/McFlyBody");
    EXPECT_EQ(fly.BodySprite()->Parent(), game.LevelLayer().get());
    EXPECT_EQ(fly.BodySprite()->Layer(), 0);
    EXPECT_EQ(fly.Eye()->Parent(), fly.BodySprite().get());
    EXPECT_TRUE(fly.Eye()->Open());
    EXPECT_EQ(fly.Eye()->ScaleVec(), (Vector2{0.65f, 0.65f}));
    EXPECT_EQ(fly.Eye()->EyePosition(), (Vector2{10, 9}));
    EXPECT_EQ(fly.Wing1()->Position(), (Vector2{-8, 2}));
    EXPECT_EQ(fly.Wing2()->Position(), (Vector2{8, 2}));
    EXPECT_EQ(fly.Wing2()->ScaleX(), -1);
    EXPECT_EQ(fly.Body().GravityScale(), 0);
    EXPECT_EQ(fly.Home(), (Vector2{10, 9}));
    EXPECT_FALSE(fly.Stopped());

    harness.Step();
    EXPECT_TRUE(fly.Stopped());
    EXPECT_FALSE(fly.Flying());
    EXPECT_EQ(fly.Body().LinearDamping(), 10);
    harness.Step(30);
    EXPECT_NEAR(fly.Wing1()->Rotation(), 30 * kDegree, 1e-5f);
    EXPECT_NEAR(fly.Wing2()->Rotation(), -30 * kDegree, 1e-5f);
    EXPECT_EQ(fly.Body().Position(), (Vector2{10, 9}));
}

// A fly takes off by itself 7 to 11 s into the level, goes behind the objects 0.3 s later and flies
// on kicks until its landing time (30 to 45 s after take-off) when it is not below home; then it is
// pushed home, comes back to the front and settles there.
TEST_F(FlyBodyClipTest, AFlyTakesOffByItselfAndComesHomeToLand) {
    VelvaneGame& game = Load({FlyItem("fly", {16, 9})});
    FlyBodyClip& fly = Fly("fly");
    int frame = 0;
    while (!fly.Flying() && frame < 12 * 60) {
        harness.Step();
        ++frame;
    }
    ASSERT_TRUE(fly.Flying());
    EXPECT_GE(frame, 7 * 60);
    EXPECT_LE(frame, 11 * 60 + 1);
    EXPECT_EQ(fly.Body().LinearDamping(), 0.7f);
    EXPECT_GE(fly.LandingTime() - game.PlayTime(), 30 - 0.02f);
    EXPECT_LE(fly.LandingTime() - game.PlayTime(), 45);
    harness.Step(20);
    EXPECT_EQ(fly.Clip()->Layer(), -3);
    EXPECT_FALSE(fly.Stopped());

    // It stays inside the level all the while.
    const Vector2 size = Builder().LevelSize();
    while (fly.Flying() && frame < 70 * 60) {
        harness.Step();
        ++frame;
        ASSERT_GT(fly.Clip()->X(), 0);
        ASSERT_LT(fly.Clip()->X(), size.X);
        ASSERT_GT(fly.Clip()->Y(), 0);
        ASSERT_LT(fly.Clip()->Y(), size.Y);
    }
    ASSERT_FALSE(fly.Flying());
    EXPECT_GE(game.PlayTime(), fly.LandingTime());
    harness.Step(20);
    EXPECT_EQ(fly.Clip()->Layer(), 0);
    while (!fly.Stopped() && frame < 90 * 60) {
        harness.Step();
        ++frame;
    }
    EXPECT_TRUE(fly.Stopped());
    EXPECT_LE(Vector2::Distance(fly.Body().Position(), fly.Home()), 0.1f + 0.05f);
}

// The hero frightens flies within 50 view units: a resting one takes off; flying ones are kicked
// straight away from it, so they scatter. While it stays near, it frightens a fly at most every 2 s.
TEST_F(FlyBodyClipTest, FliesScatterFromTheHero) {
    VelvaneGame& game = Load(
        {FlyItem("left", {11, 9}), FlyItem("right", {13, 9}), FlyItem("resting", {25, 9}), Hero({25, 4})});
    BodyClip& hero = *game.Hero();
    harness.Step();
    FlyBodyClip& left = Fly("left");
    FlyBodyClip& right = Fly("right");
    left.StartFly();
    right.StartFly();
    harness.Step();
    Place(left, {11, 9});
    Place(right, {13, 9});
    hero.Body().SetTransform({12, 9}, 0);
    harness.Step();
    EXPECT_LT(left.Body().LinearVelocity().X, -2.5f);
    EXPECT_GT(right.Body().LinearVelocity().X, 2.5f);
    EXPECT_NEAR(std::fabs(left.Body().LinearVelocity().Y), 0, 0.1f);
    EXPECT_FLOAT_EQ(left.ScareUntil(), game.PlayTime() + 2);

    // Following one fly for 5 s: frightened at 0, 2 and 4 s (a little after, by whole frames).
    std::vector<float> scares{left.ScareUntil()};
    for (int frame = 0; frame < 5 * 60; ++frame) {
        hero.Body().SetTransform(left.Body().Position() + Vector2{0.5f, 0}, 0);
        harness.Step();
        if (left.ScareUntil() != scares.back()) {
            scares.push_back(left.ScareUntil());
        }
    }
    ASSERT_EQ(scares.size(), 3u);
    EXPECT_GE(scares[1] - scares[0], 2);
    EXPECT_GE(scares[2] - scares[1], 2);

    FlyBodyClip& resting = Fly("resting");
    ASSERT_FALSE(resting.Flying());
    hero.Body().SetTransform({25, 8}, 0);
    harness.Step();
    EXPECT_TRUE(resting.Flying());
}

// Touching down close to a sitting fly scares it: buzz, blink, eye follows the finger, take-off.
// Close to an airborne fly the touch pushes it away. Either way the touch stays free.
TEST_F(FlyBodyClipTest, ATouchNearAFlyScaresItWithoutTakingTheTouch) {
    VelvaneGame& game = Load({FlyItem("fly", {10, 9})});
    FlyBodyClip& fly = Fly("fly");
    harness.Step();
    harness.TouchDown(1, {10.5f, 9});
    harness.Step();
    ASSERT_TRUE(fly.Flying());
    ASSERT_EQ(game.FreeTouches().size(), 1u);
    Pelmora2D::Input::Touch& touch = *game.FreeTouches()[0];
    EXPECT_EQ(game.TouchOwner(touch), nullptr);
    EXPECT_EQ(fly.Eye()->PositionProvider(), game.GetTouchProvider(touch));
    EXPECT_EQ(ArtOf(fly.Eye()->EyeClip().get()), "common/McEyeBlinkMonster");
    // The touch came before this frame's play time: 2 s from then.
    EXPECT_NEAR(fly.ScareUntil(), game.PlayTime() + 2, 1.0f / 60 + 1e-5f);

    harness.TouchUp(1);
    harness.Step();
    EXPECT_EQ(fly.Eye()->PositionProvider(), nullptr);  // the finger went and nothing else is there

    Place(fly, {10, 9});
    harness.TouchDown(2, {9.5f, 9});
    harness.Step();
    EXPECT_GT(fly.Body().LinearVelocity().X, 2.5f);
    EXPECT_TRUE(game.TouchOwner(*game.FreeTouches()[0]) == nullptr);
}

// A touch buzzes at 0.15 + 0.2 r (r the shared generator's next draw); a fly taking off buzzes at
// 0.3.
TEST_F(FlyBodyClipTest, TheFlyBuzzesWhenTouchedAndWhenItTakesOff) {
    VelvaneGame& game = Load({FlyItem("fly", {10, 9})});
    FlyBodyClip& fly = Fly("fly");
    harness.Step();
    harness.TouchDown(1, {25, 9});  // far from the fly: routing leaves it alone
    harness.Step();
    ASSERT_EQ(game.FreeTouches().size(), 1u);
    ASSERT_FALSE(fly.Flying());
    Pelmora2D::Maths::SetRandom(Pelmora2D::Random(4));
    const float r = static_cast<float>(Pelmora2D::Random(4).NextDouble());
    Testing::RecordedSounds recorded;
    EXPECT_FALSE(fly.TouchBegan(*game.FreeTouches()[0]));
    Testing::ExpectCues(recorded.audio.Sounds, {{{"fly"}, 0.15f + 0.2f * r}, {{"fly"}, 0.3f}});
    EXPECT_TRUE(fly.Flying());
}

// The hero scares a fly from nearer than 50 view units (1.6666666 m) only.
TEST_F(FlyBodyClipTest, TheHeroScaresFromNearerThanFiftyViewUnits) {
    struct Case {
        float apart;  // metres
        bool scared;
    };
    for (const Case& c : {Case{1.6f, true}, Case{1.75f, false}}) {
        SCOPED_TRACE(c.apart);
        VelvaneGame& game = Load({FlyItem("fly", {16, 9}), Hero({25, 4})});
        harness.Step();
        FlyBodyClip& fly = Fly("fly");
        ASSERT_FALSE(fly.Flying());
        game.Hero()->Body().SetTransform({16 + c.apart, 9}, 0);
        game.Hero()->Body().SetLinearVelocity({0, 0});
        harness.Step();
        EXPECT_EQ(fly.Flying(), c.scared);
    }
}

// Kicks: from farther than 200 view units the fly is kicked toward home (within 30 degrees), nearer
// upward (15 to 165 degrees); near an edge of the level (50 view units) it is pushed back inside,
// the left edge tested first, then the right, the top and the bottom.
TEST_F(FlyBodyClipTest, KicksHomeUpwardAndBackInside) {
    Load({FlyItem("fly", {16, 9})});
    FlyBodyClip& fly = Fly("fly");
    harness.Step();
    fly.Body().SetLinearDamping(0);
    struct Case {
        const char* what;
        Vector2 at;
        bool border;      // CheckOutOfBorder, else FlyOut
        float low, high;  // degrees
    };
    const Case cases[] = {
        {"far to the right of home", {28, 9}, false, 150, 210},
        {"far above home", {16, 17}, false, -120, -60},
        {"near home", {17, 9}, false, 15, 165},
        {"left edge", {1, 9}, true, 0, 45},
        {"left edge at the top", {1, 17.5f}, true, 0, 45},
        {"right edge", {31, 9}, true, 135, 180},
        {"top edge", {16, 17.5f}, true, -135, -45},
        {"bottom edge", {16, 1}, true, 45, 135},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < 10; ++i) {
            Place(fly, c.at);
            if (c.border) {
                fly.CheckOutOfBorder();
            } else {
                fly.FlyOut(1);
            }
            const Vector2 v = fly.Body().LinearVelocity();
            float degrees = std::atan2(v.Y, v.X) / kDegree;
            if (c.high > 180 && degrees < 0) {
                degrees += 360;
            }
            EXPECT_GE(degrees, c.low - 1e-3f);
            EXPECT_LE(degrees, c.high + 1e-3f);
            EXPECT_GE(v.Length(), 3 - 1e-3f);
            EXPECT_LE(v.Length(), 6 + 1e-3f);
        }
    }
    Place(fly, {16, 9});
    fly.CheckOutOfBorder();
    EXPECT_EQ(fly.Body().LinearVelocity(), (Vector2{0, 0}));
}

// A fly below its home keeps flying after its landing time; level with it or above, it is pushed
// home at a speed growing with the distance (6 m/s from 200 view units).
TEST_F(FlyBodyClipTest, AFlyLandsOnlyFromItsHomeHeightOrAbove) {
    VelvaneGame& game = Load({FlyItem("fly", {16, 9})});
    FlyBodyClip& fly = Fly("fly");
    harness.Step();
    fly.StartFly();
    game.SetPlayTime(fly.LandingTime() + 1);
    Place(fly, {16, 8});
    fly.Fly();
    EXPECT_TRUE(fly.Flying());
    Place(fly, {16, 9 + 20.0f / 3});
    fly.Body().SetLinearVelocity({3, 3});
    fly.Fly();
    EXPECT_FALSE(fly.Flying());
    EXPECT_NEAR(fly.Body().LinearVelocity().X, 0, 1e-4f);
    EXPECT_NEAR(fly.Body().LinearVelocity().Y, -6, 1e-4f);
    fly.Fly();  // a scheduled kick that comes after the landing does nothing
    EXPECT_NEAR(fly.Body().LinearVelocity().Y, -6, 1e-4f);
}

// The fly tilts against its sideways motion, at most a degree per update; a fast flying fly looks
// where it goes unless something frightened it within 2 s.
TEST_F(FlyBodyClipTest, TheFlyTiltsAndLooksWhereItGoes) {
    VelvaneGame& game = Load({FlyItem("fly", {16, 9})});
    FlyBodyClip& fly = Fly("fly");
    harness.Step();
    fly.Body().SetLinearVelocity({-4, 0});  // wants +20 degrees
    for (int i = 1; i <= 3; ++i) {
        fly.UpdateRotation();
        EXPECT_NEAR(fly.Clip()->Rotation(), static_cast<float>(i) * kDegree, 1e-5f);
    }
    fly.Body().SetLinearVelocity({-0.7f, 0});  // +3.5 degrees, within a degree: taken at once
    fly.UpdateRotation();
    EXPECT_NEAR(fly.Clip()->Rotation(), 3.5f * kDegree, 1e-5f);

    fly.StartFly();
    game.SetPlayTime(fly.ScareUntil());
    harness.Step();
    fly.Body().SetLinearVelocity({0, -3});
    harness.Step();
    EXPECT_FALSE(fly.Eye()->FollowTarget());
    EXPECT_NEAR(fly.Eye()->LookAngle(), -kPi / 2, 0.05f);
    EXPECT_EQ(fly.Eye()->LookAmount(), 1);
    fly.Scare({16, 0});
    harness.Step();
    EXPECT_TRUE(fly.Eye()->FollowTarget());
}

// Wings swing 5 degrees either way in opposite phase, three seconds a swing; flying spreads them.
TEST_F(FlyBodyClipTest, WingsSwingAndSpread) {
    Load({});
    auto wings = Node::Create<FlyWings>();
    EXPECT_EQ(ArtOf(wings->WingSprite1().get()), "chapter5/McFlyWing");
    EXPECT_NEAR(wings->WingHolder1()->Rotation(), -10 * kDegree, 1e-6f);
    EXPECT_NEAR(wings->WingHolder2()->Rotation(), 10 * kDegree, 1e-6f);
    EXPECT_EQ(wings->ScaleY(), 0.7f);
    EXPECT_EQ(wings->WingSprite1()->ScaleVec(), (Vector2{1, 0.5f}));
    float low = 0, high = 0;
    for (int frame = 0; frame < 400; ++frame) {
        wings->UpdateNode(1.0f / 60);
        const float swing = wings->WingSprite1()->Rotation();
        ASSERT_NEAR(wings->WingSprite2()->Rotation(), -swing, 1e-6f);
        low = std::min(low, swing);
        high = std::max(high, swing);
    }
    EXPECT_NEAR(low, -5 * kDegree, 1e-5f);
    EXPECT_NEAR(high, 5 * kDegree, 1e-5f);

    wings->SetScaleX(-1);
    wings->SetFlying(true);
    // Over the half second of spreading, the second wing's sprite turns the other way from the
    // first holder, to -25 degrees.
    float spread2 = 0;
    for (int frame = 0; frame < 31; ++frame) {
        wings->UpdateNode(1.0f / 60);
        spread2 = std::min(spread2, wings->WingSprite2()->Rotation());
    }
    EXPECT_NEAR(spread2, -25 * kDegree, 0.5f * kDegree);
    EXPECT_NEAR(wings->WingHolder1()->Rotation(), 25 * kDegree, 1e-5f);
    // The second wing turns the other way: its sprite to -25 degrees.
    EXPECT_EQ(wings->WingSprite1()->ScaleVec(), (Vector2{1, 1}));
    EXPECT_EQ(wings->ScaleVec(), (Vector2{-1, 1}));
}

// The sample levels that show flies: 11.7 s in, every fly has taken off (7 to 11 s) and is inside the
// level, in either look.
TEST_F(FlyBodyClipTest, TheFlyShowcasesFly) {
    for (int level : {121, 153}) {
        SCOPED_TRACE(level);
        const std::filesystem::path file = std::filesystem::path(::Velvane::Testing::BuiltContentFolder()) /
                                           "Assets/Content/Levels/16X9" /
                                           ("level" + std::to_string(level) + "iPhone.xml");
        VelvaneGame& game = harness.LoadFile(file.string());
        harness.Step(700);
        std::vector<FlyBodyClip*> flies;
        for (const BodyHandle& body : game.Builder()->World().Bodies()) {
            if (auto* fly = dynamic_cast<FlyBodyClip*>(body.UserData())) {
                flies.push_back(fly);
            }
        }
        ASSERT_EQ(flies.size(), 3u);
        for (FlyBodyClip* fly : flies) {
            EXPECT_TRUE(fly->Flying());
            EXPECT_GT(fly->LandingTime(), 30);
            EXPECT_GT(fly->Clip()->X(), 0);
            EXPECT_LT(fly->Clip()->X(), game.Builder()->LevelSize().X);
        }
    }
}

// A level built again on the same play screen drops its flies: their waiting take-offs and kicks go
// with them.
TEST_F(FlyBodyClipTest, FliesOfAReplacedLevelLeaveNothingWaiting) {
    VelvaneGame& game = Load({FlyItem("fly", {10, 9}), FlyItem("other", {20, 9})});
    harness.Step();
    Fly("other").StartFly();
    game.LoadLevelRecord(1, *MakeLevel({}));
    EXPECT_EQ(Builder().ClipById("fly"), nullptr);
    harness.Step(12 * 60);
    EXPECT_GT(game.PlayTime(), 12);
}

}  // namespace
}  // namespace Velvane::Gameplay
