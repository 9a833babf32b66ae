/*
 * Tests the keys controller. On each Update it reads the back state and the pressed keys from a
 * source obtained through a callback, and it calls listeners only on the update where a press
 * starts. Back listeners are kept in ascending priority by a binary insertion; they run until one
 * calls SetBackHandled, and the handled flag is cleared after every dispatch. Listeners added or
 * removed while a dispatch runs, for back or for a key, take effect only after that dispatch. A
 * disabled controller, or a callback that returns null, reads and raises nothing.
 */
#include "engine/input/KeysController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/FakeInputSource.h"

namespace Pelmora2D::Input {
namespace {

using Velvane::Testing::FakeInputSource;

class KeysControllerTest : public ::testing::Test {
protected:
    FakeInputSource source;
    KeysController keys{[this]() -> IInputSource* { return &source; }};
    std::string order;

    void Frame() { keys.Update(1.0f / 60); }
    // Builds an action that appends its name and a space to order, so a test can read the run
    // order as one string.
    Action Record(const std::string& name) {
        return [this, name] { order += name + " "; };
    }
};

TEST_F(KeysControllerTest, BackListenersRunOnceOnTheUpdateWhereBackStarts) {
    struct Case {
        const char* title;
        std::vector<bool> backPerUpdate;
        int expectedCalls;
    };
    // A listener runs on each update whose back state is true after one that was false. The
    // controller starts from not pressed, so back on the very first update already counts; for
    // example, true, false, true, false, true gives three starts.
    const Case cases[] = {
        {"never pressed", {false, false, false}, 0},
        {"held for several updates: once, on the first", {true, true, true, true}, 1},
        {"released and pressed again: again", {true, true, false, true}, 2},
        {"tapped on alternate updates", {true, false, true, false, true}, 3},
        {"pressed from the first update on", {true}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        FakeInputSource caseSource;
        KeysController caseKeys{[&caseSource]() -> IInputSource* { return &caseSource; }};
        int calls = 0;
        caseKeys.AddBackKeyListener([&calls] { ++calls; }, 0);
        for (bool back : c.backPerUpdate) {
            caseSource.BackPressed = back;
            caseKeys.Update(0);
        }
        EXPECT_EQ(calls, c.expectedCalls);
    }
}

TEST_F(KeysControllerTest, BackListenersRunInAscendingPriorityUntilOneHandlesIt) {
    struct Case {
        const char* title;
        std::vector<std::pair<const char*, int>> listeners;  // in registration order
        const char* handler;                                 // sets BackHandled, or null
        std::string expected;
    };
    // Traced for equal priorities: inserting c into [b a], the search's midpoint is index 0, so c
    // goes first, giving [c b a]. Inserting d into [c b a], the midpoint is index 1 (b), so d goes
    // in there, giving [c d b a].
    const Case cases[] = {
        {"ascending priority", {{"two", 2}, {"one", 1}, {"minus", -1}}, nullptr, "minus one two "},
        {"the one at 1 handles: the one at 2 does not run", {{"one", 1}, {"two", 2}}, "one", "one "},
        {"the last handles: everyone ran", {{"one", 1}, {"two", 2}}, "two", "one two "},
        // Equal priorities compare equal, so the binary insertion lands on the existing listener and
        // goes in front of it.
        {"equal priorities: a later one lands in front of the earlier",
         {{"a", 0}, {"b", 0}},
         nullptr,
         "b a "},
        {"three equal: the search's midpoint decides", {{"a", 0}, {"b", 0}, {"c", 0}}, nullptr, "c b a "},
        {"four equal", {{"a", 0}, {"b", 0}, {"c", 0}, {"d", 0}}, nullptr, "c d b a "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        FakeInputSource caseSource;
        KeysController caseKeys{[&caseSource]() -> IInputSource* { return &caseSource; }};
        std::string ran;
        // Each lambda gets its own copy of the name, and handles is decided here, so only the
        // listener named by the case sets BackHandled.
        for (auto [name, priority] : c.listeners) {
            std::string n = name;
            bool handles = c.handler != nullptr && n == c.handler;
            caseKeys.AddBackKeyListener(
                [&ran, &caseKeys, n, handles] {
                    ran += n + " ";
                    if (handles) {
                        caseKeys.SetBackHandled(true);
                    }
                },
                priority);
        }
        caseSource.BackPressed = true;
        caseKeys.Update(0);
        EXPECT_EQ(ran, c.expected);
        EXPECT_FALSE(caseKeys.BackHandled()) << "cleared after each dispatch";
    }
}

TEST_F(KeysControllerTest, RemovalsDuringTheDispatchTakeEffectWhenItEnds) {
    Action self;
    Action other = Record("other");
    // self captures itself by reference so it can remove itself while it runs; the removal is
    // applied after the dispatch.
    self = [this, &self] {
        order += "self ";
        keys.RemoveBackKeyListener(self);
    };
    keys.AddBackKeyListener(self, 1);
    keys.AddBackKeyListener([this, &other] {
        order += "remover ";
        keys.RemoveBackKeyListener(other);
    }, 2);
    keys.AddBackKeyListener(other, 3);
    source.BackPressed = true;
    Frame();
    EXPECT_EQ(order, "self remover other ") << "the others of that press still run";
    // Once the dispatch ends, both queued removals apply: self and other are gone, and only
    // remover is left.
    EXPECT_EQ(keys.BackKeyListenerCount(), 1u);

    order.clear();
    // Back must be seen up for one update before the next true counts as a new press.
    source.BackPressed = false;
    Frame();
    source.BackPressed = true;
    Frame();
    EXPECT_EQ(order, "remover ");
}

TEST_F(KeysControllerTest, ListenerAddedDuringTheDispatchFirstRunsOnTheNextPress) {
    keys.AddBackKeyListener([this] {
        order += "adder ";
        keys.AddBackKeyListener(Record("added"), -5);  // sorts before the running one
    }, 0);
    source.BackPressed = true;
    Frame();
    // The added listener waits for the end of this dispatch, so only adder runs now; from the next
    // press on, the added one sorts first at -5.
    EXPECT_EQ(order, "adder ");
    source.BackPressed = false;
    Frame();
    order.clear();
    source.BackPressed = true;
    Frame();
    EXPECT_EQ(order, "added adder ");
}

TEST_F(KeysControllerTest, RemovingOneOfTwoEqualPriorityListenersRemovesExactlyThatOne) {
    // The binary search for the removed pair could land on its neighbour of the same priority.
    struct Screen {
        std::string* order;
        std::string name;
        void OnBack() { *order += name + " "; }
    };
    Screen first{&order, "first"};
    Screen second{&order, "second"};
    Screen third{&order, "third"};
    // Action::Bind makes a delegate to OnBack on the given object. The three go in at one
    // priority, which by the insertion rule leaves them as third, second, first.
    keys.AddBackKeyListener(Action::Bind<&Screen::OnBack>(&first), 0);
    keys.AddBackKeyListener(Action::Bind<&Screen::OnBack>(&second), 0);
    keys.AddBackKeyListener(Action::Bind<&Screen::OnBack>(&third), 0);
    keys.RemoveBackKeyListener(Action::Bind<&Screen::OnBack>(&first));  // a fresh delegate, equal
    ASSERT_EQ(keys.BackKeyListenerCount(), 2u);
    // FindItem returns null when no registered listener equals the delegate, so this confirms that
    // first itself, and not a neighbour of the same priority, was dropped.
    EXPECT_EQ(keys.FindItem(Action::Bind<&Screen::OnBack>(&first)), nullptr);
    source.BackPressed = true;
    Frame();
    EXPECT_EQ(order, "third second ");

    keys.RemoveBackKeyListener(Action::Bind<&Screen::OnBack>(&first));  // not registered: nothing
    EXPECT_EQ(keys.BackKeyListenerCount(), 2u);
}

TEST_F(KeysControllerTest, KeyActionsRunOncePerPress) {
    int f5 = 0;
    int enter = 0;
    keys.AddKeyListener(Key::F5, [&f5] { ++f5; });
    keys.AddKeyListener(Key::Enter, [&enter] { ++enter; });
    source.PressKey(Key::F5);
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(f5, 1) << "not while held";
    source.ReleaseKey(Key::F5);
    // One frame with F5 up, so the next press is a new one.
    Frame();
    source.PressKey(Key::F5);
    // Two keys that go down in the same update each run their own actions once.
    source.PressKey(Key::Enter);
    Frame();
    EXPECT_EQ(f5, 2);
    EXPECT_EQ(enter, 1);
}

TEST_F(KeysControllerTest, AKeyReportedTwiceInOneUpdateRunsItsActionsOnce) {
    // Return and the keypad Enter both map to Enter; a source that does not merge them must not
    // make the action run twice.
    struct DoubleEnter : FakeInputSource {
        // Replaces the whole list with two Enters on every update, not just once.
        void GetPressedKeys(std::vector<Key>& into) const override { into = {Key::Enter, Key::Enter}; }
    } doubled;
    KeysController doubleKeys{[&doubled]() -> IInputSource* { return &doubled; }};
    int enter = 0;
    doubleKeys.AddKeyListener(Key::Enter, [&enter] { ++enter; });
    doubleKeys.Update(0);
    // Both reports of Enter start a single press on the first update; on the second update Enter
    // is still held, so the count stays 1.
    doubleKeys.Update(0);
    EXPECT_EQ(enter, 1);
}

TEST_F(KeysControllerTest, KeyActionsMayChangeTheActionsWhileTheyRun) {
    Action second = Record("second");
    keys.AddKeyListener(Key::Left, [this, &second] {
        order += "first ";
        keys.RemoveKeyListener(Key::Left, second);
        // Every run of first queues one more added action, so on each press the list of Left's
        // actions grows by one.
        keys.AddKeyListener(Key::Left, Record("added"));
    });
    keys.AddKeyListener(Key::Left, second);
    source.PressKey(Key::Left);
    Frame();
    EXPECT_EQ(order, "first second ") << "this press runs the actions it started with";
    source.ReleaseKey(Key::Left);
    Frame();
    order.clear();
    source.PressKey(Key::Left);
    Frame();
    EXPECT_EQ(order, "first added ") << "the action added during the last press, not the one added now";
}

TEST_F(KeysControllerTest, DisabledControllerReadsNothingAndAMissingSourceHoldsNothing) {
    int backs = 0;
    keys.AddBackKeyListener([&backs] { ++backs; }, 0);
    keys.SetEnabled(false);
    source.BackPressed = true;
    Frame();
    EXPECT_EQ(backs, 0);
    EXPECT_EQ(source.BackReads + source.KeyReads, 0);
    keys.SetEnabled(true);
    // Back is still pressed. The disabled updates recorded no state, so this is the first update
    // to see it go down.
    Frame();
    EXPECT_EQ(backs, 1) << "the press is seen once enabled";

    // The source callback returns null, so Update has nothing to read and raises nothing, and
    // backs stays 1.
    KeysController orphan{[]() -> IInputSource* { return nullptr; }};
    orphan.AddBackKeyListener([&backs] { ++backs; }, 0);
    orphan.Update(0);
    EXPECT_EQ(backs, 1);
}

TEST_F(KeysControllerTest, ListenerThatThrowsLeavesTheControllerUsable) {
    Action thrower = [] { throw InvalidOperationException("screen failed"); };
    keys.AddBackKeyListener(thrower, 0);
    keys.AddBackKeyListener(Record("never"), 1);
    // The listener at -1 runs first and queues the removal of thrower. thrower then throws out of
    // Update, so the listener at 1 never runs.
    keys.AddBackKeyListener([this, &thrower] { keys.RemoveBackKeyListener(thrower); }, -1);
    source.BackPressed = true;
    EXPECT_THROW(Frame(), InvalidOperationException);
    EXPECT_EQ(keys.BackKeyListenerCount(), 2u) << "the queued removal was applied";
    EXPECT_FALSE(keys.BackHandled());
    // Back is still down and was already counted on the update that threw, so no listener runs
    // now.
    Frame();
    EXPECT_EQ(order, "") << "the press already counted";
}

}  // namespace
}  // namespace Pelmora2D::Input
