/*
 * Tests a filler that builds a list of cursor points from the input source's fingers and held
 * mouse buttons. Fingers come first, in the source's order and with their own ids. They are
 * followed by one pseudo-touch per held button with ids -1, -2 and -3 for left, right and middle.
 * The left button is left out when a finger sits exactly at the mouse position. A touch controller
 * turns these points into begin and end calls carrying id and kind. The filler also scales mouse
 * movement by a pointer speed in full screen and warps the pointer to the scaled position. Finger
 * matching uses the unscaled position read from the source.
 */
#include "engine/input/CursorPointsFiller.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/input/TouchController.h"
#include "tests/support/FakeInputSource.h"

namespace Pelmora2D::Input {
namespace {

using Velvane::Testing::FakeInputContext;
using Velvane::Testing::FakeInputSource;

TEST(CursorPointsFillerTest, HeldButtonsBecomePseudoTouchesAfterTheFingers) {
    const Vector2 mouse{40, 30};
    struct Case {
        const char* title;
        bool left, right, middle;
        std::vector<TouchPoint> fingers;
        std::vector<CursorPoint> expected;
    };
    const Case cases[] = {
        {"nothing held", false, false, false, {}, {}},
        {"left button", true, false, false, {}, {{mouse, -1, CursorPoint::LeftButton}}},
        {"left and right at once: two touches at the same position", true, true, false, {},
         {{mouse, -1, CursorPoint::LeftButton}, {mouse, -2, CursorPoint::RightButton}}},
        {"all three in the order left, right, middle", true, true, true, {},
         {{mouse, -1, CursorPoint::LeftButton},
          {mouse, -2, CursorPoint::RightButton},
          {mouse, -3, CursorPoint::MiddleButton}}},
        {"left button over a finger's exact position: no -1", true, false, false, {{1, mouse}},
         {{mouse, 1, CursorPoint::Finger}}},
        {"only the left button is left out over a finger", true, true, true, {{1, mouse}},
         {{mouse, 1, CursorPoint::Finger},
          {mouse, -2, CursorPoint::RightButton},
          {mouse, -3, CursorPoint::MiddleButton}}},
        {"a finger elsewhere does not hide the left button", true, false, false, {{5, {40, 31}}},
         {{{40, 31}, 5, CursorPoint::Finger}, {mouse, -1, CursorPoint::LeftButton}}},
        {"fingers in the source's order", false, false, false, {{9, {1, 2}}, {3, {4, 5}}},
         {{{1, 2}, 9, CursorPoint::Finger}, {{4, 5}, 3, CursorPoint::Finger}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        FakeInputSource source;
        // The mouse state lists left, middle, right, while each case lists left, right, middle, so
        // the last two are swapped on purpose.
        source.Mouse = {mouse, c.left, c.middle, c.right, 0};
        source.Touches = c.fingers;
        FakeInputContext context{&source};
        CursorPointsFiller filler{context};
        std::vector<CursorPoint> points{{{7, 7}, 99, 0}};  // stale content is cleared
        filler.FillPoints(points);
        // The vector comparison also checks order, fingers before buttons.
        EXPECT_EQ(points, c.expected);
    }
}

TEST(CursorPointsFillerTest, MouseClickIsOneTouchWithPseudoIdAndKind) {
    FakeInputSource source;
    FakeInputContext context{&source};
    TouchController controller{context};
    struct Recorder : ITouchListener {
        std::vector<std::pair<int, int>> begins, ends;  // (id, kind)
        bool TouchBegin(Touch& t) override {
            begins.emplace_back(t.Id, t.Kind);
            return true;
        }
        bool TouchMove(Touch&) override { return true; }
        void TouchEnd(Touch& t) override { ends.emplace_back(t.Id, t.Kind); }
    } recorder;
    controller.AddListener(recorder, 0);
    source.Mouse = {{10, 10}, false, false, false, 0};
    // A first update with nothing held sets the baseline.
    controller.Update(0);
    source.Mouse.Middle = true;
    // Middle goes down: a begin with id -3.
    controller.Update(0);
    source.Mouse.Right = true;
    // Right joins: a begin with id -2; middle is still held and begins nothing new.
    controller.Update(0);
    source.Mouse.Middle = source.Mouse.Right = false;
    // Both are released in one update, which ends -3 and then -2.
    controller.Update(0);
    using Pairs = std::vector<std::pair<int, int>>;
    EXPECT_EQ(recorder.begins, (Pairs{{-3, CursorPoint::MiddleButton}, {-2, CursorPoint::RightButton}}));
    EXPECT_EQ(recorder.ends, (Pairs{{-3, CursorPoint::MiddleButton}, {-2, CursorPoint::RightButton}}));
}

TEST(CursorPointsFillerTest, PointerSpeedScalesLongMovesInFullScreenOnly) {
    struct Case {
        const char* title;
        float speed;
        bool fullScreen;
        Vector2 to;
        Vector2 expected;
        std::vector<Point> warps;
    };
    const Vector2 from{100, 100};
    const Case cases[] = {
        {"10 units at 1.5 in full screen become 15, the pointer follows", 1.5f, true, {110, 100}, {115, 100},
         {{115, 100}}},
        {"the scaled position keeps its fractions, the pointer is truncated", 1.5f, true, {105, 101},
         {107.5f, 101.5f}, {{107, 101}}},
        {"a 2-unit move passes unchanged", 1.5f, true, {102, 100}, {102, 100}, {}},
        {"a slowed pointer in full screen", 0.5f, true, {90, 100}, {95, 100}, {{95, 100}}},
        {"in a window nothing is scaled", 1.5f, false, {110, 100}, {110, 100}, {}},
        {"a factor within 0.05 of 1 counts as 1", 1.04f, true, {110, 100}, {110, 100}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        FakeInputSource source;
        FakeInputContext context{&source};
        // Speed is the pointer factor; scaling applies only when FullScreen is set.
        context.Speed = c.speed;
        context.FullScreen = c.fullScreen;
        CursorPointsFiller filler{context};
        EXPECT_EQ(filler.AdjustMouseSpeed(from), from) << "the first position has nothing to scale from";
        // Worked: from (100, 100) to (105, 101) is (5, 1), times 1.5 is (7.5, 1.5), giving (107.5,
        // 101.5). The warp to (107, 101) drops the fractions. A slowed move of -10 at 0.5 gives
        // 95.
        EXPECT_EQ(filler.AdjustMouseSpeed(c.to), c.expected);
        // Warps records each position the pointer was moved to; an empty list means no warp.
        EXPECT_EQ(source.Warps, c.warps);
    }
}

TEST(CursorPointsFillerTest, ScaledMouseGivesPseudoTouchesTheScaledPositionButFingersAreComparedUnscaled) {
    FakeInputSource source;
    // With warps not moving the mouse, the source keeps reporting raw positions, and the filler
    // must remember its scaled one.
    source.WarpMovesMouse = false;
    FakeInputContext context{&source};
    context.Speed = 2;
    context.FullScreen = true;
    CursorPointsFiller filler{context};
    std::vector<CursorPoint> points;
    source.Mouse = {{0, 0}, true, false, false, 0};
    filler.FillPoints(points);
    source.Mouse.Position = {10, 0};
    source.Touches = {{1, {10, 0}}};  // at the mouse position as read
    // The raw move of 10 at speed 2 puts the scaled mouse at (20, 0), but the finger is compared
    // with the raw (10, 0).
    filler.FillPoints(points);
    // The finger matches the raw position, so the left button's pseudo-touch is left out.
    EXPECT_EQ(points, (std::vector<CursorPoint>{{{10, 0}, 1, CursorPoint::Finger}}));
    source.Touches.clear();
    source.Mouse.Position = {30, 0};
    filler.FillPoints(points);
    // From the remembered (20, 0): 10 units at speed 2.
    EXPECT_EQ(points, (std::vector<CursorPoint>{{{40, 0}, -1, CursorPoint::LeftButton}}));
}

}  // namespace
}  // namespace Pelmora2D::Input
