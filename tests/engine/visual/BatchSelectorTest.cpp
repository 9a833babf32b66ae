/*
 * Checks how sprites drawn through the scene are merged into renderer triangle calls: consecutive
 * quads that share texture, blend and sampler join one run, and any change ends the run in draw
 * order. The fixture's root draws the tree into the selector, which submits each run to a
 * recording renderer whose Triangles list the tests inspect. Further cases cover per-frame and
 * windowed statistics, a disposed texture failing mid-frame, growth of the vertex and index
 * arrays, and splitting a run before its vertex numbers pass the 16-bit index range.
 */
#include "engine/visual/BatchSelector.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/diagnostics/UpdateDrawCounter.h"
#include "engine/visual/MatrixCache.h"
#include "engine/visual/Quad.h"
#include "engine/visual/SpriteBatchUtil.h"
#include "tests/engine/visual/SceneFixture.h"
#include "tests/support/TestSupport.h"

namespace Pelmora2D::Visual {
namespace {

using Graphics::BlendMode;
using Graphics::SamplerMode;
using Testing::SceneFixture;

// Empty subclass so these tests share SceneFixture's root, renderer, selector and sprite helpers
// under one suite name.
class BatchingTest : public SceneFixture {};

TEST_F(BatchingTest, TwoSpritesOfOneTextureMakeOneCallWithSharedIndexPattern) {
    auto texture = MakeTexture();
    AddSprite(texture);
    AddSprite(texture);
    root->DrawAll();

    ASSERT_EQ(renderer.Triangles.size(), 1u);
    const auto& call = renderer.Triangles[0];
    EXPECT_EQ(call.Vertices.size(), 8u);
    // Each quad takes four vertices and six indices in the pattern 0,1,2 then 3,2,1, offset by
    // four per quad, so the second sprite's indices run 4,5,6,7,6,5.
    EXPECT_EQ(call.Indices, (std::vector<std::uint16_t>{0, 1, 2, 3, 2, 1, 4, 5, 6, 7, 6, 5}));
    EXPECT_EQ(call.State.Texture, texture.get());
    EXPECT_EQ(call.State.Mode, Graphics::ColorMode::Sprite);
    EXPECT_EQ(call.State.Blend, BlendMode::AlphaBlend);
    EXPECT_EQ(call.State.Sampler, SamplerMode::LinearClamp);
    EXPECT_FLOAT_EQ(call.State.Opacity, 1.0f);
    // The run's transform is the cached screen matrix for the fixture's 800 x 600 frame.
    EXPECT_EQ(call.Transform, MatrixCache::GetScreenMatrix({800, 600}));
    EXPECT_EQ(selector.DrawCalls(), 1);
    // Two quads of two triangles each give 4.
    EXPECT_EQ(selector.Triangles(), 4);
}

TEST_F(BatchingTest, TextureAndModeChangesBreakRunsInDrawOrder) {
    auto t1 = MakeTexture();
    auto t2 = MakeTexture();
    auto a = AddSprite(t1);
    auto b = AddSprite(t2);
    auto c = AddSprite(t1);
    auto d = AddSprite(t1);
    d->SetBlendMode(BlendMode::Additive);
    auto e = AddSprite(t1);
    e->SetBlendMode(BlendMode::Additive);
    e->SetSamplerMode(SamplerMode::LinearWrap);
    root->DrawAll();

    // Five sprites give five calls: a, b and c break on texture, d keeps t1 but switches to
    // additive blend, and e keeps d's blend but changes the sampler, so no two neighbours share
    // every state.
    ASSERT_EQ(renderer.Triangles.size(), 5u);
    std::vector<Graphics::ITexture*> textures;
    for (const auto& call : renderer.Triangles) {
        textures.push_back(call.State.Texture);
        EXPECT_EQ(call.Vertices.size(), 4u);
    }
    EXPECT_EQ(textures, (std::vector<Graphics::ITexture*>{t1.get(), t2.get(), t1.get(), t1.get(), t1.get()}));
    EXPECT_EQ(renderer.Triangles[3].State.Blend, BlendMode::Additive);
    EXPECT_EQ(renderer.Triangles[4].State.Sampler, SamplerMode::LinearWrap);
}

TEST_F(BatchingTest, NegativeLayersAndSubtreesKeepTheTreeOrderAcrossRuns) {
    auto t1 = MakeTexture();
    auto t2 = MakeTexture();
    auto group = AddSprite(t1);
    // The group's child goes in at the default layer 0.
    AddSprite(t2, group.get());
    auto behind = Node::Create<Sprite>(MakeData(t2, {0, 0, 10, 10}));
    // Layer -1 draws behind before group itself, so the two t2 sprites are not adjacent and cannot
    // share a run.
    group->AddChild(behind, -1);
    root->DrawAll();
    // behind (t2, layer -1), group itself (t1), its layer-0 child (t2).
    ASSERT_EQ(renderer.Triangles.size(), 3u);
    EXPECT_EQ(renderer.Triangles[0].State.Texture, t2.get());
    EXPECT_EQ(renderer.Triangles[1].State.Texture, t1.get());
    EXPECT_EQ(renderer.Triangles[2].State.Texture, t2.get());
}

TEST_F(BatchingTest, AFrameWithoutSpritesIssuesNoCall) {
    root->AddChild(Node::Create<Node>());
    root->DrawAll();
    EXPECT_TRUE(renderer.Triangles.empty());
    // A node with no sprite adds no quad, so the frame submits nothing and the call count stays 0.
    EXPECT_EQ(selector.DrawCalls(), 0);
}

TEST_F(BatchingTest, RunsAreCountedPerFrameAndInTheFrameStatistics) {
    Diagnostics::UpdateDrawCounter counter(60);
    // The counter is a local, so it is installed as the active sink here and unset again before
    // the test returns.
    Diagnostics::UpdateDrawCounter::SetActive(&counter);
    auto t1 = MakeTexture();
    auto t2 = MakeTexture();
    AddSprite(t1);
    AddSprite(t1);
    AddSprite(t2);
    root->DrawAll();
    root->DrawAll();
    // Two t1 sprites form one run and the t2 sprite another: two calls and six triangles, counted
    // afresh each frame, while the active counter sums both frames to 4 calls and 12 triangles.
    EXPECT_EQ(selector.DrawCalls(), 2);  // per frame
    EXPECT_EQ(selector.Triangles(), 6);
    EXPECT_EQ(counter.DrawCalls(), 4);  // over the window
    EXPECT_EQ(counter.Triangles(), 12);
    Diagnostics::UpdateDrawCounter::SetActive(nullptr);
}

TEST_F(BatchingTest, ADisposedTextureFailsItsRunAfterTheRunBeforeIsSubmitted) {
    auto good = MakeTexture();
    auto gone = MakeTexture();
    AddSprite(good);
    // Without a name the sprite cannot reload its data, so the disposed texture reaches the batch.
    auto data = MakeData(gone, {0, 0, 10, 10});
    // Clearing the name leaves the sprite no way to fetch a fresh record.
    data->Name.clear();
    root->AddChild(Node::Create<Sprite>(data));
    gone->Dispose();
    try {
        root->DrawAll();
        FAIL() << "nothing was thrown";
    } catch (const TextureDisposedException& e) {
        EXPECT_STREQ(e.what(), "Texture is disposed.");
        EXPECT_EQ(ExceptionTypeName(e), "ObjectDisposedException");
    }
    // The good sprite's run was open when the disposed texture was reached; it is submitted before
    // the throw, so one call is recorded and no batch is left open.
    ASSERT_EQ(renderer.Triangles.size(), 1u);
    EXPECT_EQ(renderer.Triangles[0].State.Texture, good.get());
    EXPECT_FALSE(selector.BatchOpen());
}

TEST_F(BatchingTest, ScenesOfTwoAtlasesTakeOneCallPerAtlasGroupAndOnePerAlternation) {
    auto atlasA = MakeTexture(1024, 1024);
    auto atlasB = MakeTexture(1024, 1024);
    auto groupA = Node::Create<Node>();
    auto groupB = Node::Create<Node>();
    root->AddChild(groupA);
    root->AddChild(groupB);
    for (int i = 0; i < 1000; ++i) {
        // The rects tile the 1024-pixel atlas in 32-pixel steps: i % 32 picks the column and i /
        // 32 the row, so sprite 33 sits at (32, 32).
        AddSprite(atlasA, groupA.get(), {i % 32 * 32, i / 32 * 32, 32, 32});
        AddSprite(atlasB, groupB.get(), {i % 32 * 32, i / 32 * 32, 32, 32});
    }
    root->DrawAll();
    ASSERT_EQ(renderer.Triangles.size(), 2u);
    // 1000 quads of four vertices each give 4000 vertices per atlas group, and 2 x 1000 x 2 = 4000
    // triangles in all.
    EXPECT_EQ(renderer.Triangles[0].Vertices.size(), 4000u);
    EXPECT_EQ(renderer.Triangles[1].Vertices.size(), 4000u);
    EXPECT_EQ(selector.Triangles(), 4000);

    // Sprites that alternate between the atlases after group B (A, B, A, B): a run each.
    renderer.Clear();
    for (int i = 0; i < 4; ++i) {
        // These four go under root after group B, so the first, on atlas A, follows atlas B and
        // breaks the run, and each later one alternates again: 2 group runs plus 4 make 6.
        AddSprite(i % 2 == 0 ? atlasA : atlasB);
    }
    root->DrawAll();
    EXPECT_EQ(renderer.Triangles.size(), 6u);
}

// ---- the batch arrays ----

TEST(SpriteBatchUtilTest, ArraysGrowWhenAnAppendWouldFillThem) {
    // The later asserts show InitialCapacity quads to be 2048: 8192 vertex slots and 12288 index
    // slots.
    std::vector<Graphics::Vertex> vertices(BatchSelector::InitialCapacity * 4);
    std::vector<std::uint16_t> indices(BatchSelector::InitialCapacity * 6);
    int vertexCount = 0;
    int indexCount = 0;
    Quad quad;
    for (int i = 0; i < 2047; ++i) {
        SpriteBatchUtil::DrawQuad(quad, vertices, indices, vertexCount, indexCount);
    }
    // 2047 quads fill 8188 of the 8192 vertex slots, so nothing has grown yet.
    EXPECT_EQ(vertices.size(), 8192u);
    EXPECT_EQ(indices.size(), 12288u);
    // The 2048th quad would fill every vertex slot, so both arrays double first, to 16384 and
    // 24576.
    SpriteBatchUtil::DrawQuad(quad, vertices, indices, vertexCount, indexCount);
    EXPECT_EQ(vertices.size(), 16384u);
    EXPECT_EQ(indices.size(), 24576u);
    EXPECT_EQ(vertexCount, 2048 * 4);
    EXPECT_EQ(indexCount, 2048 * 6);
    // The fourth index of quad 2047 is its vertex base 8188 plus 3, showing indices are offset by
    // each quad's base.
    EXPECT_EQ(indices[2047 * 6 + 3], 2047 * 4 + 3);
}

// MaxQuadsPerRun quads fill exactly 65536 vertices numbered 0..65535; the extra quad would need
// vertex 65536, which a uint16 index cannot hold, so the first run is submitted and a second
// starts again at 0.
TEST(BatchSelectorTest, ARunIsSubmittedBeforeItsVertexNumbersWouldPass16Bits) {
    Velvane::Testing::RecordingRenderer renderer;
    BatchSelector selector(BlendMode::AlphaBlend, SamplerMode::LinearClamp);
    selector.SetRenderer(&renderer);
    selector.StartFrame({800, 600});
    Velvane::Testing::FakeTexture texture(16, 16);
    Quad quad;
    for (int i = 0; i < BatchSelector::MaxQuadsPerRun + 1; ++i) {
        // BeginBatch comes before every quad; with the state unchanged it keeps the open run, as
        // the two-call result shows.
        selector.BeginBatch(&texture, BlendMode::AlphaBlend, SamplerMode::LinearClamp);
        quad.Draw(selector);
    }
    // EndDraw submits the remaining one-quad run.
    selector.EndDraw();
    ASSERT_EQ(renderer.Triangles.size(), 2u);
    EXPECT_EQ(renderer.Triangles[0].Vertices.size(), 65536u);
    EXPECT_EQ(renderer.Triangles[0].Indices.back(), 65533);  // last quad: 65532..65535, ends with 3-2-1
    EXPECT_EQ(renderer.Triangles[1].Vertices.size(), 4u);
    EXPECT_EQ(renderer.Triangles[1].Indices, (std::vector<std::uint16_t>{0, 1, 2, 3, 2, 1}));
}

TEST(BatchSelectorTest, EndDrawWithoutAnOpenRunDoesNothing) {
    Velvane::Testing::RecordingRenderer renderer;
    BatchSelector selector(BlendMode::AlphaBlend, SamplerMode::LinearClamp);
    selector.SetRenderer(&renderer);
    // EndDraw before any frame or batch is started counts no call and leaves no batch.
    selector.EndDraw();
    EXPECT_EQ(selector.DrawCalls(), 0);
    EXPECT_FALSE(selector.HasBatch());
}

}  // namespace
}  // namespace Pelmora2D::Visual
