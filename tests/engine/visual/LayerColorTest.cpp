/*
 * Tests a full-screen colour layer built from a sprite record: its quad spans the screen with a
 * margin whatever its node's transform, its vertices carry the layer colour with world opacity as
 * alpha, its colour is stored without the virtual setter, and a disposed texture is reloaded by
 * the record's name through the configured graphics loader.
 */
#include "engine/visual/LayerColor.h"

#include <gtest/gtest.h>

#include "tests/engine/visual/FrameClipFixtures.h"
#include "tests/engine/visual/SceneFixture.h"

namespace Pelmora2D::Visual {
namespace {

using Graphics::Color;
using Testing::SceneFixture;

// Collects the quad's four vertex positions in vertex order: top-left, top-right, bottom-left,
// bottom-right, going by the expected values below.
std::vector<Vector3> Corners(const LayerColor& layer) {
    std::vector<Vector3> corners;
    for (const auto& v : layer.Quad().Vertices()) {
        corners.push_back(v.Position);
    }
    return corners;
}

// Counts calls of the colour setter, to show the layer's colour is set without it.
class CountingLayer : public LayerColor {
public:
    using LayerColor::LayerColor;
    void SetColor(Graphics::Color value) override {
        ++colorSets;
        LayerColor::SetColor(value);
    }
    int colorSets = 0;
};

class LayerColorTest : public SceneFixture {
protected:
    std::shared_ptr<SpriteData> data = MakeData(MakeTexture(64, 64), {2, 2, 4, 4});
};

TEST_F(LayerColorTest, CoversTheScreenWhereverItsNodeIs) {
    auto holder = Node::Create<Node>();
    holder->SetPosition({500, 500});
    holder->SetScale(3);
    root->AddChild(holder);
    auto layer = Node::Create<LayerColor>(Color::Black(), data);
    holder->AddChild(layer);
    root->DrawAll();
    // The corners reach 10 pixels past the 800 x 600 screen on every side, ignoring the holder's
    // position (500, 500) and scale 3.
    const std::vector<Vector3> expected{{-10, -10, 0}, {810, -10, 0}, {-10, 610, 0}, {810, 610, 0}};
    EXPECT_EQ(Corners(*layer), expected);
    ASSERT_FALSE(renderer.Triangles.empty());
    EXPECT_EQ(renderer.Triangles.back().Vertices[3].Position, Vector3(810, 610, 0));
    // Texture coordinates still come from the record's 4 x 4 rect at (2, 2) in the 64 x 64
    // texture: 2/64 up to 6/64.
    EXPECT_EQ(layer->Quad().Vertices()[0].TextureCoordinate, Vector2(2.0f / 64, 2.0f / 64));
    EXPECT_EQ(layer->Quad().Vertices()[3].TextureCoordinate, Vector2(6.0f / 64, 6.0f / 64));
}

TEST_F(LayerColorTest, DrawsInItsColourWithTheWorldOpacityAsAlpha) {
    auto layer = Node::Create<LayerColor>(Color::Black(), data);
    layer->SetOpacityFloat(0.5f);
    root->AddChild(layer);
    root->DrawAll();
    ASSERT_FALSE(renderer.Triangles.empty());
    for (const auto& v : renderer.Triangles.back().Vertices) {
        // Black keeps its channels at 0, and opacity 0.5 of 255 is 127.5, which gives alpha 127.
        EXPECT_EQ(v.Color, Color(0, 0, 0, 127));
    }
}

TEST_F(LayerColorTest, TheColourIsSetDirectlyWithAFullColourAmount) {
    auto layer = Node::Create<CountingLayer>(Color(10, 20, 30), data);
    // The colour reads back as given and the colour amount is full, 1.
    EXPECT_EQ(layer->Color(), Color(10, 20, 30));
    EXPECT_EQ(layer->ColorAmount(), 1);
    EXPECT_EQ(layer->colorSets, 1);  // only the node's own white at its creation
    EXPECT_EQ(layer->Texture(), data->Texture);
}

TEST(LayerColorGameTest, ADisposedTextureIsReloadedByName) {
    Testing::ConfiguredGame configured;
    auto root = Node::Create<RootNode>(800, 600, Vector2{1, 1});
    auto data = std::make_shared<SpriteData>();
    data->Name = "menu/whitePixel";
    data->Texture = std::make_shared<Velvane::Testing::FakeTexture>(8, 8);
    data->Rect = {0, 0, 8, 8};
    auto layer = Node::Create<LayerColor>(Color::White(), data);
    root->AddChild(layer);
    data->Texture->Dispose();
    root->DrawAll();
    // Disposing the texture before the draw makes the layer request a fresh record by its kept
    // name, exactly once.
    EXPECT_EQ(configured.loader->loads, 1);
    EXPECT_FALSE(layer->Texture()->IsDisposed());
    EXPECT_EQ(layer->Data()->Name, "menu/whitePixel");
    // The reloaded picture is 4 x 4 pixels of a 256 x 256 texture.
    EXPECT_EQ(layer->Quad().Vertices()[3].TextureCoordinate, Vector2(4.0f / 256, 4.0f / 256));
}

}  // namespace
}  // namespace Pelmora2D::Visual
