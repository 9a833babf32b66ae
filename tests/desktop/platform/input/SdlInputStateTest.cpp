/*
 * Checks SdlInputState, which turns SDL events into the engine's mouse, key, back, touch and wheel
 * state. Positions are mapped into canvas coordinates through a letterbox callback, and mouse
 * warps are sent back through a second callback. HandleEvent feeds events in, the getters read the
 * state, and EndUpdate closes an update, so a press released before any update read it still shows
 * once. ReleaseAll and window focus loss drop held input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "desktop/platform/input/SdlInputState.h"
#include "desktop/platform/sdl/SdlEvents.h"
#include "engine/util/Exceptions.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Desktop::Platform::Input {
namespace {

using Pelmora2D::Vector2;
using Pelmora2D::Input::Key;
using Pelmora2D::Input::TouchPoint;
using Sdl::Event;
using Sdl::EventType;

// Each helper sets the event type and only the fields of its own event kind.
Event KeyEvent(std::uint32_t key, bool down, std::uint16_t mod = 0, bool repeat = false) {
    Event e;
    e.type = down ? EventType::KeyDown : EventType::KeyUp;
    e.key.key = key;
    e.key.down = down;
    e.key.mod = mod;
    e.key.repeat = repeat;
    return e;
}

Event Finger(EventType type, std::uint64_t device, std::uint64_t finger, float x, float y) {
    Event e;
    e.type = type;
    e.tfinger.touchID = device;
    e.tfinger.fingerID = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

Event Button(bool down, std::uint8_t button, float x, float y, std::uint32_t mouse = 1) {
    Event e;
    e.type = down ? EventType::MouseButtonDown : EventType::MouseButtonUp;
    e.button.which = mouse;
    e.button.button = button;
    e.button.down = down;
    e.button.x = x;
    e.button.y = y;
    return e;
}

Event PadButton(bool down, std::uint32_t pad, std::uint8_t button = Sdl::GamepadButtonBack) {
    Event e;
    e.type = down ? EventType::GamepadButtonDown : EventType::GamepadButtonUp;
    e.gbutton.which = pad;
    e.gbutton.button = button;
    e.gbutton.down = down;
    return e;
}

// An 800 x 600 canvas in a window of 1000 x 500 points shown at 2 pixels per point: scale 1.6667,
// side bars of 333.33 pixels, no bars above and below.
class SdlInputStateTest : public ::testing::Test {
protected:
    // The warp callback records each requested point in window coordinates, so the inverse mapping
    // can be checked.
    SdlInputState input{[] {
                            return Pelmora2D::Letterbox({800, 600}, {1000, 500}, {2000, 1000});
                        },
                        [this](Vector2 point) { warped.push_back(point); }};
    std::vector<Vector2> warped;

    std::vector<TouchPoint> Touches() const {
        std::vector<TouchPoint> touches{{99, {1, 1}}};  // filled lists are cleared first
        input.GetTouches(touches);
        return touches;
    }
    // Seeded with F5, which no test here presses, so a leftover entry would show that the list was
    // not cleared.
    std::vector<Key> Keys() const {
        std::vector<Key> keys{Key::F5};
        input.GetPressedKeys(keys);
        return keys;
    }
};

TEST_F(SdlInputStateTest, PositionsAreCanvasCoordinatesThroughTheLetterboxWithoutClamping) {
    // Window point (500, 250) is the window's centre: the canvas centre.
    input.HandleEvent(Button(true, Sdl::ButtonLeft, 500, 250));
    // x: 500 points is 1000 pixels; minus the 333.33 bar that leaves 666.67; divided by 1.6667
    // that gives 400. y: 250 points is 500 pixels, divided by 1.6667 that gives 300.
    auto mouse = input.GetMouse();
    EXPECT_FLOAT_EQ(mouse.Position.X, 400);
    EXPECT_FLOAT_EQ(mouse.Position.Y, 300);
    EXPECT_TRUE(mouse.Left);

    // In the left bar: outside 0..800, and reported as such.
    Event motion;
    // x 10 points is 20 pixels; 20 minus 333.33, divided by 1.6667, is about -188, reported
    // without clamping to 0.
    motion.type = EventType::MouseMotion;
    motion.motion.which = 1;
    motion.motion.x = 10;
    motion.motion.y = 0;
    input.HandleEvent(motion);
    EXPECT_LT(input.GetMouse().Position.X, 0);
    EXPECT_FLOAT_EQ(input.GetMouse().Position.Y, 0);

    // The inverse mapping: 400 times 1.6667 plus 333.33 is 1000 pixels, which is 500 points.
    input.SetMousePosition(400, 300);
    ASSERT_EQ(warped.size(), 1u);
    EXPECT_FLOAT_EQ(warped[0].X, 500);
    EXPECT_FLOAT_EQ(warped[0].Y, 250);
}

TEST_F(SdlInputStateTest, ButtonsFollowTheirDownFlagAndOtherButtonsAreIgnored) {
    input.HandleEvent(Button(true, Sdl::ButtonMiddle, 0, 0));
    input.HandleEvent(Button(true, Sdl::ButtonRight, 0, 0));
    // Button 4 has no field in the mouse state and changes nothing.
    input.HandleEvent(Button(true, 4, 0, 0));
    auto mouse = input.GetMouse();
    EXPECT_FALSE(mouse.Left);
    EXPECT_TRUE(mouse.Middle);
    EXPECT_TRUE(mouse.Right);
    // Once an update has seen Right down, its release takes effect at once.
    input.EndUpdate();
    input.HandleEvent(Button(false, Sdl::ButtonRight, 0, 0));
    EXPECT_FALSE(input.GetMouse().Right);
}

// One control the player presses: how its down and up events are sent and how an update reads it.
struct Control {
    const char* name;
    std::function<void(SdlInputState&, bool down)> send;
    std::function<bool(const SdlInputState&)> down;
};

std::vector<Control> Controls() {
    auto keyDown = [](const SdlInputState& input, Key key) {
        std::vector<Key> keys;
        input.GetPressedKeys(keys);
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    };
    // The Escape row must read as both back and the Escape key. The gamepad row uses pad 2's Back,
    // the helper's default button.
    return {
        {"left button",
         [](SdlInputState& in, bool d) { in.HandleEvent(Button(d, Sdl::ButtonLeft, 500, 250)); },
         [](const SdlInputState& in) { return in.GetMouse().Left; }},
        {"middle button",
         [](SdlInputState& in, bool d) { in.HandleEvent(Button(d, Sdl::ButtonMiddle, 0, 0)); },
         [](const SdlInputState& in) { return in.GetMouse().Middle; }},
        {"right button", [](SdlInputState& in, bool d) { in.HandleEvent(Button(d, Sdl::ButtonRight, 0, 0)); },
         [](const SdlInputState& in) { return in.GetMouse().Right; }},
        {"key", [](SdlInputState& in, bool d) { in.HandleEvent(KeyEvent('w', d)); },
         [keyDown](const SdlInputState& in) { return keyDown(in, Key::W); }},
        {"Escape", [](SdlInputState& in, bool d) { in.HandleEvent(KeyEvent(Sdl::KeyEscape, d)); },
         [keyDown](const SdlInputState& in) { return in.IsBackPressed() && keyDown(in, Key::Escape); }},
        {"gamepad Back", [](SdlInputState& in, bool d) { in.HandleEvent(PadButton(d, 2)); },
         [](const SdlInputState& in) { return in.IsBackPressed(); }},
        {"finger",
         [](SdlInputState& in, bool d) {
             in.HandleEvent(Finger(d ? EventType::FingerDown : EventType::FingerUp, 4, 8, 0.5f, 0.5f));
         },
         [](const SdlInputState& in) {
             std::vector<TouchPoint> touches;
             in.GetTouches(touches);
             return !touches.empty();
         }},
    };
}

// A press and release before any read still reads as down until EndUpdate, and then as up.
TEST_F(SdlInputStateTest, APressReleasedBeforeAnUpdateReadItIsDownForThatUpdateAndUpForTheNext) {
    for (const Control& control : Controls()) {
        SCOPED_TRACE(control.name);
        control.send(input, true);
        control.send(input, false);
        EXPECT_TRUE(control.down(input));
        EXPECT_TRUE(control.down(input)) << "every read of one update sees the same";
        input.EndUpdate();
        EXPECT_FALSE(control.down(input));
        input.EndUpdate();
        EXPECT_FALSE(control.down(input));
    }
}

TEST_F(SdlInputStateTest, PressesHeldAcrossUpdatesReadAsTheyCame) {
    for (const Control& control : Controls()) {
        SCOPED_TRACE(control.name);
        // Closes any update still open from the previous control, so each control starts from a
        // clean update.
        input.EndUpdate();
        EXPECT_FALSE(control.down(input));
        control.send(input, true);
        EXPECT_TRUE(control.down(input));
        input.EndUpdate();
        EXPECT_TRUE(control.down(input));
        input.EndUpdate();
        control.send(input, false);
        EXPECT_FALSE(control.down(input)) << "a release after an update saw it down counts at once";
    }
}

TEST_F(SdlInputStateTest, ReleasingEverythingForgetsPressesNoUpdateHasSeen) {
    for (const Control& control : Controls()) {
        SCOPED_TRACE(control.name);
        control.send(input, true);
        control.send(input, false);
        input.ReleaseAll();
        EXPECT_FALSE(control.down(input));
    }
}

TEST_F(SdlInputStateTest, AFingerTappedBetweenTwoUpdatesIsOneShortTouchWithItsOwnId) {
    input.HandleEvent(Finger(EventType::FingerDown, 7, 100, 0.5f, 0.5f));
    input.EndUpdate();
    // Finger 100 comes up, and finger 200 taps and taps again, all before the next update: the
    // update sees no finger 100 and two touches of finger 200.
    input.HandleEvent(Finger(EventType::FingerUp, 7, 100, 0.5f, 0.5f));
    input.HandleEvent(Finger(EventType::FingerDown, 7, 200, 0.5f, 0.5f));
    input.HandleEvent(Finger(EventType::FingerMotion, 7, 200, 0.25f, 0.5f));
    input.HandleEvent(Finger(EventType::FingerUp, 7, 200, 0.25f, 0.5f));
    input.HandleEvent(Finger(EventType::FingerDown, 7, 200, 0.5f, 0.5f));
    // Finger 100 got id 1 at its first down. The first tap of 200 gets id 2 and the second down
    // gets id 3; 100 is dropped because an update already saw it.
    auto touches = Touches();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].Id, 3) << "the finger still down";
    EXPECT_NEAR(touches[0].Position.X, 400, 1e-3);
    EXPECT_EQ(touches[1].Id, 2) << "the tap, where it came up";
    // Where it came up: 0.25 of 1000 points is 250 points, 500 pixels; minus 333.33, divided by
    // 1.6667, that is 100.
    EXPECT_NEAR(touches[1].Position.X, (500 - 1000.0f / 3) / (5.0f / 3), 1e-3);

    // The next update drops the finished tap and keeps the finger still down.
    input.EndUpdate();
    touches = Touches();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].Id, 3);
}

TEST_F(SdlInputStateTest, TheWheelAddsUpInNotchesOf120AndFlippedDevicesCountReversed) {
    struct Step {
        float y;
        std::uint32_t direction;
        int total;
    };
    // Each step adds 120 times y, negated for flipped devices, and nothing resets the total: 120,
    // plus 240 is 360, minus 120 is 240, minus 120 (flipped) is 120, plus 60 is 180.
    const Step steps[] = {{1, Sdl::MouseWheelNormal, 120},
                          {2, Sdl::MouseWheelNormal, 360},
                          {-1, Sdl::MouseWheelNormal, 240},
                          {1, Sdl::MouseWheelFlipped, 120},
                          {0.5f, Sdl::MouseWheelNormal, 180}};
    for (const Step& step : steps) {
        Event wheel;
        wheel.type = EventType::MouseWheel;
        wheel.wheel.which = 1;
        wheel.wheel.y = step.y;
        wheel.wheel.direction = step.direction;
        input.HandleEvent(wheel);
        EXPECT_EQ(input.GetMouse().Wheel, step.total) << "after " << step.y;
    }
}

TEST_F(SdlInputStateTest, MouseEventsMadeFromTouchesAndTouchesMadeFromTheMouseAreIgnored) {
    // Mouse events with the touch mouse id and finger events with the mouse touch id come from the
    // other device, so both are dropped.
    input.HandleEvent(Button(true, Sdl::ButtonLeft, 500, 250, Sdl::TouchMouseID));
    Event wheel;
    wheel.type = EventType::MouseWheel;
    wheel.wheel.which = Sdl::TouchMouseID;
    wheel.wheel.y = 3;
    input.HandleEvent(wheel);
    input.HandleEvent(Finger(EventType::FingerDown, Sdl::MouseTouchID, 1, 0.5f, 0.5f));

    EXPECT_EQ(input.GetMouse(), Pelmora2D::Input::MouseState{});
    EXPECT_TRUE(Touches().empty());
}

TEST_F(SdlInputStateTest, AFingerKeepsItsIdWhileDownAndIdsAreNeverReused) {
    // Ids count up from 1 with each new touch, whatever the finger's own id.
    input.HandleEvent(Finger(EventType::FingerDown, 7, 100, 0.5f, 0.5f));
    input.HandleEvent(Finger(EventType::FingerMotion, 7, 100, 0.25f, 0.5f));
    auto touches = Touches();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].Id, 1);
    // Window point (250, 250) in canvas coordinates.
    EXPECT_NEAR(touches[0].Position.X, (500 - 1000.0f / 3) / (5.0f / 3), 1e-3);
    EXPECT_NEAR(touches[0].Position.Y, 300, 1e-3);
    input.EndUpdate();

    // Finger 101 gets id 2. Finger 100's release after an update saw it removes it at once, and
    // motion of finger 555, which never went down, adds nothing.
    input.HandleEvent(Finger(EventType::FingerDown, 7, 101, 0.5f, 0.5f));
    input.HandleEvent(Finger(EventType::FingerUp, 7, 100, 0.25f, 0.5f));
    input.HandleEvent(Finger(EventType::FingerMotion, 7, 555, 0.1f, 0.1f));  // never went down
    touches = Touches();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].Id, 2);
    input.EndUpdate();

    // A cancel removes 101 as a release does. Finger 100 coming down again gets 3, not 1.
    input.HandleEvent(Finger(EventType::FingerCanceled, 7, 101, 0, 0));
    input.HandleEvent(Finger(EventType::FingerDown, 7, 100, 0.5f, 0.5f));
    touches = Touches();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].Id, 3) << "the same finger id later is a new touch";
}

TEST_F(SdlInputStateTest, KeysAreReportedOncePerEngineKeyAndUnknownKeysOnlyTracked) {
    // Return and keypad Enter both map to Enter, which is listed once. 'q' is held but no engine
    // key is listed for it.
    input.HandleEvent(KeyEvent(Sdl::KeyReturn, true));
    input.HandleEvent(KeyEvent(Sdl::KeyKeypadEnter, true));
    input.HandleEvent(KeyEvent('a', true));
    input.HandleEvent(KeyEvent('q', true));
    input.HandleEvent(KeyEvent('a', true, 0, true));  // a repeat changes nothing
    EXPECT_EQ(Keys(), (std::vector<Key>{Key::Enter, Key::A}));
    input.EndUpdate();

    input.HandleEvent(KeyEvent(Sdl::KeyReturn, false));
    // Enter, still held by keypad Enter, is now listed after A.
    EXPECT_EQ(Keys(), (std::vector<Key>{Key::A, Key::Enter})) << "keypad Enter still holds Enter";
    input.HandleEvent(KeyEvent(Sdl::KeyKeypadEnter, false));
    // The releases come after an update has seen the keys down, so they count at once and the list
    // is empty.
    input.HandleEvent(KeyEvent('a', false));
    EXPECT_TRUE(Keys().empty());
}

TEST_F(SdlInputStateTest, BackStaysPressedWhileEscapeOrAnyPadsBackButtonIsDown) {
    // Back is held by Escape and by pad 3's Back; the pad's other button does not count.
    input.HandleEvent(KeyEvent(Sdl::KeyEscape, true));
    input.HandleEvent(PadButton(true, 3));
    input.HandleEvent(PadButton(true, 3, 0));  // another button of the pad
    input.EndUpdate();
    input.HandleEvent(KeyEvent(Sdl::KeyEscape, false));
    EXPECT_TRUE(input.IsBackPressed());
    input.HandleEvent(PadButton(false, 3));
    EXPECT_FALSE(input.IsBackPressed());

    // Escape alone sets back again and is also listed as the Escape key.
    input.HandleEvent(KeyEvent(Sdl::KeyEscape, true));
    EXPECT_TRUE(input.IsBackPressed());
    EXPECT_EQ(Keys(), (std::vector<Key>{Key::Escape}));
}

TEST_F(SdlInputStateTest, LosingFocusOrMinimisingReleasesEverythingButThePointer) {
    for (EventType loss : {EventType::WindowFocusLost, EventType::WindowMinimized}) {
        SCOPED_TRACE(static_cast<int>(loss));
        input.HandleEvent(Button(true, Sdl::ButtonLeft, 500, 250));
        input.HandleEvent(KeyEvent('w', true));
        input.HandleEvent(PadButton(true, 1));
        input.HandleEvent(Finger(EventType::FingerDown, 1, 1, 0.5f, 0.5f));
        Event wheel;
        wheel.type = EventType::MouseWheel;
        wheel.wheel.which = 1;
        wheel.wheel.y = 1;
        input.HandleEvent(wheel);
        int wheelBefore = input.GetMouse().Wheel;

        Event event;
        event.type = loss;
        event.window.windowID = 12345;  // any window
        input.HandleEvent(event);

        // After the loss, buttons, keys, back and touches are released, while the position (400)
        // and the wheel total stay.
        auto mouse = input.GetMouse();
        EXPECT_FALSE(mouse.Left);
        EXPECT_FLOAT_EQ(mouse.Position.X, 400);
        EXPECT_EQ(mouse.Wheel, wheelBefore);
        EXPECT_TRUE(Keys().empty());
        EXPECT_FALSE(input.IsBackPressed());
        EXPECT_TRUE(Touches().empty());
    }
}

TEST_F(SdlInputStateTest, TheFullScreenShortcutIsF11OrAltEnterPressedAndStillCountsAsAKey) {
    struct Case {
        Event event;
        bool shortcut;
    };
    // F11 or Return with either Alt key counts when pressed. Plain Return, keypad Enter with Alt,
    // a repeated F11 and a released F11 do not.
    const Case cases[] = {
        {KeyEvent(Sdl::KeyF11, true), true},
        {KeyEvent(Sdl::KeyReturn, true, Sdl::KeymodLeftAlt), true},
        {KeyEvent(Sdl::KeyReturn, true, Sdl::KeymodRightAlt), true},
        {KeyEvent(Sdl::KeyReturn, true), false},
        {KeyEvent(Sdl::KeyKeypadEnter, true, Sdl::KeymodLeftAlt), false},
        {KeyEvent(Sdl::KeyF11, true, 0, true), false},
        {KeyEvent(Sdl::KeyF11, false), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event.key.key);
        EXPECT_EQ(SdlInputState::IsFullScreenShortcut(c.event), c.shortcut);
    }
    // Handling Alt+Enter still reports Enter as pressed.
    input.HandleEvent(KeyEvent(Sdl::KeyReturn, true, Sdl::KeymodLeftAlt));
    EXPECT_EQ(Keys(), (std::vector<Key>{Key::Enter}));
}

TEST(SdlInputStateConstructionTest, BothCallbacksAreRequired) {
    using Velvane::Testing::ThrowsWithMessage;
    // Each message names the parameter that was null.
    EXPECT_TRUE(ThrowsWithMessage<Pelmora2D::ArgumentNullException>(
        [] { SdlInputState({}, [](Vector2) {}); }, "Value cannot be null. (Parameter 'letterbox')"));
    EXPECT_TRUE(ThrowsWithMessage<Pelmora2D::ArgumentNullException>(
        [] {
            SdlInputState([] { return Pelmora2D::Letterbox({1, 1}, {1, 1}, {1, 1}); }, {});
        },
        "Value cannot be null. (Parameter 'warpMouse')"));
}

}  // namespace
}  // namespace Velvane::Desktop::Platform::Input
