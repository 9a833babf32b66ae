/*
 * Turns SDL events into input state that is latched for each update. HandleEvent routes each event
 * into LatchedSets for keys, mouse buttons and gamepad Back buttons, a map of fingers, and plain
 * fields for the mouse position and wheel. The IInputSource getters read these, and EndUpdate
 * advances the latches once the game has read them. Window points reach canvas space through the
 * letterbox callback on every conversion, and SetMousePosition applies the inverse.
 */
#include "desktop/platform/input/SdlInputState.h"

#include <algorithm>

#include "desktop/platform/input/KeyMap.h"
#include "desktop/platform/sdl/SdlEvents.h"
#include "engine/util/Exceptions.h"
#include "engine/util/Numbers.h"

namespace Velvane::Desktop::Platform::Input {

namespace {

using Pelmora2D::Vector2;
using Pelmora2D::Input::Key;
using Pelmora2D::Input::MouseState;
using Pelmora2D::Input::TouchPoint;
using Sdl::EventType;

}  // namespace

SdlInputState::SdlInputState(LetterboxSource letterbox, WarpMouse warpMouse)
    : letterbox_(std::move(letterbox)), warpMouse_(std::move(warpMouse)) {
    if (!letterbox_) {
        throw Pelmora2D::ArgumentNullException("letterbox");
    }
    if (!warpMouse_) {
        throw Pelmora2D::ArgumentNullException("warpMouse");
    }
}

// Points are scaled to pixels, shifted by the offset, then divided by the scale. For example, with
// ratio 2, offset (40,0) and scale 2, window (100,50) becomes (200,100), then (160,100), then
// canvas (80,50).
Vector2 SdlInputState::ToCanvas(Vector2 windowPoint) const {
    Pelmora2D::Letterbox box = letterbox_();
    return (windowPoint * box.PixelRatio - box.Offset) / box.Scale;
}

void SdlInputState::HandleEvent(const Sdl::Event& event) {
    switch (event.type) {
        // Releases may never arrive after the window loses focus or is minimised, so everything
        // held is dropped to avoid stuck keys.
        case EventType::WindowMinimized:
        case EventType::WindowFocusLost:
            ReleaseAll();
            break;
        case EventType::KeyDown:
        case EventType::KeyUp:
            // Both event types branch on key.down rather than on the event type.
            if (event.key.down) {
                keys_.Press(event.key.key);
            } else {
                keys_.Release(event.key.key);
            }
            break;
        case EventType::MouseMotion:
            // Mouse events that SDL synthesises from touch are skipped, because those touches
            // already arrive as finger events.
            if (event.motion.which != Sdl::TouchMouseID) {
                mousePosition_ = ToCanvas({event.motion.x, event.motion.y});
            }
            break;
        case EventType::MouseButtonDown:
        case EventType::MouseButtonUp:
            if (event.button.which != Sdl::TouchMouseID) {
                mousePosition_ = ToCanvas({event.button.x, event.button.y});
                std::uint8_t button = event.button.button;
                // Other buttons are ignored, so buttons_ only ever holds these three.
                if (button == Sdl::ButtonLeft || button == Sdl::ButtonMiddle || button == Sdl::ButtonRight) {
                    if (event.button.down) {
                        buttons_.Press(button);
                    } else {
                        buttons_.Release(button);
                    }
                }
            }
            break;
        case EventType::MouseWheel:
            if (event.wheel.which != Sdl::TouchMouseID) {
                // A flipped wheel reports an inverted y, so it is negated. Each notch adds 120:
                // two notches up give 240. Fractional scrolls keep their fraction in the float
                // total.
                float notches =
                    event.wheel.direction == Sdl::MouseWheelFlipped ? -event.wheel.y : event.wheel.y;
                wheelTotal_ += 120 * notches;
            }
            break;
        case EventType::GamepadButtonDown:
        case EventType::GamepadButtonUp:
            // Keyed by joystick id, so Back stays pressed until every pad's Back button is up.
            if (event.gbutton.button == Sdl::GamepadButtonBack) {
                if (event.gbutton.down) {
                    backButtons_.Press(event.gbutton.which);
                } else {
                    backButtons_.Release(event.gbutton.which);
                }
            }
            break;
        case EventType::FingerDown:
        case EventType::FingerUp:
        case EventType::FingerMotion:
        case EventType::FingerCanceled:
            HandleFinger(event);
            break;
        default:
            break;
    }
}

void SdlInputState::HandleFinger(const Sdl::Event& event) {
    const Sdl::TouchFingerEvent& finger = event.tfinger;
    // Touches SDL makes up from the mouse; the mouse events themselves are already counted.
    if (finger.touchID == Sdl::MouseTouchID) {
        return;
    }
    auto key = std::make_pair(finger.touchID, finger.fingerID);
    auto known = touches_.find(key);
    if (event.type == EventType::FingerUp || event.type == EventType::FingerCanceled) {
        // A finger that ends before any update saw it is kept for the next update, so even a quick
        // tap is reported once.
        if (known != touches_.end()) {
            if (!known->second.seen) {
                unseenEndedTouches_.push_back(known->second.point);
            }
            touches_.erase(known);
        }
        return;
    }
    // SDL gives finger positions as fractions of the window, so they are scaled to window points
    // first. For example, x 0.5 in an 800-wide window becomes 400.
    Vector2 windowSize = letterbox_().WindowSize;
    Vector2 position = ToCanvas(Vector2{finger.x, finger.y} * windowSize);
    if (known != touches_.end()) {
        known->second.point.Position = position;
    } else if (event.type == EventType::FingerDown) {
        touches_.emplace(key, Finger{TouchPoint{nextTouchId_, position}, false});
        ++nextTouchId_;
    }
}

bool SdlInputState::IsBackPressed() const {
    // Escape is tested by its SDL code, so it counts as Back whether or not any engine key maps to
    // it.
    return keys_.Contains(Sdl::KeyEscape) || !backButtons_.Empty();
}

MouseState SdlInputState::GetMouse() const {
    MouseState state;
    state.Position = mousePosition_;
    state.Left = buttons_.Contains(Sdl::ButtonLeft);
    state.Middle = buttons_.Contains(Sdl::ButtonMiddle);
    state.Right = buttons_.Contains(Sdl::ButtonRight);
    // The float total is kept unconverted between reads, so fractional notches keep accumulating.
    state.Wheel = Pelmora2D::Numbers::TruncateToInt(wheelTotal_);
    return state;
}

void SdlInputState::GetTouches(std::vector<TouchPoint>& into) const {
    into.clear();
    for (const auto& [key, finger] : touches_) {
        into.push_back(finger.point);
    }
    // Fingers that ended unseen come after the live ones.
    into.insert(into.end(), unseenEndedTouches_.begin(), unseenEndedTouches_.end());
}

void SdlInputState::GetPressedKeys(std::vector<Key>& into) const {
    into.clear();
    keys_.ForEach([&into](std::uint32_t code) {
        std::optional<Key> key = KeyMap::Find(code);
        // Return and keypad Enter both map to Enter, so a key already in the list is skipped.
        if (key && std::find(into.begin(), into.end(), *key) == into.end()) {
            into.push_back(*key);
        }
    });
}

void SdlInputState::SetMousePosition(int x, int y) {
    Pelmora2D::Letterbox box = letterbox_();
    Vector2 canvasPoint{static_cast<float>(x), static_cast<float>(y)};
    // The inverse of ToCanvas: canvas (80,50) becomes (160,100), then (200,100), then window
    // (100,50).
    warpMouse_((canvasPoint * box.Scale + box.Offset) / box.PixelRatio);
}

void SdlInputState::ReleaseAll() {
    buttons_.Clear();
    keys_.Clear();
    backButtons_.Clear();
    // nextTouchId_ is kept, so fingers that touch down after focus returns get fresh ids.
    touches_.clear();
    unseenEndedTouches_.clear();
}

void SdlInputState::EndUpdate() {
    buttons_.EndUpdate();
    keys_.EndUpdate();
    backButtons_.EndUpdate();
    // Fingers released from now on are dropped at once instead of being kept as unseen.
    for (auto& [key, finger] : touches_) {
        finger.seen = true;
    }
    unseenEndedTouches_.clear();
}

bool SdlInputState::IsFullScreenShortcut(const Sdl::Event& event) noexcept {
    // Repeats are excluded, so holding F11 toggles full screen only once.
    if (event.type != EventType::KeyDown || !event.key.down || event.key.repeat) {
        return false;
    }
    return event.key.key == Sdl::KeyF11 ||
           (event.key.key == Sdl::KeyReturn && (event.key.mod & Sdl::KeymodAlt) != 0);
}

}  // namespace Velvane::Desktop::Platform::Input
