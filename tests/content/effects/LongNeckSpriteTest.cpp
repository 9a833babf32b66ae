/*
 * Tests LongNeckSprite through a TestBand subclass whose pair list the tests set directly.
 * RecalculateVertices, or an Update, turns the pairs into two smoothed edges, a triangle list for
 * the band and a border strip around its outline; a draw recolours those arrays before handing
 * both to the renderer. The fixture builds a band with MakeBand and draws it with DrawAlone, which
 * attaches it to a new root wired to a RecordingRenderer and detaches it afterwards, so the same
 * band can be drawn again. The tests pin the vertex counts for each pair count, the triangle
 * layout, texture coordinates, colour arithmetic, when recolouring happens and the draw order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/effects/LongNeckSprite.h"
#include "engine/core/Pelmora2DGame.h"
#include "engine/visual/TextureNodeData.h"
#include "engine/visual/primitives/GraphUtil.h"
#include "tests/content/effects/EffectsFixture.h"
#include "tests/support/RecordingRenderer.h"

namespace Velvane::Content::Effects {
namespace {

using Pelmora2D::Vector2;
using Pelmora2D::Graphics::Color;
using Pelmora2D::Graphics::Vertex;
using Pelmora2D::Visual::GraphUtil;
using Pelmora2D::Visual::Node;
using Testing::EffectsFixture;

// A band whose pairs the test sets: pair i lies across x = 20 i, from y = 0 up to y = 10, with a
// small wave so that the smoothing shows. It counts the recolourings.
class TestBand final : public LongNeckSprite {
public:
    // Replaces any earlier pairs instead of adding to them, so a test can grow or shrink the band
    // between rebuilds; odd pairs are lifted by 4, and every pair stays 10 wide.
    void SetPairCount(int count) {
        pairs.clear();
        for (int i = 0; i < count; ++i) {
            const float x = 20.0f * static_cast<float>(i);
            const float wave = (i % 2 == 0) ? 0.0f : 4.0f;
            pairs.push_back({{x, wave}, {x, wave + 10}});
        }
    }

    std::vector<PointPair> pairs;
    // Both counters go up before the base class runs, so each one equals the number of times the
    // base colouring ran.
    int neckColourings = 0;
    int borderColourings = 0;

protected:
    // Appends to target and leaves whatever the caller already put there; with fewer than three
    // pairs the base builds nothing, as a test below shows.
    void GetPairs(std::vector<PointPair>& target) override {
        target.insert(target.end(), pairs.begin(), pairs.end());
    }
    void SetNeckColors() override {
        ++neckColourings;
        LongNeckSprite::SetNeckColors();
    }
    void SetBorderColors() override {
        ++borderColourings;
        LongNeckSprite::SetBorderColors();
    }
};

class LongNeckSpriteTest : public EffectsFixture {
protected:
    // Rebuilds right after the pairs are set, so the band comes back with its arrays made and, as
    // the recolouring test shows, already coloured once.
    std::shared_ptr<TestBand> MakeBand(int pairs) {
        auto band = Node::Create<TestBand>();
        band->SetPairCount(pairs);
        band->RecalculateVertices();
        return band;
    }

    // Draws the band alone under a root that records what reaches the renderer.
    void DrawAlone(TestBand& band, float opacity) {
        // Each call makes a new 200 by 100 root, so nothing is left over from an earlier draw;
        // removing the band at the end lets the next call add it to another root.
        auto root = MakeRoot(200, 100, &recorder);
        band.SetOpacityFloat(opacity);
        root->AddChild(band.Ptr());
        root->DrawAll();
        root->RemoveChild(band);
    }

    Velvane::Testing::RecordingRenderer recorder;
};

// The counts in each case fit together: the band has 6 vertices per segment between consecutive
// edge points (7 points make 6 segments, so 36 vertices), the outline has twice as many points as
// an edge, and the border has 6 vertices per outline point (14 points give 84).
TEST_F(LongNeckSpriteTest, PairCountsGiveTheSmoothedEdgesAndVertexArrays) {
    struct Case {
        int pairs;
        std::size_t edgePoints;
        std::size_t bandVertices;
        std::size_t borderVertices;
        int outlinePoints;
    };
    const Case cases[] = {
        {3, 7, 36, 84, 14},
        // The fourth pair adds no curve: the edge runs from the last sample straight to it.
        {4, 7, 36, 84, 14},
        {5, 13, 72, 156, 26},
        {8, 19, 108, 228, 38},
        {9, 25, 144, 300, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("pairs " + std::to_string(c.pairs));
        auto band = MakeBand(c.pairs);
        EXPECT_EQ(band->FirstBezier().size(), c.edgePoints);
        EXPECT_EQ(band->SecondBezier().size(), c.edgePoints);
        EXPECT_EQ(band->PolygonVertices().size(), c.bandVertices);
        EXPECT_EQ(band->BorderVertices().size(), c.borderVertices);
        EXPECT_EQ(band->BorderPointsCount(), c.outlinePoints);
        EXPECT_TRUE(band->VectorsCreated());
    }
}

// An Update with one pair neither clears nor rebuilds the arrays, so the vertices built from three
// pairs stay exactly as they were.
TEST_F(LongNeckSpriteTest, FewerThanThreePairsBuildNothingAndKeepTheLastGeometry) {
    auto band = MakeBand(2);
    EXPECT_FALSE(band->VectorsCreated());
    EXPECT_TRUE(band->PolygonVertices().empty());

    band->SetPairCount(3);
    band->RecalculateVertices();
    const std::vector<Vertex> built = band->PolygonVertices();
    band->SetPairCount(1);
    band->Update(EffectsFixture::FrameTime);
    EXPECT_EQ(band->PolygonVertices(), built);
}

TEST_F(LongNeckSpriteTest, TheFourthPairIsReachedStraightFromTheLastSampleOfTheFirstCurve) {
    auto band = MakeBand(4);
    const auto& pairs = band->pairs;
    const std::vector<Vector2>& edge = band->FirstBezier();
    EXPECT_EQ(edge[0], pairs[0].First);
    // The parameter is summed in five steps of 1/6 instead of written as 5/6: EXPECT_EQ compares
    // floats exactly, and repeated addition can round differently from a single quotient.
    float t = 0;
    for (int i = 0; i < 5; ++i) {
        t += 1.0f / 6;
    }
    EXPECT_EQ(edge[5], GraphUtil::BezierPoint(pairs[0].First, pairs[1].First, pairs[2].First, t));
    EXPECT_EQ(edge[6], pairs[3].First);
    // Sampling of the first curve stops at t = 5/6 and the seventh point is the fourth pair, so
    // the third pair's point never appears on the edge.
    for (const Vector2& point : edge) {
        EXPECT_NE(point, pairs[2].First);
    }
}

TEST_F(LongNeckSpriteTest, EachSegmentIsTwoTrianglesBetweenTheEdgesAndTheOutlineClosesTheBand) {
    auto band = MakeBand(5);
    const auto& first = band->FirstBezier();
    const auto& second = band->SecondBezier();
    const auto& vertices = band->PolygonVertices();
    for (std::size_t i = 0; i + 1 < first.size(); ++i) {
        SCOPED_TRACE("segment " + std::to_string(i));
        // Segment i is two triangles, first[i], first[i+1], second[i] and then second[i],
        // second[i+1], first[i+1], all at z 0; vertex 6i+k is the kth of these six.
        const Vector2 expected[6] = {first[i],  first[i + 1],  second[i],
                                     second[i], second[i + 1], first[i + 1]};
        for (std::size_t k = 0; k < 6; ++k) {
            EXPECT_EQ(vertices[6 * i + k].Position, (Pelmora2D::Vector3{expected[k].X, expected[k].Y, 0}));
        }
    }
    // The outline: the second edge forward, then the first edge back.
    const auto& outline = band->BorderLine();
    // The outline is twice the edge size because it walks the whole second edge and then the whole
    // first edge in reverse, without repeating the start to close the loop.
    ASSERT_EQ(outline.size(), 2 * first.size());
    EXPECT_EQ(outline.front(), second.front());
    EXPECT_EQ(outline[second.size() - 1], second.back());
    EXPECT_EQ(outline[second.size()], first.back());
    EXPECT_EQ(outline.back(), first.front());
}

TEST_F(LongNeckSpriteTest, TextureStepsGiveEachSegmentItsStretchOfTheTexture) {
    struct Case {
        float step;
        // u at the segment's start and end, for segments 0 to 3.
        float u[4][2];
    };
    // With step 1 every segment spans u 0 to 1; with 0.5 the segments alternate halves, 0 to 0.5
    // and then 0.5 to 1.
    const Case cases[] = {
        {1, {{0, 1}, {0, 1}, {0, 1}, {0, 1}}},
        // 1.5 - 1 = 0.5 and 0.75 - 1 < 0 raised again; 2.25 - 2 = 0.25 and 1.5 - 2 raised to 0.5;
        // 3 - 3 = 0 and 2.25 - 3 raised to 0.25.
        {0.75f, {{0, 0.75f}, {0.75f, 1.5f}, {0.5f, 1.25f}, {0.25f, 1}}},
        {0.5f, {{0, 0.5f}, {0.5f, 1}, {0, 0.5f}, {0.5f, 1}}},
        // A step above 1: 2 - 2 = 0 and 0 - 2 raised once, to -1.
        {2, {{-1, 1}, {-1, 1}, {-1, 1}, {-1, 1}}},
    };
    auto texture = Pelmora2D::Pelmora2DGame::LoadSpriteData("band/Stripes")->Texture;
    for (const Case& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.step));
        auto band = Node::Create<TestBand>();
        band->SetTexture(texture);
        band->SetTextureStep(c.step);
        band->SetPairCount(3);
        band->RecalculateVertices();
        const auto& vertices = band->PolygonVertices();
        for (std::size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE("segment " + std::to_string(i));
            const float start = c.u[i][0];
            const float end = c.u[i][1];
            // v is 0 along the first edge, 1 along the second; the texture is sampled whole.
            const Vector2 expected[6] = {{start, 0}, {end, 0}, {start, 1}, {start, 1}, {end, 1}, {end, 0}};
            for (std::size_t k = 0; k < 6; ++k) {
                EXPECT_EQ(vertices[6 * i + k].TextureCoordinate, expected[k]) << "vertex " << k;
            }
        }
        // The border strip is never textured, whatever the step.
        for (const Vertex& vertex : band->BorderVertices()) {
            EXPECT_EQ(vertex.TextureCoordinate, Vector2(0, 0));
        }
    }
}

TEST_F(LongNeckSpriteTest, AnUntexturedBandLeavesTextureCoordinatesAtZero) {
    auto band = MakeBand(3);
    for (const Vertex& vertex : band->PolygonVertices()) {
        EXPECT_EQ(vertex.TextureCoordinate, Vector2(0, 0));
    }
}

TEST_F(LongNeckSpriteTest, TextureTakesTheWholeTextureAndCannotBeCleared) {
    auto band = Node::Create<TestBand>();
    auto texture = Pelmora2D::Pelmora2DGame::LoadSpriteData("band/Stripes")->Texture;
    band->SetTexture(texture);
    EXPECT_EQ(band->Texture(), texture);
    // A refused null leaves the earlier texture in place, so the band keeps drawing with it.
    EXPECT_THROW(band->SetTexture(nullptr), Pelmora2D::ArgumentNullException);
    EXPECT_EQ(band->Texture(), texture);
}

// The alpha is truncated, not rounded: 255 x 0.5 = 127.5 gives 127, 255 x 0.25 = 63.75 gives 63,
// and 100 x 0.5 gives 50.
TEST_F(LongNeckSpriteTest, TheDrawColourIsTheNeckColourWithItsAlphaTimesTheDrawOpacity) {
    struct Case {
        Color neck;
        float opacity;
        Color expected;
    };
    const Case cases[] = {
        {Color::Black(), 1, Color::Black()},
        {Color(200, 40, 10), 0.5f, Color(200, 40, 10, 127)},
        {Color(200, 40, 10, 100), 0.5f, Color(200, 40, 10, 50)},
        {Color(10, 20, 30), 0.25f, Color(10, 20, 30, 63)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opacity);
        auto band = MakeBand(3);
        band->SetNeckColor(c.neck);
        DrawAlone(*band, c.opacity);
        EXPECT_EQ(band->CurrentColor(), c.expected);
        for (const Vertex& vertex : band->PolygonVertices()) {
            EXPECT_EQ(vertex.Color, c.expected);
        }
        // Border segments: the outline's two points in the colour, the outer ones transparent.
        const Color clear = Color::FromPacked(c.expected.PackedValue() & 0x00FFFFFFu);
        const auto& border = band->BorderVertices();
        // Each border segment is six vertices: positions 0, 1 and 3 lie on the outline and take
        // the colour, and positions 2, 4 and 5 lie outside and are clear.
        const Color pattern[6] = {c.expected, c.expected, clear, c.expected, clear, clear};
        for (std::size_t i = 0; i < border.size(); ++i) {
            EXPECT_EQ(border[i].Color, pattern[i % 6]) << "border vertex " << i;
        }
    }
}

TEST_F(LongNeckSpriteTest, ColoursAreRewrittenOnlyWhenTheDrawColourChanges) {
    auto band = MakeBand(3);
    // The arrays are coloured once when made.
    EXPECT_EQ(band->neckColourings, 1);
    EXPECT_EQ(band->borderColourings, 1);

    // The first draw recolours the band even with the default black at full opacity; a second draw
    // with the same colour and opacity leaves both counters at 2.
    DrawAlone(*band, 1);
    EXPECT_EQ(band->neckColourings, 2);
    DrawAlone(*band, 1);
    EXPECT_EQ(band->neckColourings, 2);
    EXPECT_EQ(band->borderColourings, 2);

    // A new neck colour reaches the vertices only at the next draw.
    band->SetNeckColor(Color(0, 255, 0));
    // SetNeckColor alone writes nothing to the vertices. The first vertex stays black until the
    // next DrawAlone, which recolours the band once more.
    EXPECT_EQ(band->PolygonVertices()[0].Color, Color::Black());
    DrawAlone(*band, 1);
    EXPECT_EQ(band->PolygonVertices()[0].Color, Color(0, 255, 0));
    EXPECT_EQ(band->neckColourings, 3);
}

TEST_F(LongNeckSpriteTest, TheBandIsDrawnFirstAndTheBorderOverIt) {
    auto band = MakeBand(5);
    band->SetTexture(Pelmora2D::Pelmora2DGame::LoadSpriteData("band/Stripes")->Texture);
    DrawAlone(*band, 1);
    // Each draw sends exactly two batches: the textured band and then the border. The border is
    // sent second, so it is drawn on top.
    ASSERT_EQ(recorder.Triangles.size(), 2u);
    EXPECT_EQ(recorder.Triangles[0].Vertices, band->PolygonVertices());
    EXPECT_EQ(recorder.Triangles[1].Vertices, band->BorderVertices());
    EXPECT_EQ(recorder.Triangles[0].State.Texture, band->Texture().get());
}

// More pairs than at the first build make the arrays grow (and fewer shorten them), so the drawn
// geometry is always this frame's band; every vertex takes the current colour.
TEST_F(LongNeckSpriteTest, ThePairCountMayChangeAfterTheFirstBuild) {
    auto band = MakeBand(3);
    DrawAlone(*band, 0.5f);
    const Color colour = band->CurrentColor();

    band->SetPairCount(7);
    band->RecalculateVertices();
    // Seven pairs give 108 band vertices, the same as eight pairs in the counts test, and the last
    // edge point is the last pair's own point.
    EXPECT_EQ(band->PolygonVertices().size(), 108u);
    EXPECT_EQ(band->BorderVertices().size(), 228u);
    EXPECT_EQ(band->BorderPointsCount(), 38);
    EXPECT_EQ(band->FirstBezier().back(), band->pairs.back().First);
    // The grown vertices already carry the colour of the last draw, with no new draw in between.
    for (const Vertex& vertex : band->PolygonVertices()) {
        EXPECT_EQ(vertex.Color, colour);
    }

    band->SetPairCount(3);
    band->RecalculateVertices();
    EXPECT_EQ(band->PolygonVertices().size(), 36u);
    EXPECT_EQ(band->BorderVertices().size(), 84u);
    // The recorder is cleared first, so it sees only the 36 and 84 vertices of the shrunken arrays
    // and nothing left over from the seven-pair band.
    recorder.Clear();
    DrawAlone(*band, 0.5f);
    ASSERT_EQ(recorder.Triangles.size(), 2u);
    EXPECT_EQ(recorder.Triangles[0].Vertices.size(), 36u);
    EXPECT_EQ(recorder.Triangles[1].Vertices.size(), 84u);
}

}  // namespace
}  // namespace Velvane::Content::Effects
