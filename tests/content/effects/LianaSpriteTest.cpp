#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "content/effects/ILianaDrawData.h"
#include "content/effects/LianaSprite.h"
#include "engine/util/Exceptions.h"
#include "engine/util/VectorUtil.h"
#include "tests/content/effects/EffectsFixture.h"

namespace Velvane::Content::Effects {
namespace {

using Pelmora2D::Vector2;
using Pelmora2D::Graphics::Color;
using Pelmora2D::Visual::Node;
using Testing::EffectsFixture;

// Points a test moves as it likes, metres.
class VineData : public ILianaDrawData {
public:
    explicit VineData(std::vector<Vector2> at) : points(std::move(at)) {}
    std::span<const Vector2> Points() override { return points; }
    std::vector<Vector2> points;
};

class LianaSpriteTest : public EffectsFixture {};

// Each piece's sample count comes from the mean length of the two pieces around its start point,
// about one every 8 view units, rounded up to an even number; the ends get 2. Three points 30 and
// 45 view units apart give [2, 6, 2]; three equal points give 0 for the piece that uses them.
TEST_F(LianaSpriteTest, SampleCountsFollowThePieceLengths) {
    struct Case {
        const char* what;
        std::vector<Vector2> points;
        std::vector<int> counts;
    };
    const Case cases[] = {
        {"two points", {{0, 0}, {2, 0}}, {2, 2}},
        {"1 and 1.5 metres", {{0, 0}, {1, 0}, {1, -1.5f}}, {2, 6, 2}},
        {"an even quotient", {{0, 0}, {0.8f, 0}, {1.6f, 0}}, {2, 4, 2}},
        {"four points", {{0, 0}, {1, 0}, {2, 1}, {2, 3}}, {2, 6, 8, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VineData data(c.points);
        auto vine = Node::Create<LianaSprite>(data, Color::White(), 6);
        EXPECT_EQ(vine->PartCounts(), c.counts);
        // Each edge: the samples of every piece but the unused last count, then the end point.
        int samples = 1;
        for (std::size_t k = 0; k + 1 < c.counts.size(); ++k) {
            samples += c.counts[k];
        }
        EXPECT_EQ(vine->FirstBezier().size(), static_cast<std::size_t>(samples));
        EXPECT_EQ(vine->SecondBezier().size(), static_cast<std::size_t>(samples));
    }

    // The counts alone, for points a band could not be drawn through (a piece of no length).
    VineData still({{0, 0}, {1, 0}, {1, 0}, {1, 0}});
    LianaSprite counts(still, Color::White(), 6);
    counts.CreateParts();
    EXPECT_EQ(counts.PartCounts(), (std::vector<int>{2, 2, 0, 2}));
}

// n points make 2n pairs across the band: the first point, then each piece's midpoint and end
// point, and the last point again. Inner points orient the band along the line joining the
// previous and next points; the two ends use their own end piece.
TEST_F(LianaSpriteTest, PairsCrossTheBandAtEveryPointAndMidpoint) {
    VineData data({{1, 1}, {2, 1}, {2, 2}});
    auto vine = Node::Create<LianaSprite>(data, Color(10, 20, 30), 6);
    EXPECT_EQ(vine->Width(), 6 * 0.033333335f);
    EXPECT_EQ(vine->Color(), Color(10, 20, 30));
    EXPECT_EQ(vine->NeckColor(), Color::Black());  // the band's own colour
    std::vector<LongNeckSprite::PointPair> pairs;
    vine->GetPairs(pairs);
    ASSERT_EQ(pairs.size(), 6u);
    const float s = 0.033333335f;
    auto near = [](Vector2 a, Vector2 b) { return Vector2::Distance(a, b) < 1e-3f; };
    const Vector2 p0 = Vector2{1, 1} / s, p1 = Vector2{2, 1} / s, p2 = Vector2{2, 2} / s;
    EXPECT_TRUE(near(pairs[0].First, p0 + Vector2{0, 3}));
    EXPECT_TRUE(near(pairs[0].Second, p0 - Vector2{0, 3}));
    EXPECT_TRUE(near(pairs[1].First, (p0 + p1) / 2 + Vector2{0, 3}));
    const Vector2 turned = Pelmora2D::VectorUtil::ToVector(3, 3.1415927f * 0.75f);  // chord p0 -> p2
    EXPECT_TRUE(near(pairs[2].First, p1 + turned));
    EXPECT_TRUE(near(pairs[2].Second, p1 - turned));
    EXPECT_TRUE(near(pairs[3].First, (p1 + p2) / 2 + Vector2{-3, 0}));
    EXPECT_TRUE(near(pairs[4].First, p2 + Vector2{-3, 0}));
    EXPECT_TRUE(near(pairs[5].First, p2 + Vector2{-3, 0}));
    EXPECT_TRUE(near(pairs[5].Second, p2 + Vector2{3, 0}));
}

// Moving the points changes the band's shape but not its sample counts nor its vertex counts.
TEST_F(LianaSpriteTest, MovingThePointsReshapesTheSameBand) {
    VineData data({{0, 0}, {1, -1}, {2, 0}});
    auto vine = Node::Create<LianaSprite>(data, Color::White(), 4);
    const std::vector<int> counts = vine->PartCounts();
    const std::size_t vertices = vine->PolygonVertices().size();
    const Vector2 before = vine->FirstBezier()[3];
    data.points[1] = {1, -4};
    vine->RecalculateVertices();
    EXPECT_EQ(vine->PartCounts(), counts);
    EXPECT_EQ(vine->PolygonVertices().size(), vertices);
    EXPECT_NE(vine->FirstBezier()[3], before);
}

// A vine needs two points.
TEST_F(LianaSpriteTest, OnePointIsNoVine) {
    VineData data({{1, 1}});
    EXPECT_THROW(Node::Create<LianaSprite>(data, Color::White(), 4), Pelmora2D::IndexOutOfRangeException);
}

}  // namespace
}  // namespace Velvane::Content::Effects
