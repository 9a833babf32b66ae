/*
 * Tests the keyboard controller. Each test feeds key states through a fake input source, which the
 * controller reaches through a callback that returns a pointer to it, and then checks what Update
 * raises. A held key raises one event on its press and then repeats, driven by the controller's
 * Delay() object; Delay() can also be fed directly through OnKeyStateChanged and Update. A delayed
 * press goes first to the general KeyPressedWithDelayEvent and then to the per-key listeners, and
 * SetHandled can cut that chain for one dispatch.
 */
#include "engine/input/KeyboardController.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/FakeInputSource.h"
#include "tests/support/TestSupport.h"

namespace Pelmora2D::Input {
namespace {

using Velvane::Testing::FakeInputSource;

class KeyboardControllerTest : public ::testing::Test {
protected:
    // Declared before keyboard, so it is constructed before the controller whose callback points
    // at it and destroyed after it.
    FakeInputSource source;
    KeyboardController keyboard{[this]() -> IInputSource* { return &source; }};
};

TEST_F(KeyboardControllerTest, HeldKeyRepeatsAfterTheDelayThenEveryIntervalAtMostOncePerUpdate) {
    struct Case {
        const char* title;
        float dt;
        int updates;
        std::vector<int> expectedUpdates;  // the update of each event; the press is update 0
    };
    // Traced with a 0.65 s delay, a 0.06 s interval and the surplus carried over, at 30 updates a
    // second: update 19 ends at 0.667 s and fires, leaving 0.017 s. Updates 21 and 23 reach 0.083
    // and 0.090 s and fire, leaving 0.03 s. Update 24 then already reaches 0.063 s and fires, so
    // the gaps run 2, 2, 1, 2, 2.
    const Case cases[] = {
        // 0.8 s at 60 updates a second: the press, about 0.65 s later, then every 4 updates
        // (0.06 s rounded up to whole updates).
        {"0.8 s at 60 updates a second", 1.0f / 60, 48, {0, 38, 42, 46}},
        {"1 s at 30 updates a second", 1.0f / 30, 30, {0, 19, 21, 23, 24, 26, 28}},
        {"1 s at 10 updates a second: one repeat per update", 0.1f, 10, {0, 6, 7, 8, 9}},
        {"updates longer than the delay still repeat once each", 0.7f, 3, {0, 0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Each case gets a fresh source and controller, so no held key or repeat timer carries
        // over from the case before.
        FakeInputSource caseSource;
        KeyboardController caseKeyboard{[&caseSource]() -> IInputSource* { return &caseSource; }};
        int update = 0;
        std::vector<int> events;
        // The listener captures update by reference, so each event records the loop pass that
        // raised it; the press is seen inside the first Update, hence 0.
        caseKeyboard.AddKeyPressedWithDelayListener(Key::Down, [&](Key) { events.push_back(update); });
        caseSource.PressKey(Key::Down);
        // At most one repeat fires per Update. At 0.1 s per update, update 6 reaches 0.7 s and
        // fires, and every later update fires once. At 0.7 s per update, the press and the first
        // repeat both land on update 0, and each later update fires once although it spans many
        // intervals.
        for (update = 0; update < c.updates; ++update) {
            caseKeyboard.Update(c.dt);
        }
        EXPECT_EQ(events, c.expectedUpdates);
    }
}

TEST_F(KeyboardControllerTest, ReleaseStopsTheRepeatAndAPressStartsOver) {
    std::vector<Key> events;
    keyboard.KeyPressedWithDelayEvent().AddListener(ActionOf<Key>([&events](Key k) { events.push_back(k); }));
    source.PressKey(Key::Up);
    keyboard.Update(0.6f);
    source.ReleaseKey(Key::Up);
    keyboard.Update(0.6f);
    EXPECT_FALSE(keyboard.Delay().IsRepeating(Key::Up));
    source.PressKey(Key::Up);
    // The timer restarted with the second press, so 0.6 s gives only the press again, and the
    // extra 0.1 s (0.7 s in all) passes the delay for exactly one repeat.
    keyboard.Update(0.6f);
    keyboard.Update(0.1f);
    EXPECT_EQ(events, (std::vector<Key>{Key::Up, Key::Up, Key::Up})) << "press, press again, one repeat";
}

TEST_F(KeyboardControllerTest, KeysHeldTogetherRepeatInTheOrderTheyWentDown) {
    std::vector<Key> events;
    keyboard.KeyPressedWithDelayEvent().AddListener(ActionOf<Key>([&events](Key k) { events.push_back(k); }));
    source.PressKey(Key::W);
    keyboard.Update(0.01f);
    source.PressKey(Key::A);
    // By the end of this update W has been held 0.71 s and A 0.7 s, both past the delay, so each
    // repeats once, in the order the keys went down.
    keyboard.Update(0.7f);
    EXPECT_EQ(events, (std::vector<Key>{Key::W, Key::A, Key::W, Key::A}));
}

TEST_F(KeyboardControllerTest, KeySetsAndStateEventsFollowTheHeldKeys) {
    std::vector<std::pair<Key, bool>> changes;
    std::vector<bool> shiftStates;
    keyboard.AddKeyStateChangedListener([&changes](Key k, bool down) { changes.emplace_back(k, down); });
    keyboard.AddKeyStateListener(Key::LeftShift,
                                 [&shiftStates](Key, bool down) { shiftStates.push_back(down); });

    source.PressKey(Key::LeftShift);
    source.PressKey(Key::S);
    // No time passes in Update(0), so these updates only take the new key states and no repeat can
    // fire.
    keyboard.Update(0);
    EXPECT_TRUE(keyboard.WasPressed(Key::S));
    EXPECT_TRUE(keyboard.IsHeld(Key::LeftShift));
    EXPECT_TRUE(keyboard.IsDown(Key::S));

    keyboard.Update(0);
    EXPECT_FALSE(keyboard.WasPressed(Key::S)) << "pressed only on the update it went down";
    EXPECT_TRUE(keyboard.IsHeld(Key::S));

    source.ReleaseKey(Key::LeftShift);
    source.PressKey(Key::D);
    keyboard.Update(0);
    EXPECT_TRUE(keyboard.WasReleased(Key::LeftShift));
    EXPECT_FALSE(keyboard.IsHeld(Key::LeftShift));
    EXPECT_FALSE(keyboard.IsDown(Key::LeftShift));
    EXPECT_FALSE(keyboard.WasReleased(Key::S));

    using Changes = std::vector<std::pair<Key, bool>>;
    EXPECT_EQ(changes,
              (Changes{{Key::LeftShift, true}, {Key::S, true}, {Key::LeftShift, false}, {Key::D, true}}))
        << "ups before downs within one update";
    // The per-key listener for LeftShift hears only LeftShift's own down and up, none of the
    // changes to S or D.
    EXPECT_EQ(shiftStates, (std::vector<bool>{true, false}));
}

TEST_F(KeyboardControllerTest, HandledStopsTheRepeatListenersAndIsClearedAgain) {
    std::string order;
    bool handleInEvent = true;
    keyboard.KeyPressedWithDelayEvent().AddListener(ActionOf<Key>([&](Key) {
        order += "event ";
        keyboard.SetHandled(handleInEvent);
    }));
    keyboard.AddKeyPressedWithDelayListener(Key::Right, [&](Key) {
        order += "first ";
        keyboard.SetHandled(true);
    });
    keyboard.AddKeyPressedWithDelayListener(Key::Right, [&](Key) { order += "second "; });

    // Calling OnKeyPressedWithDelay directly raises one delayed-press dispatch without Update. The
    // general event runs first, and its SetHandled(true) keeps both per-key listeners from
    // running. Handled() reads false again once the call returns.
    keyboard.OnKeyPressedWithDelay(Key::Right);
    EXPECT_EQ(order, "event ");
    EXPECT_FALSE(keyboard.Handled());

    order.clear();
    handleInEvent = false;
    // The general event now leaves Handled false, so the first per-key listener runs, and its
    // SetHandled(true) stops the second.
    keyboard.OnKeyPressedWithDelay(Key::Right);
    EXPECT_EQ(order, "event first ");
    EXPECT_FALSE(keyboard.Handled());
}

TEST_F(KeyboardControllerTest, ListenersMayReleaseKeysAndChangeListenersWhileRepeatsFire) {
    std::string order;
    KeyboardController::KeyCallback second = [&order](Key) { order += "second "; };
    keyboard.AddKeyPressedWithDelayListener(Key::Left, [&](Key key) {
        order += "first ";
        keyboard.RemoveKeyPressedWithDelayListener(Key::Left, second);
        keyboard.DispatchKeyEvent(key, false);  // stops its own repeat while it fires
    });
    keyboard.AddKeyPressedWithDelayListener(Key::Left, second);
    keyboard.AddKeyPressedWithDelayListener(Key::Right, [&](Key) { order += "right "; });
    // DispatchKeyEvent also feeds the repeat, so Right is held by Delay() from here on; its press
    // output is discarded just below.
    keyboard.DispatchKeyEvent(Key::Right, true);
    order.clear();
    // Feeding Delay() directly raises Left's press. The first listener removes second and releases
    // Left, yet second still runs for this press.
    keyboard.Delay().OnKeyStateChanged(Key::Left, true);
    EXPECT_EQ(order, "first second ") << "this event's listeners were copied before it started";
    EXPECT_FALSE(keyboard.Delay().IsRepeating(Key::Left));
    order.clear();
    // One second is far past the delay, so Right repeats once; Left, released inside its own
    // listener, does not.
    keyboard.Delay().Update(1);
    EXPECT_EQ(order, "right ");
}

TEST_F(KeyboardControllerTest, PressingAKeyTheRepeatAlreadyHoldsIsAnArgumentError) {
    keyboard.DispatchKeyEvent(Key::CapsLock, true);
    // A second press of a key that Delay() already holds throws ArgumentException, and the throw
    // leaves CapsLock's repeat in place, as the last check shows.
    EXPECT_TRUE(Velvane::Testing::ThrowsWithMessage<ArgumentException>(
        [&] { keyboard.Delay().OnKeyStateChanged(Key::CapsLock, true); },
        "An item with the same key has already been added. Key: 20"));
    keyboard.Delay().OnKeyStateChanged(Key::Delete, false);  // a key it does not hold: nothing
    EXPECT_TRUE(keyboard.Delay().IsRepeating(Key::CapsLock));
}

}  // namespace
}  // namespace Pelmora2D::Input
