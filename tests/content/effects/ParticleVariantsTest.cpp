/*
 * Pins each preset emitter's art, frame count and start parameters, and the rules each preset adds
 * on top of GravityParticleSystem. The falls and lights derive speed and opacity from a particle's
 * scale; explosions and smoke fade and grow over time; ground crumbs shrink until they end. Tests
 * fix a variance to zero, or replay the shared generator in a replica, so that a single particle's
 * values can be computed exactly. FakePlayScreen supplies the chapter look from which GroundFall
 * picks its art. A particle's life is measured by counting Update calls until it turns invisible,
 * and pooling is checked at the Update after that.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "content/effects/particles/BlackFall.h"
#include "content/effects/particles/BlueLights.h"
#include "content/effects/particles/Explosion.h"
#include "content/effects/particles/GroundFall.h"
#include "content/effects/particles/LastParticles.h"
#include "content/effects/particles/SnowFall.h"
#include "content/effects/particles/ValentineFall.h"
#include "content/effects/particles/WhiteSmoke.h"
#include "content/effects/particles/WhiteSnow.h"
#include "engine/util/Numbers.h"
#include "engine/util/VectorUtil.h"
#include "tests/content/effects/EffectsFixture.h"

namespace Velvane::Content::Effects {
namespace {

using Pelmora2D::Vector2;
using Pelmora2D::Visual::Node;
using Testing::EffectsFixture;
using Testing::FakePlayScreen;

constexpr float W = 800.0f / 0.75f;  // the design screen, 1066.67 x 640
constexpr float H = 480.0f / 0.75f;
constexpr float Infinity = std::numeric_limits<float>::infinity();

// A reference dynamic_cast throws std::bad_cast when the particle is not a GravityParticle. The
// test then fails instead of dereferencing a null pointer.
GravityParticle& AsGravity(const std::shared_ptr<Particle>& particle) {
    return dynamic_cast<GravityParticle&>(*particle);
}

// Converts opacity back to the 0–255 scale, truncating: an opacity of 0.5 gives 127, not 128.
int Alpha(const Particle& particle) {
    return Pelmora2D::Numbers::TruncateToInt(particle.OpacityFloat() * 255);
}

class ParticleVariantsTest : public EffectsFixture {
protected:
    FakePlayScreen game;
};

// Mirrors the emitter's public start fields, so that the expected values of a whole preset fit in
// one table row.
struct Parameters {
    float x, xVariance, y, yVariance, speed, speedVariance, angle, angleVariance, spin, spinVariance, scale,
        scaleVariance, alpha, alphaVariance;
    Vector2 min, max;
};

// The initialiser order must match the field order of Parameters, or values land in the wrong
// fields.
Parameters Of(const GravityParticleSystem& s) {
    return {s.StartX,     s.StartXVariance,     s.StartY,     s.StartYVariance,
            s.StartSpeed, s.StartSpeedVariance, s.StartAngle, s.StartAngleVariance,
            s.Spin,       s.SpinVariance,       s.StartScale, s.StartScaleVariance,
            s.StartAlpha, s.StartAlphaVariance, s.MinBounds,  s.MaxBounds};
}

// Compares field by field, so a failure names the parameter that differs.
void ExpectParameters(const Parameters& actual, const Parameters& expected) {
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.xVariance, expected.xVariance);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.yVariance, expected.yVariance);
    EXPECT_EQ(actual.speed, expected.speed);
    EXPECT_EQ(actual.speedVariance, expected.speedVariance);
    EXPECT_EQ(actual.angle, expected.angle);
    EXPECT_EQ(actual.angleVariance, expected.angleVariance);
    EXPECT_EQ(actual.spin, expected.spin);
    EXPECT_EQ(actual.spinVariance, expected.spinVariance);
    EXPECT_EQ(actual.scale, expected.scale);
    EXPECT_EQ(actual.scaleVariance, expected.scaleVariance);
    EXPECT_EQ(actual.alpha, expected.alpha);
    EXPECT_EQ(actual.alphaVariance, expected.alphaVariance);
    EXPECT_EQ(actual.min, expected.min);
    EXPECT_EQ(actual.max, expected.max);
}

TEST_F(ParticleVariantsTest, EachPresetHasItsArtAndParameters) {
    const Vector2 fallMin{-20, -20};
    const Vector2 fallMax{W + 20, H + 20};
    // Bounds running from minus to plus infinity: no finite position lies outside the box, so
    // these presets never restart a particle for leaving it.
    const Vector2 none{-Infinity, -Infinity};
    const Vector2 all{Infinity, Infinity};
    struct Case {
        const char* name;
        std::function<std::shared_ptr<GravityParticleSystem>()> make;
        const char* art;
        int frames;
        Parameters expected;
    };
    const Case cases[] = {
        {"BlackFall",
         [] { return Node::Create<BlackFall>(); },
         "common/McFallParticle",
         3,
         {W / 2, W / 2, H + 20, 0, 5, 0, -70, 15, 0, 10, 1, 0.6f, 255, 0, fallMin, fallMax}},
        {"SnowFall",
         [] { return Node::Create<SnowFall>(); },
         "common/McSnowParticle",
         1,
         {W / 2, W / 2, H + 20, 0, 5, 0, -70, 15, 0, 0, 1.75f, 0.75f, 255, 0, fallMin, fallMax}},
        {"WhiteSnow",
         [] { return Node::Create<WhiteSnow>(); },
         "common/McSnowParticle",
         1,
         {W / 2, W / 2, H + 20, 0, 5, 0, -70, 15, 0, 0, 1, 0.4f, 255, 0, fallMin, fallMax}},
        {"LastParticles",
         [] { return Node::Create<LastParticles>(); },
         "chapter5/Mc5ChapterParticle",
         1,
         {W / 2, W / 2, H + 20, 0, 5, 0, -70, 15, 0, 10, 0.9f, 0.6f, 255, 0, fallMin, fallMax}},
        {"ValentineFall",
         [] {
             // ValentineFall takes its area, and the expected values follow from 2000 × 900: x is
             // centred at half the width with half the width as its spread, and the box reaches 20
             // past the width.
             return Node::Create<ValentineFall>(Vector2{2000, 900});
         },
         "newFriend/McParticle_7",
         1,
         {1000, 1000, 900, 0, -1, 0, 70, 15, 0, 5.729578f, 0.5f, 0.2f, 127.5f, 51, {0, -20}, {2020, 900}}},
        {"BlueLights",
         [] { return Node::Create<BlueLights>(); },
         "common/McGroundPartBlack",
         1,
         {W / 2, W / 2, 0, 0, 0.5f, 0, 90, 15, 0, 0, 1.3f, 1, 255, 0, {0, 0}, {W, H}}},
        {"GroundFall",
         [this] { return Node::Create<GroundFall>(game); },
         "common/McGroundPart",
         1,
         {0, 0, 0, 0, 40, 20, 270, 0, 0, 0, 1, 0.3f, 200, 50, none, all}},
        {"Explosion",
         [] { return Node::Create<Explosion>(std::string("common/McFinishPart")); },
         "common/McFinishPart",
         1,
         {0, 0, 0, 0, 140, 20, 0, 3600, 0, 0, 2, 1, 220, 35, none, all}},
        {"WhiteSmoke",
         [] { return Node::Create<WhiteSmoke>(std::string("common/McSnowParticle"), 0); },
         "common/McSnowParticle",
         1,
         {0, 0, 0, 0, 250, 80, 0, 0, 0, 0, 2, 1, 255, 0, none, all}},
    };
    // Every preset starts with no particles and zero gravity; all motion comes from the start
    // speed and the preset's own rules.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto system = c.make();
        EXPECT_EQ(system->SourceData()->Name, c.art);
        EXPECT_EQ(system->TotalFrames(), c.frames);
        EXPECT_EQ(system->Gravity, (Vector2{0, 0}));
        EXPECT_TRUE(system->VisibleParticles().empty());
        ExpectParameters(Of(*system), c.expected);
    }
}

TEST_F(ParticleVariantsTest, FallsKeepTheirDepthFactorAndOwnFields) {
    EXPECT_EQ(Node::Create<BlackFall>()->DepthFactor, 4);
    EXPECT_EQ(Node::Create<SnowFall>()->DepthFactor, 2.5f);
    EXPECT_EQ(Node::Create<WhiteSnow>()->DepthFactor, 4);
    EXPECT_EQ(Node::Create<LastParticles>()->DepthFactor, 5);
    auto explosion = Node::Create<Explosion>(std::string("common/McFinishPart"));
    EXPECT_EQ(explosion->Growth, 6);
    EXPECT_EQ(explosion->Fade, 300);
    auto smoke = Node::Create<WhiteSmoke>(std::string("common/McSnowParticle"), 0);
    EXPECT_EQ(smoke->Fade, 0);
    EXPECT_EQ(smoke->Growth, 0);
    EXPECT_EQ(smoke->MaxAlpha, 255);
    EXPECT_TRUE(smoke->FastFade);
}

// Speed x ((scale - smallest scale) x depth + 1): a BlackFall flake of scale 1.6 falls
// (1.6 - 0.4) x 4 + 1 = 5.8 times as fast as one of scale 0.4.
TEST_F(ParticleVariantsTest, BiggerFlakesFallFaster) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<BlackFall>()> make;
        float smallest;
        float depth;
    };
    const Case cases[] = {
        {"BlackFall", [] { return Node::Create<BlackFall>(); }, 0.4f, 4},
        {"SnowFall", [] { return Node::Create<SnowFall>(); }, 1.0f, 2.5f},
        {"WhiteSnow", [] { return Node::Create<WhiteSnow>(); }, 0.6f, 4},
        {"LastParticles", [] { return Node::Create<LastParticles>(); }, 0.3f, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto fall = c.make();
        fall->CreateBetweenBounds(40);
        ASSERT_EQ(fall->VisibleParticles().size(), 40u);
        for (const auto& particle : fall->VisibleParticles()) {
            // smallest is the preset's StartScale minus StartScaleVariance from the table above.
            // For example, BlackFall's is 1 - 0.6 = 0.4, and SnowFall's is 1.75 - 0.75 = 1.0.
            const float factor = (particle->ScaleX() - c.smallest) * c.depth + 1;
            // The tolerance is relative to the expected speed, because the speeds range over
            // almost six times the base of 5.
            EXPECT_NEAR(AsGravity(particle).Velocity().Length(), 5 * factor, 1e-4f * 5 * factor);
            // Down and to the right, at -70 +- 15 degrees.
            EXPECT_GT(AsGravity(particle).Velocity().X, 0);
            EXPECT_LT(AsGravity(particle).Velocity().Y, 0);
        }
    }
    // Checks the worked number in the comment above.
    EXPECT_FLOAT_EQ((1.6f - 0.4f) * 4 + 1, 5.8f);
}

// Opacity (1.5 - scale) / 1.5, at least 0.05: scale 1.5 gives 0.05, scale 0.3 gives 0.8.
TEST_F(ParticleVariantsTest, SmallerLastParticlesAreMoreOpaque) {
    auto fall = Node::Create<LastParticles>();
    fall->CreateBetweenBounds(40);
    for (const auto& particle : fall->VisibleParticles()) {
        const float scale = particle->ScaleX();
        EXPECT_FLOAT_EQ(particle->OpacityFloat(), std::max((1.5f - scale) / 1.5f, 0.05f));
    }
    // The floor: a particle drawn at the largest scale.
    fall->StartScale = 1.5f;
    fall->StartScaleVariance = 0;
    auto largest = fall->AddParticle();
    EXPECT_EQ(largest->OpacityFloat(), 0.05f);
}

// The start speed of -1 turns the 70-degree direction round, so the particles drift down and to
// the left. The speed's size is scale × 20. Alpha 127.5 ± 51 spans 76.5 to 178.5, which truncates
// to the bounds 76 and 178 checked below.
TEST_F(ParticleVariantsTest, ValentineParticlesDriftDownAndLeftFasterTheBiggerTheyAre) {
    auto fall = Node::Create<ValentineFall>(Vector2{2000, 900});
    fall->CreateBetweenBounds(25);
    for (const auto& particle : fall->VisibleParticles()) {
        const Vector2 velocity = AsGravity(particle).Velocity();
        EXPECT_LT(velocity.X, 0);
        EXPECT_LT(velocity.Y, 0);
        EXPECT_NEAR(velocity.Length(), particle->ScaleX() * 20, 1e-4f);
        EXPECT_GE(Alpha(*particle), 76);
        EXPECT_LE(Alpha(*particle), 178);
    }
}

// Opacity trunc(scale x 20 + 40) / 255 and speed 0.5 x scale x 20: scale 0.3 gives 46/255 and 3,
// scale 2 gives 80/255 and 20.
TEST_F(ParticleVariantsTest, BlueLightsGlowAndRiseByTheirScale) {
    struct Case {
        float scale;
        int alpha;
        float speed;
    };
    // The third case traces as trunc(1.3 × 20 + 40) = 66 and 0.5 × 1.3 × 20 = 13.
    const Case cases[] = {{0.3f, 46, 3}, {2, 80, 20}, {1.3f, 66, 13}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        auto lights = Node::Create<BlueLights>();
        // A zero variance fixes the scale, so opacity and speed can be checked exactly.
        lights->StartScale = c.scale;
        lights->StartScaleVariance = 0;
        auto particle = lights->AddParticle();
        EXPECT_EQ(particle->OpacityFloat(), static_cast<float>(c.alpha) / 255);
        EXPECT_NEAR(AsGravity(particle).Velocity().Length(), c.speed, 1e-5f);
        // Upward, within 15 degrees of vertical.
        EXPECT_GT(AsGravity(particle).Velocity().Y, 0);
    }
}

// Sixty simulated seconds (600 updates of 0.1 s) with twenty particles per fall. None may be
// hidden or pooled, because a particle that leaves the box restarts in place.
TEST_F(ParticleVariantsTest, AmbientFallsNeverHideTheirParticles) {
    std::vector<std::shared_ptr<GravityParticleSystem>> falls{
        Node::Create<BlackFall>(),  Node::Create<SnowFall>(),
        Node::Create<WhiteSnow>(),  Node::Create<LastParticles>(),
        Node::Create<BlueLights>(), Node::Create<ValentineFall>(Vector2{W, H})};
    for (const auto& fall : falls) {
        fall->CreateBetweenBounds(20);
    }
    for (int frame = 0; frame < 600; ++frame) {
        for (const auto& fall : falls) {
            fall->Update(1.0f / 10);
        }
    }
    for (const auto& fall : falls) {
        SCOPED_TRACE(fall->SourceData()->Name);
        EXPECT_EQ(fall->VisibleParticles().size(), 20u);
        EXPECT_TRUE(fall->InvisibleParticles().empty());
        for (const auto& particle : fall->VisibleParticles()) {
            EXPECT_TRUE(particle->Visible());
        }
    }
}

// ---- bursts, crumbs and smoke ----

TEST_F(ParticleVariantsTest, AnExplosionParticleFadesFiveStepsAnUpdateAtSixtyFramesASecond) {
    // A fixed start alpha of 255 makes the fade exact: Fade 300 a second × 1/60 s takes 5 off
    // alpha per update. Growth 6 a second adds FrameTime × 6 to the scale.
    auto explosion = Node::Create<Explosion>(std::string("common/McFinishPart"));
    explosion->StartAlpha = 255;
    explosion->StartAlphaVariance = 0;
    auto particle = explosion->AddParticle();
    const float scale = particle->ScaleX();
    explosion->Update(FrameTime);
    EXPECT_EQ(Alpha(*particle), 250);
    EXPECT_EQ(particle->ScaleX(), scale + FrameTime * 6);
    int updates = 1;
    while (particle->Visible()) {
        explosion->Update(FrameTime);
        ++updates;
    }
    // 255 / 5 updates; it reaches the pool at the next update.
    EXPECT_EQ(updates, 51);
    explosion->Update(FrameTime);
    EXPECT_EQ(explosion->InvisibleParticles().size(), 1u);
}

TEST_F(ParticleVariantsTest, AnExplosionStartedOffTheCentreFliesStraightOutward) {
    auto explosion = Node::Create<Explosion>(std::string("common/McFinishPart"));
    // Copies the generator's state before the particle is made. The first draw is the frame,
    // Next(1), followed by speed and then angle.
    Pelmora2D::Random replica = Pelmora2D::Maths::Random();
    GravityParticle& centred = AsGravity(explosion->AddParticle());
    // At the origin the drawn direction stays.
    replica.Next(1);
    const float speed = 140 + (2 * static_cast<float>(replica.NextDouble()) - 1) * 20;
    const float angle = (2 * static_cast<float>(replica.NextDouble()) - 1) * 3600 * 3.1415927f / 180;
    EXPECT_EQ(centred.Velocity(), Pelmora2D::VectorUtil::ToVector(speed, angle));

    // With a start at (-30, 40) and no spread in x or y, every particle flies along (-30, 40) / 50
    // = (-0.6, 0.8), whatever angle it drew.
    explosion->StartX = -30;
    explosion->StartY = 40;
    for (int i = 0; i < 10; ++i) {
        GravityParticle& outward = AsGravity(explosion->AddParticle());
        const Vector2 direction = outward.Velocity() / outward.Velocity().Length();
        EXPECT_NEAR(direction.X, -0.6f, 1e-5f);
        EXPECT_NEAR(direction.Y, 0.8f, 1e-5f);
    }
}

// A shrinking burst particle ends only once its scale is below 0: at 0 it is still shown.
TEST_F(ParticleVariantsTest, AShrinkingExplosionParticleEndsBelowScaleZero) {
    auto explosion = Node::Create<Explosion>(std::string("common/McFinishPart"));
    explosion->StartScale = 1;
    explosion->StartScaleVariance = 0;
    // Fade 0 keeps alpha steady, so only the scale can end the particle. Growth -2 at 0.5 s steps
    // takes the scale from 1 to 0, which is still shown, and then to -1, which ends it.
    explosion->Fade = 0;
    explosion->Growth = -2;
    auto particle = explosion->AddParticle();
    explosion->Update(0.5f);
    EXPECT_EQ(particle->ScaleX(), 0);
    EXPECT_TRUE(particle->Visible());
    explosion->Update(0.5f);
    EXPECT_EQ(particle->ScaleX(), -1);
    EXPECT_FALSE(particle->Visible());
}

// A crumb shrinks by 0.5 a second and ends when its scale is 0 or below: one of scale 1 lasts 2 s.
TEST_F(ParticleVariantsTest, AGroundCrumbOfScaleOneLastsTwoSeconds) {
    struct Case {
        float dt;
        int updates;
    };
    // FrameTime takes 1/120 off the scale per update, so 120 updates should reach 0. In single
    // precision they leave a small rest, and a 121st update is needed.
    const Case cases[] = {
        // 120 steps of 1/120 from 1 leave a rounding rest above 0 in single precision.
        {FrameTime, 121},
        // Steps of 0.125 land on 0 exactly: that ends it.
        {0.25f, 8},
        {0.5f, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt);
        auto crumbs = Node::Create<GroundFall>(game);
        crumbs->StartScale = 1;
        crumbs->StartScaleVariance = 0;
        auto crumb = crumbs->AddParticle();
        int updates = 0;
        // The cap stops the loop if a crumb never ends.
        while (crumb->Visible() && updates < 1000) {
            crumbs->Update(c.dt);
            ++updates;
        }
        EXPECT_EQ(updates, c.updates);
        // Straight down, at 40 +- 20 units a second.
        EXPECT_NEAR(AsGravity(crumb).Velocity().X, 0, 1e-4f);
        EXPECT_LT(AsGravity(crumb).Velocity().Y, -19.9f);
    }
}

TEST_F(ParticleVariantsTest, GroundCrumbArtFollowsTheLook) {
    // Indexed by chapter, 0 to 6. Several chapters share the common art.
    const char* expected[] = {"common/McGroundPart",    "common/McGroundPartBlack",
                              "common/McGroundPart",    "chapter4/McGroundPartWhite",
                              "common/McGroundPart",    "newFriend/McGroundPart_7",
                              "chapter6/McGroundPart_6"};
    for (int chapter = 0; chapter < 7; ++chapter) {
        SCOPED_TRACE("chapter " + std::to_string(chapter));
        FakePlayScreen look(chapter);
        EXPECT_EQ(GroundFall::ArtName(look), expected[chapter]);
        // The static ArtName and a constructed node must agree on the art for the same look.
        EXPECT_EQ(Node::Create<GroundFall>(look)->SourceData()->Name, expected[chapter]);
    }
}

// The first puffs are made before the smoke's own parameters: they start still and at scale 1.
TEST_F(ParticleVariantsTest, TheFirstPuffsStartFromTheEmittersDefaults) {
    // The puffs passed to the constructor are made before the preset's own parameters apply:
    // still, at scale 1, tagged with the smoke and at opacity 1/255. A puff added later uses the
    // preset's speed of 250 ± 80, which is at least 170.
    auto smoke = Node::Create<WhiteSmoke>(std::string("common/McSnowParticle"), 3);
    ASSERT_EQ(smoke->VisibleParticles().size(), 3u);
    for (const auto& puff : smoke->VisibleParticles()) {
        EXPECT_EQ(AsGravity(puff).Velocity().Length(), 0);
        EXPECT_EQ(puff->ScaleX(), 1);
        EXPECT_EQ(puff->Tag(), smoke.get());
        EXPECT_EQ(puff->OpacityFloat(), 1.0f / 255);
    }
    auto later = smoke->AddParticle();
    EXPECT_GE(AsGravity(later).Velocity().Length(), 170);
}

// Alpha by update: fading in by a quarter of MaxAlpha from 1, then fading out at Fade per second,
// four times as fast below half opacity.
TEST_F(ParticleVariantsTest, APuffFadesInThenOutUntilItIsSpent) {
    auto smoke = Node::Create<WhiteSmoke>(std::string("common/McSnowParticle"), 1);
    // Fade 255 × 6 a second × 1/60 s takes 25.5 off alpha per update.
    smoke->Fade = 255 * 6;  // 0.1 of opacity an update at 60 frames a second
    auto puff = smoke->VisibleParticles()[0];
    std::vector<int> alphas;
    while (puff->Visible() && alphas.size() < 40) {
        smoke->Update(FrameTime);
        alphas.push_back(Alpha(*puff));
    }
    // The last value is the spent puff's: hidden and ready again, fading in from 1/255.
    EXPECT_EQ(alphas, (std::vector<int>{64, 127, 190, 253, 255, 229, 203, 178, 152, 127, 25, 1}));
    // In the pool after the next update.
    EXPECT_EQ(puff->Tag(), smoke.get());
    smoke->Update(FrameTime);
    EXPECT_EQ(smoke->InvisibleParticles().size(), 1u);
}

// Alpha and scale by update of a growing puff (4 a second, updates of 0.25 s) that fades in, then
// out at 0.125 of opacity an update. With FastFade, below half opacity it shrinks instead of growing
// and fades four times as fast; at exactly half it is not yet below.
TEST_F(ParticleVariantsTest, FastFadeShrinksAndHastensAPuffBelowHalfOpacity) {
    struct Case {
        bool fastFade;
        std::vector<int> alphas;
        std::vector<float> scales;
        int spentAt;
    };
    const Case cases[] = {
        {true, {64, 127, 190, 253, 255, 223, 191, 159, 127, 95}, {0, -1, 0, 1, 2, 3, 4, 5, 6, 5}, 11},
        {false,
         {64, 127, 190, 253, 255, 223, 191, 159, 127, 95, 63, 31},
         {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13},
         13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fastFade ? "fast fade" : "even fade");
        // The first puff starts from the emitter's defaults: scale 1, still.
        auto smoke = Node::Create<WhiteSmoke>(std::string("common/McSnowParticle"), 1);
        smoke->FastFade = c.fastFade;
        smoke->Growth = 4;
        // Growth 4 × 0.25 s adds 1 to the scale per update, and Fade 127.5 × 0.25 s takes 31.875
        // off alpha per update.
        smoke->Fade = 127.5f;  // x 0.25 s / 255 = 0.125 of opacity
        auto puff = smoke->VisibleParticles()[0];
        std::vector<int> alphas;
        std::vector<float> scales;
        int updates = 0;
        // The cap bounds the loop. The loop breaks before recording, so the lists hold visible
        // updates only, while spentAt counts the update that hid the puff.
        while (updates < 40) {
            smoke->Update(0.25f);
            ++updates;
            if (!puff->Visible()) {
                break;
            }
            alphas.push_back(Alpha(*puff));
            scales.push_back(puff->ScaleX());
        }
        EXPECT_EQ(updates, c.spentAt);
        EXPECT_EQ(alphas, c.alphas);
        EXPECT_EQ(scales, c.scales);
    }
}

TEST_F(ParticleVariantsTest, AGrowingPuffEndsOnlyWhenItsAlphaReachesZero) {
    auto smoke = Node::Create<WhiteSmoke>(std::string("common/McSnowParticle"), 1);
    // A growing puff (Growth above 0) is not ended by its scale. Fade 100 a second takes about
    // 1.67 off alpha per update, so the last visible alpha lies between 1 and 6.
    smoke->Growth = 3;
    smoke->Fade = 100;
    auto puff = smoke->VisibleParticles()[0];
    int updates = 0;
    int lastAlpha = 0;
    while (puff->Visible()) {
        lastAlpha = Alpha(*puff);
        smoke->Update(FrameTime);
        ++updates;
    }
    EXPECT_GT(updates, 60);
    EXPECT_GT(lastAlpha, 0);
    EXPECT_LE(lastAlpha, 6);
}

// A shrinking puff ends below scale 2 or above alpha 150: one fading in past 150 ends at once.
TEST_F(ParticleVariantsTest, AShrinkingPuffEndsBelowScaleTwoOrAboveAlpha150) {
    struct Case {
        const char* name;
        float startScale;
        int updates;
    };
    const Case cases[] = {
        // Alpha 64, 127, then 190: spent at the third update.
        {"large", 10, 3},
        // Already below scale 2 at the first update.
        {"small", 1.5f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The count of 0 makes no puffs from the emitter's defaults, so AddParticle uses the
        // StartScale set below. Growth -1 makes a shrinking puff.
        auto smoke = Node::Create<WhiteSmoke>(std::string("common/McSnowParticle"), 0);
        smoke->Growth = -1;
        smoke->StartScale = c.startScale;
        smoke->StartScaleVariance = 0;
        auto puff = smoke->AddParticle();
        int updates = 0;
        while (puff->Visible() && updates < 100) {
            smoke->Update(FrameTime);
            ++updates;
        }
        EXPECT_EQ(updates, c.updates);
    }
}

}  // namespace
}  // namespace Velvane::Content::Effects
