/*
 * Tests AlphaMaskedNode through SceneFixture's recording renderer, whose Journal lists the
 * submitted calls in order and whose OpenMasks counts masks not yet closed. Without a mask the
 * node draws like a plain node, so its sprites join the surrounding triangle run. With a mask its
 * subtree is drawn between begin-mask and end-mask, and masks inside masks nest. A failure in the
 * subtree still closes the mask before the exception leaves DrawAll.
 */
#include "engine/visual/AlphaMaskedNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/visual/MatrixCache.h"
#include "engine/visual/Quad.h"
#include "tests/engine/visual/SceneFixture.h"
#include "tests/support/TestSupport.h"

namespace Pelmora2D::Visual {
namespace {

using Testing::SceneFixture;

class FailingNode : public Node {
public:
    // Throws on every draw so the test can fail partway through a masked subtree.
    void Draw(const VisualState&) override { throw InvalidOperationException("broken"); }
};

class AlphaMaskTest : public SceneFixture {
protected:
    // A mask sprite that is part of the tree but hidden: its quad follows the transform passes.
    std::shared_ptr<Sprite> MakeMask() {
        // The mask uses a 20 by 20 region of a 32 by 32 texture.
        auto mask = Node::Create<Sprite>(MakeData(maskTexture, {0, 0, 20, 20}));
        root->AddChild(mask);
        // The transforms are refreshed before hiding so the mask's quad is already worked out;
        // hiding it keeps the tree from drawing it as a sprite.
        mask->RefreshTransformations(*root->GetVisualState());
        mask->SetVisible(false);
        return mask;
    }

    std::shared_ptr<Velvane::Testing::FakeTexture> maskTexture = MakeTexture(32, 32);
    std::shared_ptr<Velvane::Testing::FakeTexture> texture = MakeTexture();
};

TEST_F(AlphaMaskTest, WithoutAMaskTheNodeDrawsLikeAPlainNode) {
    auto masked = Node::Create<AlphaMaskedNode>();
    root->AddChild(masked);
    AddSprite(texture, masked.get());
    AddSprite(texture);
    root->DrawAll();
    // One run of 8 vertices means both sprites, 4 vertices each, were batched together across the
    // unmasked node.
    EXPECT_EQ(renderer.Journal, (std::vector<std::string>{"triangles"}));
    EXPECT_EQ(renderer.Triangles[0].Vertices.size(), 8u);
}

TEST_F(AlphaMaskTest, TheSubtreeIsDrawnBetweenBeginAndEndOfTheMaskAndMasksNest) {
    auto outer = Node::Create<AlphaMaskedNode>();
    auto inner = Node::Create<AlphaMaskedNode>();
    auto mask = MakeMask();
    outer->SetMask(mask);
    inner->SetMask(mask);
    AddSprite(texture);  // before: submitted before the mask opens
    root->AddChild(outer);
    AddSprite(texture, outer.get());
    outer->AddChild(inner);
    AddSprite(texture, inner.get());
    AddSprite(texture);  // after: a run of its own
    root->DrawAll();

    EXPECT_EQ(renderer.Journal, (std::vector<std::string>{"triangles", "begin-mask", "triangles", "begin-mask",
                                                          "triangles", "end-mask", "end-mask", "triangles"}));
    const auto& maskCall = renderer.Masks[0];
    EXPECT_EQ(maskCall.Texture, maskTexture.get());
    // The mask is drawn with the screen matrix of an 800 by 600 target.
    EXPECT_EQ(maskCall.Transform, MatrixCache::GetScreenMatrix({800, 600}));
    ASSERT_EQ(maskCall.Quad.size(), 4u);
    // The 20 by 20 quad is centred on the origin, so its corners lie at -10 and +10.
    EXPECT_EQ(maskCall.Quad[0].Position, Vector3(-10, -10, 0));
    EXPECT_EQ(maskCall.Quad[3].Position, Vector3(10, 10, 0));
    // Every mask that was opened was closed.
    EXPECT_EQ(renderer.OpenMasks, 0);
}

TEST_F(AlphaMaskTest, AFailureInsideTheSubtreeStillClosesTheMask) {
    auto masked = Node::Create<AlphaMaskedNode>();
    masked->SetMask(MakeMask());
    root->AddChild(masked);
    AddSprite(texture, masked.get());
    masked->AddChild(Node::Create<FailingNode>());
    EXPECT_TRUE(Velvane::Testing::ThrowsWithMessage<InvalidOperationException>([&] { root->DrawAll(); }, "broken"));
    // The subtree's sprite run was submitted inside the mask, then the mask closed.
    EXPECT_EQ(renderer.Journal, (std::vector<std::string>{"begin-mask", "triangles", "end-mask"}));
    EXPECT_EQ(renderer.OpenMasks, 0);
}

}  // namespace
}  // namespace Pelmora2D::Visual
