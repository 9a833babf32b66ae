#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "canvas/Surface.h"
#include "content/effects/IPlayScreen.h"
#include "engine/core/Pelmora2DGame.h"
#include "engine/rendering/skia/SkiaRenderer.h"
#include "engine/visual/RootNode.h"
#include "gameplay/ground/BlackPlasticineBorder.h"
#include "gameplay/ground/BlackPlasticineSprite.h"
#include "gameplay/ground/GreenPlasticineBorder.h"
#include "gameplay/ground/NewFriendGroundBorder.h"
#include "gameplay/ground/NewFriendPlasticineBorder.h"
#include "gameplay/ground/PlasticineBorder.h"
#include "gameplay/ground/PlasticineHighliteBorder.h"
#include "gameplay/ground/PlasticineSprite.h"
#include "gameplay/ground/PlasticineWideBorder.h"
#include "gameplay/ground/VelvaneDrawUtil.h"
#include "gameplay/ground/WhitePlasticineSprite.h"
#include "gameplay/physics/Box2DConfig.h"
#include "tests/gameplay/LookPictures.h"
#include "tests/gameplay/ground/GroundFixture.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/TestSupport.h"

// The ground's drawing: its nodes in each look, the vertices the parts write (and only the dirty
// ones), the light strips, the out border's fade, the ten-level chapter's glow, and images of a
// dragged ground in four looks drawn by the real renderer into an offscreen canvas and compared
// with stored ones exactly. On a mismatch the actual and difference images go to "golden-failures"
// in the build folder; VELVANE_UPDATE_GOLDEN=1 rewrites the stored images.
namespace Velvane::Gameplay {
namespace {

using Content::Effects::IPlayScreen;
using Pelmora2D::Vector3;
using Pelmora2D::Graphics::Color;
using Pelmora2D::Graphics::Vertex;
using Pelmora2D::Visual::Node;
using Testing::GroundFixture;

constexpr float kFrame = 1.0f / 60.0f;

Vector3 At(Vector2 point) {
    return {point.X, point.Y, 0};
}

Vector2 Pixels(const PlasticinePartBodyClip& part, Vector2 local) {
    return Box2DConfig::ToDesignUnits(part.GetWorldPoint(local));
}

class GroundDrawingTest : public GroundFixture {
protected:
    // A hilly ground along the bottom of the level and a floating island above it whose underside
    // faces away from the light.
    VelvaneGame& LoadHills(int chapter) {
        return Load(
            {GroundItem({{-1, 4}, {6, 4}, {10, 7}, {14, 4}, {22, 4}, {26, 6}, {33, 5}, {33, -1}, {-1, -1}}),
             GroundItem({{15, 12}, {19, 13.5f}, {22, 12}, {19, 10}}, "island")},
            chapter);
    }

    // The four drawing nodes of every ground.
    std::set<const Node*> GroundNodes() {
        std::set<const Node*> nodes;
        for (PlasticineBodyClip* ground : harness.Game().Grounds()) {
            nodes.insert({ground->FillSprite().get(), ground->WideBorder().get(),
                          ground->HighlightBorder().get(), ground->OutBorder().get()});
        }
        return nodes;
    }

    // The frame as the engine draws it, with everything but the grounds' drawing hidden, into a
    // canvas of half the harness's size (or of the size given).
    std::unique_ptr<Gfx::Surface> DrawGrounds(int Width = 640, int Height = 360) {
        const std::set<const Node*> grounds = GroundNodes();
        std::vector<Node*> hidden;
        auto hide = [&hidden](Node& node) {
            if (node.Visible()) {
                node.SetVisible(false);
                hidden.push_back(&node);
            }
        };
        Node& layer = *harness.Game().LevelLayer();
        for (const auto& child : layer.Children()) {
            if (grounds.count(child.get()) == 0) {
                hide(*child);
            }
        }
        for (Node* node = &layer; node->Parent() != nullptr; node = node->Parent()) {
            for (const auto& sibling : node->Parent()->Children()) {
                if (sibling.get() != node) {
                    hide(*sibling);
                }
            }
        }
        auto surface = Gfx::Surface::MakeRaster(Width, Height);
        surface->GetCanvas()->Clear(Gfx::ColorSetARGB(255, 118, 136, 160));
        auto& renderer =
            dynamic_cast<Pelmora2D::Rendering::Skia::SkiaRenderer&>(Pelmora2D::Pelmora2DGame::GameRenderer());
        renderer.SetTarget(surface->GetCanvas(), Width, Height);
        Pelmora2D::Pelmora2DGame::Instance()->Root().DrawAll();
        renderer.SetTarget(static_cast<Gfx::Canvas*>(nullptr), 0, 0);
        for (Node* node : hidden) {
            node->SetVisible(true);
        }
        return surface;
    }

    // What DrawGrounds shows, at the harness's size, of the level between the corners (metres).
    Gfx::Bitmap GroundCrop(Vector2 lowerLeft, Vector2 upperRight) {
        auto surface = DrawGrounds(1280, 720);
        const Gfx::PixmapView all = surface->PeekPixels();
        const Vector2 topLeft = harness.LevelToCanvas({lowerLeft.X, upperRight.Y});
        const Vector2 bottomRight = harness.LevelToCanvas({upperRight.X, lowerLeft.Y});
        const int left = static_cast<int>(topLeft.X);
        const int top = static_cast<int>(topLeft.Y);
        const int width = static_cast<int>(bottomRight.X) - left;
        const int height = static_cast<int>(bottomRight.Y) - top;
        Gfx::Bitmap crop(width, height);
        const Gfx::PixmapView out = crop.View();
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const int column = left + x;
                const int row = top + y;
                if (row >= 0 && row < all.height && column >= 0 && column < all.width) {
                    out.Row(y)[x] = all.Row(row)[column];
                }
            }
        }
        return crop;
    }

    // The hills of a look pulled up by a finger on the top at x = 18 m, the finger still down.
    ::testing::AssertionResult DraggedHillsDrawLike(int chapter, const char* golden) {
        LoadHills(chapter);
        harness.Step(2);
        const Vector2 start(18, kTop + 0.1f);
        harness.TouchDown(1, start);
        harness.Step(1);
        if (Ground().DragCount() != 1) {
            return ::testing::AssertionFailure() << "the drag did not start";
        }
        for (int i = 1; i <= 10; ++i) {
            harness.TouchMove(1, start + Vector2(0.4f, 1.2f) * (static_cast<float>(i) / 10));
            harness.Step(1);
        }
        harness.Step(6);
        auto surface = DrawGrounds();
        return Velvane::Testing::MatchesGoldenImage(
            surface->PeekPixels(),
            ::Velvane::Testing::SourcePath("tests/gameplay") / "ground" / "golden" / golden);
    }
};

// ---- images ----

TEST_F(GroundDrawingTest, ADraggedGroundInTheDefaultLook) {
    EXPECT_TRUE(DraggedHillsDrawLike(0, "ground-default.png"));
}

TEST_F(GroundDrawingTest, ADraggedGroundInTheBlackLook) {
    EXPECT_TRUE(DraggedHillsDrawLike(IPlayScreen::BlackChapterIndex, "ground-black.png"));
}

TEST_F(GroundDrawingTest, ADraggedGroundInTheWhiteLook) {
    EXPECT_TRUE(DraggedHillsDrawLike(IPlayScreen::WhiteChapterIndex, "ground-white.png"));
}

TEST_F(GroundDrawingTest, ADraggedGroundGlowingInTheTenLevelChapter) {
    EXPECT_TRUE(DraggedHillsDrawLike(IPlayScreen::ValentineChapterIndex, "ground-glow.png"));
}

// Every look, in a strip of four moments of the flat top right of the hills: pulled up and to the
// right by a finger (the out border shows the pull limit in the look's colours); gliding back part
// of the way after a soft restart; pulled up and to the left; pushed in and to the right. The
// fingers are still down in each moment but the second.
TEST_F(GroundDrawingTest, EveryLookPulledRightGlidingBackPulledLeftAndPushedIn) {
    const Vector2 lowerLeft(14, 2.5f);
    const Vector2 upperRight(22, 7.5f);
    const Vector2 at(18, kTop + 0.1f);
    for (int chapter = 0; chapter < Testing::LookCount; ++chapter) {
        SCOPED_TRACE(Testing::LookName(chapter));
        VelvaneGame& game = LoadHills(chapter);
        harness.Step(2);
        std::vector<Gfx::Bitmap> pictures;
        int finger = 0;
        auto drag = [&](Vector2 by) {
            ++finger;
            harness.TouchDown(finger, at);
            harness.Step(1);
            ASSERT_EQ(Ground().DragCount(), 1u);
            for (int i = 1; i <= 10; ++i) {
                harness.TouchMove(finger, at + by * (static_cast<float>(i) / 10));
                harness.Step(1);
            }
            harness.Step(12);
            pictures.push_back(GroundCrop(lowerLeft, upperRight));
            harness.TouchUp(finger);
            harness.Step(1);
        };
        auto restart = [&](int frames) {
            game.SoftRestart();
            harness.Step(frames);
        };
        drag({0.6f, 1.2f});
        restart(2);
        pictures.push_back(GroundCrop(lowerLeft, upperRight));
        harness.Step(40);
        drag({-0.6f, 1.2f});
        restart(40);
        drag({0.6f, -0.6f});
        EXPECT_TRUE(Testing::MatchesLookGolden(pictures, "ground", "ground-look-" + Testing::LookName(chapter)));
    }
}

// ---- the nodes of each look ----

TEST_F(GroundDrawingTest, EachLookHasItsFillBandLightStripsAndOutBorder) {
    struct Case {
        int chapter;
        const std::type_info& fill;
        bool glow;
        bool lightStrips;
        const std::type_info& outBorder;
        Color fillColor;
        Color outColor;
    };
    const Case cases[] = {
        {0, typeid(PlasticineSprite), false, true, typeid(PlasticineBorder), Color::Black(),
         Color::Transparent()},
        {IPlayScreen::BlackChapterIndex, typeid(BlackPlasticineSprite), false, true,
         typeid(BlackPlasticineBorder), Color::Black(), Color(26, 70, 99, 0)},
        {2, typeid(PlasticineSprite), false, true, typeid(PlasticineBorder), Color::Black(),
         Color::Transparent()},
        {IPlayScreen::WhiteChapterIndex, typeid(WhitePlasticineSprite), false, true, typeid(PlasticineBorder),
         Color(204, 204, 204), Color(204, 204, 204, 0)},
        {IPlayScreen::FourthLookChapterIndex, typeid(PlasticineSprite), false, false,
         typeid(PlasticineBorder), Color::Black(), Color::Transparent()},
        {IPlayScreen::ValentineChapterIndex, typeid(PlasticineSprite), true, false,
         typeid(NewFriendPlasticineBorder), Color::Black(), Color::Transparent()},
        {IPlayScreen::LastChapterIndex, typeid(PlasticineSprite), false, true, typeid(GreenPlasticineBorder),
         Color::Black(), Color::Transparent()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chapter);
        VelvaneGame& game = Load({GroundItem(FlatOutline())}, c.chapter);
        PlasticineBodyClip& ground = Ground();
        EXPECT_EQ(typeid(*ground.FillSprite()), c.fill);
        EXPECT_EQ(ground.FillSprite()->Color(), c.fillColor);
        EXPECT_EQ(dynamic_cast<NewFriendGroundBorder*>(ground.WideBorder().get()) != nullptr, c.glow);
        EXPECT_EQ(ground.HighlightBorder() != nullptr, c.lightStrips);
        EXPECT_EQ(typeid(*ground.OutBorder()), c.outBorder);
        EXPECT_EQ(ground.WideBorder()->BorderColor(), c.fillColor);
        EXPECT_EQ(ground.WideBorder()->OutColor(), c.outColor);
        // In the level layer in drawing order, the out border behind.
        const Node* layer = game.LevelLayer().get();
        EXPECT_EQ(ground.FillSprite()->Parent(), layer);
        EXPECT_EQ(ground.WideBorder()->Parent(), layer);
        EXPECT_EQ(ground.OutBorder()->Parent(), layer);
        EXPECT_EQ(ground.OutBorder()->Layer(), -3);
        EXPECT_EQ(ground.WideBorder()->Layer(), 0);
        std::vector<const Node*> order;
        for (const auto& child : layer->Children()) {
            order.push_back(child.get());
        }
        auto position = [&order](const Node* node) {
            return std::find(order.begin(), order.end(), node) - order.begin();
        };
        EXPECT_LT(position(ground.FillSprite().get()), position(ground.WideBorder().get()));
        if (ground.HighlightBorder()) {
            EXPECT_LT(position(ground.WideBorder().get()), position(ground.HighlightBorder().get()));
            EXPECT_EQ(ground.HighlightBorder()->Vertices().size(),
                      ground.WideBorder()->GradientVertices().size());
        }
        // Both band strips: 4n + 2 vertices; the gradient alternates the border and out colours.
        const std::size_t n = ground.PartCount();
        EXPECT_EQ(ground.WideBorder()->SolidVertices().size(), 4 * n + 2);
        EXPECT_EQ(ground.WideBorder()->GradientVertices().size(), 4 * n + 2);
        for (std::size_t i = 0; i < n; ++i) {
            EXPECT_EQ(ground.Part(i).WideBorderVertexIndex(), static_cast<int>(4 * i + 2));
        }
    }
}

TEST_F(GroundDrawingTest, OutBorderColoursOfEachLook) {
    struct Case {
        int chapter;
        float halfWidth;
        Color centre;
        Color in;
        Color out;
    };
    const Case cases[] = {
        {0, 1, Color(127, 127, 127), Color(0, 0, 0, 0), Color(255, 255, 255, 0)},
        {IPlayScreen::BlackChapterIndex, 1, Color(26, 70, 99), Color(26, 70, 99, 0), Color(26, 70, 99, 0)},
        {IPlayScreen::LastChapterIndex, 1, Color(186, 251, 23), Color(186, 251, 23, 0),
         Color(186, 251, 23, 0)},
        // A solid line: its edges take the centre colour, alpha included.
        {IPlayScreen::ValentineChapterIndex, 1, Color(255, 251, 0), Color(255, 251, 0, 0),
         Color(255, 251, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chapter);
        Load({GroundItem(SmallTriangle({10, 2}))}, c.chapter);
        PlasticineBorder& border = *Ground().OutBorder();
        EXPECT_EQ(border.BorderWidth(), c.halfWidth);
        EXPECT_EQ(border.CenterColor(), c.centre);
        EXPECT_EQ(border.Alpha(), 0);
        EXPECT_EQ(border.InColor(), c.in);
        EXPECT_EQ(border.OutColor(), c.out);
        // Per segment: centre, centre, edge, centre, edge, edge.
        const Color centre = border.ScaledCenterColor();
        EXPECT_EQ(centre.A(), 0);
        const std::vector<Vertex>& inner = border.InnerVertices();
        const std::vector<Vertex>& outer = border.OuterVertices();
        ASSERT_EQ(inner.size(), 6u * static_cast<std::size_t>(border.PointCount()));
        ASSERT_EQ(outer.size(), inner.size());
        EXPECT_EQ(inner[0].Color, centre);
        EXPECT_EQ(inner[3].Color, centre);
        EXPECT_EQ(inner[2].Color, c.in);
        EXPECT_EQ(outer[5].Color, c.out);
    }
}

// ---- the out border ----

TEST_F(GroundDrawingTest, TheOutBorderRunsAlongThePullLimitThreeSamplesPerPart) {
    Load({GroundItem(FlatOutline())});
    PlasticineBodyClip& ground = Ground();
    PlasticineBorder& border = *ground.OutBorder();
    ASSERT_EQ(border.PointCount(), 3 * static_cast<int>(ground.PartCount()));
    std::vector<Vector2> points;
    ground.GetBorderVerticesOffset(points, 1.3333334f);
    ASSERT_EQ(points.size(), ground.PartCount());
    // Each part's right end, 1.33 m above its box top: on the flat top, 4 + 1.33 m up.
    const PlasticinePartBodyClip& top = TopPartAt(16);
    const Vector2 limit = points[static_cast<std::size_t>(top.IndexInRing())];
    EXPECT_NEAR(limit.Y, (kTop + 1.3333334f) * 30, 1e-3f);
    EXPECT_NEAR(limit.X, Box2DConfig::ToDesignUnits(top.RestPosition().X + top.Width() / 2), 1e-3f);
    // The smoothed curve passes through the middle of each pair of points, with each point as
    // control.
    const std::vector<Vector2>& smoothed = border.SmoothedPoints();
    for (std::size_t k = 0; k < points.size(); ++k) {
        const Vector2 middle = (points[(k + 1) % points.size()] + points[(k + 2) % points.size()]) / 2;
        EXPECT_EQ(smoothed[(3 * (k + 1)) % smoothed.size()], middle);
    }
    // The two bands: one edge on the curve, the other one half width inside or outside it.
    const Vector3 on = border.InnerVertices()[0].Position;
    EXPECT_EQ(Vector2(on.X, on.Y), smoothed[0]);
    const Vector3 in = border.InnerVertices()[2].Position;
    const Vector3 out = border.OuterVertices()[2].Position;
    EXPECT_NEAR((Vector2(in.X, in.Y) - smoothed[0]).Length(), 1, 1e-4f);
    EXPECT_NEAR((Vector2(out.X, out.Y) - Vector2(in.X, in.Y)).Length(), 2, 1e-4f);
}

TEST_F(GroundDrawingTest, TheOutBorderFadesInWhileTheGroundIsMovedAndOutTwoSecondsAfter) {
    Load({GroundItem(FlatOutline())});
    harness.Step(2);
    PlasticineBodyClip& ground = Ground();
    PlasticineBorder& border = *ground.OutBorder();
    EXPECT_EQ(border.Alpha(), 0);
    Pelmora2D::Input::Touch touch = TouchAt({16, kTop});
    ground.TouchMove(touch);
    std::vector<int> alphas;
    for (int frame = 0; frame < 240; ++frame) {
        ground.UpdateGraphics(kFrame);
        alphas.push_back(border.Alpha());
    }
    // Five a frame (the step of 5.1 truncated), the last step to 102 on the 21st frame.
    for (int frame = 0; frame < 20; ++frame) {
        EXPECT_EQ(alphas[static_cast<std::size_t>(frame)], 5 * (frame + 1)) << frame;
    }
    EXPECT_EQ(alphas[20], 102);
    EXPECT_EQ(border.ScaledCenterColor(), Color(127, 127, 127, 0));
    // Held while the time since the move, before each frame, is below 2 s; then 102 - 5.1 = 96.9,
    // truncated, and so on down to 0. The time adds up the frames in single precision.
    std::size_t first = 0;
    for (float time = 0; time < 2; time += kFrame) {
        ++first;
    }
    EXPECT_EQ(alphas[119], 102);
    const auto drop = std::find_if(alphas.begin() + 21, alphas.end(), [](int a) { return a < 102; });
    ASSERT_NE(drop, alphas.end());
    EXPECT_EQ(static_cast<std::size_t>(drop - alphas.begin()), first);
    EXPECT_EQ(*drop, 96);
    EXPECT_EQ(*(drop + 1), 90);
    EXPECT_EQ(alphas.back(), 0);
    EXPECT_EQ(border.InnerVertices()[0].Color.A(), 0);

    // Another move shows it again; the colours follow the alpha.
    ground.TouchMove(touch);
    ground.UpdateGraphics(kFrame);
    EXPECT_EQ(border.Alpha(), 5);
    EXPECT_EQ(border.InnerVertices()[0].Color, Color(127, 127, 127, 5));
}

TEST_F(GroundDrawingTest, ScaledCenterColorScalesTheCentreAlphaByTheBorderAlpha) {
    Load({GroundItem(SmallTriangle({10, 2}))});
    PlasticineBorder& border = *Ground().OutBorder();
    const int alphas[] = {0, 1, 102, 128, 255};
    const int expected[] = {0, 1, 102, 128, 255};
    for (std::size_t i = 0; i < std::size(alphas); ++i) {
        border.SetAlpha(alphas[i]);
        EXPECT_EQ(border.ScaledCenterColor(), Color(127, 127, 127, expected[i])) << alphas[i];
    }
}

// ---- the band and the fill ----

TEST_F(GroundDrawingTest, TheBandRunsFromAboveThePartTopsToTheirBottomsWithASoftEdgeOnTop) {
    Load({GroundItem(FlatOutline())});
    harness.Step(2);
    PlasticineBodyClip& ground = Ground();
    const std::vector<Vertex>& solid = ground.WideBorder()->SolidVertices();
    const std::vector<Vertex>& gradient = ground.WideBorder()->GradientVertices();
    const PlasticinePartBodyClip& part = TopPartAt(16);
    ASSERT_EQ(part.NextPart()->RestAngle(), 0);
    const auto k = static_cast<std::size_t>(part.WideBorderVertexIndex());
    // On a flat top the curve's middle lies halfway between the two centres.
    const float middle =
        Box2DConfig::ToDesignUnits((part.RestPosition().X + part.NextPart()->RestPosition().X) / 2);
    struct Row {
        const std::vector<Vertex>* strip;
        std::size_t offset;
        float height;
    };
    // Heights above the part centres: the band's top, the box bottom, the soft edge's top.
    const Row rows[] = {{&solid, 0, 0.5833333f},
                        {&solid, 1, -0.41666666f},
                        {&gradient, 0, 0.5833333f},
                        {&gradient, 1, 0.65f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.height);
        const Vector3 mid = (*row.strip)[k + row.offset].Position;
        const Vector3 next = (*row.strip)[k + 2 + row.offset].Position;
        EXPECT_NEAR(mid.X, middle, 1e-3f);
        EXPECT_NEAR(mid.Y, (part.RestPosition().Y + row.height) * 30, 2e-3f);
        EXPECT_EQ(next, At(Pixels(*part.NextPart(), {0, row.height})));
    }
    // On the flat top: the band from 0.17 m above the parts' tops down to their bottoms.
    EXPECT_NEAR(solid[k].Position.Y, (kTop + 0.1666667f) * 30, 2e-3f);
    EXPECT_NEAR(solid[k + 1].Position.Y, (kTop - 0.8333333f) * 30, 2e-3f);
    // The strips close on the first part's centre.
    EXPECT_EQ(solid[0].Position, solid[solid.size() - 2].Position);
    EXPECT_EQ(solid[0].Position, At(ground.FirstItem().GetSurfaceCenter()));
    EXPECT_EQ(gradient[1].Position, gradient[gradient.size() - 1].Position);
}

TEST_F(GroundDrawingTest, TheFillZigzagsOverEveryOtherPairFromTheLeftmostPart) {
    Load({GroundItem(SmallTriangle({10, 2}))});
    harness.Step(2);
    PlasticineBodyClip& ground = Ground();
    ASSERT_EQ(ground.PartCount(), 9u);
    // Fill index by the number of steps along the ring from the leftmost part: pairs one and three
    // steps away on each side, then the meeting pair.
    const int expected[] = {-1, 0, -1, 2, 4, 5, 3, -1, 1};
    const PlasticineItem* item = &ground.LeftmostItem();
    for (int step = 0; step < 9; ++step, item = item->Next) {
        SCOPED_TRACE(step);
        const PlasticinePartBodyClip& part = item->Part();
        EXPECT_EQ(part.FillVertexIndex(), expected[step]);
        if (part.FillVertexIndex() >= 0) {
            const Vector3 drawn =
                ground.FillSprite()->Vertices()[static_cast<std::size_t>(part.FillVertexIndex())].Position;
            EXPECT_EQ(drawn, At(Pixels(part, {0, -0.104166664f})));
        }
    }
    ASSERT_EQ(ground.FillSprite()->Vertices().size(), 6u);
    for (const Vertex& vertex : ground.FillSprite()->Vertices()) {
        EXPECT_EQ(vertex.Color, Color::Black());
    }
}

TEST_F(GroundDrawingTest, TheFillColourRepaintsOnlyWhenItChanges) {
    Load({GroundItem(SmallTriangle({10, 2}))});
    PlasticineSprite& fill = *Ground().FillSprite();
    fill.Vertices()[0].Color = Color(1, 2, 3);
    fill.SetColor(Color::Black());
    EXPECT_EQ(fill.Vertices()[0].Color, Color(1, 2, 3));
    fill.SetColor(Color(10, 20, 30));
    for (const Vertex& vertex : fill.Vertices()) {
        EXPECT_EQ(vertex.Color, Color(10, 20, 30));
    }
    // The white look's interior stays white whatever it is given.
    auto white = Node::Create<WhitePlasticineSprite>();
    white->InitVertices(3);
    white->SetColor(Color(10, 20, 30));
    EXPECT_EQ(white->Color(), Color(204, 204, 204));
    EXPECT_EQ(white->Vertices()[2].Color, Color(204, 204, 204));
}

TEST_F(GroundDrawingTest, OnlyTheDirtyPartsRewriteTheirVertices) {
    Load({GroundItem(FlatOutline())});
    harness.Step(2);
    PlasticineBodyClip& ground = Ground();
    std::vector<Vertex>& solid = ground.WideBorder()->SolidVertices();
    std::vector<Vertex>& gradient = ground.WideBorder()->GradientVertices();
    std::vector<Vertex>& fill = ground.FillSprite()->Vertices();
    std::vector<Vertex>& strips = ground.HighlightBorder()->Vertices();
    const Vector3 mark(-1e4f, -1e4f, 0);
    auto markAll = [&] {
        for (std::vector<Vertex>* array : {&solid, &gradient, &fill, &strips}) {
            for (Vertex& vertex : *array) {
                vertex.Position = mark;
            }
        }
    };
    markAll();
    // Nothing moved: nothing is written.
    ground.UpdateGraphics(kFrame);
    for (std::vector<Vertex>* array : {&solid, &gradient, &fill, &strips}) {
        for (const Vertex& vertex : *array) {
            ASSERT_EQ(vertex.Position, mark);
        }
    }

    // One part moves: it and its two neighbours write theirs, the rest stays.
    PlasticinePartBodyClip& part = TopPartAt(16);
    part.SetTargetPositionAngle(part.RestPosition() + Vector2(0, 0.5f), 0);
    part.Update(kFrame);
    ground.UpdateGraphics(kFrame);
    std::set<std::size_t> band;
    std::set<std::size_t> filled;
    for (const PlasticinePartBodyClip* dirty : {part.PreviousPart(), &part, part.NextPart()}) {
        const auto k = static_cast<std::size_t>(dirty->WideBorderVertexIndex());
        band.insert({k, k + 1, k + 2, k + 3});
        if (dirty->FillVertexIndex() >= 0) {
            filled.insert(static_cast<std::size_t>(dirty->FillVertexIndex()));
        }
    }
    ASSERT_FALSE(filled.empty());
    for (std::size_t i = 0; i < solid.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(!(solid[i].Position == mark), band.count(i) == 1);
        EXPECT_EQ(!(gradient[i].Position == mark), band.count(i) == 1);
        EXPECT_EQ(!(strips[i].Position == mark), band.count(i) == 1);
    }
    for (std::size_t i = 0; i < fill.size(); ++i) {
        EXPECT_EQ(!(fill[i].Position == mark), filled.count(i) == 1) << i;
    }
    EXPECT_FALSE(part.Dirty());
}

TEST_F(GroundDrawingTest, TheFirstPartAlsoWritesTheFirstTwoVerticesOfEachStrip) {
    Load({GroundItem(SmallTriangle({10, 2}))});
    harness.Step(2);
    PlasticineBodyClip& ground = Ground();
    std::vector<Vertex>& solid = ground.WideBorder()->SolidVertices();
    std::vector<Vertex>& gradient = ground.WideBorder()->GradientVertices();
    const Vector3 mark(-1e4f, -1e4f, 0);
    solid[0].Position = solid[1].Position = gradient[0].Position = gradient[1].Position = mark;
    PlasticinePartBodyClip& first = ground.Part(0);
    first.SetDirtyNoSibling();
    ground.UpdateGraphics(kFrame);
    EXPECT_EQ(solid[0].Position, At(first.Item().GetSurfaceCenter()));
    EXPECT_EQ(solid[1].Position, At(Pixels(first, {0, -0.41666666f})));
    EXPECT_EQ(gradient[0].Position, At(first.Item().GetSurfaceCenter()));
    EXPECT_EQ(gradient[1].Position, At(Pixels(first, {0, 0.65f})));
}

// ---- light strips ----

TEST_F(GroundDrawingTest, PartsFacingTheLightGetAStripReachingUnderTheSurface) {
    VelvaneGame& game = Load({GroundItem(FlatOutline())});
    harness.Step(2);
    PlasticineBodyClip& ground = Ground();
    const PlasticineHighliteBorder& border = *ground.HighlightBorder();
    const std::vector<Vertex>& strips = border.Vertices();
    const std::vector<Vertex>& gradient = ground.WideBorder()->GradientVertices();
    const LightColor& light = game.CurrentLightColor();
    // The light is high on the right: the flat top faces it, the bottom faces away.
    const PlasticinePartBodyClip& top = TopPartAt(16);
    const PlasticinePartHighlite& lit = *top.PreviousPart()->Highlite();
    ASSERT_EQ(&lit.NextBodyClip(), &top);
    EXPECT_TRUE(lit.Lit());
    const Vector2 toLight = game.LightPoint() - top.BodyPosition();
    const float off = std::fabs(std::atan2(toLight.Y, toLight.X) - std::numbers::pi_v<float> / 2);
    EXPECT_NEAR(lit.LightAmount(), (1 - off / 1.3463969f) * 1.2f, 1e-5f);
    EXPECT_EQ(lit.LightPoint(), Pixels(top, {0, 0.5833333f - lit.LightAmount()}));
    const auto k = static_cast<std::size_t>(lit.VertexIndex());
    EXPECT_EQ(strips[k + 3].Position, At(lit.LightPoint()));
    EXPECT_EQ(strips[k + 2].Position, ground.WideBorder()->SolidVertices()[k + 2].Position);
    EXPECT_EQ(strips[k + 2].Color, light.Light);
    EXPECT_EQ(strips[k + 3].Color, light.Color);
    EXPECT_EQ(gradient[k + 2].Color, light.Light);
    EXPECT_EQ(gradient[k + 3].Color, light.LightNoAlpha);

    const PlasticinePartBodyClip* bottom = nullptr;
    for (const auto& item : ground.Items()) {
        if (std::fabs(item->Part().RestAngle()) > 3) {
            bottom = &item->Part();
        }
    }
    ASSERT_NE(bottom, nullptr);
    const PlasticinePartHighlite& dark = *bottom->PreviousPart()->Highlite();
    EXPECT_FALSE(dark.Lit());
    EXPECT_EQ(dark.LightAmount(), 0);
    const auto d = static_cast<std::size_t>(dark.VertexIndex());
    EXPECT_EQ(strips[d + 3].Position, strips[d + 2].Position);
    EXPECT_EQ(strips[d + 3].Color, ground.WideBorder()->BorderColor());
    EXPECT_EQ(gradient[d + 3].Color, Color::Transparent());
}

TEST_F(GroundDrawingTest, WithMirrorLightEveryPartShowsAStripAtLeastATenthOfAMetreDeep) {
    const int chapters[] = {IPlayScreen::BlackChapterIndex, IPlayScreen::WhiteChapterIndex,
                            IPlayScreen::LastChapterIndex};
    for (int chapter : chapters) {
        SCOPED_TRACE(chapter);
        Load({GroundItem(FlatOutline())}, chapter);
        harness.Step(2);
        for (const auto& highlite : Ground().HighlightBorder()->Highlites()) {
            EXPECT_TRUE(highlite->MirrorLight());
            EXPECT_TRUE(highlite->Lit());
            EXPECT_GE(highlite->LightAmount(), 0.1f);
        }
    }
    Load({GroundItem(FlatOutline())}, 2);
    EXPECT_FALSE(Ground().HighlightBorder()->Highlites()[0]->MirrorLight());
}

TEST_F(GroundDrawingTest, ANewLightRecoloursTheStripsOfPartsThatDidNotMove) {
    VelvaneGame& game = Load({GroundItem(FlatOutline())});
    harness.Step(2);
    PlasticineBodyClip& ground = Ground();
    const PlasticinePartHighlite& lit = *TopPartAt(16).PreviousPart()->Highlite();
    const auto k = static_cast<std::size_t>(lit.VertexIndex());
    ASSERT_EQ(ground.HighlightBorder()->Vertices()[k + 2].Color, Color(70, 70, 70));
    game.SetLightPower(0.5f);
    harness.Step(1);
    EXPECT_EQ(ground.HighlightBorder()->Vertices()[k + 2].Color, Color(35, 35, 35));
    EXPECT_EQ(ground.WideBorder()->GradientVertices()[k + 2].Color, Color(35, 35, 35));
}

// ---- the ten-level chapter's glow ----

TEST_F(GroundDrawingTest, StrokeColorTable) {
    struct Case {
        int band;
        float y;
        float dropOff;
        float top;
        float power;
        Color expected;
    };
    const Case cases[] = {
        // Well above the drop-off: the band's whole brightness, outer bands brighter.
        {0, 500, 100, 640, 1, Color(221, 110, 34)},
        {5, 500, 100, 640, 1, Color(63, 31, 9)},
        {9, 500, 100, 640, 1, Color(2, 1, 0)},
        // The light power scales it; past full brightness it is clamped.
        {0, 500, 100, 640, 0.5f, Color(63, 31, 9)},
        {0, 500, 100, 640, 2, Color(254, 127, 40)},
        {0, 500, 100, 640, 0, Color(0, 0, 0)},
        // Through the fade around the drop-off (38.4 below to 38.4 above it).
        {0, 100, 100, 640, 1, Color(110, 55, 17)},
        {0, 61.6f, 100, 640, 1, Color(0, 0, 0)},
        {0, 0, 100, 640, 1, Color(0, 0, 0)},
        // A ground reaching below the level fades from the bottom.
        {0, 19.2f, 0, 640, 1, Color(110, 55, 17)},
        // A fade of no height leaves every point dark rather than dividing by zero.
        {0, 10, 0, 0, 1, Color(0, 0, 0)},
        {0, 0, 0, 0, 1, Color(0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.band << " " << c.y << " " << c.dropOff << " " << c.top << " " << c.power);
        EXPECT_EQ(NewFriendGroundBorder::StrokeColor(c.band, c.y, c.dropOff, c.top, c.power), c.expected);
    }
}

TEST_F(GroundDrawingTest, DropOffTable) {
    EXPECT_EQ(NewFriendGroundBorder::DropOff(300, -1), 0);
    EXPECT_EQ(NewFriendGroundBorder::DropOff(300, 0), 275);
    EXPECT_EQ(NewFriendGroundBorder::DropOff(300, 200), 275);
    EXPECT_EQ(NewFriendGroundBorder::DropOff(300, 260), 290);
    EXPECT_EQ(NewFriendGroundBorder::DropOff(0, 0), 0);
}

TEST_F(GroundDrawingTest, TheGlowFollowsTheSurfaceWithNormalsPointingOutOfTheGround) {
    VelvaneGame& game = Load({GroundItem(FlatOutline())}, IPlayScreen::ValentineChapterIndex);
    harness.Step(2);
    PlasticineBodyClip& ground = Ground();
    auto& glow = dynamic_cast<NewFriendGroundBorder&>(*ground.WideBorder());
    glow.ReadSurface();
    const std::size_t n = 8 * ground.PartCount();
    ASSERT_EQ(glow.SurfacePoints().size(), n);
    ASSERT_EQ(glow.Strip().size(), 2 * n + 2);
    const PlasticinePartBodyClip& first = ground.Part(0);
    EXPECT_EQ(glow.SurfacePoints()[0], Pixels(first, {0, 0.083333336f}));
    // Up along the flat top (a quarter of the way from the part centres to their tops, 4 - 0.33 m),
    // down along the bottom, which the smoothing bends gently up toward the corners.
    int tops = 0;
    int bottoms = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 point = glow.SurfacePoints()[i];
        const Vector2 normal = glow.Normals()[i];
        EXPECT_NEAR(normal.Length(), 1, 1e-5f);
        if (point.X > 60 && point.X < 900) {
            if (std::fabs(point.Y - (kTop - 0.3333333f) * 30) < 0.01f) {
                EXPECT_NEAR(normal.Y, 1, 1e-4f) << i;
                ++tops;
            } else if (point.Y < 0) {
                EXPECT_LT(normal.Y, -0.95f) << i;
                ++bottoms;
            }
        }
    }
    EXPECT_GT(tops, 100);
    EXPECT_GT(bottoms, 100);
    // The outermost band, its outer edge 18 pixels out; the black band 25 pixels in.
    glow.SetStrip(18, 16.2f, 0);
    const Vector3 outer = glow.Strip()[0].Position;
    EXPECT_NEAR((Vector2(outer.X, outer.Y) - glow.SurfacePoints()[0]).Length(), 18, 1e-3f);
    // The colour function is pinned by its own table above; here the strip hands it its band and
    // height.
    EXPECT_EQ(glow.Strip()[0].Color,
              NewFriendGroundBorder::StrokeColor(0, outer.Y, glow.DropOffHeight(), 640, game.LightPower()));
    EXPECT_EQ(glow.Strip()[2 * n].Position, glow.Strip()[0].Position);
    glow.SetStrip(0, -25, -1);
    EXPECT_EQ(glow.Strip()[1].Color, Color::Black());
    EXPECT_EQ(glow.Strip()[0].Position, At(glow.SurfacePoints()[0]));
}

TEST_F(GroundDrawingTest, TheGlowBordersDropOffComesFromThePartHeights) {
    Load({GroundItem(SmallTriangle({10, 2}))}, IPlayScreen::ValentineChapterIndex);
    PlasticineBodyClip& ground = Ground();
    float highest = 0;
    float lowest = 640;
    for (const auto& item : ground.Items()) {
        const float y = Pixels(item->Part(), {0, 0.083333336f}).Y;
        highest = std::max(highest, y);
        lowest = std::min(lowest, y);
    }
    EXPECT_EQ(dynamic_cast<NewFriendGroundBorder&>(*ground.WideBorder()).DropOffHeight(),
              highest - std::min(25.0f, (highest - lowest) * 0.25f));
}

// ---- curves ----

TEST_F(GroundDrawingTest, SurfaceSegmentsRunThroughTheEdgeMiddlesWithEachPointAsControl) {
    const std::vector<Vector2> square = {{0, 0}, {0, 6}, {6, 6}, {6, 0}};
    std::vector<Vector2> curve;
    VelvaneDrawUtil::CreateBezierSurfaceSurfaceSegments(square, curve, 3);
    ASSERT_EQ(curve.size(), 12u);
    // From the middle of the first edge round the second corner to the middle of the next edge.
    EXPECT_EQ(curve[0], Vector2(0, 3));
    EXPECT_EQ(curve[3], Vector2(3, 6));
    EXPECT_EQ(curve[6], Vector2(6, 3));
    EXPECT_EQ(curve[9], Vector2(3, 0));
    // A third of the way: 4/9 (0, 3) + 4/9 (0, 6) + 1/9 (3, 6).
    EXPECT_NEAR(curve[1].X, 1.0f / 3, 1e-5f);
    EXPECT_NEAR(curve[1].Y, 14.0f / 3, 1e-5f);
}

}  // namespace
}  // namespace Velvane::Gameplay
