/*
 * These tests cover how a Sprite turns its data into a quad: corners from the data rectangle,
 * anchor, texture scale, world matrix and root axis signs; texture coordinates from the tile
 * rectangle; and vertex colours from world colour and opacity. They also cover replacing and
 * reloading data and touch events that carry the node. TextureCoords insets and Quad::SetPositions
 * are checked on their own. Quads are read after a DrawAll.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/util/IId.h"
#include "engine/visual/ClickableLayer.h"
#include "engine/visual/Quad.h"
#include "engine/visual/Sprite.h"
#include "engine/visual/TextureCoords.h"
#include "tests/engine/visual/FrameClipFixtures.h"
#include "tests/engine/visual/SceneFixture.h"
#include "tests/support/TestSupport.h"

namespace Pelmora2D::Visual {
namespace {

using Testing::SceneFixture;

// The dynamic_cast to a reference throws std::bad_cast if the sprite's quad is not a Quad.
const Quad& QuadOf(const Sprite& sprite) { return dynamic_cast<const Quad&>(sprite.Quad()); }

std::vector<Vector2> Corners(const Sprite& sprite) {
    std::vector<Vector2> corners;
    // The vertex order is top-left, top-right, bottom-left, bottom-right, as the expectations
    // below show.
    for (const auto& v : QuadOf(sprite).Vertices()) {
        corners.push_back({v.Position.X, v.Position.Y});
    }
    return corners;
}

class SpriteTest : public SceneFixture {};

class FlippedSpriteTest : public SceneFixture {
protected:
    FlippedSpriteTest() : SceneFixture({1, -1}) {}
};

TEST_F(SpriteTest, CentredAnchorPlacesTheQuadAroundTheOrigin) {
    auto sprite = Node::Create<Sprite>(MakeData(MakeTexture(), {0, 0, 100, 50}));
    root->AddChild(sprite);
    root->DrawAll();
    // A centred anchor on 100 x 50 puts the corners at plus or minus half the size: 50 across and
    // 25 down.
    EXPECT_EQ(Corners(*sprite), (std::vector<Vector2>{{-50, -25}, {50, -25}, {-50, 25}, {50, 25}}));
    EXPECT_EQ(sprite->Bounds(), RectangleFloat(-50, -25, 100, 50));
    EXPECT_EQ(sprite->Size(), Vector2(100, 50));
    // The integer bounds come out one wider and taller than the float bounds: 50 + 50 + 1 = 101.
    EXPECT_EQ(QuadOf(*sprite).Bounds(), (Rectangle{-50, -25, 101, 51}));
}

TEST_F(FlippedSpriteTest, AxisSignsMirrorTheAnchorAndTheQuadInY) {
    auto sprite = Node::Create<Sprite>(MakeData(MakeTexture(), {0, 0, 100, 50}, {0, 0}));
    root->AddChild(sprite);
    root->DrawAll();
    // With a top-left anchor and a y sign of -1, the picture spans y from 0 to -50 instead of 0 to
    // 50.
    EXPECT_EQ(sprite->Bounds(), RectangleFloat(0, -50, 100, 50));
    // Vertex 0 (the picture's top-left) lies at y = 0, the bottom corners at y = -50: under the
    // root's own y flip the picture stands upright.
    EXPECT_EQ(Corners(*sprite), (std::vector<Vector2>{{0, 0}, {100, 0}, {0, -50}, {100, -50}}));

    sprite->SetAnchor({0.5f, 0.5f});
    // A centred anchor is symmetric, so the flip leaves the bounds as they are in the unflipped
    // case.
    EXPECT_EQ(sprite->Bounds(), RectangleFloat(-50, -25, 100, 50));
}

TEST_F(SpriteTest, TextureScaleAndWorldMatrixPlaceTheCorners) {
    auto sprite = Node::Create<Sprite>(MakeData(MakeTexture(), {0, 0, 10, 20}, {0, 0}, 2));
    auto parent = Node::Create<Node>();
    parent->AddChild(sprite);
    root->AddChild(parent);
    parent->SetPosition({100, 100});
    root->DrawAll();
    // Texture scale 2 turns the 10 x 20 rectangle into 20 x 40, and the parent then offsets it by
    // (100, 100).
    EXPECT_EQ(Corners(*sprite), (std::vector<Vector2>{{100, 100}, {120, 100}, {100, 140}, {120, 140}}));

    // A move of an ancestor moves the quad in the next pass.
    parent->SetPosition({0, 0});
    root->DrawAll();
    EXPECT_EQ(Corners(*sprite)[3], Vector2(20, 40));
    // The renderer's recorded vertices carry the moved position too, not just the sprite's quad.
    EXPECT_EQ(renderer.Triangles.back().Vertices[3].Position, Vector3(20, 40, 0));
}

TEST_F(SpriteTest, TextureCoordinatesComeFromTheTileRectangle) {
    auto sprite = Node::Create<Sprite>(MakeData(MakeTexture(100, 200), {10, 20, 30, 40}));
    root->AddChild(sprite);
    root->DrawAll();
    const auto& v = QuadOf(*sprite).Vertices();
    // The rectangle (10, 20, 30, 40) on a 100 x 200 texture gives u from 10/100 to 40/100 and v
    // from 20/200 to 60/200.
    EXPECT_EQ(v[0].TextureCoordinate, Vector2(0.1f, 0.1f));
    EXPECT_EQ(v[1].TextureCoordinate, Vector2(0.4f, 0.1f));
    EXPECT_EQ(v[2].TextureCoordinate, Vector2(0.1f, 0.3f));
    EXPECT_EQ(v[3].TextureCoordinate, Vector2(0.4f, 0.3f));
    EXPECT_EQ(sprite->TextureSize(), Vector2(30, 40));
}

TEST_F(SpriteTest, WorldColourAndOpacityBecomeTheVertexColours) {
    struct Case {
        float opacity;
        int alpha;
    } cases[] = {{1, 255}, {0.5f, 127}, {0.2f, 51}};
    auto parent = Node::Create<Node>();
    root->AddChild(parent);
    auto sprite = AddSprite(MakeTexture(), parent.get());
    parent->SetColor(Graphics::Color(255, 128, 0));
    sprite->SetColor(Graphics::Color(128, 255, 255));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opacity);
        // The renderer is cleared in each case, so only this pass's triangles are counted.
        renderer.Clear();
        sprite->SetOpacityFloat(c.opacity);
        root->DrawAll();
        ASSERT_EQ(renderer.Triangles.size(), 1u);
        for (const auto& v : renderer.Triangles[0].Vertices) {
            // The colours multiply per channel: (255*128, 128*255, 0*255) / 255 = (128, 128, 0).
            EXPECT_EQ(v.Color, Graphics::Color(128, 128, 0, c.alpha));
        }
    }
}

TEST_F(SpriteTest, ASpriteWithoutTextureDrawsNothing) {
    auto sprite = Node::Create<Sprite>(MakeData(nullptr, {0, 0, 10, 10}));
    root->AddChild(sprite);
    root->DrawAll();
    EXPECT_TRUE(renderer.Triangles.empty());
    // A missing texture only skips drawing, but a null data pointer is rejected when the sprite is
    // created.
    EXPECT_TRUE(Velvane::Testing::ThrowsWithMessage<ArgumentNullException>(
        [] { Node::Create<Sprite>(std::shared_ptr<SpriteData>()); }, "Value cannot be null. (Parameter 'data')"));
}

TEST_F(SpriteTest, ResetDataTakesTheNewPictureInTheNextPasses) {
    auto t1 = MakeTexture(100, 100);
    auto t2 = MakeTexture(200, 200);
    auto sprite = Node::Create<Sprite>(MakeData(t1, {0, 0, 10, 10}, {0, 0}));
    root->AddChild(sprite);
    root->DrawAll();
    sprite->ResetData(MakeData(t2, {100, 100, 50, 20}, {1, 1}));
    root->DrawAll();
    EXPECT_EQ(renderer.Triangles.back().State.Texture, t2.get());
    // The new 50 x 20 rectangle with anchor (1, 1) puts corner 0 at (-50, -20).
    EXPECT_EQ(Corners(*sprite)[0], Vector2(-50, -20));
    // Corner 3 samples ((100 + 50) / 200, (100 + 20) / 200) = (0.75, 0.6).
    EXPECT_EQ(QuadOf(*sprite).Vertices()[3].TextureCoordinate, Vector2(0.75f, 0.6f));
}

TEST_F(SpriteTest, TouchEventsCarryTheTouchAndTheNode) {
    auto left = Node::Create<Sprite>(MakeData(MakeTexture(), {0, 0, 10, 10}));
    auto right = Node::Create<Sprite>(MakeData(MakeTexture(), {0, 0, 10, 10}));
    std::vector<std::string> seen;
    // One handler for both nodes: the event tells them apart.
    auto record = [&](const char* what) {
        // The handler captures seen by reference, and it tells the nodes apart by comparing e.Node
        // with left.
        return ActionOf<NodeTouch>([&seen, what, &left](NodeTouch e) {
            seen.push_back(std::string(e.Node == left.get() ? "left:" : "right:") + what + ":" +
                           std::to_string(e.Touch->Id));
        });
    };
    for (const auto& sprite : {left, right}) {
        sprite->TouchBeginEvent().AddListener(record("begin"));
        sprite->TouchMoveEvent().AddListener(record("move"));
        sprite->TouchOutEvent().AddListener(record("out"));
        sprite->TouchEndEvent().AddListener(record("end"));
    }
    Input::Touch touch;
    touch.Id = 7;
    EXPECT_TRUE(left->TouchBegin(touch));
    EXPECT_TRUE(right->TouchMove(touch));
    // TouchBegin and TouchMove return true here and TouchOut returns false, while TouchEnd's
    // result isn't checked.
    EXPECT_FALSE(right->TouchOut(touch));
    left->TouchEnd(touch);
    EXPECT_EQ(seen, (std::vector<std::string>{"left:begin:7", "right:move:7", "right:out:7", "left:end:7"}));
}

// A sprite subclass that names itself, as the generated clips do.
class NamedSprite : public Sprite, public IId {
public:
    // Built from a texture alone, so the sprite has no SpriteData and Data() is null.
    explicit NamedSprite(std::shared_ptr<Graphics::ITexture> texture)
        : Sprite(FromTexture{std::move(texture)}) {}
    // This identifier is the name a data reload looks up when the sprite has no data.
    std::string Id() const override { return "level1/Named"; }
};

TEST(SpriteGameTest, WithoutDataADisposedTextureIsReloadedByTheSpritesIdentifier) {
    // ConfiguredGame supplies the loader whose loads counter the checks below read.
    Testing::ConfiguredGame configured;
    auto root = Node::Create<RootNode>(800, 600, Vector2{1, 1});
    auto texture = std::make_shared<Velvane::Testing::FakeTexture>(8, 8);
    auto named = Node::Create<NamedSprite>(texture);
    auto unnamed = std::make_shared<SpriteData>();
    unnamed->Texture = texture;
    unnamed->Rect = {0, 0, 8, 8};
    auto anonymous = Node::Create<Sprite>(unnamed);
    root->AddChild(named);
    root->AddChild(anonymous);
    ASSERT_EQ(named->Data(), nullptr);

    texture->Dispose();
    // With no data, the reload goes through the sprite's Id(): one load brings data under that
    // name and a live texture.
    named->ReloadData();
    EXPECT_EQ(configured.loader->loads, 1);
    ASSERT_NE(named->Data(), nullptr);
    EXPECT_EQ(named->Data()->Name, "level1/Named");
    EXPECT_FALSE(named->Texture()->IsDisposed());

    anonymous->ReloadData();  // neither a data name nor an identifier: nothing to load
    EXPECT_EQ(configured.loader->loads, 1);
    EXPECT_TRUE(anonymous->Texture()->IsDisposed());
}

TEST(TextureCoordsTest, InsetShrinksTheRegionOnEverySide) {
    Velvane::Testing::FakeTexture texture(100, 100);
    TextureCoords coords;
    // Origin is inset / texture size, (1/100, 2/100), and size shrinks by the inset on both sides:
    // (10 - 2) / 100 and (20 - 4) / 100.
    coords.Refresh(texture, {0, 0, 10, 20}, {1, 2});
    EXPECT_FLOAT_EQ(coords.Origin.X, 0.01f);
    EXPECT_FLOAT_EQ(coords.Origin.Y, 0.02f);
    EXPECT_FLOAT_EQ(coords.Size.X, 0.08f);
    EXPECT_FLOAT_EQ(coords.Size.Y, 0.16f);
}

TEST(QuadTest, SetPositionsPlacesTheCornersWithoutAMatrix) {
    Quad quad;
    quad.SetPositions({-10.5f, -10}, {810, 610.5f});
    // Vertex 1 takes the maximum x and the minimum y, and vertex 2 takes the minimum x and the
    // maximum y.
    EXPECT_EQ(quad.Vertices()[1].Position, Vector3(810, -10, 0));
    EXPECT_EQ(quad.Vertices()[2].Position, Vector3(-10.5f, 610.5f, 0));
    // Corner truncated toward zero: -10.5 gives -10; width trunc(810 + 10 + 1).
    EXPECT_EQ(quad.Bounds(), (Rectangle{-10, -10, 821, 621}));
}

}  // namespace
}  // namespace Pelmora2D::Visual
