/*
 * Merges SDL 2's event stream and the adapter's own queue into one stream of SDL 3-shaped Event
 * values. PollEvent drains pending first, then pulls one SDL 2 event at a time, translates it with
 * TranslateEvent and appends it to pending. After each pull it compares every remembered window's
 * full-screen flag with the last seen value, since SDL 2 has no event for that change. PushEvent
 * can append from any thread, so pending is guarded by queueMutex; fullScreenSeen is filled by
 * RememberWindow, emptied by ForgetWindow and ForgetAllWindows, and guarded by windowsMutex.
 */
#include "desktop/platform/sdl/SdlEvents.h"

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>

#include "desktop/platform/sdl/detail/SdlEventTranslation.h"
#include "desktop/platform/sdl/detail/SdlInternal.h"

namespace Velvane::Desktop::Platform::Sdl {

namespace {

// pending holds translated, pushed and synthesized events in FIFO order; every access holds
// queueMutex.
std::mutex queueMutex;
std::deque<Event> pending;

// Windows made through the adapter and whether each was full screen when last looked at.
std::mutex windowsMutex;
// Key: window id; value: full-screen state at the last check. Only windows listed here produce
// enter and leave events.
std::map<WindowID, bool> fullScreenSeen;

// SDL 2's tick count is in milliseconds, so resolution stays one millisecond: 1500 ms becomes
// 1,500,000,000 ns.
std::uint64_t NowNs() {
    return static_cast<std::uint64_t>(SDL_GetTicks64()) * 1000000u;
}

// Masking with SDL_WINDOW_FULLSCREEN alone also matches SDL 2's desktop full-screen mode, whose
// flag value contains this bit.
bool IsFullScreen(SDL_Window* window) {
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

// SDL 2 changes a window's full-screen flag without an event: compare each known window with what
// was seen before and report the changes as SDL 3 does.
void QueueFullScreenChanges() {
    // windowsMutex is taken before queueMutex; any code that holds both must keep this order, or
    // two threads can deadlock.
    std::lock_guard lock(windowsMutex);
    for (auto& [id, seen] : fullScreenSeen) {
        SDL_Window* window = SDL_GetWindowFromID(id);
        // Ids SDL no longer knows are skipped but stay in the map until ForgetWindow or
        // ForgetAllWindows removes them.
        if (window == nullptr) {
            continue;
        }
        bool now = IsFullScreen(window);
        if (now == seen) {
            continue;
        }
        // Storing the new state first means each change is reported once; a window toggled on and
        // off between two checks reports nothing.
        seen = now;
        Event event;
        event.type = now ? EventType::WindowEnterFullscreen : EventType::WindowLeaveFullscreen;
        event.timestamp = NowNs();
        event.window.windowID = id;
        std::lock_guard queueLock(queueMutex);
        pending.push_back(event);
    }
}

// False on an empty queue. A null event still removes the front event.
bool TakePending(Event* event) {
    std::lock_guard lock(queueMutex);
    if (pending.empty()) {
        return false;
    }
    if (event != nullptr) {
        *event = pending.front();
    }
    pending.pop_front();
    return true;
}

// Maps SDL 2's window sub-event codes to SDL 3 types; any other code gives None, which
// TranslateEvent drops.
EventType WindowEventType(Uint8 sdl2Event) {
    switch (sdl2Event) {
        case SDL_WINDOWEVENT_SHOWN:
            return EventType::WindowShown;
        case SDL_WINDOWEVENT_HIDDEN:
            return EventType::WindowHidden;
        case SDL_WINDOWEVENT_EXPOSED:
            return EventType::WindowExposed;
        case SDL_WINDOWEVENT_MOVED:
            return EventType::WindowMoved;
        case SDL_WINDOWEVENT_RESIZED:
            return EventType::WindowResized;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            return EventType::WindowPixelSizeChanged;
        case SDL_WINDOWEVENT_MINIMIZED:
            return EventType::WindowMinimized;
        case SDL_WINDOWEVENT_MAXIMIZED:
            return EventType::WindowMaximized;
        case SDL_WINDOWEVENT_RESTORED:
            return EventType::WindowRestored;
        case SDL_WINDOWEVENT_ENTER:
            return EventType::WindowMouseEnter;
        case SDL_WINDOWEVENT_LEAVE:
            return EventType::WindowMouseLeave;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            return EventType::WindowFocusGained;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            return EventType::WindowFocusLost;
        case SDL_WINDOWEVENT_CLOSE:
            return EventType::WindowCloseRequested;
        case SDL_WINDOWEVENT_HIT_TEST:
            return EventType::WindowHitTest;
        case SDL_WINDOWEVENT_ICCPROF_CHANGED:
            return EventType::WindowIccProfileChanged;
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            return EventType::WindowDisplayChanged;
        default:
            return EventType::None;
    }
}

}  // namespace

namespace detail {

// Turns one SDL 2 event into an SDL 3-shaped Event, or nullopt for kinds the host does not use;
// PollEvent drops nullopt. Fields not set stay zero.
std::optional<Event> TranslateEvent(const SDL_Event& in) {
    Event out;
    // The Uint32 millisecond stamp is widened before multiplying: 5000 ms gives 5,000,000,000 ns,
    // which would overflow 32 bits.
    out.timestamp = static_cast<std::uint64_t>(in.common.timestamp) * 1000000u;
    switch (in.type) {
        case SDL_QUIT:
            out.type = EventType::Quit;
            return out;

        // Only orientation, connect and disconnect survive; other display sub-events are dropped.
        case SDL_DISPLAYEVENT:
            switch (in.display.event) {
                case SDL_DISPLAYEVENT_ORIENTATION:
                    out.type = EventType::DisplayOrientation;
                    break;
                case SDL_DISPLAYEVENT_CONNECTED:
                    out.type = EventType::DisplayAdded;
                    break;
                case SDL_DISPLAYEVENT_DISCONNECTED:
                    out.type = EventType::DisplayRemoved;
                    break;
                default:
                    return std::nullopt;
            }
            // SDL 2 names the display by index; DisplayIdFromIndex converts it for the SDL 3 id
            // field.
            out.display.displayID = DisplayIdFromIndex(static_cast<int>(in.display.display));
            out.display.data1 = in.display.data1;
            return out;

        case SDL_WINDOWEVENT: {
            out.type = WindowEventType(in.window.event);
            if (out.type == EventType::None) {
                return std::nullopt;
            }
            out.window.windowID = in.window.windowID;
            out.window.data1 = in.window.data1;
            out.window.data2 = in.window.data2;
            // If the window lookup fails, data1 and data2 keep SDL 2's point size. Otherwise,
            // 800x600 points on a display with scale 2 become 1600x1200.
            if (out.type == EventType::WindowPixelSizeChanged) {
                // SDL 2 reports the size in points; SDL 3 the size in pixels.
                if (SDL_Window* window = SDL_GetWindowFromID(in.window.windowID)) {
                    SDL_GetWindowSizeInPixels(window, &out.window.data1, &out.window.data2);
                }
            } else if (out.type == EventType::WindowDisplayChanged) {
                // For this sub-event SDL 2 puts the display index in data1.
                out.window.data1 = static_cast<std::int32_t>(DisplayIdFromIndex(in.window.data1));
            }
            return out;
        }

        case SDL_KEYDOWN:
        case SDL_KEYUP:
            out.type = in.type == SDL_KEYDOWN ? EventType::KeyDown : EventType::KeyUp;
            out.key.windowID = in.key.windowID;
            out.key.scancode = static_cast<std::uint32_t>(in.key.keysym.scancode);
            // The keycode is passed through unchanged. key.which stays 0 because SDL 2 has no
            // keyboard id.
            out.key.key = static_cast<Keycode>(in.key.keysym.sym);
            out.key.mod = in.key.keysym.mod;
            out.key.down = in.key.state == SDL_PRESSED;
            out.key.repeat = in.key.repeat != 0;
            return out;

        case SDL_MOUSEMOTION:
            out.type = EventType::MouseMotion;
            out.motion.windowID = in.motion.windowID;
            out.motion.which = in.motion.which;
            out.motion.state = in.motion.state;
            // SDL 2 gives integer positions, so these floats never have a fractional part.
            out.motion.x = static_cast<float>(in.motion.x);
            out.motion.y = static_cast<float>(in.motion.y);
            out.motion.xrel = static_cast<float>(in.motion.xrel);
            out.motion.yrel = static_cast<float>(in.motion.yrel);
            return out;

        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            out.type = in.type == SDL_MOUSEBUTTONDOWN ? EventType::MouseButtonDown : EventType::MouseButtonUp;
            out.button.windowID = in.button.windowID;
            out.button.which = in.button.which;
            out.button.button = in.button.button;
            out.button.down = in.button.state == SDL_PRESSED;
            out.button.clicks = in.button.clicks;
            out.button.x = static_cast<float>(in.button.x);
            out.button.y = static_cast<float>(in.button.y);
            return out;

        case SDL_MOUSEWHEEL:
            out.type = EventType::MouseWheel;
            out.wheel.windowID = in.wheel.windowID;
            out.wheel.which = in.wheel.which;
            // The precise fields keep fractional scroll amounts that the integer x and y would
            // round away.
            out.wheel.x = in.wheel.preciseX;
            out.wheel.y = in.wheel.preciseY;
            out.wheel.direction = in.wheel.direction;
            out.wheel.mouseX = static_cast<float>(in.wheel.mouseX);
            out.wheel.mouseY = static_cast<float>(in.wheel.mouseY);
            return out;

        case SDL_CONTROLLERAXISMOTION:
            out.type = EventType::GamepadAxisMotion;
            // Controller events already carry SDL 2 instance ids, so only the id shift applies.
            out.gaxis.which = JoystickIdFromSdl2(in.caxis.which);
            out.gaxis.axis = in.caxis.axis;
            out.gaxis.value = in.caxis.value;
            return out;

        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            out.type = in.type == SDL_CONTROLLERBUTTONDOWN ? EventType::GamepadButtonDown
                                                           : EventType::GamepadButtonUp;
            out.gbutton.which = JoystickIdFromSdl2(in.cbutton.which);
            out.gbutton.button = in.cbutton.button;
            out.gbutton.down = in.cbutton.state == SDL_PRESSED;
            return out;

        case SDL_CONTROLLERDEVICEADDED: {
            // SDL 2 names the device by its index here; SDL 3 by its joystick id. SDL 2's ids start
            // at 0, SDL 3's at 1.
            SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(in.cdevice.which);
            // A negative id means the index no longer names a device, for example one removed
            // before the event was read; the event is dropped.
            if (id < 0) {
                return std::nullopt;
            }
            out.type = EventType::GamepadAdded;
            out.gdevice.which = JoystickIdFromSdl2(id);
            return out;
        }
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERDEVICEREMAPPED:
            out.type = in.type == SDL_CONTROLLERDEVICEREMOVED ? EventType::GamepadRemoved
                                                              : EventType::GamepadRemapped;
            out.gdevice.which = JoystickIdFromSdl2(in.cdevice.which);
            return out;

        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            // The nested conditional picks FingerDown, then FingerUp, and otherwise FingerMotion.
            out.type = in.type == SDL_FINGERDOWN ? EventType::FingerDown
                       : in.type == SDL_FINGERUP ? EventType::FingerUp
                                                 : EventType::FingerMotion;
            out.tfinger.touchID = static_cast<TouchID>(in.tfinger.touchId);
            out.tfinger.fingerID = static_cast<FingerID>(in.tfinger.fingerId);
            out.tfinger.x = in.tfinger.x;
            out.tfinger.y = in.tfinger.y;
            out.tfinger.dx = in.tfinger.dx;
            out.tfinger.dy = in.tfinger.dy;
            out.tfinger.pressure = in.tfinger.pressure;
            out.tfinger.windowID = in.tfinger.windowID;
            return out;

        default:
            return std::nullopt;
    }
}

// Stores the current state, so the first check reports only later changes; a window that is
// already full screen here yields no enter event.
void RememberWindow(SDL_Window* window) {
    std::lock_guard lock(windowsMutex);
    fullScreenSeen[SDL_GetWindowID(window)] = IsFullScreen(window);
}

// After this, no more full-screen events are produced for the window.
void ForgetWindow(SDL_Window* window) {
    std::lock_guard lock(windowsMutex);
    fullScreenSeen.erase(SDL_GetWindowID(window));
}

void ForgetAllWindows() {
    std::lock_guard lock(windowsMutex);
    fullScreenSeen.clear();
}

// Empties only the adapter's queue; events still in SDL's queue are untouched.
void ClearEventQueue() {
    std::lock_guard lock(queueMutex);
    pending.clear();
}

}  // namespace detail

// Each loop pass returns the adapter's front event if there is one. Otherwise it pulls one SDL
// event and appends its translation. Untranslatable SDL events are skipped by looping again, so
// false is returned only when both queues are empty.
bool PollEvent(Event* event) {
    for (;;) {
        if (TakePending(event)) {
            return true;
        }
        // Nothing of SDL's can be read before video or events were started.
        if (SDL_WasInit(SDL_INIT_EVENTS) == 0) {
            return false;
        }
        SDL_Event sdlEvent;
        if (SDL_PollEvent(&sdlEvent) == 0) {
            // SDL's queue is drained; one more full-screen check can still yield an event to
            // return.
            QueueFullScreenChanges();
            return TakePending(event);
        }
        // Appended behind anything already pushed, so adapter events always come out before SDL's.
        if (auto translated = detail::TranslateEvent(sdlEvent)) {
            std::lock_guard lock(queueMutex);
            pending.push_back(*translated);
        }
        // Checking after every pulled event places a full-screen change right after the event that
        // revealed it.
        QueueFullScreenChanges();
    }
}

void PumpEvents() {
    // Before the events sub-system runs there is nothing to gather.
    if (SDL_WasInit(SDL_INIT_EVENTS) != 0) {
        SDL_PumpEvents();
    }
}

// Callable from any thread and never fails. A zero timestamp is replaced with the current time; a
// non-zero one is kept as given.
bool PushEvent(const Event& event) {
    std::lock_guard lock(queueMutex);
    pending.push_back(event);
    if (pending.back().timestamp == 0) {
        pending.back().timestamp = NowNs();
    }
    return true;
}

// Both queues are flushed: the adapter's by SDL 3 codes, and SDL 2's after converting the range.
void FlushEvents(EventType first, EventType last) {
    {
        std::lock_guard lock(queueMutex);
        // The comparison uses SDL 3 codes and is inclusive at both ends.
        std::erase_if(pending, [&](const Event& e) { return e.type >= first && e.type <= last; });
    }
    if (SDL_WasInit(SDL_INIT_EVENTS) != 0) {
        // SDL 2 codes match SDL 3's, except that all window events share SDL_WINDOWEVENT.
        auto low = static_cast<Uint32>(first);
        auto high = static_cast<Uint32>(last);
        // All SDL 2 window events share SDL_WINDOWEVENT (0x200), which lies below SDL 3's window
        // range. Flushing WindowShown..WindowResized (0x202..0x206) lowers low to 0x200, so the
        // flush reaches SDL 2's window events. SDL 2 cannot tell them apart by type, so every
        // window event in its queue goes, not just the requested ones.
        if (low <= WindowEventLast && high >= WindowEventFirst) {
            low = std::min<Uint32>(low, SDL_WINDOWEVENT);
        }
        SDL_FlushEvents(low, high);
    }
}

}  // namespace Velvane::Desktop::Platform::Sdl
