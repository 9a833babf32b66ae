/*
 * Tests the mouse controller of the input scene fixture. Each MoveTo sets the fake cursor and runs
 * one mouse update, returning the over and mouseout calls logged in it. A node is registered for
 * mouse-over while it is on stage with mouse-over processing set. It gets one over on entering and
 * one mouseout on leaving, while hidden or non-interactive nodes keep their last state. Wheel
 * totals are reported as differences from the last reading, and button edges go to optional
 * callbacks.
 */
#include "engine/input/MouseController.h"

#include <gtest/gtest.h>

#include "tests/engine/input/InputSceneFixture.h"
#include "tests/support/TestSupport.h"

namespace Pelmora2D::Input {
namespace {

using Testing::Log;
using Testing::TestButton;

class MouseControllerTest : public Testing::InputSceneFixture {
protected:
    std::shared_ptr<TestButton> AddHover(const std::string& name, Vector2 position) {
        auto button = AddButton(name, position);
        button->SetProcessMouseOver(true);
        return button;
    }
    Log MoveTo(float x, float y) {
        source.Mouse.Position = {x, y};
        return MouseFrame();
    }
};

TEST_F(MouseControllerTest, EnteringAndLeavingANodeCallsOverAndOutOnce) {
    auto button = AddHover("b", {100, 100});
    EXPECT_EQ(MoveTo(50, 50), Log{});
    // The button spans 100 to 200 across and 100 to 150 down, so (150, 120) is inside and (200,
    // 120), on its right edge, is outside.
    EXPECT_EQ(MoveTo(150, 120), (Log{"b:over"}));
    EXPECT_TRUE(button->IsMouseOver());
    EXPECT_EQ(MoveTo(160, 130), Log{}) << "still inside";
    EXPECT_EQ(MoveTo(200, 120), (Log{"b:mouseout"})) << "the right edge is outside";
    EXPECT_FALSE(button->IsMouseOver());
    EXPECT_EQ(MoveTo(300, 300), Log{});
    EXPECT_EQ(input.Mouse().CursorPosition(), Vector2(300, 300));
}

TEST_F(MouseControllerTest, HiddenNodeKeepsItsStateUntilItIsVisibleAgain) {
    auto button = AddHover("b", {0, 0});
    MoveTo(10, 10);
    button->SetVisible(false);
    EXPECT_EQ(MoveTo(500, 500), Log{});
    EXPECT_TRUE(button->IsMouseOver());
    button->SetVisible(true);
    // Visible again, the next update finds the cursor still at (500, 500) and sends the mouseout
    // held back while the button was hidden.
    EXPECT_EQ(MouseFrame(), (Log{"b:mouseout"}));
    button->SetInteractionsEnabled(false);
    EXPECT_EQ(MoveTo(10, 10), Log{}) << "no interactions: left where it is";
}

TEST_F(MouseControllerTest, NothingHappensWhileTheHostIsInactiveOrMouseProcessingIsOff) {
    AddHover("b", {0, 0});
    context.Active = false;
    EXPECT_EQ(MoveTo(10, 10), Log{});
    // While the host is inactive the cursor position is not taken either, so it stays at the
    // origin.
    EXPECT_EQ(input.Mouse().CursorPosition(), Vector2(0, 0));
    context.Active = true;
    context.Processing = false;
    EXPECT_EQ(MoveTo(10, 10), Log{});
    context.Processing = true;
    // With processing back on, the cursor already at (10, 10) gives the over on the next update,
    // without a move.
    EXPECT_EQ(MouseFrame(), (Log{"b:over"}));
}

TEST_F(MouseControllerTest, WheelChangesAndButtonEdgesReachTheOptionalCallbacks) {
    std::vector<int> scrolls;
    std::string buttons;
    MouseController& mouse = input.Mouse();
    mouse.Scrolled = [&scrolls](int delta) { scrolls.push_back(delta); };
    mouse.LeftPressed = [&buttons] { buttons += "L+ "; };
    mouse.LeftReleased = [&buttons] { buttons += "L- "; };
    mouse.RightPressed = [&buttons] { buttons += "R+ "; };
    mouse.MiddleReleased = [&buttons] { buttons += "M- "; };

    source.Mouse.Wheel = 960;  // a total from before the game started is not a scroll
    MouseFrame();
    source.Mouse.Wheel = 1080;
    MouseFrame();
    source.Mouse.Wheel = 840;
    // Middle goes down with no MiddlePressed callback set, so nothing is logged for that edge.
    source.Mouse.Left = source.Mouse.Right = source.Mouse.Middle = true;
    MouseFrame();
    source.Mouse.Left = source.Mouse.Middle = false;
    MouseFrame();
    // Worked from the totals: 960 to 1080 is +120, and 1080 to 840 is -240.
    EXPECT_EQ(scrolls, (std::vector<int>{120, -240}));
    EXPECT_EQ(buttons, "L+ R+ L- M- ") << "left, right, middle within an update; unset callbacks are skipped";
}

TEST_F(MouseControllerTest, WheelReferenceIsTakenEvenWhileInactive) {
    std::vector<int> scrolls;
    input.Mouse().Scrolled = [&scrolls](int delta) { scrolls.push_back(delta); };
    context.Active = false;
    source.Mouse.Wheel = 480;
    MouseFrame();
    context.Active = true;
    // 480 became the reference while the host was inactive, so the first active update sees no
    // change.
    MouseFrame();
    EXPECT_TRUE(scrolls.empty());
}

TEST_F(MouseControllerTest, RegistrationFollowsTheStageAndTwiceIsAnArgumentError) {
    auto button = AddHover("b", {0, 0});
    EXPECT_TRUE(input.Mouse().IsRegistered(*button));
    EXPECT_THROW(input.Mouse().AddMouseOverNode(*button), ArgumentException);
    button->RemoveFromParent();
    EXPECT_FALSE(input.Mouse().IsRegistered(*button));
    input.Mouse().RemoveMouseOverNode(*button);  // not registered: nothing
    root->AddChild(button);
    EXPECT_TRUE(input.Mouse().IsRegistered(*button));
}

TEST_F(MouseControllerTest, CallbacksMayRemoveAndAddNodesWhileTheListsAreWalked) {
    auto a = AddHover("a", {0, 0});
    auto b = AddHover("b", {0, 0});
    std::shared_ptr<TestButton> added;
    a->MouseOverEvent().AddListener(Action([&] {
        b->RemoveFromParent();  // not reached yet in this walk
        if (!added) {
            added = AddHover("added", {0, 0});
        }
    }));
    EXPECT_EQ(MoveTo(10, 10), (Log{"a:over"}));
    EXPECT_EQ(MouseFrame(), (Log{"added:over"}))
        << "a node added during the walk counts from the next update";
    b.reset();  // gone for good: the controller held it only while registered
    // b left the stage during the first walk and its pointer is gone, so only a and added report
    // the move out.
    EXPECT_EQ(MoveTo(500, 10), (Log{"a:mouseout", "added:mouseout"}));
}

}  // namespace
}  // namespace Pelmora2D::Input
