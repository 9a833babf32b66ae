/*
 * These tests cover the transform pass that RootNode::DrawAll runs over a node tree. They check
 * how world opacity, colour and matrix combine from parent to child, how a hidden subtree or an
 * invisible root keeps its states, how axis signs flow down from a root, and how a draw that
 * throws leaves the batch selector. Most tests build a tree under the fixture's root, call
 * DrawAll, then read each node's VisualState. ProbeNode counts its draws and records the matrix it
 * was drawn with. MatrixCache is also checked on its own.
 */
#include "engine/visual/RootNode.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/util/Exceptions.h"
#include "engine/visual/MatrixCache.h"
#include "tests/engine/visual/SceneFixture.h"
#include "tests/support/TestSupport.h"

namespace Pelmora2D::Visual {
namespace {

using Testing::SceneFixture;

// Keeps the world state it was last drawn with.
class ProbeNode : public Node {
public:
    // The pass calls Draw with the node's world state, so the count shows whether a pass reached
    // this node, and onDraw lets a test throw partway through a pass.
    void Draw(const VisualState& state) override {
        ++draws;
        lastMatrix = state.Matrix;
        if (onDraw) {
            onDraw();
        }
    }
    int draws = 0;
    // A copy of the matrix, so it keeps the value from the moment of drawing even if the node's
    // state changes afterwards.
    Matrix4x4 lastMatrix;
    std::function<void()> onDraw;
};

TEST(MatrixCacheTest, ScreenMatrixMapsDesignCornersToClipSpace) {
    const Matrix4x4& m = MatrixCache::GetScreenMatrix({800, 600});
    struct Case {
        Vector2 design;
        Vector2 clip;
    } cases[] = {{{0, 0}, {-1, 1}}, {{800, 600}, {1, -1}}, {{400, 300}, {0, 0}}, {{800, 0}, {1, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.design.X << "," << c.design.Y);
        Vector2 clip = m.Transform(c.design);
        EXPECT_NEAR(clip.X, c.clip.X, 1e-6);
        EXPECT_NEAR(clip.Y, c.clip.Y, 1e-6);
    }
    // One matrix per size, kept.
    EXPECT_EQ(&MatrixCache::GetScreenMatrix({800, 600}), &m);
    // A different size gives a different object, so the reference held for 800 x 600 stays valid
    // and unchanged.
    EXPECT_NE(&MatrixCache::GetScreenMatrix({1024, 768}), &m);
}

class TransformPassTest : public SceneFixture {};

TEST_F(TransformPassTest, OpacityAndColourCombineWithTheParents) {
    auto parent = Node::Create<Node>();
    auto child = Node::Create<Node>();
    parent->AddChild(child);
    root->AddChild(parent);
    parent->SetOpacityFloat(0.5f);
    parent->SetColor(Graphics::Color(128, 128, 128));
    child->SetOpacityFloat(0.5f);
    child->SetColor(Graphics::Color::FromPacked(0xFF0000FFu));  // opaque red

    root->DrawAll();
    const VisualState& state = *child->GetVisualState();
    // Opacity multiplies down the tree (0.5 * 0.5 = 0.25), and colour multiplies per channel: red
    // 255 * 128 / 255 = 128, while green and blue stay 0.
    EXPECT_FLOAT_EQ(state.Opacity, 0.25f);
    EXPECT_EQ(state.Color, Graphics::Color(128, 0, 0));

    child->SetIgnoreParentOpacity(true);
    child->SetOwnColor(true);
    child->SetColorAmount(0.75f);
    child->SetColor(Graphics::Color(255, 0, 0, 10));  // the world colour's alpha is always 255
    root->DrawAll();
    // With the parent's opacity ignored, the child keeps its own 0.5, and with its own colour the
    // parent's grey no longer darkens the red.
    EXPECT_FLOAT_EQ(state.Opacity, 0.5f);
    EXPECT_EQ(state.Color, Graphics::Color(255, 0, 0));
    EXPECT_FLOAT_EQ(state.ColorAmount, 0.75f);
}

TEST_F(TransformPassTest, WorldMatrixIsLocalTimesParentAndFollowsAncestorMoves) {
    auto parent = Node::Create<Node>();
    auto child = Node::Create<Node>();
    parent->AddChild(child);
    root->AddChild(parent);
    parent->SetPosition({100, 50});
    parent->SetScale(2);
    child->SetPosition({10, 5});

    root->DrawAll();
    Vector2 origin = child->GetVisualState()->Matrix.Transform({0, 0});
    // The child's offset is scaled by the parent: (10, 5) * 2 + (100, 50) = (120, 60).
    EXPECT_EQ(origin, Vector2(120, 60));

    // Only the parent moves: the child is recomputed in the same pass.
    parent->SetPosition({0, 0});
    root->DrawAll();
    // Only the parent's scale remains: (10, 5) * 2 = (20, 10).
    EXPECT_EQ(child->GetVisualState()->Matrix.Transform({0, 0}), Vector2(20, 10));
    EXPECT_FALSE(child->GetVisualState()->Changed);  // cleared by the draw pass
}

TEST_F(TransformPassTest, HiddenSubtreeKeepsItsStatesUntilShownAgain) {
    auto group = Node::Create<Node>();
    auto leaf = Node::Create<ProbeNode>();
    group->AddChild(leaf);
    root->AddChild(group);
    leaf->SetPosition({5, 5});
    root->DrawAll();

    group->SetVisible(false);
    leaf->SetPosition({50, 50});
    leaf->SetOpacityFloat(0.5f);
    root->DrawAll();
    // While the group is hidden, the leaf's new position and opacity don't reach its state, and
    // the leaf isn't drawn, so draws stays at 1.
    EXPECT_EQ(leaf->GetVisualState()->Matrix.Transform({0, 0}), Vector2(5, 5));
    EXPECT_FLOAT_EQ(leaf->GetVisualState()->Opacity, 1.0f);
    EXPECT_EQ(leaf->draws, 1);

    group->SetVisible(true);
    root->DrawAll();
    // Once the group is shown again, the pending changes are applied in that same pass.
    EXPECT_EQ(leaf->GetVisualState()->Matrix.Transform({0, 0}), Vector2(50, 50));
    EXPECT_FLOAT_EQ(leaf->GetVisualState()->Opacity, 0.5f);
    EXPECT_EQ(leaf->draws, 2);
}

TEST_F(TransformPassTest, InvisibleRootFreezesStatesButTheTreeIsStillDrawn) {
    auto leaf = Node::Create<ProbeNode>();
    root->AddChild(leaf);
    leaf->SetPosition({5, 5});
    root->DrawAll();

    root->SetVisible(false);
    leaf->SetPosition({7, 7});
    root->DrawAll();
    // Both passes draw the leaf, but the second one uses the matrix frozen from the first pass.
    EXPECT_EQ(leaf->draws, 2);
    EXPECT_EQ(leaf->lastMatrix.Transform({0, 0}), Vector2(5, 5));
}

TEST_F(TransformPassTest, NodesGetTheRootsAxisSignsAlsoThroughARefreshOfTheirAncestors) {
    // The root maps y to 600 - y, as a bottom-left origin would.
    auto flipped = Node::Create<RootNode>(800, 600, Vector2{1, -1}, selector);
    flipped->SetPosition({0, 600});
    flipped->SetScaleY(-1);
    auto parent = Node::Create<Node>();
    auto child = Node::Create<Node>();
    parent->AddChild(child);
    flipped->AddChild(parent);
    parent->SetPosition({100, 100});

    // No pass has run: GlobalToLocal with refresh brings the states up from the root state.
    Vector2 local = child->GlobalToLocal({150, 450}, true);
    // Inverting the root gives (150, 600 - 450) = (150, 150), and subtracting the parent's (100,
    // 100) gives (50, 50).
    EXPECT_EQ(local, Vector2(50, 50));
    EXPECT_EQ(child->GetVisualState()->AxisSigns, Vector2(1, -1));
    EXPECT_EQ(RootNode::AxisSignsOf(*child), Vector2(1, -1));
    // A node outside any root gets the default signs (1, 1).
    EXPECT_EQ(RootNode::AxisSignsOf(*Node::Create<Node>()), Vector2(1, 1));
}

TEST_F(TransformPassTest, RootGlobalToLocalInvertsTheRootsOwnTransform) {
    root->SetScale(0.5f);
    root->SetPosition({100, 50});
    // Global is local * 0.5 + (100, 50), so the inverse is ((300 - 100) / 0.5, (250 - 50) / 0.5) =
    // (400, 400).
    EXPECT_EQ(root->GlobalToLocal({300, 250}, false), Vector2(400, 400));
}

TEST_F(TransformPassTest, RootIsItsOwnRootAndGivesItsSelectorToNewNodes) {
    EXPECT_EQ(root->Root(), root.get());
    EXPECT_EQ(root->Drawer(), &selector);
    auto child = Node::Create<Node>();
    root->AddChild(child);
    EXPECT_EQ(child->Drawer(), &selector);
    root->DrawAll();
    // Root and child counted by the selector's draw statistic.
    EXPECT_EQ(selector.NodesDrawn(), 2);
}

TEST_F(TransformPassTest, AFailedDrawDropsTheOpenRunInsteadOfCarryingItIntoTheNextFrame) {
    auto texture = MakeTexture();
    AddSprite(texture);
    auto failing = Node::Create<ProbeNode>();
    root->AddChild(failing);
    // The sprite is added first, so its quad is already in the open batch when this node throws.
    failing->onDraw = [] { throw InvalidOperationException("boom"); };

    EXPECT_TRUE(Velvane::Testing::ThrowsWithMessage<InvalidOperationException>([&] { root->DrawAll(); }, "boom"));
    EXPECT_TRUE(renderer.Triangles.empty());
    // After the throw, nothing has reached the renderer and the selector has no batch left open.
    EXPECT_FALSE(selector.BatchOpen());

    failing->onDraw = nullptr;
    root->DrawAll();
    ASSERT_EQ(renderer.Triangles.size(), 1u);
    // Only the second frame's quad is submitted: four vertices, not the eight a carried-over run
    // would give.
    EXPECT_EQ(renderer.Triangles[0].Vertices.size(), 4u);  // the failed frame's quad is not repeated
}

}  // namespace
}  // namespace Pelmora2D::Visual
