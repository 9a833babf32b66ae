/*
 * Tests the listener that offers touches to clickable scene nodes, using the input scene fixture's
 * buttons, which log their calls. Clickable nodes are asked in ascending clickable priority and
 * then in the order they became clickable. Each is hit-tested against half-open bounds in its own
 * space and skipped while hidden, without interactions or off stage. The listener sits among the
 * touch controller's listeners at priority 0. A node that handles a begin stops every later node
 * and listener, and a node that refuses does not keep the touch. Registration follows the stage
 * and the clickable flag, and the later tests pin down nodes added or removed during a begin.
 */
#include "engine/input/SpriteClicksListener.h"

#include <gtest/gtest.h>

#include "engine/visual/ClickableLayer.h"
#include "tests/engine/input/InputSceneFixture.h"

namespace Pelmora2D::Input {
namespace {

using Testing::Log;
using Testing::TestButton;

// A touch listener that logs "name:begin" and so on and accepts every touch.
class LoggingListener : public ITouchListener {
public:
    LoggingListener(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
    bool TouchBegin(Touch&) override {
        log_.push_back(name_ + ":begin");
        return true;
    }
    bool TouchMove(Touch&) override {
        log_.push_back(name_ + ":move");
        return true;
    }
    void TouchEnd(Touch&) override { log_.push_back(name_ + ":end"); }

private:
    std::string name_;
    Log& log_;
};

// Adds no members: the scene root, source, log, input and TouchFrame all come from
// InputSceneFixture.
class SpriteClicksListenerTest : public Testing::InputSceneFixture {};

TEST_F(SpriteClicksListenerTest, NodesAreAskedByAscendingClickablePriorityThenInTheOrderTheyBecameClickable) {
    struct Spec {
        const char* name;
        int priority;
        bool accept;
        bool handle;
    };
    struct Case {
        const char* title;
        std::vector<Spec> buttons;  // made clickable in this order, all over the touch point
        Log begin;
        Log end;
    };
    // Clickable priority runs the other way from listener priority: a node at -1 is asked before 0
    // and 2, while below, a listener at -1, comes after everything.
    const Case cases[] = {
        {"two overlapping nodes of one priority both take the touch",
         {{"a", 0, true, false}, {"b", 0, true, false}},
         {"a:begin", "b:begin", "after:begin", "below:begin"},
         {"a:end", "b:end", "after:end", "below:end"}},
        {"lower priority first",
         {{"two", 2, true, false}, {"minus", -1, true, false}, {"zero", 0, true, false}},
         {"minus:begin", "zero:begin", "two:begin", "after:begin", "below:begin"},
         {"minus:end", "zero:end", "two:end", "after:end", "below:end"}},
        {"a node that handles the begin keeps later nodes and listeners from being asked",
         {{"first", 0, true, true}, {"second", 1, true, false}},
         {"first:begin"},
         {"first:end"}},
        {"a refusing node is not kept; the others are",
         {{"refuses", 0, false, false}, {"takes", 0, true, false}},
         {"refuses:begin", "takes:begin", "after:begin", "below:begin"},
         {"takes:end", "after:end", "below:end"}},
        {"a touch no node takes is not captured: the next listeners are asked",
         {{"refuses", 0, false, false}},
         {"refuses:begin", "after:begin", "below:begin"},
         {"after:end", "below:end"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Each case starts from an empty root, so the nodes of earlier cases are off stage and no
        // longer clickable.
        root->RemoveAllChildren();
        for (const Spec& spec : c.buttons) {
            auto button = AddButton(spec.name, {100, 100});
            button->SetClickablePriority(spec.priority);
            button->accept = spec.accept;
            button->handle = spec.handle;
            button->SetClickable(true);
        }
        // Listeners of priority 0 registered after the clickable-sprites listener, and one below.
        LoggingListener after("after", log);
        LoggingListener below("below", log);
        // after joins at priority 0 behind the clickable-sprites listener, which was registered
        // earlier; below at -1 is asked after both.
        input.Touches().AddListener(after, 0);
        input.Touches().AddListener(below, -1);
        source.SetTouch(1, 150, 120);
        EXPECT_EQ(TouchFrame(), c.begin);
        // The end goes, in the order of the begins, only to the nodes and listeners that kept the
        // touch.
        source.RemoveTouch(1);
        EXPECT_EQ(TouchFrame(), c.end);
        // The touch controller outlives each case, so both listeners are removed before the next
        // one.
        input.Touches().RemoveListener(after);
        input.Touches().RemoveListener(below);
    }
}

TEST_F(SpriteClicksListenerTest, HitTestUsesHalfOpenBoundsInTheNodesOwnSpace) {
    auto button = AddClickable("b", {100, 100});  // covers [100, 200) x [100, 150)
    button->SetScale(2);                          // now [100, 300) x [100, 200)
    struct Case {
        Vector2 point;
        bool hit;
    };
    // (300, 150) lies on the right edge and (150, 200) on the bottom edge, both outside; (299.9,
    // 199.9) is just inside, and (99.9, 150) is just left of the start.
    const Case cases[] = {
        {{100, 100}, true}, {{299.9f, 199.9f}, true}, {{300, 150}, false},
        {{150, 200}, false}, {{99.9f, 150}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.point.X << ", " << c.point.Y << ")");
        source.SetTouch(1, c.point.X, c.point.Y);
        EXPECT_EQ(TouchFrame(), c.hit ? Log{"b:begin"} : Log{});
        // The touch ends before the next case, so every point is a fresh begin of touch 1.
        source.RemoveTouch(1);
        TouchFrame();
    }
}

TEST_F(SpriteClicksListenerTest, NodesThatTakeNoInteractionsAreSkipped) {
    auto parent = Visual::Node::Create();
    root->AddChild(parent);
    // inner is 100 by 50 under parent at the origin and becomes clickable before outer, so both
    // nodes cover (10, 10).
    auto inner = AddButton("inner", {0, 0}, {100, 50}, parent.get());
    inner->SetClickable(true);
    auto outer = AddClickable("outer", {0, 0});
    parent->SetInteractionsEnabled(false);
    source.SetTouch(1, 10, 10);
    EXPECT_EQ(TouchFrame(), (Log{"outer:begin"})) << "a parent without interactions";
    source.RemoveTouch(1);
    TouchFrame();
    parent->SetInteractionsEnabled(true);
    outer->SetVisible(false);
    // A new touch id, since touch 1 has just ended.
    source.SetTouch(2, 10, 10);
    EXPECT_EQ(TouchFrame(), (Log{"inner:begin"})) << "a hidden node";
}

TEST_F(SpriteClicksListenerTest, LeavingTheBoundsSendsTouchOutAndANodeThatLetsGoGetsNoEnd) {
    auto stays = AddClickable("stays", {0, 0});
    auto leaves = AddClickable("leaves", {0, 0});
    // With keepOutside set, stays goes on being called after the touch leaves it; leaves gets its
    // one out and nothing more, not even an end.
    stays->keepOutside = true;
    source.SetTouch(1, 10, 10);
    TouchFrame();
    source.SetTouch(1, 20, 10);
    // The touch is still inside both nodes, so each gets a move.
    EXPECT_EQ(TouchFrame(), (Log{"stays:move", "leaves:move"}));
    source.SetTouch(1, 500, 10);
    EXPECT_EQ(TouchFrame(), (Log{"stays:out", "leaves:out"}));
    source.SetTouch(1, 600, 10);
    EXPECT_EQ(TouchFrame(), (Log{"stays:out"})) << "on each move outside";
    source.SetTouch(1, 30, 10);
    EXPECT_EQ(TouchFrame(), (Log{"stays:move"})) << "back inside";
    source.RemoveTouch(1);
    EXPECT_EQ(TouchFrame(), (Log{"stays:end"}));
}

TEST_F(SpriteClicksListenerTest, NodeRemovedFromStageWhileHoldingATouchGetsNoEnd) {
    auto removed = AddClickable("removed", {0, 0});
    auto moved = AddClickable("moved", {0, 0});
    auto stays = AddClickable("stays", {0, 0});
    source.SetTouch(1, 10, 10);
    TouchFrame();
    // One leaves before the touch ends, the other before its next move.
    removed->RemoveFromParent();
    EXPECT_FALSE(input.SpriteClicks().IsClickable(*removed));
    moved->RemoveFromParent();
    source.SetTouch(1, 12, 10);
    // Both nodes that left the stage get an out on this move and are dropped, so the end goes to
    // stays alone.
    EXPECT_EQ(TouchFrame(), (Log{"removed:out", "moved:out", "stays:move"}));
    source.RemoveTouch(1);
    EXPECT_EQ(TouchFrame(), (Log{"stays:end"}));

    // Off stage before the touch's end, without a move in between: no end either.
    source.SetTouch(2, 10, 10);
    TouchFrame();
    stays->RemoveFromParent();
    source.RemoveTouch(2);
    // stays left the stage with no move in between, and gets neither an out nor an end.
    EXPECT_EQ(TouchFrame(), Log{});
}

TEST_F(SpriteClicksListenerTest, NodesThatBecomeClickableOrLeaveDuringABeginCountFromTheNextTouch) {
    auto first = AddClickable("first", {0, 0});
    auto doomed = AddClickable("doomed", {0, 0});
    AddClickable("three", {0, 0}, 3);
    std::shared_ptr<TestButton> late, next, fresh;
    first->onBegin = [&](Touch&) {
        if (!late) {
            late = AddClickable("late", {0, 0});       // the priority being walked: from the next touch
            next = AddClickable("next", {0, 0}, 3);    // a priority not reached yet: this touch
            fresh = AddClickable("fresh", {0, 0}, 7);  // a priority new in this begin: next touch
            doomed->RemoveFromParent();                // off stage: skipped at once
        }
    };
    source.SetTouch(1, 10, 10);
    // For this touch: first, then three and next at priority 3, which the walk had not yet
    // reached; late and fresh wait for the next touch, and doomed is skipped.
    EXPECT_EQ(TouchFrame(), (Log{"first:begin", "three:begin", "next:begin"}));
    source.SetTouch(2, 20, 10);
    EXPECT_EQ(TouchFrame(), (Log{"first:begin", "late:begin", "three:begin", "next:begin", "fresh:begin"}));
    // The five are first, late, three, next and fresh; doomed is no longer counted.
    EXPECT_EQ(input.SpriteClicks().ClickableCount(), 5u);
}

TEST_F(SpriteClicksListenerTest, NodeAddedAndRemovedWithinOneBeginEndsUpNotClickable) {
    auto first = AddClickable("first", {0, 0});
    std::shared_ptr<TestButton> flicker;
    first->onBegin = [&](Touch&) {
        if (!flicker) {
            flicker = AddClickable("flicker", {0, 0});
            flicker->RemoveFromParent();
        }
    };
    source.SetTouch(1, 10, 10);
    TouchFrame();
    // Added and then removed inside one begin, the removal wins: the node is not clickable.
    EXPECT_FALSE(input.SpriteClicks().IsClickable(*flicker));
    // Back on stage, it becomes clickable again and is listed once.
    root->AddChild(flicker);
    source.SetTouch(2, 10, 10);
    EXPECT_EQ(TouchFrame(), (Log{"first:begin", "flicker:begin"})) << "once, not twice";
}

TEST_F(SpriteClicksListenerTest, RegistrationFollowsTheStageAndThePriority) {
    auto button = AddButton("b", {0, 0});
    EXPECT_FALSE(input.SpriteClicks().IsClickable(*button));
    button->SetClickable(true);
    EXPECT_TRUE(input.SpriteClicks().IsClickable(*button));
    // A new priority changes where the node is asked, but it stays registered once, as the count
    // shows.
    button->SetClickablePriority(4);
    EXPECT_TRUE(input.SpriteClicks().IsClickable(*button));
    EXPECT_EQ(input.SpriteClicks().ClickableCount(), 1u);
    button->RemoveFromParent();
    EXPECT_FALSE(input.SpriteClicks().IsClickable(*button));
    root->AddChild(button);
    EXPECT_TRUE(input.SpriteClicks().IsClickable(*button));
    // SetClickable(false) unregisters the node even though it is still on stage.
    button->SetClickable(false);
    EXPECT_EQ(input.SpriteClicks().ClickableCount(), 0u);
}

// A clickable layer that takes every touch, to see where it stands among the listeners.
class GreedyLayer : public Visual::ClickableLayer {
public:
    Log* log = nullptr;
    // Takes every touch but leaves Handled unset, so the listeners after it are still asked.
    bool TouchBegin(Touch&) override {
        log->push_back("layer:begin");
        return true;
    }
};

TEST_F(SpriteClicksListenerTest, ClickableLayerListensAtItsPriorityWhileOnStage) {
    AddClickable("button", {0, 0});
    auto above = Visual::Node::Create<GreedyLayer>();
    above->log = &log;
    // Priority 1 puts the layer ahead of the clickable-sprites listener at 0.
    above->SetPriority(1);
    root->AddChild(above);
    ASSERT_TRUE(above->Registered());
    source.SetTouch(1, 10, 10);
    EXPECT_EQ(TouchFrame(), (Log{"layer:begin", "button:begin"}));
    // Off stage, the layer is no longer among the touch controller's listeners, so the next touch
    // reaches only the button.
    above->RemoveFromParent();
    EXPECT_FALSE(input.Touches().HasListener(*above));
    source.SetTouch(2, 10, 10);
    EXPECT_EQ(TouchFrame(), (Log{"button:begin"}));
}

}  // namespace
}  // namespace Pelmora2D::Input
