#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "content/effects/HeroTail.h"
#include "engine/util/Vector.h"
#include "tests/content/effects/EffectsFixture.h"

namespace Velvane::Content::Effects {
namespace {

using Pelmora2D::Vector2;
using Pelmora2D::Visual::Node;
using Testing::EffectsFixture;

constexpr float Pi = 3.1415927f;

class HeroTailTest : public EffectsFixture {
protected:
    std::shared_ptr<HeroTail> tail = Node::Create<HeroTail>(Pelmora2D::Graphics::Color(10, 20, 30));

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            tail->UpdateNode(FrameTime);
        }
    }
};

TEST_F(HeroTailTest, NothingIsBuiltBeforeTheFirstUpdate) {
    EXPECT_TRUE(tail->FillVertices().empty());
    EXPECT_TRUE(tail->BorderVertices().empty());
    Run(1);
    EXPECT_EQ(tail->SmoothedPoints().size(), 10u);
    EXPECT_EQ(tail->FillVertices().size(), 10u);
    EXPECT_EQ(tail->BorderVertices().size(), 60u);
    for (const auto& vertex : tail->FillVertices()) {
        EXPECT_EQ(vertex.Color, Pelmora2D::Graphics::Color(10, 20, 30));
    }
    // The border fades from the tail's colour on the outline to transparent outside.
    EXPECT_EQ(tail->BorderVertices()[0].Color, Pelmora2D::Graphics::Color(10, 20, 30));
    EXPECT_EQ(tail->BorderVertices()[2].Color, Pelmora2D::Graphics::Color(10, 20, 30, 0));
}

// A hero at rest: the segments keep their angles and half their lengths (30, 50, 70 long), and
// wiggle by 4 x cos of their phases 0, pi/2 and pi.
TEST_F(HeroTailTest, AtRestTheSegmentsKeepHalfTheirLength) {
    tail->SetAngle(2);
    tail->SetSpeed(0);
    Run(20);
    const float lengths[] = {15, 25, 35};
    for (int i = 0; i < HeroTail::SegmentCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tail->Segments()[static_cast<std::size_t>(i)].Angle, 0);
        EXPECT_EQ(tail->Segments()[static_cast<std::size_t>(i)].CurrentLength, lengths[i]);
    }
}

// Held still (pace 0), as the fake hero's tail: the shape never changes. The outline runs from the
// root across -A (46 wide), along the first edge to the third segment's end and back.
TEST_F(HeroTailTest, AStillTailKeepsItsShape) {
    tail->SetPace(0);
    tail->SetOnGround(true);
    tail->SetSpeed(3);
    Run(1);
    const std::vector<Vector2> outline = tail->Outline();
    ASSERT_EQ(outline.size(), 10u);
    EXPECT_EQ(tail->Segments()[0].EndPoint(), (Vector2{15, 4}));
    EXPECT_NEAR(tail->Segments()[1].EndPoint().Y, 0, 1e-5f);
    EXPECT_EQ(tail->Segments()[2].EndPoint(), (Vector2{35, -4}));
    EXPECT_EQ(outline[4], (Vector2{35, -4}));  // the tip
    EXPECT_NEAR(Vector2::Distance(outline[0], outline[8]), 46, 1e-4f);
    Run(30);
    EXPECT_EQ(tail->Outline(), outline);
}

// On ground the tail points upward: whatever the direction asked, the first segment settles
// between 22.5 and 157.5 degrees.
TEST_F(HeroTailTest, OnGroundTheTailPointsUpward) {
    struct Case {
        float angle;
        float settles;
    };
    const Case cases[] = {{-Pi / 2, Pi / 8}, {0, Pi / 8},        {Pi / 2, Pi / 2},
                          {Pi, 7 * Pi / 8},  {3.5f, 7 * Pi / 8}, {-0.2f, Pi / 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        tail = Node::Create<HeroTail>(Pelmora2D::Graphics::Color::Black());
        tail->SetOnGround(true);
        tail->SetAngle(c.angle);
        tail->SetSpeed(8);
        Run(600);
        const float first = tail->Segments()[0].Angle;
        EXPECT_GE(first, Pi / 8 - 1e-5f);
        EXPECT_LE(first, 7 * Pi / 8 + 1e-5f);
        EXPECT_NEAR(first, c.settles, 1e-4f);
    }
}

// The lengths grow toward 1.1 x L by dt x 30 x pace per update once speed x 15 x dt x pace >= 1.1.
TEST_F(HeroTailTest, FastEnoughTheSegmentsReachTheirLongest) {
    tail->SetSpeed(10);  // 10 x 15 / 60 = 2.5
    Run(36);
    EXPECT_EQ(tail->Segments()[0].CurrentLength, 33);
    EXPECT_LT(tail->Segments()[2].CurrentLength, 77);
    Run(48);
    EXPECT_EQ(tail->Segments()[1].CurrentLength, 55);
    EXPECT_EQ(tail->Segments()[2].CurrentLength, 77);
}

// Off ground a segment turns by angular speed x speed x min(0.5, |angle + target| / pi x 2) x dt x
// 30 x pace radians per update, and never strays more than 22.5 degrees from the first.
TEST_F(HeroTailTest, SegmentsTurnAtTheirOwnRatesAndStayTogether) {
    tail->SetAngle(Pi / 2);
    tail->SetSpeed(4);
    Run(1);
    EXPECT_FLOAT_EQ(tail->Segments()[0].Angle, 0.02f);
    EXPECT_FLOAT_EQ(tail->Segments()[1].Angle, 0.019f);
    EXPECT_FLOAT_EQ(tail->Segments()[2].Angle, 0.018f);
    tail->SetPace(0.2f);
    Run(1);
    EXPECT_FLOAT_EQ(tail->Segments()[0].Angle, 0.024f);
    tail->SetPace(1);
    Run(400);
    for (const auto& segment : tail->Segments()) {
        EXPECT_NEAR(segment.Angle, Pi / 2, 1e-4f);
    }
}

}  // namespace
}  // namespace Velvane::Content::Effects
