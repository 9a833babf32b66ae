/*
 * Seeds the shared random source with 11 and replays the same seed locally to predict the values a
 * RotatableBodyClip draws when it is created. The test then checks the resulting pulse settings
 * and starting rotation, and how the view's scale and rotation change over the first three
 * updates.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "content/effects/RandomDraw.h"
#include "engine/util/Maths.h"
#include "engine/util/Random.h"
#include "gameplay/objects/RotatableBodyClip.h"
#include "tests/gameplay/GameplayFixture.h"

namespace Velvane::Gameplay {
namespace {

using Testing::GameplayFixture;

class RotatableBodyClipTest : public GameplayFixture {};

TEST_F(RotatableBodyClipTest, FiveDrawsSetThePulseAndTheFirstRotationThenTheViewBreathes) {
    Load({});
    Pelmora2D::Maths::SetRandom(Pelmora2D::Random(11));
    Pelmora2D::Random expected(11);
    const float r1 = static_cast<float>(expected.NextDouble());
    const float r2 = static_cast<float>(expected.NextDouble());
    const float r3 = static_cast<float>(expected.NextDouble());
    // The fourth draw is consumed only so that the fifth lines up; its value is not checked.
    expected.NextDouble();
    const int degrees = expected.Next(360);

    auto view = Pelmora2D::Visual::Node::Create();
    b2BodyDef def;
    def.angle = 0.25f;
    auto clip =
        BodyClip::Create<RotatableBodyClip>(Builder(), Builder().World().CreateBody(def), view, nullptr);
    EXPECT_FLOAT_EQ(clip->PulseAmplitude(), 0.1f + 0.15f * r1);
    EXPECT_FLOAT_EQ(clip->PulseSpeed(), 0.02f + 0.03f * r2);
    EXPECT_FLOAT_EQ(clip->PulsePhase(), 2 * std::numbers::pi_v<float> * r3);
    EXPECT_FLOAT_EQ(view->Rotation(), static_cast<float>(degrees) * std::numbers::pi_v<float> / 180);
    // The next shared draw must match the sixth local draw, which proves construction took exactly
    // five.
    EXPECT_EQ(Pelmora2D::Maths::Random().NextDouble(), expected.NextDouble()) << "five draws, no more";

    // The phase grows by the speed once per update, whatever the frame's length.
    const float frames[] = {1.0f / 60, 1.0f / 30, 0.05f};
    for (int i = 1; i <= 3; ++i) {
        clip->Update(frames[i - 1]);
        // After i updates the phase is the initial phase plus i times the speed, for example 2π·r3
        // + 3·(0.02 + 0.03·r2) after the third.
        const float phase = 2 * std::numbers::pi_v<float> * r3 + static_cast<float>(i) * (0.02f + 0.03f * r2);
        EXPECT_NEAR(view->ScaleY(), 1 + (0.1f + 0.15f * r1) * std::cos(phase), 1e-5f);
        EXPECT_EQ(view->ScaleX(), view->ScaleY());
    }
    // Creation set a random rotation in degrees, but the updates replaced it with the body's 0.25
    // rad angle.
    EXPECT_FLOAT_EQ(view->Rotation(), 0.25f) << "the body's angle at the first update";
}

}  // namespace
}  // namespace Velvane::Gameplay
