/*
 * Tests a pager that listens to a touch controller and follows one touch at a time. Horizontal
 * finger movement changes Position by pages of PageWidth units, and moving left raises the page
 * number. On release, Target becomes the nearest page, or the next page in the direction of the
 * last move when that move is long enough, kept within MinPage and MaxPage. Update then eases
 * Position toward Target, but only while no finger is followed. The pager refuses new touches
 * while disabled or already following one. It lets go when disabled or when another listener
 * handles the touch's move, and it unregisters on Dispose or destruction.
 */
#include "engine/input/GesturePager.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/input/TouchController.h"
#include "tests/support/FakeInputSource.h"

namespace Pelmora2D::Input {
namespace {

using Velvane::Testing::FakeInputContext;
using Velvane::Testing::FakeInputSource;

class GesturePagerTest : public ::testing::Test {
protected:
    // Dragging 1280 units moves the position by one page.
    static constexpr float PageWidth = 1280;

    FakeInputSource source;
    FakeInputContext context{&source};
    TouchController controller{context};
    // The pager registers itself with the controller on construction.
    GesturePager pager{controller, PageWidth};

    // The controller runs first, so touch calls reach the pager before it eases.
    void Frame() {
        controller.Update(0);
        pager.Update(1.0f / 60);
    }
};

TEST_F(GesturePagerTest, ReleaseAimsAtTheNearestPageOrTheNextOneInTheDirectionOfTheLastMove) {
    struct Case {
        const char* title;
        float start;
        std::initializer_list<float> moves;  // finger x per frame, from 600
        std::optional<int> minPage, maxPage;
        int expectedTarget;
    };
    // In the last-move case, 600 to 700 then 700 to 690 ends with a 10-unit move, too short to
    // pick a direction, so the nearest page 2 wins. Halves go to the even page: 2.5 to 2, 3.5 to
    // 4.
    const Case cases[] = {
        {"a 15-unit drag snaps back to the nearest page", 2, {615}, {}, {}, 2},
        {"a 25-unit drag to the right goes to the page before", 2, {625}, {}, {}, 1},
        {"a 25-unit drag to the left goes to the page after", 2, {575}, {}, {}, 3},
        {"the last move's direction counts, not the whole drag", 2, {700, 690}, {}, {}, 2},
        {"a leftward swipe from the last page stays there", 6, {575}, {}, 6, 6},
        {"a rightward swipe from the first page stays there", 0, {625}, 0, {}, 0},
        {"a short drag is not limited", 6, {590}, {}, 6, 6},
        {"a short drag from between pages: halves to even", 2.5f, {}, {}, {}, 2},
        {"another half", 3.5f, {}, {}, {}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        pager.Position = c.start;
        // 99 is never a correct answer, so a release that failed to write Target would show.
        pager.Target = 99;
        pager.MinPage = c.minPage;
        pager.MaxPage = c.maxPage;
        source.SetTouch(1, 600, 300);
        controller.Update(0);
        for (float m : c.moves) {
            source.SetTouch(1, m, 300);
            controller.Update(0);
        }
        source.RemoveTouch(1);
        controller.Update(0);
        EXPECT_FALSE(pager.FollowsTouch());
        EXPECT_EQ(pager.Target, c.expectedTarget);
    }
}

TEST_F(GesturePagerTest, PositionFollowsTheFingerThenEasesToTheTarget) {
    pager.Position = 2;
    pager.Target = 2;
    source.SetTouch(1, 600, 300);
    Frame();
    // 640 units left is half a page, so 2 becomes 2.5.
    source.SetTouch(1, 600 - PageWidth / 2, 300);
    Frame();
    EXPECT_FLOAT_EQ(pager.Position, 2.5f) << "half a page to the left";
    pager.Update(1);
    EXPECT_FLOAT_EQ(pager.Position, 2.5f) << "no easing while the finger is down";
    source.RemoveTouch(1);
    controller.Update(0);
    // The last move went left, so the release aims at page 3, not page 2.
    ASSERT_EQ(pager.Target, 3);

    // A tenth of the distance per frame at 60 frames a second, at least 0.025 of a page, landing
    // exactly on the target.
    pager.Update(1.0f / 60);
    // A tenth of the remaining 0.5 is 0.05: 2.5 to 2.55.
    EXPECT_FLOAT_EQ(pager.Position, 2.55f);
    pager.Position = 2.99f;
    pager.Update(1.0f / 60);
    // From 2.99 the tenth is 0.001, raised to the 0.025 minimum, which would pass 3 and so stops
    // exactly on it.
    EXPECT_EQ(pager.Position, 3.0f);
    pager.Update(1.0f / 60);
    EXPECT_EQ(pager.Position, 3.0f);
}

TEST_F(GesturePagerTest, SecondFingerIsRefusedWhileOneIsFollowed) {
    source.SetTouch(1, 600, 300);
    Frame();
    source.SetTouch(2, 100, 100);
    source.SetTouch(1, 500, 300);
    Frame();
    source.SetTouch(2, 0, 100);
    Frame();
    // Finger 1 moved 100 units left; finger 2's moves are ignored.
    EXPECT_FLOAT_EQ(pager.Position, 100 / PageWidth) << "only the first finger moves the pages";
    source.RemoveTouch(1);
    source.RemoveTouch(2);
    Frame();
    source.SetTouch(3, 600, 300);
    Frame();
    EXPECT_TRUE(pager.FollowsTouch()) << "free again after the end";
}

TEST_F(GesturePagerTest, DisabledPagerRefusesTouchesAndLetsTheFollowedOneGoAtItsNextMove) {
    pager.Enabled = false;
    source.SetTouch(1, 600, 300);
    Frame();
    // A disabled pager declines the begin.
    EXPECT_FALSE(pager.FollowsTouch());
    source.RemoveTouch(1);
    Frame();

    pager.Enabled = true;
    pager.Target = 1;
    pager.Position = 1;
    source.SetTouch(2, 600, 300);
    Frame();
    source.SetTouch(2, 400, 300);
    Frame();
    pager.Enabled = false;
    source.SetTouch(2, 300, 300);
    Frame();
    // Released without an end: it stops following at once and eases back to its target.
    EXPECT_FALSE(pager.FollowsTouch());
    // Position had reached 1 + 200 / 1280 and has since moved back toward 1.
    EXPECT_LT(pager.Position, 1 + 200 / PageWidth);
    pager.Enabled = true;
    source.SetTouch(3, 600, 300);
    Frame();
    EXPECT_TRUE(pager.FollowsTouch());
}

TEST_F(GesturePagerTest, TouchLostToAListenerThatHandledItsMoveFreesThePager) {
    struct Grabber : ITouchListener {
        bool grab = false;
        bool TouchBegin(Touch&) override { return true; }
        bool TouchMove(Touch& t) override {
            t.Handled = grab;
            return true;
        }
        void TouchEnd(Touch&) override {}
    } grabber;
    // The grabber accepts the touch and, once grab is set, marks its moves as handled.
    controller.AddListener(grabber, 1);
    source.SetTouch(1, 600, 300);
    Frame();
    ASSERT_TRUE(pager.FollowsTouch());
    grabber.grab = true;
    source.SetTouch(1, 500, 300);
    Frame();  // the pager is dropped from the touch without an end
    EXPECT_FALSE(pager.FollowsTouch());
    source.RemoveTouch(1);
    source.SetTouch(2, 600, 300);
    Frame();
    EXPECT_TRUE(pager.FollowsTouch()) << "a new touch is taken";
    // The local grabber must be unregistered before it is destroyed.
    controller.RemoveListener(grabber);
}

TEST_F(GesturePagerTest, DisposeUnregistersAndTheTouchControllerForgetsIt) {
    source.SetTouch(1, 600, 300);
    Frame();
    pager.Dispose();
    EXPECT_FALSE(controller.HasListener(pager));
    source.SetTouch(1, 400, 300);
    Frame();
    // The move to 400 would have added 200 / 1280, but the disposed pager no longer gets moves.
    EXPECT_EQ(pager.Position, 0.0f);
    pager.Dispose();  // twice: nothing

    auto temporary = std::make_unique<GesturePager>(controller, PageWidth);
    EXPECT_TRUE(controller.HasListener(*temporary));
    temporary.reset();  // destroyed without Dispose: unregistered all the same
    source.RemoveTouch(1);
    // The controller processes the touch ending after the temporary pager is gone, without
    // reaching it.
    Frame();
}

}  // namespace
}  // namespace Pelmora2D::Input
