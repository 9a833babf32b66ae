/*
 * Tests the translation of SDL 2 events into the adapter's SDL 3-style Event values, and tests the
 * adapter's own event queue. WindowEvent builds an SDL 2 window event. TranslateEvent returns an
 * optional that is empty for events with no counterpart, such as take-focus and text input. The
 * translation checks cover SDL 3 type numbers, nanosecond timestamps, the key, mouse, wheel and
 * touch fields, and gamepad ids shifted up by one. The queue test pushes events, flushes a range
 * of types and polls the rest in push order.
 */
#include <gtest/gtest.h>

#include <string>

#include "desktop/platform/sdl/SdlEvents.h"
#include "desktop/platform/sdl/detail/SdlEventTranslation.h"

namespace Velvane::Desktop::Platform::Sdl {
namespace {

using detail::TranslateEvent;

// Starts from a zeroed SDL_Event, so unset fields are 0. data1 and data2 default to 0 and hold
// sub-event values such as size or position.
SDL_Event WindowEvent(Uint8 sdl2Event, Uint32 windowId, Sint32 data1 = 0, Sint32 data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = sdl2Event;
    e.window.windowID = windowId;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

TEST(SdlEventTranslationTest, WindowEventsTakeSdl3Codes) {
    struct Case {
        Uint8 sdl2;
        EventType type;
    };
    // Each SDL 2 window sub-event maps to its own SDL 3 type. The same 640 and 480 are passed in
    // every case, so even sub-events that carry no size must copy both data fields through
    // unchanged, along with window id 7.
    const Case cases[] = {
        {SDL_WINDOWEVENT_SHOWN, EventType::WindowShown},
        {SDL_WINDOWEVENT_HIDDEN, EventType::WindowHidden},
        {SDL_WINDOWEVENT_EXPOSED, EventType::WindowExposed},
        {SDL_WINDOWEVENT_MOVED, EventType::WindowMoved},
        {SDL_WINDOWEVENT_RESIZED, EventType::WindowResized},
        {SDL_WINDOWEVENT_MINIMIZED, EventType::WindowMinimized},
        {SDL_WINDOWEVENT_MAXIMIZED, EventType::WindowMaximized},
        {SDL_WINDOWEVENT_RESTORED, EventType::WindowRestored},
        {SDL_WINDOWEVENT_ENTER, EventType::WindowMouseEnter},
        {SDL_WINDOWEVENT_LEAVE, EventType::WindowMouseLeave},
        {SDL_WINDOWEVENT_FOCUS_GAINED, EventType::WindowFocusGained},
        {SDL_WINDOWEVENT_FOCUS_LOST, EventType::WindowFocusLost},
        {SDL_WINDOWEVENT_CLOSE, EventType::WindowCloseRequested},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.sdl2));
        auto event = TranslateEvent(WindowEvent(c.sdl2, 7, 640, 480));
        ASSERT_TRUE(event.has_value());
        EXPECT_EQ(event->type, c.type);
        EXPECT_TRUE(IsWindowEvent(event->type));
        EXPECT_EQ(event->window.windowID, 7u);
        EXPECT_EQ(event->window.data1, 640);
        EXPECT_EQ(event->window.data2, 480);
    }
    // The codes the window host switches on.
    EXPECT_EQ(static_cast<std::uint32_t>(EventType::WindowMinimized), 0x209u);
    EXPECT_EQ(static_cast<std::uint32_t>(EventType::WindowFocusGained), 0x20Eu);
    EXPECT_EQ(static_cast<std::uint32_t>(EventType::WindowCloseRequested), 0x210u);
    EXPECT_EQ(static_cast<std::uint32_t>(EventType::WindowDisplayScaleChanged), 0x214u);
    EXPECT_EQ(static_cast<std::uint32_t>(EventType::WindowEnterFullscreen), 0x217u);
    EXPECT_EQ(static_cast<std::uint32_t>(EventType::WindowLeaveFullscreen), 0x218u);
    // IsWindowEvent is false outside the window range, as for Quit and KeyDown.
    EXPECT_FALSE(IsWindowEvent(EventType::Quit));
    EXPECT_FALSE(IsWindowEvent(EventType::KeyDown));
    // SDL 2's take-focus has no SDL 3 type, so nothing comes out.
    EXPECT_FALSE(TranslateEvent(WindowEvent(SDL_WINDOWEVENT_TAKE_FOCUS, 7)).has_value());
}

TEST(SdlEventTranslationTest, InputEventsKeepTheirDetails) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // SDL 2 stamps in milliseconds: 1500 × 1,000,000 = 1,500,000,000.
    quit.common.timestamp = 1500;
    auto q = TranslateEvent(quit);
    ASSERT_TRUE(q.has_value());
    EXPECT_EQ(q->type, EventType::Quit);
    EXPECT_EQ(q->timestamp, 1500000000u);  // milliseconds become nanoseconds

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.windowID = 3;
    // state and repeat are SDL 2 integers and must become the booleans down and repeat.
    key.key.state = SDL_PRESSED;
    key.key.repeat = 1;
    key.key.keysym.sym = SDLK_RETURN;
    key.key.keysym.mod = KMOD_LALT;
    auto k = TranslateEvent(key);
    ASSERT_TRUE(k.has_value());
    EXPECT_EQ(k->type, EventType::KeyDown);
    EXPECT_EQ(k->key.key, KeyReturn);
    EXPECT_TRUE(k->key.down);
    EXPECT_TRUE(k->key.repeat);
    // Masking with KeymodAlt keeps only the Alt bits. Left Alt alone must come out as
    // KeymodLeftAlt, not as both Alt keys.
    EXPECT_EQ(k->key.mod & KeymodAlt, KeymodLeftAlt);
    // The same event is reused as a release with a different key, so a stale key code or state
    // would show.
    key.type = SDL_KEYUP;
    key.key.state = SDL_RELEASED;
    key.key.keysym.sym = SDLK_F11;
    k = TranslateEvent(key);
    EXPECT_EQ(k->type, EventType::KeyUp);
    EXPECT_FALSE(k->key.down);
    EXPECT_EQ(k->key.key, KeyF11);

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    // The touch-made mouse id must map to TouchMouseID, and integer positions become floats.
    motion.motion.which = SDL_TOUCH_MOUSEID;
    motion.motion.x = 12;
    motion.motion.y = 34;
    auto m = TranslateEvent(motion);
    EXPECT_EQ(m->type, EventType::MouseMotion);
    EXPECT_EQ(m->motion.which, TouchMouseID);
    EXPECT_EQ(m->motion.x, 12.0f);
    EXPECT_EQ(m->motion.y, 34.0f);

    SDL_Event button{};
    button.type = SDL_MOUSEBUTTONUP;
    button.button.button = SDL_BUTTON_RIGHT;
    button.button.state = SDL_RELEASED;
    button.button.x = 5;
    auto b = TranslateEvent(button);
    EXPECT_EQ(b->type, EventType::MouseButtonUp);
    EXPECT_EQ(b->button.button, ButtonRight);
    EXPECT_FALSE(b->button.down);
    EXPECT_EQ(b->button.x, 5.0f);

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    wheel.wheel.preciseY = 1.5f;
    // preciseY of 1.5 must win over the integer y of 1, and the flipped direction carries over.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    auto w = TranslateEvent(wheel);
    EXPECT_EQ(w->type, EventType::MouseWheel);
    EXPECT_EQ(w->wheel.y, 1.5f);
    EXPECT_EQ(w->wheel.direction, MouseWheelFlipped);

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    // SDL_MOUSE_TOUCHID marks touch made by the mouse and maps to MouseTouchID. Normalised 0.25
    // and 0.75 pass through as they are.
    finger.tfinger.touchId = SDL_MOUSE_TOUCHID;
    finger.tfinger.fingerId = 9;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.75f;
    auto f = TranslateEvent(finger);
    EXPECT_EQ(f->type, EventType::FingerDown);
    EXPECT_EQ(f->tfinger.touchID, MouseTouchID);
    EXPECT_EQ(f->tfinger.fingerID, 9u);
    EXPECT_EQ(f->tfinger.x, 0.25f);
    // Only the type changes, so the same finger data checks motion and up.
    finger.type = SDL_FINGERMOTION;
    EXPECT_EQ(TranslateEvent(finger)->type, EventType::FingerMotion);
    finger.type = SDL_FINGERUP;
    EXPECT_EQ(TranslateEvent(finger)->type, EventType::FingerUp);

    SDL_Event pad{};
    pad.type = SDL_CONTROLLERBUTTONDOWN;
    // Instance id 4 becomes 5. The removal case below sends 0 and expects 1.
    pad.cbutton.which = 4;
    pad.cbutton.button = SDL_CONTROLLER_BUTTON_BACK;
    pad.cbutton.state = SDL_PRESSED;
    auto p = TranslateEvent(pad);
    EXPECT_EQ(p->type, EventType::GamepadButtonDown);
    EXPECT_EQ(p->gbutton.which, 5u);  // SDL 3's ids start at 1
    EXPECT_EQ(p->gbutton.button, GamepadButtonBack);
    EXPECT_TRUE(p->gbutton.down);
    pad.type = SDL_CONTROLLERDEVICEREMOVED;
    pad.cdevice.which = 4;
    EXPECT_EQ(TranslateEvent(pad)->type, EventType::GamepadRemoved);
    EXPECT_EQ(TranslateEvent(pad)->gdevice.which, 5u);
    pad.cdevice.which = 0;
    EXPECT_EQ(TranslateEvent(pad)->gdevice.which, 1u);

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // Text input has no translation, so the optional is empty.
    EXPECT_FALSE(TranslateEvent(text).has_value());
}

// The adapter's own queue needs no SDL at all: synthetic events come back in order.
TEST(SdlEventQueueTest, PushedEventsArePolledInOrderAndCanBeFlushed) {
    // Three events go in. The close request falls inside the flushed type range, so only the key
    // press and the quit remain.
    Event down;
    down.type = EventType::KeyDown;
    down.key.key = KeyEscape;
    down.key.down = true;
    Event close;
    close.type = EventType::WindowCloseRequested;
    close.window.windowID = 2;
    Event quit;
    quit.type = EventType::Quit;
    ASSERT_TRUE(PushEvent(down));
    ASSERT_TRUE(PushEvent(close));
    ASSERT_TRUE(PushEvent(quit));

    // Drops queued events whose type lies in the WindowShown to WindowDestroyed range. The
    // surviving key press and quit keep their order.
    FlushEvents(EventType::WindowShown, EventType::WindowDestroyed);
    Event polled;
    ASSERT_TRUE(PollEvent(&polled));
    EXPECT_EQ(polled.type, EventType::KeyDown);
    EXPECT_EQ(polled.key.key, KeyEscape);
    ASSERT_TRUE(PollEvent(&polled));
    EXPECT_EQ(polled.type, EventType::Quit);
    // After two polls the queue is empty, so PollEvent reports false.
    EXPECT_FALSE(PollEvent(&polled));
}

}  // namespace
}  // namespace Velvane::Desktop::Platform::Sdl
