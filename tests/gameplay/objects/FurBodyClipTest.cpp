#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "content/effects/Degrees.h"
#include "engine/util/Maths.h"
#include "engine/util/Random.h"
#include "engine/visual/Sprite.h"
#include "gameplay/objects/FurBodyClip.h"
#include "gameplay/objects/FurCircle.h"
#include "tests/gameplay/GameplayFixture.h"
#include "tests/gameplay/physics/PhysicsTesting.h"

namespace Velvane::Gameplay {
namespace {

using Content::Effects::RotatorGrass;
using Content::Effects::ToDegrees;
using Testing::AddCircle;
using Testing::GameplayFixture;
namespace Maths = Pelmora2D::Maths;

constexpr float kPi = std::numbers::pi_v<float>;

class FurBodyClipTest : public GameplayFixture {
protected:
    BodyHandle MakeBody(b2BodyType type, Vector2 position, float radius) {
        b2BodyDef def;
        def.type = type;
        def.position.Set(position.X, position.Y);
        BodyHandle body = Builder().World().CreateBody(def);
        AddCircle(body, radius);
        return body;
    }

    std::shared_ptr<FurBodyClip> MakeFur(BodyHandle body, FurLook look) {
        auto config = std::make_shared<Hashtable>();
        config->Set("scale", Vector2(1, 1));
        return BodyClip::Create<FurBodyClip>(Builder(), std::move(body), nullptr, config, std::move(look));
    }

    // Where a strand stands against its place on the body, degrees: its rotation less its base.
    static float Lean(const RotatorGrass& strand) {
        return ToDegrees(strand.GrassNode()->Rotation()) - strand.BaseAngle();
    }
};

TEST_F(FurBodyClipTest, StrandsStandOnTheRingAtTheirPlaces) {
    struct Case {
        const char* Name;
        FurLook Look;
        int Strands;
        float BaseWidth;
        const char* BaseArt;
        bool FrameUnits;
    };
    const Case cases[] = {
        {"plain", FurLook{}, 20, 30, "newFriend/McRotatorBase", true},
        {"wheel", FurBodyClip::WheelLook(), 26, 120, "chapter5/McRotatorBase", false},
    };
    Load({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto fur = MakeFur(MakeBody(b2_staticBody, {5, 5}, 1), c.Look);
        const float step = 2 * kPi / static_cast<float>(c.Strands);
        EXPECT_FLOAT_EQ(fur->AngleStep(), step);
        EXPECT_FLOAT_EQ(fur->BendRange(), 4 * step);
        ASSERT_EQ(fur->Strands().size(), static_cast<std::size_t>(c.Strands));
        ASSERT_EQ(fur->Fur()->VisibleParticles().size(), static_cast<std::size_t>(c.Strands));
        EXPECT_FLOAT_EQ(fur->Fur()->Radius(), 60);
        EXPECT_NEAR(fur->Base()->ScaleVec().X * fur->Base()->TextureSize().X, c.BaseWidth, 1e-3);
        EXPECT_EQ(fur->Base()->ScaleVec().X, fur->Base()->ScaleVec().Y);
        EXPECT_EQ(ArtOf(fur->Base().get()), c.BaseArt);
        // Without a view of its own the fur body gets a plain node in the level layer.
        ASSERT_NE(fur->Clip(), nullptr);
        EXPECT_EQ(fur->Clip()->Parent(), harness.Game().LevelLayer().get());
        EXPECT_EQ(fur->Fur()->Parent(), fur->Clip().get());
        for (int i = 0; i < c.Strands; ++i) {
            SCOPED_TRACE(i);
            const float angle = static_cast<float>(i) * step;
            const RotatorGrass& strand = fur->Strands()[static_cast<std::size_t>(i)];
            EXPECT_EQ(strand.FrameUnits(), c.FrameUnits);
            EXPECT_FLOAT_EQ(strand.InitialAngle(), angle);
            EXPECT_FLOAT_EQ(strand.BaseAngle(), ToDegrees(angle) - 90);
            EXPECT_EQ(strand.GrassNode(), fur->Fur()->VisibleParticles()[static_cast<std::size_t>(i)]);
            EXPECT_NEAR(strand.GrassNode()->Position().X, std::cos(angle) * 60, 1e-4);
            EXPECT_NEAR(strand.GrassNode()->Position().Y, std::sin(angle) * 60, 1e-4);
            EXPECT_NEAR(strand.GrassNode()->Rotation(), angle - kPi / 2, 1e-5);
        }
    }
}

TEST_F(FurBodyClipTest, TheRingIsDrawnFirstThenEachStrandsSway) {
    Load({});
    BodyHandle body = MakeBody(b2_staticBody, {5, 5}, 1);
    constexpr int kSeed = 1234;
    Maths::SetRandom(Pelmora2D::Random(kSeed));
    auto fur = MakeFur(body, FurLook{});

    Pelmora2D::Random replay(kSeed);
    for (int i = 0; i < 20; ++i) {
        replay.Next(1);  // the strand's frame
    }
    for (const RotatorGrass& strand : fur->Strands()) {
        const float speed = static_cast<float>(replay.NextDouble()) * 0.005f + 0.005f;
        replay.NextDouble();  // the oscillator's own phase, replaced at once
        const float phase = static_cast<float>(replay.NextDouble()) * 2 * Content::Effects::Pi;
        EXPECT_EQ(strand.SwayChanger().Phase(), phase);
        // One update of a thirtieth of a second in thirtieths moves the phase by the speed.
        Pelmora2D::Effects::Easing::CosChanger sway = strand.SwayChanger();
        sway.Update(1);
        EXPECT_NEAR(sway.Phase() - phase, speed, 1e-6);
    }
    // Nothing else was drawn.
    EXPECT_EQ(Maths::Random().Next(), replay.Next());
}

TEST_F(FurBodyClipTest, ContactsBendTheSixStrandsAroundThemOnly) {
    Load({});
    auto fur = MakeFur(MakeBody(b2_staticBody, {5, 5}, 1), FurLook{});  // 20 strands
    const float s = 2 * kPi / 20;                                       // the angle step of 20 strands
    struct Case {
        float Contact;                             // in steps
        std::vector<std::pair<int, float>> Bends;  // strand, bend in steps (all others 0)
    };
    const Case cases[] = {
        // Near a strand: it bends most, by the bend range less its distance (x 1.3); three strands
        // bend on the far side, two on the near one.
        {5.2f,
         {{5, -3.8f * 1.3f},
          {6, 3.2f * 1.3f},
          {4, -2.8f * 1.3f},
          {7, 2.2f * 1.3f},
          {3, -1.8f * 1.3f},
          {8, 1.2f * 1.3f}}},
        // Between two strands: both bend by 3.5 steps (x 1.3), outward.
        {5.5f,
         {{5, -3.5f * 1.3f},
          {6, 3.5f * 1.3f},
          {4, -2.5f * 1.3f},
          {7, 2.5f * 1.3f},
          {3, -1.5f * 1.3f},
          {8, 1.5f * 1.3f}}},
        // Just past the first strand: the index of a negative offset truncates toward 0, so strand 0
        // is bent twice and strand 18 not at all; strand 19 is reached across the seam.
        {0.3f, {{0, -3.7f * 1.3f}, {1, 3.3f * 1.3f}, {19, -2.7f * 1.3f}, {2, 2.3f * 1.3f}, {3, 1.3f * 1.3f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Contact);
        for (RotatorGrass& strand : fur->Strands()) {
            strand.SetTargetBend(0);
        }
        fur->AddContactAngle(c.Contact * s);
        for (int i = 0; i < 20; ++i) {
            SCOPED_TRACE(i);
            float expected = 0;
            for (const auto& [strand, bend] : c.Bends) {
                if (strand == i) {
                    expected = bend * s;
                }
            }
            EXPECT_NEAR(fur->Strands()[static_cast<std::size_t>(i)].TargetBend(), expected, 1e-5);
        }
    }
    // No bend reaches the bend range x 1.3.
    for (float x = 0; x < 2 * kPi; x += 0.01f) {
        fur->AddContactAngle(x);
        for (const RotatorGrass& strand : fur->Strands()) {
            ASSERT_LT(std::fabs(strand.TargetBend()), 4 * s * 1.3f);
        }
    }
}

TEST_F(FurBodyClipTest, AWheelLeansAgainstItsSpinByAtMost65DegreesEasingAtMost3PerUpdate) {
    struct Case {
        const char* Name;
        bool Wheel;
        float AngularVelocity;
        float Lean;  // degrees
    };
    const Case cases[] = {
        {"still wheel", true, 0, 0},   {"slow wheel", true, 3, -30}, {"6.5 rad/s", true, 6.5f, -65},
        {"fast wheel", true, 20, -65}, {"backward", true, -8, 65},   {"plain body", false, 20, 0},
    };
    Load({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        BodyHandle body = MakeBody(b2_kinematicBody, {5, 5}, 1);
        body.SetAngularVelocity(c.AngularVelocity);
        auto fur = MakeFur(body, c.Wheel ? FurBodyClip::WheelLook() : FurLook{});
        std::vector<float> before;
        for (const RotatorGrass& strand : fur->Strands()) {
            before.push_back(ToDegrees(strand.GrassNode()->Rotation()));
        }
        // Updated directly, the world does not turn the body, so only the strands move.
        for (int update = 0; update < 600; ++update) {
            fur->Update(Velvane::Testing::LevelHarness::FrameTime);
            for (std::size_t i = 0; i < fur->Strands().size(); ++i) {
                const float now = ToDegrees(fur->Strands()[i].GrassNode()->Rotation());
                ASSERT_LE(std::fabs(now - before[i]), 3 + 1e-4f) << "strand " << i << " update " << update;
                if (update == 0 && std::fabs(c.Lean) > 36) {
                    EXPECT_NEAR(std::fabs(now - before[i]), 3, 1e-4);
                }
                before[i] = now;
            }
        }
        for (const RotatorGrass& strand : fur->Strands()) {
            EXPECT_NEAR(Lean(strand), strand.SwayChanger().Value() + c.Lean, 0.05);
        }
        fur->RemoveBody();
    }
}

TEST_F(FurBodyClipTest, AWheelsStrandsBendAwayFromWhatTouchesItAndComeBackWhenItGoes) {
    struct Case {
        const char* Name;
        FurLook Look;
        bool Bends;
    };
    const Case cases[] = {{"wheel", FurBodyClip::WheelLook(), true}, {"plain body", FurLook{}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Load({});
        auto fur = MakeFur(MakeBody(b2_staticBody, {10, 5}, 1), c.Look);
        // A ball resting on top of the body, straight above its centre: the contact is at pi / 2.
        BodyHandle ballBody = MakeBody(b2_dynamicBody, {10, 6.3f}, 0.3f);
        auto ball = BodyClip::Create<BodyClip>(Builder(), ballBody, nullptr, nullptr);
        harness.Step(60);
        ASSERT_TRUE(FarseerUtil::IsTouching(fur->Body(), ballBody));

        const float s = 2 * kPi / 26;  // the wheel's angle step
        const std::size_t count = fur->Strands().size();
        // pi / 2 lies halfway between strands 6 and 7 of the wheel's 26.
        std::vector<float> expected(count, 0);
        if (c.Bends) {
            expected[6] = -3.5f * 1.3f * s;
            expected[7] = 3.5f * 1.3f * s;
            expected[5] = -2.5f * 1.3f * s;
            expected[8] = 2.5f * 1.3f * s;
            expected[4] = -1.5f * 1.3f * s;
            expected[9] = 1.5f * 1.3f * s;
        }
        for (std::size_t i = 0; i < count; ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(fur->Strands()[i].TargetBend(), expected[i], 1e-4);
            EXPECT_NEAR(fur->Strands()[i].Bend(), expected[i], 1e-4);
        }
        if (c.Bends) {
            // The strand leans toward its bend, 60 updates of easing on.
            EXPECT_GT(Lean(fur->Strands()[7]) - fur->Strands()[7].SwayChanger().Value(), 40);
        }

        // The ball goes: the bends relax by 0.05 radians per update, then the strands ease back.
        ball->Destroy();
        const float strongest = 3.5f * 1.3f * s;
        const int relax = static_cast<int>(std::ceil(strongest / 0.05f));
        harness.Step(relax - 1);
        if (c.Bends) {
            EXPECT_GT(std::fabs(fur->Strands()[7].Bend()), 0);
            EXPECT_NEAR(std::fabs(fur->Strands()[7].Bend()),
                        strongest - 0.05f * static_cast<float>(relax - 1), 1e-3);
        }
        harness.Step(1);
        for (const RotatorGrass& strand : fur->Strands()) {
            EXPECT_EQ(strand.TargetBend(), 0);
            EXPECT_EQ(strand.Bend(), 0);
        }
        harness.Step(240);
        for (const RotatorGrass& strand : fur->Strands()) {
            EXPECT_NEAR(Lean(strand), strand.SwayChanger().Value(), 0.05);
        }
    }
}

}  // namespace
}  // namespace Velvane::Gameplay
