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
    for (int i = 0; i < 3; ++i) {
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
    // Across the first end, the middle of the first two ends and the second end: 12.5, 12.5 and
    // 8.333333 wide.
    EXPECT_NEAR(Vector2::Distance(outline[1], outline[7]), 12.5f, 1e-4f);
    EXPECT_NEAR(Vector2::Distance(outline[2], outline[6]), 12.5f, 1e-4f);
    EXPECT_NEAR(Vector2::Distance(outline[3], outline[5]), 8.333333f, 1e-4f);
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

// One segment of length 30: its length steps by at most c toward min(1.1, max(0.5, a)) x 30; its
// wiggle time grows by 0.3 c in the air and by max(0.2 c, 0.3 a) on ground.
TEST_F(HeroTailTest, ASegmentStretchesWithItsSpeedAndWigglesOnByItsGround) {
    struct Case {
        float a;
        bool onGround;
        float c;
        float length;
        float wiggleTime;
    };
    const Case cases[] = {
        {0.2f, false, 100, 15, 30}, {0.8f, false, 100, 24, 30},     {2, false, 100, 33, 30},
        {0.8f, false, 1, 16, 0.3f}, {0.2f, false, 0.5f, 15, 0.15f}, {0.5f, true, 1, 15, 0.2f},
        {1, true, 1, 16, 0.3f},     {0, true, 0.5f, 15, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.a << (c.onGround ? " on ground" : " in the air") << " c " << c.c);
        HeroTail::PointAndAngle segment(30, 0.02f, Pi / 2);
        segment.Update(c.a, c.onGround, c.c);
        EXPECT_FLOAT_EQ(segment.CurrentLength, c.length);
        EXPECT_FLOAT_EQ(segment.WiggleTime, c.wiggleTime);
        EXPECT_NEAR(segment.Wiggle, 0, 1e-5f) << "4 cos(pi / 2) before the time moves on";
        segment.Update(c.a, c.onGround, c.c);
        EXPECT_NEAR(segment.Wiggle, 4 * std::cos(c.wiggleTime + Pi / 2), 1e-5f);
    }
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
