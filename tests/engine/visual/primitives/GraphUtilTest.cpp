/*
 * Tests GraphUtil and BezierUtil: the index patterns of triangle strips and lists, how a
 * primitives node's drawing reaches the renderer, the geometry helpers (circle points, outward
 * vertex, convex fan, gradient border ring), per-vertex colour and texture-coordinate fills,
 * string parsing, summed ancestor rotation and Bézier sampling. The drawing tests run in
 * SceneFixture: a HookNode is added under the fixture's root, root->DrawAll reaches the node's
 * DrawPrimitives, which calls the hook, and the fixture's renderer keeps each triangle batch in
 * renderer.Triangles for the test to inspect. The pure helper tests call GraphUtil directly, with
 * no scene.
 */
#include "engine/visual/primitives/GraphUtil.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/visual/primitives/BezierUtil.h"
#include "engine/visual/primitives/PrimitivesDrawing.h"
#include "engine/visual/primitives/PrimitivesNode.h"
#include "tests/engine/visual/SceneFixture.h"
#include "tests/support/TestSupport.h"

namespace Pelmora2D::Visual {
namespace {

using Graphics::Color;
using Graphics::Vertex;
using Testing::SceneFixture;
using Velvane::Testing::ThrowsWithMessage;

// Compares both components within 1e-5, because results from sines, cosines or matrix transforms
// are seldom exactly equal to the written values.
void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.X, expected.X, 1e-5);
    EXPECT_NEAR(actual.Y, expected.Y, 1e-5);
}

// Draws whatever its hook says, with the matrix and state it was given.
class HookNode : public PrimitivesNode {
public:
    // Must be set before the node is drawn, since DrawPrimitives calls it unconditionally; it
    // receives the texture that DrawPrimitives was given.
    std::function<void(Graphics::ITexture*)> hook;

protected:
    void DrawPrimitives(Graphics::ITexture* texture) override { hook(texture); }
};

class PrimitivesTest : public SceneFixture {
protected:
    // Returns the attached node so that a test can change its position or opacity before calling
    // root->DrawAll.
    std::shared_ptr<HookNode> AddHook(std::function<void(Graphics::ITexture*)> hook) {
        auto node = Node::Create<HookNode>();
        node->hook = std::move(hook);
        root->AddChild(node);
        return node;
    }
};

// A five-vertex strip yields three triangles, (0,1,2), (2,1,3) and (2,3,4). The eight-vertex list
// references only indices 0 to 5, two whole triangles, yet all 8 vertices are sent. The two-vertex
// strip and list record no batch, which is why exactly 2 calls are expected.
TEST_F(PrimitivesTest, StripAndListSendTheirIndexPatterns) {
    std::vector<Vertex> five(5);
    std::vector<Vertex> eight(8);
    std::vector<Vertex> two(2);
    AddHook([&](Graphics::ITexture*) {
        GraphUtil::DrawTriangleStrip(five);
        GraphUtil::DrawTriangleList(eight);
        GraphUtil::DrawTriangleStrip(two);
        GraphUtil::DrawTriangleList(two);
    });
    root->DrawAll();
    ASSERT_EQ(renderer.Triangles.size(), 2u);
    EXPECT_EQ(renderer.Triangles[0].Indices, (std::vector<std::uint16_t>{0, 1, 2, 2, 1, 3, 2, 3, 4}));
    EXPECT_EQ(renderer.Triangles[0].Vertices.size(), 5u);
    EXPECT_EQ(renderer.Triangles[1].Indices, (std::vector<std::uint16_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(renderer.Triangles[1].Vertices.size(), 8u);
}

// Sprite, primitives node, sprite: the node splits the sprites into separate runs, giving three
// batches, with the node's batch in the middle, drawn with no texture and with the node's own
// opacity and position.
TEST_F(PrimitivesTest, ANodeFlushesTheSpritesBeforeItAndDrawsUnderItsWorldState) {
    auto texture = MakeTexture();
    AddSprite(texture);
    std::vector<Vertex> triangle(3);
    auto node = AddHook([&](Graphics::ITexture* given) {
        EXPECT_EQ(given, nullptr);
        GraphUtil::DrawTriangleList(triangle);
    });
    AddSprite(texture);
    node->SetPosition({400, 300});
    node->SetOpacityFloat(0.5f);
    root->DrawAll();

    ASSERT_EQ(renderer.Triangles.size(), 3u);
    const auto& call = renderer.Triangles[1];
    EXPECT_EQ(call.State.Mode, Graphics::ColorMode::Primitive);
    EXPECT_EQ(call.State.Blend, Graphics::BlendMode::NonPremultiplied);
    EXPECT_EQ(call.State.Sampler, Graphics::SamplerMode::LinearWrap);
    EXPECT_EQ(call.State.Texture, nullptr);
    EXPECT_FLOAT_EQ(call.State.Opacity, 0.5f);
    // Node origin (400, 300) is the centre of the 800 x 600 screen: clip (0, 0).
    ExpectNear(call.Transform.Transform({0, 0}), {0, 0});
    // Local (-400, -300) is the screen's top-left corner and maps to clip (-1, 1). The x offset of
    // -400 is half the width (-1), and the y offset of -300 comes out as +1, so y is negated on
    // the way to clip space.
    ExpectNear(call.Transform.Transform({-400, -300}), {-1, 1});
    // The sprites either side are separate runs of the same texture.
    EXPECT_EQ(renderer.Triangles[0].State.Texture, texture.get());
    EXPECT_EQ(renderer.Triangles[2].State.Texture, texture.get());
}

// Resets PrimitivesDrawing with empty values and a null pointer, so the list draw that follows
// runs with no primitive node's drawing in progress and must throw.
TEST(GraphUtilTest, DrawingOutsideAPrimitiveNodeFails) {
    PrimitivesDrawing::Set({}, {}, nullptr);
    std::vector<Vertex> triangle(3);
    EXPECT_TRUE(ThrowsWithMessage<InvalidOperationException>(
        [&] { GraphUtil::DrawTriangleList(triangle); }, "Primitives are drawn only from a primitive node's drawing."));
}

// For the strip, the argument is a triangle count: 4 gives four triangles and 12 indices. Triangle
// k is (k, k+1, k+2) when k is even and (k+1, k, k+2) when k is odd, which keeps one winding. For
// the list, an argument of 3 gives the single triangle 0, 1, 2.
TEST(GraphUtilTest, StripIndicesKeepOneWinding) {
    EXPECT_EQ(GraphUtil::CreateStripIndices(4), (std::vector<std::uint16_t>{0, 1, 2, 2, 1, 3, 2, 3, 4, 4, 3, 5}));
    EXPECT_EQ(GraphUtil::CreateListIndices(3), (std::vector<std::uint16_t>{0, 1, 2}));
}

// Four points on a circle with centre (1, 1) and radius 2 start at angle 0 and step a quarter turn
// each. GetOutVertex offsets the middle point (1, 0) by distance 1 perpendicular to the chord from
// the first point to the third; along +x that offset is (0, -1).
TEST(GraphUtilTest, CircleAndOutVertex) {
    std::array<Vector2, 4> points;
    GraphUtil::GetCircle({1, 1}, 2, points);
    ExpectNear(points[0], {3, 1});
    ExpectNear(points[1], {1, 3});
    ExpectNear(points[2], {-1, 1});
    ExpectNear(points[3], {1, -1});
    ExpectNear(GraphUtil::GetOutVertex({0, 0}, {1, 0}, {2, 0}, 1), {1, -1});
}

// The fan pivots on p0: triangle i is (p0, p(i+1), p(i+2)), so 4 points fill 6 vertices. The ring
// uses 6 vertices per edge, 24 for 4 edges. For o0, the chord p1 - p3 is (2, -2), which normalises
// to (h, -h); turned right, that is (-h, -h) with h = sqrt(0.5).
TEST(GraphUtilTest, ConvexFanAndBorderRing) {
    const std::vector<Vector2> square{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    std::vector<Vertex> fan(6);
    GraphUtil::CreateConvexTriangles(square, fan);
    EXPECT_EQ(fan[3].Position, Vector3(0, 0, 0));
    EXPECT_EQ(fan[4].Position, Vector3(2, 2, 0));
    EXPECT_EQ(fan[5].Position, Vector3(0, 2, 0));

    std::vector<Vertex> ring(24);
    GraphUtil::CreateGradientBorder(square, 1, ring);
    GraphUtil::CreateGradientBorderColors(Color(255, 0, 0), ring);
    // Segment 0: p0, p1, o0, p1, o0, o1; o0 lies out along the chord p3 -> p1 turned right.
    EXPECT_EQ(ring[0].Position, Vector3(0, 0, 0));
    EXPECT_EQ(ring[1].Position, Vector3(2, 0, 0));
    const float h = std::sqrt(0.5f);
    EXPECT_NEAR(ring[2].Position.X, -h, 1e-6);
    EXPECT_NEAR(ring[2].Position.Y, -h, 1e-6);
    EXPECT_EQ(ring[4].Position, ring[2].Position);
    EXPECT_EQ(ring[5].Position, ring[8].Position);  // o1 starts segment 1's outer edge
    // Inner vertices (slots 0, 1 and 3 of each six) keep the full colour, and outer ones (2, 4 and
    // 5) get alpha 0, so the border fades outward. Slot 23 is the last segment's outer vertex.
    EXPECT_EQ(ring[0].Color, Color(255, 0, 0));
    EXPECT_EQ(ring[2].Color, Color(255, 0, 0, 0));
    EXPECT_EQ(ring[3].Color, Color(255, 0, 0));
    EXPECT_EQ(ring[23].Color, Color(255, 0, 0, 0));

    // Five vertices cannot hold even one six-vertex segment, so the call throws
    // IndexOutOfRangeException.
    std::vector<Vertex> tooShort(5);
    EXPECT_TRUE(ThrowsWithMessage<IndexOutOfRangeException>(
        [&] { GraphUtil::CreateGradientBorder(square, 1, tooShort); }, "Index was outside the bounds of the array."));
}

// Vertices 1 and 6 hold the channel-wise midpoint of the first two colours: (0+100)/2 = 50,
// (0+200)/2 = 100, (0+50)/2 = 25. Vertex 7 holds the second colour and vertex 2 holds the third.
TEST(GraphUtilTest, GradientColoursStepChannelByChannel) {
    std::vector<Vertex> vertices(12);
    GraphUtil::CreateGradientColors(0, 2, Color(0, 0, 0), Color(100, 200, 50), Color(1, 2, 3), vertices);
    EXPECT_EQ(vertices[0].Color, Color(0, 0, 0));
    EXPECT_EQ(vertices[1].Color, Color(50, 100, 25));
    EXPECT_EQ(vertices[2].Color, Color(1, 2, 3));
    EXPECT_EQ(vertices[6].Color, Color(50, 100, 25));
    EXPECT_EQ(vertices[7].Color, Color(100, 200, 50));

    GraphUtil::CreateGradientColorsList(2, Color(1, 1, 1), Color(2, 2, 2), vertices);
    EXPECT_EQ(vertices[9].Color, Color(1, 1, 1));
    EXPECT_EQ(vertices[10].Color, Color(2, 2, 2));

    // Vertex 6 gets (0.25, 0) and vertex 10 gets (0.5, 1), and vertex 10's colour is overwritten
    // with white, replacing the value the list call set just before.
    GraphUtil::CreateTextureCoordsVerticesStep(2, vertices, 0.25f);
    EXPECT_EQ(vertices[6].TextureCoordinate, Vector2(0.25f, 0));
    EXPECT_EQ(vertices[10].TextureCoordinate, Vector2(0.5f, 1));
    EXPECT_EQ(vertices[10].Color, Color::White());

    // Only the even/odd pair 4 and 5 is checked here: 4 takes the first colour and 5 the second.
    GraphUtil::SetGradientColorsStrip(Color(1, 1, 1), Color(2, 2, 2), vertices);
    EXPECT_EQ(vertices[4].Color, Color(1, 1, 1));
    EXPECT_EQ(vertices[5].Color, Color(2, 2, 2));
}

// Splits on commas, trims spaces and parses culture-invariant floats, exponents included ("2e1" is
// 20). A third field is ignored. A single field throws IndexOutOfRangeException, and text that is
// not a number throws FormatException.
TEST(GraphUtilTest, StringToVectorReadsTwoInvariantNumbers) {
    EXPECT_EQ(GraphUtil::StringToVector("3,4"), Vector2(3, 4));
    EXPECT_EQ(GraphUtil::StringToVector(" -1.5 , 2e1 ,9"), Vector2(-1.5f, 20));
    EXPECT_TRUE(ThrowsWithMessage<IndexOutOfRangeException>([] { GraphUtil::StringToVector("3"); },
                                                             "Index was outside the bounds of the array."));
    EXPECT_THROW(GraphUtil::StringToVector("a,b"), FormatException);
}

// The child's own 0.25 plus its parent's 0.5 gives 0.75.
TEST(GraphUtilTest, RootRotationAddsUpTheAncestors) {
    auto a = Node::Create<Node>();
    auto b = Node::Create<Node>();
    a->AddChild(b);
    a->SetRotation(0.5f);
    b->SetRotation(0.25f);
    EXPECT_FLOAT_EQ(GraphUtil::GetRootRotationRadians(*b), 0.75f);
}

// Five control points form two quadratic curves that share (2, 0). Four samples per curve plus the
// final end point give 9 points. At t = 0.5 of the first curve, x = 0.25·0 + 0.5·1 + 0.25·2 = 1
// and y = 0.5·2 = 1. The counts {1, 2} give 1 + 2 samples plus the end point, and a single count
// for two curves throws.
TEST(BezierUtilTest, SamplesChainsOfCurves) {
    const std::vector<Vector2> control{{0, 0}, {1, 2}, {2, 0}, {3, -2}, {4, 0}};
    std::vector<Vector2> out;
    BezierUtil::AddBezierPoints(out, control, 4);
    ASSERT_EQ(out.size(), 9u);
    EXPECT_EQ(out[0], Vector2(0, 0));
    ExpectNear(out[2], {1, 1});  // t = 0.5 of the first curve
    EXPECT_EQ(out[4], Vector2(2, 0));
    EXPECT_EQ(out[8], Vector2(4, 0));

    out.clear();
    const std::vector<int> counts{1, 2};
    BezierUtil::AddBezierPoints(out, control, counts);
    EXPECT_EQ(out.size(), 1u + 2u + 1u);
    const std::vector<int> tooFew{1};
    EXPECT_THROW(BezierUtil::AddBezierPoints(out, control, tooFew), IndexOutOfRangeException);

    out.clear();
    // With the flag true, the end point is appended after the 2 samples, giving 3 points that end
    // at (2, 0).
    BezierUtil::GetBezierPoints({0, 0}, {1, 2}, {2, 0}, 2, true, out);
    EXPECT_EQ(out.size(), 3u);
    EXPECT_EQ(out[2], Vector2(2, 0));
}

TEST(BezierUtilTest, ClosedPolygonWithTwoSamplesKeepsStartsAndMidpoints) {
    const std::vector<Vector2> polygon{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    std::vector<Vector2> out(4);
    // The four points form the curves (p0, p1, p2) and (p2, p3, p0), wrapping around to close the
    // polygon. Two samples per curve give each curve's start and its t = 0.5 point, for example
    // 0.25·(2,2) + 0.5·(0,2) + 0.25·(0,0) = (0.5, 1.5), and these exactly fill the 4 slots of out.
    GraphUtil::CreateBezierPoints(polygon, 2, out);
    EXPECT_EQ(out[0], Vector2(0, 0));
    ExpectNear(out[1], {1.5f, 0.5f});  // midpoint of (0,0) (2,0) (2,2)
    EXPECT_EQ(out[2], Vector2(2, 2));
    ExpectNear(out[3], {0.5f, 1.5f});  // closes back to point 0
}

}  // namespace
}  // namespace Pelmora2D::Visual
