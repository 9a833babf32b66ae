#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/effects/grass/GrassController.h"
#include "content/effects/grass/WhiteGrassController.h"
#include "content/effects/particles/ParticleSystem.h"
#include "engine/core/Pelmora2DGame.h"
#include "engine/util/Random.h"
#include "tests/content/effects/EffectsFixture.h"

namespace Velvane::Content::Effects {
namespace {

using Pelmora2D::Vector2;
using Pelmora2D::Visual::Node;
using Testing::FakeGroundSegment;
using Testing::FakePlayScreen;
using Testing::GameContentEffectsFixture;

constexpr float Pi = 3.1415927f;
constexpr float K = 0.5235988f;  // 30 degrees: the bend of ordinary grass
constexpr float Frame30 = 1.0f / 30.0f;

float Degrees(float radians) {
    return radians * 180.0f / Pi;
}

class GrassControllerTest : public GameContentEffectsFixture {
protected:
    // A play screen of the chapter with its grass, flies and wind (the wind's draws come first).
    void MakeGame(int chapter, const char* grassArt = "common/McTotalGrass") {
        game = std::make_unique<FakePlayScreen>(chapter);
        game->grass = Node::Create<ParticleSystem>(Pelmora2D::Pelmora2DGame::LoadMovieClipData(grassArt));
        game->flies = Node::Create<ParticleSystem>(Pelmora2D::Pelmora2DGame::LoadSpriteData("common/McFly"));
        game->UseWind();
    }

    template <class T = GrassController>
    std::unique_ptr<T> MakeGrass(FakeGroundSegment& on) {
        auto grass = std::make_unique<T>(*game, on);
        on.grass = grass.get();
        return grass;
    }

    float Draw() { return static_cast<float>(draws.NextDouble()); }

    // The tuft's angle without a press: the segment's angle, the tuft's own lean and the wind. The
    // lean and the wind response are the grass's own random draws, which the creation test pins.
    static float Base(const GrassController& grass) {
        const float wind = grass.Game().Wind().GetWind(grass.Wind().WindPlace);
        return grass.Segment().BodyAngle() + grass.Wind().MinAngle + wind * grass.Wind().AngleRange +
               grass.AngleOffset();
    }

    // Presses at distance by the same toucher every update for long enough to settle.
    static void PressFor(GrassController& grass, float distance, int updates) {
        for (int i = 0; i < updates; ++i) {
            grass.OnTouchWith(distance, &toucherA);
            grass.Update(Frame30);
        }
    }

    // Which frame of the grass art a tuft shows.
    int FrameOf(const Particle& tuft) const {
        const auto& frames = game->grass->Frames();
        for (std::size_t i = 0; i < frames.size(); ++i) {
            if (frames[i].Rect == tuft.TileRect()) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    static inline int toucherA = 0;
    static inline int toucherB = 0;
    static inline int toucherC = 0;
    std::unique_ptr<FakePlayScreen> game;
    FakeGroundSegment segment{{5, 3}, 1};
    Pelmora2D::Random draws{0};
};

// The grass art of every look holds what its grass draws from: eight main and five small tufts, or
// three for white grass.
TEST_F(GrassControllerTest, TheGrassArtOfEveryLook) {
    struct Case {
        const char* art;
        int frames;
    };
    const Case cases[] = {{"common/McTotalGrass", 13},
                          {"chapter5/McGrass_5", 13},
                          {"chapter6/McGrass_6", 13},
                          {"newFriend/McGrass_7", 13},
                          {"chapter4/McWhiteGrass", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.art);
        auto system = Node::Create<ParticleSystem>(Pelmora2D::Pelmora2DGame::LoadMovieClipData(c.art));
        EXPECT_EQ(system->TotalFrames(), c.frames);
    }
    EXPECT_EQ(Pelmora2D::Pelmora2DGame::LoadSpriteData("common/McFly")->Name, "common/McFly");
}

// The draws of a new grass, in order: the tuft's lean, its frame and scale, its wind, then per small
// tuft a frame, a scale and (ordinary grass only) a place; the main tuft stands on the segment's grass
// centre and the small ones 2 units above it at their places. White grass draws from fewer frames,
// sways less and sets its small tufts half a width to either side (the segment here is 1 m wide).
TEST_F(GrassControllerTest, CreationDrawsTheTuftsInOrder) {
    struct Case {
        bool white;
        const char* art;
        int mainFrames;
        int smallFirstFrame;
        int smallFrames;
        float smallScale;     // t: small tufts from 0.6 t up to t
        float windAmplitude;  // radians
    };
    const Case cases[] = {
        {false, "common/McTotalGrass", 8, 8, 5, 0.5f, 0.5235988f},
        {true, "chapter4/McWhiteGrass", 3, 0, 3, 0.7f, 0.3926991f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.art);
        Pelmora2D::Maths::SetRandom(Pelmora2D::Random(0));
        draws = Pelmora2D::Random(0);
        MakeGame(0, c.art);
        Draw();
        Draw();  // the wind's
        std::unique_ptr<GrassController> grass =
            c.white ? std::unique_ptr<GrassController>(MakeGrass<WhiteGrassController>(segment))
                    : MakeGrass(segment);
        EXPECT_EQ(grass->AngleOffset(), Draw() * 0.5235988f - 0.2617994f);
        EXPECT_EQ(FrameOf(*grass->Grass()), static_cast<int>(Draw() * static_cast<float>(c.mainFrames)));
        EXPECT_EQ(grass->Grass()->Scale(), Draw() * 0.195f + 0.455f);
        const Vector2 main = Vector2{5, 3.5833333f} * 30.0f;
        EXPECT_NEAR(grass->Grass()->X(), main.X, 1e-3f);
        EXPECT_NEAR(grass->Grass()->Y(), main.Y, 1e-3f);
        const float a = c.windAmplitude;
        const float min = -a + Draw() * a;
        const float max = Draw() * a;
        EXPECT_EQ(grass->Wind().MinAngle, min);
        EXPECT_EQ(grass->Wind().MaxAngle, max);
        EXPECT_EQ(grass->Wind().AngleRange, max - min);
        EXPECT_EQ(grass->Wind().WindPlace, Draw() * 1.4f - 0.7f);
        ASSERT_EQ(grass->SmallGrass().size(), 3u);
        const float fixedPlaces[3] = {-0.5f, 0.5f, 0.5f};
        for (std::size_t i = 0; i < 3; ++i) {
            const auto& tuft = grass->SmallGrass()[i];
            EXPECT_EQ(FrameOf(*tuft.Grass),
                      static_cast<int>(Draw() * static_cast<float>(c.smallFrames)) + c.smallFirstFrame);
            const float t = c.smallScale;
            EXPECT_EQ(tuft.Grass->Scale(), Draw() * 0.4f * t + 0.6f * t);
            const float x = c.white ? fixedPlaces[i] : Draw() * 2 - 1;
            EXPECT_EQ(tuft.AnchorOffset, (Vector2{x, 0}));
            EXPECT_NEAR(tuft.Grass->X(), grass->Grass()->X() + x * 30, 1e-3f);
            EXPECT_NEAR(tuft.Grass->Y(), grass->Grass()->Y() + 2, 1e-3f);
        }
        EXPECT_EQ(game->grass->VisibleParticles().size(), 4u);
    }
}

// Flies: two over ordinary grass, one in chapter indices 4 to 6, none when the ground item says
// "disableFlyes" (a flag or its text); each rests 1.33 to 2 m above the segment's centre, up to a
// width to either side.
TEST_F(GrassControllerTest, FliesByChapterAndTheGroundsFlag) {
    struct Case {
        const char* what;
        int chapter;
        Value disable;
        std::size_t flies;
    };
    const Case cases[] = {
        {"chapter 0", 0, Value(), 2},
        {"chapter 2", 2, Value(), 2},
        {"chapter 4", 4, Value(), 1},
        {"chapter 5", 5, Value(), 1},
        {"chapter 6", 6, Value(), 1},
        {"disabled", 0, Value(true), 0},
        {"disabled by text", 2, Value("True"), 0},
        {"enabled by text", 0, Value(" false "), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeGame(c.chapter);
        FakeGroundSegment ground({2, 1}, 0.8f);
        if (!c.disable.IsNull()) {
            ground.properties.Set("disableFlyes", c.disable);
        }
        auto grass = MakeGrass(ground);
        ASSERT_EQ(grass->Flies().size(), c.flies);
        EXPECT_EQ(game->flies->VisibleParticles().size(), c.flies);
        for (const FlyController& fly : grass->Flies()) {
            const Vector2 at = fly.FlyNode()->Position() / 30.0f;
            EXPECT_GE(at.X, 2 - 0.8f - 1e-4f);
            EXPECT_LT(at.X, 2 + 0.8f + 1e-4f);
            EXPECT_GE(at.Y, 1 + 1.3333334f - 1e-4f);
            EXPECT_LT(at.Y, 1 + 2 + 1e-4f);
        }
    }
    MakeGame(0);
    FakeGroundSegment broken({0, 0}, 1);
    broken.properties.Set("disableFlyes", "yes");
    EXPECT_THROW(MakeGrass(broken), Pelmora2D::FormatException);
}

// The bend of a press from the left (the first press at -1) and from the right (at +1), as the
// presser moves: the main tuft settles at the base + 1.5 b and the small ones at base + 2 b, with
// b = -k x min(1, d / 2), d the distance past the side (1.3333). From the left the bend grows to -k
// and holds until 1.3333, where the press ends; from the right it grows past k to 1.3333 k, since
// only the upper end of the minimum is capped.
TEST_F(GrassControllerTest, BendProfilesOfPressesFromEitherSide) {
    struct Case {
        bool white;
        float side;
        float distance;
        float bend;  // in units of k: 30 degrees, or 15 for white grass
    };
    const Case cases[] = {
        {false, -1, -1.3333334f, 0},   {false, -1, -1, -0.16666663f},
        {false, -1, 0, -0.6666667f},   {false, -1, 0.6666666f, -0.99999994f},
        {false, -1, 1.2f, -1},         {false, -1, 1.3333334f, 0},
        {false, 1, 1.3333334f, 0},     {false, 1, 1, 0.16666669f},
        {false, 1, 0, 0.6666667f},     {false, 1, -0.6666666f, 1},
        {false, 1, -1.2f, 1.2666667f}, {false, 1, -1.3f, 1.3166667f},
        {false, 1, -1.3333334f, 0},    {true, -1, 0, -0.6666667f},
        {true, -1, 1.2f, -1},          {true, -1, 1.3333334f, 0},
        {true, 1, -1.2f, 1.2666667f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.white ? "white, " : "") + std::to_string(c.side) + " at " +
                     std::to_string(c.distance));
        Pelmora2D::Maths::SetRandom(Pelmora2D::Random(3));
        MakeGame(0, c.white ? "chapter4/McWhiteGrass" : "common/McTotalGrass");
        std::unique_ptr<GrassController> grass =
            c.white ? std::unique_ptr<GrassController>(MakeGrass<WhiteGrassController>(segment))
                    : MakeGrass(segment);
        grass->OnTouchWith(c.side, &toucherA);
        // Long enough for white grass, which turns at half the rate, to settle too.
        PressFor(*grass, c.distance, 120);
        const float base = Base(*grass);
        const float bend = c.bend * (c.white ? 0.2617994f : K);
        EXPECT_NEAR(grass->Grass()->Rotation(), base + 1.5f * bend, 1e-5f);
        EXPECT_NEAR(grass->SmallGrassAngle(), Degrees(base + 2 * bend), 1e-3f);
        EXPECT_NEAR(grass->SmallGrass()[0].Grass->Rotation(), base + 2 * bend, 1e-5f);
    }
}

// The nearer presser takes over; a farther one does not; one that stops pressing is let go after 5
// updates without a press.
TEST_F(GrassControllerTest, TheNearestPresserBendsTheGrass) {
    MakeGame(0);
    auto grass = MakeGrass(segment);
    grass->OnTouchWith(1, &toucherA);
    grass->OnTouchWith(1.2f, &toucherB);
    EXPECT_EQ(grass->TouchingObject(), &toucherA);
    EXPECT_EQ(grass->TouchOffset(), 1);
    grass->OnTouchWith(-0.5f, &toucherC);
    EXPECT_EQ(grass->TouchingObject(), &toucherC);
    EXPECT_EQ(grass->TouchSide(), -1.3333334f);
    EXPECT_EQ(grass->TouchOffset(), -0.5f);
    EXPECT_TRUE(grass->TouchedThisUpdate());
    // The update right after the press counts as pressed; the five after it do not.
    for (int i = 0; i < 5; ++i) {
        grass->Update(Frame30);
        EXPECT_EQ(grass->TouchingObject(), &toucherC);
    }
    grass->Update(Frame30);
    EXPECT_EQ(grass->TouchingObject(), nullptr);
    EXPECT_EQ(grass->UntouchedUpdates(), 5);
}

// A presser that comes back bends the grass as a fresh press from where it now is: after resting
// longer than the grass remembers it, or after passing through and out past the far end of its
// window and returning from that side (then the grass bends the other way).
TEST_F(GrassControllerTest, APresserThatComesBackBendsTheGrassAsAFreshPress) {
    struct Case {
        const char* name;
        float leftAt;      // where the presser goes after its first press (0: it stops pressing)
        int awayUpdates;   // updates it spends there (pressing) or away (not pressing)
        float backAt;      // where it presses again
        float bend;        // settled, in units of k, as in the profiles above
    };
    const Case cases[] = {
        {"rests 10 updates, presses again from the left", 0, 10, -1, -0.16666663f},
        {"leaves past the far end, comes back from the right", 1.4f, 5, 1, 0.16666669f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeGame(0);
        auto grass = MakeGrass(segment);
        grass->OnTouchWith(-1, &toucherA);
        PressFor(*grass, -1, 30);
        for (int i = 0; i < c.awayUpdates; ++i) {
            if (c.leftAt != 0) {
                grass->OnTouchWith(c.leftAt, &toucherA);
            }
            grass->Update(Frame30);
        }
        PressFor(*grass, c.backAt, 120);
        EXPECT_NEAR(grass->Grass()->Rotation(), Base(*grass) + 1.5f * c.bend * K, 1e-5f);
    }
}

// Turn rates in degrees per 1/30 s: 1 for both tufts unpressed, 2.5 (main) and 4 (small) pressed;
// white grass half of each.
TEST_F(GrassControllerTest, TuftsTurnAtTheirRates) {
    struct Case {
        bool white;
        bool pressed;
        float main;
        float small;
    };
    const Case cases[] = {
        {false, false, 1, 1}, {false, true, 2.5f, 4}, {true, false, 0.5f, 0.5f}, {true, true, 1.25f, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.white ? "white" : "ordinary") + (c.pressed ? ", pressed" : ""));
        MakeGame(0, c.white ? "chapter4/McWhiteGrass" : "common/McTotalGrass");
        segment.angle = 0;
        std::unique_ptr<GrassController> grass =
            c.white ? std::unique_ptr<GrassController>(MakeGrass<WhiteGrassController>(segment))
                    : MakeGrass(segment);
        for (int i = 0; i < 200; ++i) {
            grass->Update(Frame30);
        }
        segment.angle = 1.5f;  // the ground turned: the tufts turn after it at their rate
        float main = Degrees(grass->Grass()->Rotation());
        float small = grass->SmallGrassAngle();
        for (int i = 0; i < 10; ++i) {
            if (c.pressed) {
                grass->OnTouchWith(-1.3333334f, &toucherA);  // right on its side: no bend
            }
            grass->Update(Frame30);
            EXPECT_NEAR(Degrees(grass->Grass()->Rotation()) - main, c.main, 2e-3f);
            EXPECT_NEAR(grass->SmallGrassAngle() - small, c.small, 1e-4f);
            main = Degrees(grass->Grass()->Rotation());
            small = grass->SmallGrassAngle();
        }
    }
}

// The tufts follow the segment; the flies ride up and down with the main tuft.
TEST_F(GrassControllerTest, TuftsAndFliesFollowTheGround) {
    MakeGame(0);
    auto grass = MakeGrass(segment);
    grass->Update(FrameTime);
    const FlyController& fly = grass->Flies()[0];
    EXPECT_EQ(fly.GrassBaseY(), grass->Grass()->Y());
    segment.position = {5, 4};
    segment.angle = Pi / 2;
    grass->Update(FrameTime);
    // The grass centre (0, 0.5833) turned a quarter: 0.5833 m to the left of the body.
    EXPECT_NEAR(grass->Grass()->X(), (5 - 0.5833333f) * 30, 1e-3f);
    EXPECT_NEAR(grass->Grass()->Y(), 4 * 30, 1e-3f);
    const auto& tuft = grass->SmallGrass()[1];
    EXPECT_NEAR(tuft.Grass->X(), (5 - 0.5833333f) * 30, 1e-3f);
    EXPECT_NEAR(tuft.Grass->Y(), (4 + tuft.AnchorOffset.X) * 30, 1e-3f);
    // The tuft rose from 3.5833 m to 4 m: the fly's resting target rises with it.
    const float rise = grass->Grass()->Y() - fly.GrassBaseY();
    EXPECT_NEAR(rise, 12.5f, 1e-3f);
    EXPECT_NEAR(fly.ChooseTarget().Y,
                fly.StartPosition().Y + std::sin(fly.Phase()) * fly.BobAmplitude() + rise, 1e-3f);
}

// A scare sends resting flies away from its side for 0.5 to 2.5 s; a scare without a side picks one
// side for all; darting flies keep their side and get a new time.
TEST_F(GrassControllerTest, ScaringTheFlies) {
    MakeGame(0);
    auto grass = MakeGrass(segment);
    auto& flies = grass->Flies();
    ASSERT_EQ(flies.size(), 2u);
    grass->ScareFlyes(0.3f);
    for (const FlyController& fly : flies) {
        EXPECT_EQ(fly.FlightDirection(), -1);
        EXPECT_GE(fly.FlightTime(), 0.5f);
        EXPECT_LT(fly.FlightTime(), 2.5f);
    }
    const float before = flies[1].FlightTime();
    flies[0].SetFlightDirection(0);
    grass->ScareFlyes(-2);
    EXPECT_EQ(flies[0].FlightDirection(), 1);
    EXPECT_EQ(flies[1].FlightDirection(), -1);
    EXPECT_NE(flies[1].FlightTime(), before);

    // Nearer than a ten-thousandth to the tuft a press has no side: one draw picks it for all.
    for (float distance : {0.0f, 0.00005f, -0.00005f}) {
        for (int seed = 0; seed < 6; ++seed) {
            SCOPED_TRACE(std::to_string(distance) + ", seed " + std::to_string(seed));
            flies[0].SetFlightDirection(0);
            flies[1].SetFlightDirection(0);
            Pelmora2D::Maths::SetRandom(Pelmora2D::Random(seed));
            const float side = static_cast<float>(Pelmora2D::Random(seed).NextDouble()) > 0.5f ? 1.0f : -1.0f;
            grass->OnTouchWith(distance, &toucherA);
            EXPECT_EQ(flies[0].FlightDirection(), -static_cast<int>(side));
            EXPECT_EQ(flies[1].FlightDirection(), flies[0].FlightDirection());
        }
    }
    // A ten-thousandth away or more, its own side counts whatever is drawn.
    for (float distance : {0.0001f, 0.0002f, -0.0001f, -0.0002f}) {
        for (int seed = 0; seed < 6; ++seed) {
            SCOPED_TRACE(std::to_string(distance) + ", seed " + std::to_string(seed));
            flies[0].SetFlightDirection(0);
            flies[1].SetFlightDirection(0);
            Pelmora2D::Maths::SetRandom(Pelmora2D::Random(seed));
            grass->OnTouchWith(distance, &toucherA);
            EXPECT_EQ(flies[0].FlightDirection(), distance > 0 ? -1 : 1);
            EXPECT_EQ(flies[1].FlightDirection(), distance > 0 ? -1 : 1);
        }
    }
}

// White grass: three frames, fixed small-tuft places, one fly in chapter index 5 with its higher grass
// centre; at its first update a small tuft next to a neighbour without grass sinks 7 units and
// shrinks to 0.4.
TEST_F(GrassControllerTest, WhiteGrassAtTheEdgesOfTheGrass) {
    struct Case {
        const char* what;
        bool previousHasGrass;
        bool nextHasGrass;
        bool firstSinks;
        bool secondSinks;
    };
    const Case cases[] = {{"alone", false, false, true, true},
                          {"grass on the left", true, false, false, true},
                          {"grass on both sides", true, true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeGame(5, "chapter4/McWhiteGrass");
        FakeGroundSegment left({3, 3}, 1), right({7, 3}, 1);
        segment.previous = &left;
        segment.next = &right;
        std::unique_ptr<WhiteGrassController> leftGrass, rightGrass;
        if (c.previousHasGrass) {
            leftGrass = MakeGrass<WhiteGrassController>(left);
        }
        if (c.nextHasGrass) {
            rightGrass = MakeGrass<WhiteGrassController>(right);
        }
        auto grass = MakeGrass<WhiteGrassController>(segment);
        EXPECT_EQ(game->grass->TotalFrames(), 3);
        EXPECT_EQ(grass->LocalGrassCenter(), (Vector2{0, 0.7433333f}));
        EXPECT_EQ(grass->Flies().size(), 1u);
        const auto& tufts = grass->SmallGrass();
        EXPECT_EQ(tufts[0].AnchorOffset, (Vector2{-0.5f, 0}));
        EXPECT_EQ(tufts[1].AnchorOffset, (Vector2{0.5f, 0}));
        EXPECT_EQ(tufts[2].AnchorOffset, (Vector2{0.5f, 0}));
        const float scales[] = {tufts[0].Grass->Scale(), tufts[1].Grass->Scale()};
        for (const auto& tuft : tufts) {
            EXPECT_GE(tuft.Grass->Scale(), 0.42f - 1e-6f);
            EXPECT_LT(tuft.Grass->Scale(), 0.7f);
        }
        grass->Update(FrameTime);
        EXPECT_TRUE(grass->EdgesAdjusted());
        const bool sinks[] = {c.firstSinks, c.secondSinks};
        for (std::size_t i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(tufts[i].AnchorOffset.Y, sinks[i] ? -7 * (1.0f / 30.0f) : 0.0f);
            EXPECT_EQ(tufts[i].Grass->Scale(), sinks[i] ? 0.4f : scales[i]);
        }
        EXPECT_EQ(tufts[2].AnchorOffset.Y, 0);
        segment.previous = segment.next = nullptr;
    }
}

}  // namespace
}  // namespace Velvane::Content::Effects
