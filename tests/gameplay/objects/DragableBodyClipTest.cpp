#include <box2d/b2_body.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "engine/visual/Sprite.h"
#include "gameplay/objects/DragableBodyClip.h"
#include "gameplay/objects/RoundDragBodyClip.h"
#include "gameplay/objects/ropes/SnotData.h"
#include "gameplay/objects/ropes/SnotProcessor.h"
#include "gameplay/physics/Box2DConfig.h"
#include "tests/gameplay/hero/HeroFixture.h"
#include "tests/gameplay/objects/DragBlockTesting.h"

namespace Velvane::Gameplay {
namespace {

using Testing::DragBlockCircleOffset;
using Testing::DragBlockItem;
using Testing::HeroFixture;

constexpr float kPi = std::numbers::pi_v<float>;

class DragableBodyClipTest : public HeroFixture {
protected:
    DragableBodyClip& BlockOf(const std::string& id) {
        auto* block = dynamic_cast<DragableBodyClip*>(Builder().ClipById(id));
        EXPECT_NE(block, nullptr);
        return *block;
    }

    // Drags with finger 1 from the point by the offset, and lets the block settle.
    void Drag(Vector2 from, Vector2 offset) {
        harness.TouchDown(1, from);
        harness.Step();
        harness.TouchMove(1, from + offset);
        harness.Step(40);
        harness.TouchUp(1);
        harness.Step(20);
    }
};

TEST_F(DragableBodyClipTest, TheTrackBlockSlidesAlongItsTrackWithinItsEnds) {
    struct Case {
        const char* what;
        float scaleX;
        float rotation;  // degrees
        Vector2 drag;
        Vector2 moved;
    };
    const Case cases[] = {
        {"along the track", 1, 0, {2, 0}, {2, 0}},
        {"across the track: no move", 1, 0, {0, 2}, {0, 0}},
        {"slanted: only the part along it", 1, 0, {1.5f, 3}, {1.5f, 0}},
        {"past the right end", 1, 0, {6, 0}, {3.4f, 0}},
        {"past the left end", 1, 0, {-8, 1}, {-3.4f, 0}},
        {"a short track", 0.5f, 0, {3, 0}, {1.7f, 0}},
        {"turned a quarter: the track runs down", 1, 90, {0.5f, -2}, {0, -2}},
        {"turned a quarter, past its end", 1, 90, {0, 5}, {0, 3.4f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vector2 start(14, 8);
        LoadHero(OnFloor(3), {DragBlockItem("DragableBodyClip", "block", start, c.scaleX, c.rotation)});
        harness.Step(5);
        DragableBodyClip& block = BlockOf("block");
        EXPECT_EQ(block.Body().Type(), b2_kinematicBody);
        EXPECT_FLOAT_EQ(block.TrackMaximum(), 3.4f * c.scaleX);
        Drag(start, c.drag);
        const Vector2 moved = block.Body().Position() - start;
        EXPECT_NEAR(moved.X, c.moved.X, 0.04f);
        EXPECT_NEAR(moved.Y, c.moved.Y, 0.04f);
        EXPECT_FALSE(block.Dragging());
    }
}

// A block let go away from its start is taken up again where it is: a second drag goes on from there.
TEST_F(DragableBodyClipTest, ASecondDragGoesOnFromWhereTheFirstLeftTheBlock) {
    LoadHero(OnFloor(3), {DragBlockItem("DragableBodyClip", "block", {16, 8}, 2)});
    harness.Step(5);
    DragableBodyClip& block = BlockOf("block");
    Drag({16, 8}, {1, 0});
    const float first = block.Body().Position().X - 16;
    ASSERT_NEAR(first, 1, 0.04f);
    Drag({16 + first, 8}, {0.5f, 0});
    EXPECT_NEAR(block.Body().Position().X - 16, 1.5f, 0.04f);
}

TEST_F(DragableBodyClipTest, TheLevelsEdgesStopTheBlockAtItsCircle) {
    // The level is 32 m wide: the circle's centre keeps 0.6666667 m inside it.
    // A circle off to the right of its block lets the block's origin go that much further left.
    LoadHero(OnFloor(3), {DragBlockItem("DragableBodyClip", "block", {29, 8}, 2),
                          DragBlockItem("DragableBodyClip", "side", {5, 8}, 2, 0, {1, 1})});
    harness.Step(5);
    DragableBodyClip& block = BlockOf("block");
    EXPECT_FLOAT_EQ(BlockOf("side").Bounds().X, -1 + 0.6666667f);
    EXPECT_FLOAT_EQ(block.Bounds().X, -DragBlockCircleOffset.X + 0.6666667f);
    EXPECT_FLOAT_EQ(block.Bounds().Width, 32 - 2 * 0.6666667f);
    Drag({29, 8}, {6, 0});
    EXPECT_NEAR(block.Body().Position().X, 32 - 0.6666667f, 0.04f);
}

TEST_F(DragableBodyClipTest, TheScreensBottomEdgeStopsTheBlockWhereTheLevelsDoesNot) {
    // The screen is 960 x 540 design units; a level of another height is fitted to its width, its
    // bottom edge on the screen's: the screen shows more below a shorter level and less of a taller
    // one. A block on a vertical track is dragged 6 m down.
    struct Case {
        const char* what;
        const char* height;   // level pixels
        float visibleBottom;  // metres
    };
    const Case cases[] = {
        {"the screen's shape", "540", 0},
        {"a taller level: its lowest 2 m are off screen", "600", 2},
        {"a shorter level: 2 m below it show", "480", -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vector2 start(14, 3);
        auto level =
            MakeLevel({Floor(), Hero(OnFloor(3)), DragBlockItem("DragableBodyClip", "block", start, 2, 90)});
        level->LevelProperties->Set("Height", c.height);
        harness.LoadLevel(*level, 0, 7);
        harness.Step(5);
        DragableBodyClip& block = BlockOf("block");
        const float bottom = c.visibleBottom - DragBlockCircleOffset.Y + 0.6666667f;
        EXPECT_NEAR(block.Bounds().Y, bottom, 1e-5f);
        EXPECT_NEAR(block.Bounds().Height, 18 - 2 * 0.6666667f, 1e-5f);
        Drag(start, {0, -6});
        EXPECT_NEAR(block.Body().Position().Y, bottom, 0.04f);
    }
}

TEST_F(DragableBodyClipTest, TheRoundBlockStaysInItsCircleAndIsTouchedOffItsOrigin) {
    const Vector2 start(14, 8);
    LoadHero(OnFloor(3), {DragBlockItem("RoundDragBodyClip", "round", start, 1)});
    harness.Step(5);
    auto& round = dynamic_cast<RoundDragBodyClip&>(BlockOf("round"));
    const Vector2 offset = Box2DConfig::ToMetres(Vector2(42, 42));
    EXPECT_EQ(round.PositionVec(), start + offset);
    EXPECT_FLOAT_EQ(round.Radius(), Box2DConfig::ToMetres(100));
    struct Case {
        const char* what;
        Vector2 point;
        bool taken;
    };
    const Case cases[] = {
        {"at the touch centre", start + offset, true},
        {"2.3 m beyond the touch centre", start + offset + Vector2(2.3f, 0), true},
        {"by the origin, away from the centre", start - Vector2(1.2f, 1.2f), false},
        {"2.4 m from the touch centre", start + offset + Vector2(0, 2.4f), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(round.ProcessTouch(c.point), c.taken);
    }
    // A drag of 6 m stops on the circle of 100 pixels, in the drag's direction.
    Drag(start + offset, {6, 0});
    EXPECT_NEAR(round.Body().Position().X - start.X, Box2DConfig::ToMetres(100), 0.04f);
    EXPECT_NEAR(round.Body().Position().Y, start.Y, 0.04f);
    Drag(round.PositionVec(), {-2, -3});
    EXPECT_LE(Vector2::Distance(round.Body().Position(), start), round.Radius() + 0.001f);
}

TEST_F(DragableBodyClipTest, ASecondFingerIsRefusedAndARestartGlidesBackSlowly) {
    const Vector2 start(14, 8);
    LoadHero(OnFloor(3), {DragBlockItem("DragableBodyClip", "block", start, 1)});
    harness.Step(5);
    DragableBodyClip& block = BlockOf("block");
    int drags = 0;
    block.DragStartEvent().AddListener(Pelmora2D::Action([&drags] { ++drags; }));
    harness.TouchDown(1, start);
    harness.Step();
    EXPECT_TRUE(block.Dragging());
    EXPECT_EQ(drags, 1);
    harness.TouchDown(2, start + Vector2(0.5f, 0));
    harness.Step();
    EXPECT_EQ(drags, 1);
    harness.TouchMove(1, start + Vector2(3, 0));
    // The bounds art glows up to full by 5 of 255 an update.
    for (int frame = 0; frame < 3; ++frame) {
        const float alpha = block.Alpha();
        harness.Step();
        EXPECT_FLOAT_EQ(block.Alpha() - alpha, 5);
        EXPECT_FLOAT_EQ(block.BoundsClip()->OpacityFloat(), block.Alpha() / 255);
    }
    harness.Step(27);
    EXPECT_FLOAT_EQ(block.Alpha(), 255);
    EXPECT_FLOAT_EQ(block.BoundsClip()->OpacityFloat(), 1);
    harness.TouchUp(1);
    harness.TouchUp(2);
    harness.Step();
    EXPECT_FLOAT_EQ(block.Alpha(), 250);
    harness.Step(29);
    EXPECT_FLOAT_EQ(block.Alpha(), 150);
    EXPECT_FLOAT_EQ(block.BoundsClip()->OpacityFloat(), 150.0f / 255.0f);
    EXPECT_NEAR(block.Body().Position().X, start.X + 3, 0.04f);

    block.Restart();
    EXPECT_TRUE(block.SlowMode());
    float previous = block.Body().Position().X;
    for (int i = 0; i < 5; ++i) {
        harness.Step();
        const float x = block.Body().Position().X;
        // A jump of half of at most 26.666666 m/s over the frame, and the other half as a velocity
        // over the frame's steps, which run 1.2 times faster than the frame.
        EXPECT_LE(previous - x, (0.5f + 0.5f * 1.2f) * 26.666666f / 60 + 0.001f);
        previous = x;
    }
    harness.Step(60);
    EXPECT_NEAR(block.Body().Position().X, start.X, 0.04f);
}

// Each look's block view (layer 2) and bounds art. The track's art is as wide as the track plus 40
// pixels at each end: 2 x 3.4 x scaleX m + 80 pixels; the round frame takes scaleX as its scale,
// behind the block (layer -1).
TEST_F(DragableBodyClipTest, EachLookShowsItsBlockAndBounds) {
    struct Case {
        const char* clipType;
        int chapter;
        const char* view;
        const char* bounds;
    };
    const Case cases[] = {
        {"DragableBodyClip", 5, "newFriend/McDragView_7", "common/McDragLimit"},
        {"DragableBodyClip", 4, "common/McDragView_5", "common/McDragLimit"},
        {"DragableBodyClip", 3, "chapter4/McDragViewWhite", "common/McDragLimit"},
        {"DragableBodyClip", 0, "common/McDragView_5", "common/McDragLimit"},
        {"RoundDragBodyClip", 5, "newFriend/McRoundDragView_7", "newFriend/McRoundDragFrameView_7"},
        {"RoundDragBodyClip", 4, "chapter5/McRoundDragView_5", "common/McRoundDragFrameView"},
        {"RoundDragBodyClip", 3, "chapter4/McRoundDragViewWhite", "common/McRoundDragFrameView"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clipType << " " << c.chapter);
        LoadHero(OnFloor(3), {DragBlockItem(c.clipType, "block", {14, 8}, 1.5f)}, true, std::nullopt,
                 c.chapter);
        DragableBodyClip& block = BlockOf("block");
        EXPECT_EQ(ArtOf(block.Clip()), c.view);
        EXPECT_EQ(block.Clip()->Layer(), 2);
        const auto& bounds = *block.BoundsClip();
        EXPECT_EQ(ArtOf(&bounds), c.bounds);
        EXPECT_EQ(bounds.Parent(), Game().LevelLayer().get());
        EXPECT_FLOAT_EQ(block.BoundsClip()->OpacityFloat(), 150.0f / 255.0f);
        if (std::string(c.clipType) == "DragableBodyClip") {
            EXPECT_NEAR(bounds.ScaleX() * bounds.TextureSize().X, 2 * 3.4f * 1.5f * 30 + 80, 1e-3f);
        } else {
            EXPECT_EQ(bounds.ScaleVec(), Vector2(1.5f, 1.5f));
            EXPECT_EQ(bounds.Layer(), -1);
        }
    }
}

// An update moves the block half its way to the target at once and gives it the other half as a
// velocity over the frame, the way limited to 60 m/s (26.666666 m/s after a restart); a target
// within 0.033333335 m on both axes does not move it.
TEST_F(DragableBodyClipTest, AnUpdateGoesHalfWayAtOnceWithinTheSpeedLimit) {
    struct Case {
        const char* what;
        bool restarted;
        Vector2 target;  // from the start
        Vector2 jump;
        Vector2 velocity;
    };
    const float dt = 1.0f / 60;
    const Case cases[] = {
        {"far to the right", false, {10, 0}, {0.5f, 0}, {30, 0}},
        {"far to the right after a restart", true, {10, 0}, {0.5f * 26.666666f * dt, 0}, {13.333333f, 0}},
        {"near", false, {0.5f, 0}, {0.25f, 0}, {15, 0}},
        {"within 0.033333335 m on both axes", false, {0.03f, -0.03f}, {0, 0}, {0, 0}},
        {"beyond it on one axis", false, {0.04f, 0.01f}, {0.02f, 0.005f}, {1.2f, 0.3f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadHero(OnFloor(3), {DragBlockItem("DragableBodyClip", "block", {14, 8}, 1)});
        harness.Step(5);
        DragableBodyClip& block = BlockOf("block");
        if (c.restarted) {
            block.Restart();
        }
        const Vector2 start = block.Body().Position();
        block.SetTarget(start + c.target);
        block.Update(dt);
        EXPECT_NEAR(block.Body().Position().X - start.X, c.jump.X, 1e-5f);
        EXPECT_NEAR(block.Body().Position().Y - start.Y, c.jump.Y, 1e-5f);
        EXPECT_NEAR(block.Body().LinearVelocity().X, c.velocity.X, 1e-3f);
        EXPECT_NEAR(block.Body().LinearVelocity().Y, c.velocity.Y, 1e-3f);
    }
}

// A tentacle rooted on the block hangs from it and goes where the block goes.
TEST_F(DragableBodyClipTest, ABlockCarriesTheRootOfARopeRootedOnIt) {
    const Vector2 start(14, 10);
    LoadHero(OnFloor(3), {DragBlockItem("DragableBodyClip", "block", start, 1)});
    DragableBodyClip& block = BlockOf("block");
    SnotProcessor* processor = nullptr;
    for (const auto& candidate : Builder().Processors()) {
        if (candidate->Type() == "snot") {
            processor = dynamic_cast<SnotProcessor*>(candidate.get());
        }
    }
    ASSERT_NE(processor, nullptr);
    auto rope = std::make_shared<Hashtable>();
    rope->Set("config", Config({{"type", "snot"}}));
    rope->Set("position", start);
    rope->Set("start", start);
    rope->Set("end", start - Vector2(0, 3));
    std::shared_ptr<SnotData> snot = processor->CreateSnot(*rope);
    EXPECT_EQ(snot->AnchorBody(), block.Body());
    const Vector2 root = snot->RootBody().Position();
    EXPECT_NEAR(Vector2::Distance(root, block.SnotPosition()), 0, 1e-4);
    harness.Step(5);
    Drag(start, {3, 0});
    EXPECT_NEAR(block.Body().Position().X, start.X + 3, 0.04f);
    EXPECT_NEAR(snot->RootBody().Position().X, root.X + 3, 0.1f);
    EXPECT_NEAR(snot->RootBody().Position().Y, root.Y, 0.1f);
    // The rope's end swings along under it.
    harness.Step(120);
    EXPECT_NEAR(snot->Parts().back().Position().X, root.X + 3, 0.5f);
}

}  // namespace
}  // namespace Velvane::Gameplay
