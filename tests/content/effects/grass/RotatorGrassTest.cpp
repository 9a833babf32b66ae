#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/effects/grass/RotatorGrass.h"
#include "engine/util/Maths.h"
#include "engine/util/Random.h"
#include "engine/visual/Node.h"

namespace Velvane::Content::Effects {
namespace {

using Pelmora2D::Visual::Node;

constexpr float Pi = 3.1415927f;

class RotatorGrassTest : public ::testing::Test {
protected:
    RotatorGrassTest() { Pelmora2D::Maths::SetRandom(Pelmora2D::Random(0)); }
    float Draw() { return static_cast<float>(draws.NextDouble()); }

    Pelmora2D::Random draws{0};
};

// The sway's speed, the oscillator's own start phase (replaced), then the phase it keeps.
TEST_F(RotatorGrassTest, TheSwayDrawsItsSpeedAndAPhaseOverTheWholeTurn) {
    RotatorGrass strand(Node::Create<Node>(), false);
    Draw();
    Draw();
    EXPECT_EQ(strand.SwayChanger().Phase(), Draw() * 2 * Pi);
    strand.SetInitialAngle(Pi / 2);
    EXPECT_EQ(strand.BaseAngle(), 0);
    EXPECT_EQ(strand.GrassNode()->Rotation(), 0);
    strand.SetInitialAngle(Pi);
    EXPECT_FLOAT_EQ(strand.BaseAngle(), 90);
    EXPECT_FLOAT_EQ(strand.GrassNode()->Rotation(), Pi / 2);
}

// The sway advances by the update's time in seconds, or in frames of 1/30 s for a strand tuned per
// frame.
TEST_F(RotatorGrassTest, TheSwayAdvancesBySecondsOrByFrames) {
    struct Case {
        bool frameUnits;
        float dt;
        float advance;  // what the oscillator is advanced by
    };
    const Case cases[] = {{false, 0.1f, 0.1f}, {true, 0.1f, 3}, {true, 1.0f / 30, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.frameUnits ? "frames, " : "seconds, ") + std::to_string(c.dt));
        Pelmora2D::Maths::SetRandom(Pelmora2D::Random(0));
        draws = Pelmora2D::Random(0);
        RotatorGrass strand(Node::Create<Node>(), c.frameUnits);
        const float speed = Draw() * 0.005f + 0.005f;
        Draw();
        const float phase = Draw() * 2 * Pi;
        strand.UpdateAngle(c.dt, 0);
        EXPECT_FLOAT_EQ(strand.SwayChanger().Phase(), phase + c.advance * speed);
    }
}

// A stronger bend applies at once; relaxing goes 0.05 radians per update (0.5 to 0 in 10 updates).
TEST_F(RotatorGrassTest, BendsComeAtOnceAndRelaxSlowly) {
    RotatorGrass strand(Node::Create<Node>(), true);
    strand.SetTargetBend(0.5f);
    strand.UpdateAngle(1.0f / 30, 0);
    EXPECT_EQ(strand.Bend(), 0.5f);
    strand.SetTargetBend(0);
    const float expected[] = {0.45f, 0.4f, 0.35f, 0.3f, 0.25f, 0.2f, 0.15f, 0.1f, 0.05f, 0};
    for (float bend : expected) {
        strand.UpdateAngle(1.0f / 30, 0);
        EXPECT_NEAR(strand.Bend(), bend, 1e-6f);
    }
    EXPECT_EQ(strand.Bend(), 0);
}

// The strand eases a seventh of the way per update, at most 3 degrees (for strands tuned per 1/30 s
// the seventh is taken as radians and turned into degrees first, so such a strand arrives at once
// within 3 degrees).
TEST_F(RotatorGrassTest, TheStrandEasesTowardItsAngle) {
    struct Case {
        bool frameUnits;
        float owner;  // degrees
        float firstStep;
    };
    const Case cases[] = {{false, 14, 2}, {false, 70, 3}, {true, 0.3f, 0.3f}, {true, 14, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owner);
        Pelmora2D::Maths::SetRandom(Pelmora2D::Random(0));
        RotatorGrass strand(Node::Create<Node>(), c.frameUnits);
        strand.SetInitialAngle(Pi / 2);
        strand.UpdateAngle(0, c.owner - strand.SwayChanger().Value());
        EXPECT_NEAR(strand.GrassNode()->Rotation() * 180 / Pi, c.firstStep, 1e-3f);
    }
}

}  // namespace
}  // namespace Velvane::Content::Effects
