/*
 * Tests the touch controller. On each Update it reads the touches and mouse buttons of the fake
 * source through its context, tracks each one by id as a Touch, and delivers begin, move and end
 * to registered listeners. A touch is offered once, at its begin, to listeners in descending
 * priority, with equal priorities in registration order. Those that accept capture it and get its
 * moves and end, unless a capturer sets Handled or a listener returns false from a move. Within
 * one update, begins come before moves and moves before ends. The later tests change the
 * registrations from inside callbacks and check that such changes apply from the next offer, that
 * removed listeners are never called again, and that Update refuses to re-enter itself.
 */
#include "engine/input/TouchController.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/FakeInputSource.h"
#include "tests/support/TestSupport.h"

namespace Pelmora2D::Input {
namespace {

using Velvane::Testing::FakeInputContext;
using Velvane::Testing::FakeInputSource;
using Log = std::vector<std::string>;

// A listener that writes "name:begin", "name:move" and "name:end" into a shared log and answers as
// configured. The hooks run after the log entry and before the answer.
class SpyListener : public ITouchListener {
public:
    SpyListener(std::string name, Log& log) : name_(std::move(name)), log_(log) {}

    // Returned from TouchBegin: whether this listener captures the touch.
    bool accept = true;
    // Returned from TouchMove: false gives the touch up, so no further moves and no end reach this
    // listener.
    bool keep = true;
    // The handle flags are OR-ed into Touch::Handled, so a Handled set earlier in the dispatch, or
    // by a hook, is never cleared here.
    bool handleBegin = false;
    bool handleMove = false;
    bool handleEnd = false;
    std::function<void(Touch&)> onBegin;
    std::function<void(Touch&)> onMove;
    std::function<void(Touch&)> onEnd;

    bool TouchBegin(Touch& touch) override {
        log_.push_back(name_ + ":begin");
        if (onBegin) {
            onBegin(touch);
        }
        touch.Handled = touch.Handled || handleBegin;
        return accept;
    }
    bool TouchMove(Touch& touch) override {
        log_.push_back(name_ + ":move");
        if (onMove) {
            onMove(touch);
        }
        touch.Handled = touch.Handled || handleMove;
        return keep;
    }
    void TouchEnd(Touch& touch) override {
        log_.push_back(name_ + ":end");
        if (onEnd) {
            onEnd(touch);
        }
        touch.Handled = touch.Handled || handleEnd;
    }

private:
    std::string name_;
    Log& log_;
};

class TouchControllerTest : public ::testing::Test {
protected:
    FakeInputSource source;
    // The controller reads the source through the context's pointer, so a test can take the source
    // away by assigning context.Source.
    FakeInputContext context{&source};
    TouchController controller{context};
    Log log;

    // Each listener lives behind a unique_ptr in spies_, so the references handed out stay valid
    // as more listeners are made.
    SpyListener& Make(const std::string& name) {
        spies_.push_back(std::make_unique<SpyListener>(name, log));
        return *spies_.back();
    }
    // Make, then registration at the given priority.
    SpyListener& Add(const std::string& name, int priority) {
        SpyListener& spy = Make(name);
        controller.AddListener(spy, priority);
        return spy;
    }
    // One frame; returns what the listeners logged in it.
    Log Frame() {
        log.clear();
        controller.Update(1.0f / 60);
        return log;
    }

private:
    std::vector<std::unique_ptr<SpyListener>> spies_;
};

// One listener of a dispatch case: its name, its priority, whether TouchBegin accepts, and whether
// it sets Handled on the begin.
struct ListenerSpec {
    const char* name;
    int priority;
    bool accept;
    bool handleBegin;
};

// The expected logs for the three frames of one touch: its begin, one move and its end.
struct DispatchCase {
    const char* title;
    std::vector<ListenerSpec> listeners;  // in registration order
    Log begin;
    Log move;
    Log end;
};

TEST_F(TouchControllerTest, BeginMoveAndEndFollowPrioritiesCaptureAndHandling) {
    // A refusing listener still gets the begin but nothing after it. In the handled cases, Handled
    // also ends the offer, so listeners lower down neither see the begin nor capture the touch;
    // when the handler refuses, nobody holds the touch at all.
    const DispatchCase cases[] = {
        {"higher priority asked first, both capture",
         {{"low", 0, true, false}, {"high", 5, true, false}},
         {"high:begin", "low:begin"},
         {"high:move", "low:move"},
         {"high:end", "low:end"}},
        {"equal priorities in registration order",
         {{"a", 1, true, false}, {"b", 1, true, false}, {"c", 1, true, false}},
         {"a:begin", "b:begin", "c:begin"},
         {"a:move", "b:move", "c:move"},
         {"a:end", "b:end", "c:end"}},
        {"mixed priorities, equal ones keep registration order",
         {{"a", 0, true, false}, {"b", 5, true, false}, {"c", 0, true, false}, {"d", 5, true, false}},
         {"b:begin", "d:begin", "a:begin", "c:begin"},
         {"b:move", "d:move", "a:move", "c:move"},
         {"b:end", "d:end", "a:end", "c:end"}},
        {"negative priorities come after zero",
         {{"neg", -1, true, false}, {"zero", 0, true, false}, {"three", 3, true, false}},
         {"three:begin", "zero:begin", "neg:begin"},
         {"three:move", "zero:move", "neg:move"},
         {"three:end", "zero:end", "neg:end"}},
        {"only accepting listeners capture",
         {{"refuses", 2, false, false}, {"a", 1, true, false}, {"b", 0, true, false}},
         {"refuses:begin", "a:begin", "b:begin"},
         {"a:move", "b:move"},
         {"a:end", "b:end"}},
        {"a handled begin keeps every later listener from being asked",
         {{"low", 0, true, false}, {"high", 5, true, true}},
         {"high:begin"},
         {"high:move"},
         {"high:end"}},
        {"a refusing listener that handles still stops the offer",
         {{"low", 0, true, false}, {"high", 5, false, true}},
         {"high:begin"},
         {},
         {}},
        {"handled at the second of equal priorities",
         {{"a", 1, true, false}, {"b", 1, true, true}, {"c", 1, true, false}},
         {"a:begin", "b:begin"},
         {"a:move", "b:move"},
         {"a:end", "b:end"}},
    };
    for (const DispatchCase& c : cases) {
        SCOPED_TRACE(c.title);
        FakeInputSource caseSource;
        FakeInputContext caseContext{&caseSource};
        // A fresh controller per case, separate from the fixture's, so the cases share no
        // listeners and no touches.
        TouchController caseController{caseContext};
        Log caseLog;
        std::vector<std::unique_ptr<SpyListener>> spies;
        for (const ListenerSpec& spec : c.listeners) {
            spies.push_back(std::make_unique<SpyListener>(spec.name, caseLog));
            spies.back()->accept = spec.accept;
            spies.back()->handleBegin = spec.handleBegin;
            caseController.AddListener(*spies.back(), spec.priority);
        }
        auto frame = [&] {
            caseLog.clear();
            caseController.Update(0);
            return caseLog;
        };
        // Each case drives one touch: a begin at (10, 10), a move to (30, 10), then its removal,
        // after which no touch may still be tracked.
        caseSource.SetTouch(1, 10, 10);
        EXPECT_EQ(frame(), c.begin);
        caseSource.SetTouch(1, 30, 10);
        EXPECT_EQ(frame(), c.move);
        caseSource.RemoveTouch(1);
        EXPECT_EQ(frame(), c.end);
        EXPECT_EQ(caseController.TrackedTouchCount(), 0u);
    }
}

TEST_F(TouchControllerTest, MovesAndEndsStopAtHandledAndReleasedCapturersGetNothingMore) {
    struct Case {
        const char* title;
        bool firstKeeps;
        bool firstHandlesMove;
        bool firstHandlesEnd;
        Log move1;
        Log move2;
        Log end;
    };
    // In the first case, the move on which first returns false still reaches second; first is
    // dropped only after that move.
    const Case cases[] = {
        {"a capturer that returns false from a move gets no further moves and no end", false, false, false,
         {"first:move", "second:move"}, {"second:move"}, {"second:end"}},
        {"a handled move drops the later capturers without asking them", true, true, false,
         {"first:move"}, {"first:move"}, {"first:end"}},
        {"a handled end keeps the later capturers from their end", true, false, true,
         {"first:move", "second:move"}, {"first:move", "second:move"}, {"first:end"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        FakeInputSource caseSource;
        FakeInputContext caseContext{&caseSource};
        TouchController caseController{caseContext};
        Log caseLog;
        SpyListener first("first", caseLog);
        SpyListener second("second", caseLog);
        first.keep = c.firstKeeps;
        first.handleMove = c.firstHandlesMove;
        first.handleEnd = c.firstHandlesEnd;
        // first at priority 1 is asked before second at 0, and both accept the begin.
        caseController.AddListener(first, 1);
        caseController.AddListener(second, 0);
        auto frame = [&] {
            caseLog.clear();
            caseController.Update(0);
            return caseLog;
        };
        caseSource.SetTouch(4, 0, 0);
        frame();
        caseSource.SetTouch(4, 5, 0);
        EXPECT_EQ(frame(), c.move1);
        caseSource.SetTouch(4, 9, 0);
        EXPECT_EQ(frame(), c.move2);
        caseSource.RemoveTouch(4);
        EXPECT_EQ(frame(), c.end);
    }
}

TEST_F(TouchControllerTest, TouchRecordsPositionsDistanceAndTimeAndAStillTouchSendsNoMove) {
    SpyListener& spy = Add("spy", 0);
    std::vector<Touch> snapshots;
    // One hook copies the Touch on every call, so snapshots holds the begin, three moves and the
    // end, in that order.
    spy.onBegin = spy.onMove = spy.onEnd = [&](Touch& t) { snapshots.push_back(t); };
    auto before = Touch::Clock::now();

    source.SetTouch(7, 100, 50);
    EXPECT_EQ(Frame(), (Log{"spy:begin"}));
    source.SetTouch(7, 90, 58);
    EXPECT_EQ(Frame(), (Log{"spy:move"}));
    source.SetTouch(7, 104, 52);
    EXPECT_EQ(Frame(), (Log{"spy:move"}));
    EXPECT_EQ(Frame(), Log{}) << "a touch that did not move sends no move";
    source.SetTouch(7, 130, 50);
    EXPECT_EQ(Frame(), (Log{"spy:move"}));
    source.RemoveTouch(7);
    EXPECT_EQ(Frame(), (Log{"spy:end"}));

    ASSERT_EQ(snapshots.size(), 5u);
    const Touch& begin = snapshots[0];
    EXPECT_EQ(begin.Id, 7);
    EXPECT_EQ(begin.Kind, CursorPoint::Finger);
    EXPECT_EQ(begin.Position, Vector2(100, 50));
    EXPECT_EQ(begin.PreviousPosition, Vector2(100, 50));
    EXPECT_EQ(begin.StartPosition, Vector2(100, 50));
    EXPECT_EQ(begin.MaxDistance, Vector2(0, 0));
    // BeginTime is taken during the begin frame, so it lies between the clock readings from before
    // and after it.
    EXPECT_GE(begin.BeginTime, before);
    EXPECT_LE(begin.BeginTime, Touch::Clock::now());

    EXPECT_EQ(snapshots[1].Position, Vector2(90, 58));
    EXPECT_EQ(snapshots[1].PreviousPosition, Vector2(100, 50));
    // Measured from the start at (100, 50): (90, 58) is 10 across and 8 down; (104, 52) is only 4
    // and 2, so the maximum stays; (130, 50) raises x to 30 while y keeps 8.
    EXPECT_EQ(snapshots[1].MaxDistance, Vector2(10, 8));
    EXPECT_EQ(snapshots[2].PreviousPosition, Vector2(90, 58));
    EXPECT_EQ(snapshots[2].MaxDistance, Vector2(10, 8)) << "the largest distance per axis is kept";
    EXPECT_EQ(snapshots[3].MaxDistance, Vector2(30, 8));
    // The end carries the last position, with the start position and begin time unchanged.
    EXPECT_EQ(snapshots[4].Position, Vector2(130, 50));
    EXPECT_EQ(snapshots[4].StartPosition, Vector2(100, 50));
    EXPECT_EQ(snapshots[4].BeginTime, begin.BeginTime);
}

TEST_F(TouchControllerTest, FingersAreTrackedByIdEachWithItsOwnCapturers) {
    SpyListener& spy = Add("spy", 0);
    std::vector<int> ids;
    spy.onBegin = spy.onMove = spy.onEnd = [&](Touch& t) { ids.push_back(t.Id); };
    source.SetTouch(1, 0, 0);
    Frame();
    // Touch 2 begins and touch 1 moves in the same update.
    source.SetTouch(2, 50, 50);
    source.SetTouch(1, 5, 0);
    EXPECT_EQ(Frame(), (Log{"spy:begin", "spy:move"})) << "begins go before moves";
    source.RemoveTouch(1);
    source.SetTouch(2, 60, 50);
    EXPECT_EQ(Frame(), (Log{"spy:move", "spy:end"})) << "moves go before ends";
    // The ids follow the frames: 1 begins; then 2 begins and 1 moves; then 2 moves and 1 ends.
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 1, 2, 1}));
    // Touch 2 is still down.
    EXPECT_EQ(controller.TrackedTouchCount(), 1u);
}

TEST_F(TouchControllerTest, ReleasedInputEndsEveryTouchAndNoSourceMeansNoTouches) {
    Add("spy", 0);
    source.SetTouch(1, 5, 5);
    // The left mouse button counts as a touch of its own, so spy sees two begins.
    source.Mouse.Left = true;
    EXPECT_EQ(Frame(), (Log{"spy:begin", "spy:begin"}));
    source.ReleaseAll();  // what the host does when its window loses activity
    EXPECT_EQ(Frame(), (Log{"spy:end", "spy:end"}));

    source.SetTouch(3, 0, 0);
    Frame();
    // With no source the controller sees no touches at all, so it ends touch 3.
    context.Source = nullptr;
    EXPECT_EQ(Frame(), (Log{"spy:end"}));
    EXPECT_TRUE(controller.CursorPoints().empty());
}

TEST_F(TouchControllerTest, RemovingAnUnknownListenerIsAKeyNotFoundError) {
    SpyListener& stranger = Make("stranger");
    EXPECT_THROW(controller.RemoveListener(stranger), KeyNotFoundException);
    controller.AddListener(stranger, 0);
    controller.RemoveListener(stranger);
    EXPECT_FALSE(controller.HasListener(stranger));
    // Removal is not idempotent: a second removal throws as well.
    EXPECT_THROW(controller.RemoveListener(stranger), KeyNotFoundException);
}

TEST_F(TouchControllerTest, RegisteringAgainMovesTheListenerInsteadOfListingItTwice) {
    SpyListener& a = Add("a", 0);
    Add("b", 3);
    // Re-adding at 5 moves a ahead of b at 3 instead of listing it a second time.
    controller.AddListener(a, 5);
    source.SetTouch(1, 0, 0);
    EXPECT_EQ(Frame(), (Log{"a:begin", "b:begin"}));
    controller.AddListener(a, 5);  // same priority again: still one entry
    source.SetTouch(2, 0, 0);
    EXPECT_EQ(Frame(), (Log{"a:begin", "b:begin"}));

    // Once removed it is called for nothing, not even for a touch it held.
    controller.RemoveListener(a);
    source.SetTouch(1, 9, 9);
    source.SetTouch(3, 0, 0);
    // b's begin for touch 3 comes before its move for touch 1, since begins precede moves within
    // an update.
    EXPECT_EQ(Frame(), (Log{"b:begin", "b:move"}));
}

TEST_F(TouchControllerTest, UpdateFromInsideADispatchIsRefused) {
    SpyListener& spy = Add("spy", 0);
    bool refused = false;
    spy.onBegin = [&](Touch&) {
        // Re-entering Update during a begin throws, and the outer dispatch carries on to its end.
        EXPECT_TRUE(Velvane::Testing::ThrowsWithMessage<InvalidOperationException>(
            [&] { controller.Update(0); }, "The touch controller is already dispatching."));
        refused = true;
    };
    source.SetTouch(1, 0, 0);
    Frame();
    EXPECT_TRUE(refused);
    source.RemoveTouch(1);
    EXPECT_EQ(Frame(), (Log{"spy:end"})) << "the controller still works afterwards";
}

// ---- listeners that change the controller while it dispatches ----

TEST_F(TouchControllerTest, ListenerRegisteredDuringABeginIsAskedFromTheNextTouchOn) {
    SpyListener& first = Add("first", 0);
    SpyListener& late = Make("late");
    SpyListener& lateSame = Make("lateSame");
    first.onBegin = [&](Touch&) {
        if (!controller.HasListener(late)) {
            controller.AddListener(late, 9);      // a priority that had no listeners yet
            controller.AddListener(lateSame, 0);  // behind the running listener
        }
    };
    source.SetTouch(1, 0, 0);
    // Neither new listener is asked for touch 1.
    EXPECT_EQ(Frame(), (Log{"first:begin"}));
    source.SetTouch(2, 0, 0);
    // For touch 2, late at 9 goes first, then first, then lateSame, which has the same priority 0
    // but was registered after first.
    EXPECT_EQ(Frame(), (Log{"late:begin", "first:begin", "lateSame:begin"}));
}

TEST_F(TouchControllerTest, ListenerUnregisteredDuringABeginIsNotAskedAndHoldsNothing) {
    SpyListener& early = Add("early", 2);
    SpyListener& remover = Add("remover", 1);
    SpyListener& later = Add("later", 1);
    remover.onBegin = [&](Touch&) {
        controller.RemoveListener(early);  // already captured this touch
        controller.RemoveListener(later);  // not asked yet
    };
    source.SetTouch(1, 0, 0);
    // early, at priority 2, captured the touch before remover ran; later was removed before its
    // turn and is never asked.
    EXPECT_EQ(Frame(), (Log{"early:begin", "remover:begin"}));
    source.SetTouch(1, 3, 0);
    // early's capture went with its removal, so the move reaches only remover.
    EXPECT_EQ(Frame(), (Log{"remover:move"}));
    source.RemoveTouch(1);
    EXPECT_EQ(Frame(), (Log{"remover:end"}));
}

TEST_F(TouchControllerTest, ListenerThatUnregistersItselfWhileAcceptingDoesNotCapture) {
    SpyListener& quitter = Add("quitter", 1);
    SpyListener& stays = Add("stays", 0);
    Touch* touch = nullptr;
    // quitter removes itself and still returns true, since accept keeps its default.
    quitter.onBegin = [&](Touch&) { controller.RemoveListener(quitter); };
    stays.onBegin = [&](Touch& t) { touch = &t; };
    source.SetTouch(1, 0, 0);
    EXPECT_EQ(Frame(), (Log{"quitter:begin", "stays:begin"}));
    ASSERT_NE(touch, nullptr);
    EXPECT_FALSE(controller.IsCapturedBy(*touch, quitter));
    EXPECT_TRUE(controller.IsCapturedBy(*touch, stays));
    source.SetTouch(1, 1, 0);
    EXPECT_EQ(Frame(), (Log{"stays:move"}));
}

TEST_F(TouchControllerTest, ListenerCapturingDuringDispatchOfAnotherTouchGetsOnlyItsOwn) {
    // Two touches begin in one frame; a listener that registers during the first one's offer
    // captures the second.
    SpyListener& first = Add("first", 0);
    SpyListener& joiner = Make("joiner");
    first.onBegin = [&](Touch& t) {
        if (t.Id == 1) {
            controller.AddListener(joiner, 0);
        }
    };
    source.SetTouch(1, 0, 0);
    source.SetTouch(2, 50, 0);
    // Touch 1 reaches only first, since joiner joined during it. Touch 2 is offered afterwards in
    // the same update, and joiner, now registered, captures it.
    EXPECT_EQ(Frame(), (Log{"first:begin", "first:begin", "joiner:begin"}));
    source.SetTouch(1, 1, 0);
    // Touch 1 moves alone; joiner holds no capture of it.
    EXPECT_EQ(Frame(), (Log{"first:move"}));
    source.SetTouch(2, 51, 0);
    EXPECT_EQ(Frame(), (Log{"first:move", "joiner:move"}));
}

TEST_F(TouchControllerTest, ListenerUnregisteredDuringAMoveIsNeitherCalledNorKept) {
    SpyListener& a = Add("a", 3);
    SpyListener& b = Add("b", 2);
    SpyListener& c = Add("c", 1);
    a.onMove = [&](Touch&) {
        if (controller.HasListener(c)) {
            controller.RemoveListener(c);  // a later capturer
        }
    };
    b.onMove = [&](Touch&) { controller.RemoveListener(b); };  // itself, while returning true
    source.SetTouch(1, 0, 0);
    Frame();
    source.SetTouch(1, 2, 0);
    // On the first move, a runs and removes c before c's turn, and b runs and removes itself; c is
    // not called.
    EXPECT_EQ(Frame(), (Log{"a:move", "b:move"}));
    source.SetTouch(1, 4, 0);
    // b returned true from its move, but once unregistered it keeps no capture.
    EXPECT_EQ(Frame(), (Log{"a:move"}));
    source.RemoveTouch(1);
    EXPECT_EQ(Frame(), (Log{"a:end"}));
}

TEST_F(TouchControllerTest, CapturerRemovedAndDestroyedByAnEarlierOneGetsNoEnd) {
    // The sanitizer build turns a call on the destroyed listener into a failure.
    auto doomed = std::make_unique<SpyListener>("doomed", log);
    SpyListener& owner = Add("owner", 1);
    // doomed at 0 is asked after owner at 1, so owner's end runs first and destroys doomed before
    // its turn.
    controller.AddListener(*doomed, 0);
    owner.onEnd = [&](Touch&) {
        controller.RemoveListener(*doomed);
        doomed.reset();
    };
    source.SetTouch(1, 0, 0);
    Frame();
    source.RemoveTouch(1);
    EXPECT_EQ(Frame(), (Log{"owner:end"}));
    EXPECT_EQ(doomed, nullptr);
}

TEST_F(TouchControllerTest, AnEndingTouchHasLeftTheCaptureListsWhenItsCapturersHearOfIt) {
    SpyListener& first = Add("first", 1);
    SpyListener& second = Add("second", 0);
    source.SetTouch(1, 0, 0);
    source.SetTouch(2, 0, 0);
    // Both listeners capture both touches.
    Frame();
    std::vector<bool> held;
    first.onEnd = [&](Touch& touch) {
        held.push_back(controller.IsCapturedBy(touch, first));
        held.push_back(controller.IsCapturedBy(touch, second));
        if (touch.Id == 1) {
            controller.RemoveListener(first);  // unregistering itself while the end is delivered
        }
    };
    second.onEnd = [&](Touch& touch) { held.push_back(controller.IsCapturedBy(touch, second)); };
    source.RemoveTouch(1);
    EXPECT_EQ(Frame(), (Log{"first:end", "second:end"}));
    // Inside the end callbacks neither listener counts as a capturer: first checks itself and
    // second, then second checks itself.
    EXPECT_EQ(held, (std::vector<bool>{false, false, false}));
    // Only touch 2 is still tracked.
    EXPECT_EQ(controller.TrackedTouchCount(), 1u);

    // The touch still down lost its first capturer with the unregistration.
    source.RemoveTouch(2);
    EXPECT_EQ(Frame(), (Log{"second:end"}));
    EXPECT_EQ(controller.TrackedTouchCount(), 0u);
}

TEST_F(TouchControllerTest, TouchThatEndsAfterItsOwnerWasRemovedEndsQuietly) {
    auto owner = std::make_unique<SpyListener>("owner", log);
    controller.AddListener(*owner, 0);
    Add("witness", -1);
    source.SetTouch(1, 0, 0);
    // The right mouse button is a second touch, which owner and witness both capture.
    source.Mouse.Right = true;
    Frame();
    // The owner leaves (a screen closes) while its touches are still down, and is destroyed.
    controller.RemoveListener(*owner);
    owner.reset();
    source.SetTouch(1, 8, 0);
    // owner was removed and destroyed, so the move of touch 1 goes to witness alone.
    EXPECT_EQ(Frame(), (Log{"witness:move"}));
    source.RemoveTouch(1);
    source.Mouse.Right = false;
    // Both the touch and the right button end, and each end is delivered only to witness.
    EXPECT_EQ(Frame(), (Log{"witness:end", "witness:end"}));
    EXPECT_EQ(controller.TrackedTouchCount(), 0u);
}

TEST_F(TouchControllerTest, TouchWithoutCapturersIsStillTrackedUntilItEnds) {
    SpyListener& refuser = Add("refuser", 0);
    refuser.accept = false;
    source.SetTouch(1, 0, 0);
    EXPECT_EQ(Frame(), (Log{"refuser:begin"}));
    EXPECT_EQ(controller.TrackedTouchCount(), 1u);
    refuser.accept = true;
    source.SetTouch(1, 5, 5);
    EXPECT_EQ(Frame(), Log{}) << "a touch is offered once, at its begin";
    source.RemoveTouch(1);
    // The end of a touch that nobody captured reaches no listener, and the controller stops
    // tracking it.
    EXPECT_EQ(Frame(), Log{});
    EXPECT_EQ(controller.TrackedTouchCount(), 0u);
}

}  // namespace
}  // namespace Pelmora2D::Input
