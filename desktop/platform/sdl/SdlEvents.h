#pragma once

#include <cstdint>

namespace Velvane::Desktop::Platform::Sdl {

using WindowID = std::uint32_t;
using KeyboardID = std::uint32_t;
using MouseID = std::uint32_t;
using JoystickID = std::uint32_t;
using TouchID = std::uint64_t;
using FingerID = std::uint64_t;
using DisplayID = std::uint32_t;
using Keycode = std::uint32_t;
using Keymod = std::uint16_t;

// Event types, with SDL 3's codes.
enum class EventType : std::uint32_t {
    None = 0,
    Quit = 0x100,

    DisplayOrientation = 0x151,
    DisplayAdded = 0x152,
    DisplayRemoved = 0x153,

    WindowShown = 0x202,
    WindowHidden = 0x203,
    WindowExposed = 0x204,
    WindowMoved = 0x205,
    WindowResized = 0x206,
    WindowPixelSizeChanged = 0x207,
    WindowMinimized = 0x209,
    WindowMaximized = 0x20A,
    WindowRestored = 0x20B,
    WindowMouseEnter = 0x20C,
    WindowMouseLeave = 0x20D,
    WindowFocusGained = 0x20E,
    WindowFocusLost = 0x20F,
    WindowCloseRequested = 0x210,
    WindowHitTest = 0x211,
    WindowIccProfileChanged = 0x212,
    WindowDisplayChanged = 0x213,
    WindowDisplayScaleChanged = 0x214,
    WindowOccluded = 0x216,
    WindowEnterFullscreen = 0x217,
    WindowLeaveFullscreen = 0x218,
    WindowDestroyed = 0x219,

    KeyDown = 0x300,
    KeyUp = 0x301,

    MouseMotion = 0x400,
    MouseButtonDown = 0x401,
    MouseButtonUp = 0x402,
    MouseWheel = 0x403,

    GamepadAxisMotion = 0x650,
    GamepadButtonDown = 0x651,
    GamepadButtonUp = 0x652,
    GamepadAdded = 0x653,
    GamepadRemoved = 0x654,
    GamepadRemapped = 0x655,

    FingerDown = 0x700,
    FingerUp = 0x701,
    FingerMotion = 0x702,
    FingerCanceled = 0x703,

    User = 0x8000,
};

// The window events, by SDL 3's range.
inline constexpr std::uint32_t WindowEventFirst = 0x202;
inline constexpr std::uint32_t WindowEventLast = 0x21A;
constexpr bool IsWindowEvent(EventType type) noexcept {
    auto code = static_cast<std::uint32_t>(type);
    return code >= WindowEventFirst && code <= WindowEventLast;
}

// Mouse events made from touches carry this mouse id; touches made from the mouse this touch id.
inline constexpr MouseID TouchMouseID = 0xFFFFFFFFu;
inline constexpr TouchID MouseTouchID = ~TouchID{0};

// Mouse buttons and wheel directions.
inline constexpr std::uint8_t ButtonLeft = 1;
inline constexpr std::uint8_t ButtonMiddle = 2;
inline constexpr std::uint8_t ButtonRight = 3;
inline constexpr std::uint32_t MouseWheelNormal = 0;
inline constexpr std::uint32_t MouseWheelFlipped = 1;

// Key codes and modifiers the host looks at (SDL 3's values).
inline constexpr Keycode KeyReturn = 13;
inline constexpr Keycode KeyEscape = 27;
inline constexpr Keycode KeyF11 = 0x40000044;
inline constexpr Keycode KeyKeypadEnter = 0x40000058;
inline constexpr Keymod KeymodLeftAlt = 0x0100;
inline constexpr Keymod KeymodRightAlt = 0x0200;
inline constexpr Keymod KeymodAlt = 0x0300;

// Gamepad buttons, SDL 3's numbering.
inline constexpr std::uint8_t GamepadButtonBack = 4;

struct DisplayEvent {
    DisplayID displayID = 0;
    std::int32_t data1 = 0;
};

// data1, data2: the new size of a resize (points) or pixel-size change (pixels), the new position
// of a move, the display id of a display change.
struct WindowEvent {
    WindowID windowID = 0;
    std::int32_t data1 = 0;
    std::int32_t data2 = 0;
};

struct KeyboardEvent {
    WindowID windowID = 0;
    KeyboardID which = 0;
    std::uint32_t scancode = 0;
    Keycode key = 0;
    Keymod mod = 0;
    bool down = false;
    bool repeat = false;
};

// Positions in window coordinates (points).
struct MouseMotionEvent {
    WindowID windowID = 0;
    MouseID which = 0;
    std::uint32_t state = 0;  // buttons held, bit (button - 1)
    float x = 0;
    float y = 0;
    float xrel = 0;
    float yrel = 0;
};

struct MouseButtonEvent {
    WindowID windowID = 0;
    MouseID which = 0;
    std::uint8_t button = 0;
    bool down = false;
    std::uint8_t clicks = 0;
    float x = 0;
    float y = 0;
};

// y > 0 scrolls away from the user; with direction MouseWheelFlipped the device reports it reversed.
struct MouseWheelEvent {
    WindowID windowID = 0;
    MouseID which = 0;
    float x = 0;
    float y = 0;
    std::uint32_t direction = MouseWheelNormal;
    float mouseX = 0;
    float mouseY = 0;
};

struct GamepadDeviceEvent {
    JoystickID which = 0;
};

struct GamepadButtonEvent {
    JoystickID which = 0;
    std::uint8_t button = 0;
    bool down = false;
};

struct GamepadAxisEvent {
    JoystickID which = 0;
    std::uint8_t axis = 0;
    std::int16_t value = 0;
};

// x, y normalised to 0..1 across the window.
struct TouchFingerEvent {
    TouchID touchID = 0;
    FingerID fingerID = 0;
    float x = 0;
    float y = 0;
    float dx = 0;
    float dy = 0;
    float pressure = 0;
    WindowID windowID = 0;
};

struct UserEvent {
    WindowID windowID = 0;
    std::int32_t code = 0;
};

// One event. The member named after the kind of the type holds the details (window events:
// window, keys: key, and so on, with SDL 3's member names); the others stay zero. A plain value,
// so tests can build any event.
struct Event {
    EventType type = EventType::None;
    std::uint64_t timestamp = 0;  // nanoseconds since SDL started
    DisplayEvent display;
    WindowEvent window;
    KeyboardEvent key;
    MouseMotionEvent motion;
    MouseButtonEvent button;
    MouseWheelEvent wheel;
    GamepadDeviceEvent gdevice;
    GamepadButtonEvent gbutton;
    GamepadAxisEvent gaxis;
    TouchFingerEvent tfinger;
    UserEvent user;
};

// Takes the next pending event: first those pushed or made by the adapter, then SDL's. Full-screen
// changes of windows made through the adapter arrive as WindowEnterFullscreen and
// WindowLeaveFullscreen once the window's flags show them. Main thread.
bool PollEvent(Event* event);
// Lets SDL gather the operating system's events without taking one.
void PumpEvents();
// Adds an event behind the pending ones of the adapter; any thread.
bool PushEvent(const Event& event);
// Drops every pending event of the types first..last (inclusive).
void FlushEvents(EventType first, EventType last);

}  // namespace Velvane::Desktop::Platform::Sdl
