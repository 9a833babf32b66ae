#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "desktop/platform/input/detail/LatchedSet.h"
#include "engine/core/Letterbox.h"
#include "engine/input/IInputSource.h"

namespace Velvane::Desktop::Platform::Sdl {
struct Event;
}

namespace Velvane::Desktop::Platform::Input {

// SDL's keyboard, mouse, wheel, finger and gamepad-button events turned into the state the engine
// polls once per update: keys held, the mouse in canvas coordinates, the accumulated wheel, the
// fingers down with stable ids, and the Back action (Escape or a gamepad's Back button).
//
// Presses are latched per update: a key, button or finger that went down since the last update is
// reported down to the next one even when it already came up (a touchpad tap delivers both at
// once), and up from the update after. The runner marks each update's end with EndUpdate.
//
// Canvas coordinates come through the host's current letterbox, asked anew for every conversion,
// so the state survives a new window without being told. Main thread only.
class SdlInputState final : public Pelmora2D::Input::IInputSource {
public:
    using LetterboxSource = std::function<Pelmora2D::Letterbox()>;
    // Moves the system pointer to a point in window coordinates (points).
    using WarpMouse = std::function<void(Pelmora2D::Vector2)>;

    // Both callbacks are required: ArgumentNullException "letterbox" or "warpMouse".
    SdlInputState(LetterboxSource letterbox, WarpMouse warpMouse);

    // The one place where SDL's events become engine input. Events of other kinds are ignored.
    void HandleEvent(const Sdl::Event& event);

    // ---- IInputSource ----
    bool IsBackPressed() const override;
    Pelmora2D::Input::MouseState GetMouse() const override;
    // The fingers down now, ordered by (touch device, finger), then those that came up before this
    // update could see them, in the order they came up.
    void GetTouches(std::vector<Pelmora2D::Input::TouchPoint>& into) const override;
    // The distinct engine keys held now.
    void GetPressedKeys(std::vector<Pelmora2D::Input::Key>& into) const override;
    void SetMousePosition(int x, int y) override;

    // Forgets every held key, mouse button, Back button and finger, latched or not; the mouse
    // position and the wheel total stay. On focus loss and minimise.
    void ReleaseAll();

    // The game's update has read the state (or a pass went by without one): what came up since it
    // went down is released from now on.
    void EndUpdate();

    // F11, or Return with either Alt key, pressed (not a repeat). Keypad Enter is not a shortcut.
    static bool IsFullScreenShortcut(const Sdl::Event& event) noexcept;

    // A point in window coordinates (points) in canvas coordinates, through the letterbox.
    Pelmora2D::Vector2 ToCanvas(Pelmora2D::Vector2 windowPoint) const;

private:
    struct Finger {
        Pelmora2D::Input::TouchPoint point;
        // An update has read the finger down.
        bool seen = false;
    };

    void HandleFinger(const Sdl::Event& event);

    LetterboxSource letterbox_;
    WarpMouse warpMouse_;
    // SDL key codes, including those the engine has no key for.
    detail::LatchedSet<std::uint32_t> keys_;
    // Joystick ids of the gamepads whose Back button is down.
    detail::LatchedSet<std::uint32_t> backButtons_;
    // By (SDL touch device, finger).
    std::map<std::pair<std::uint64_t, std::uint64_t>, Finger> touches_;
    // Fingers that went down and up again before an update read them: reported to the next one.
    std::vector<Pelmora2D::Input::TouchPoint> unseenEndedTouches_;
    float wheelTotal_ = 0;
    int nextTouchId_ = 1;
    // SDL's button numbers: left, middle, right.
    detail::LatchedSet<std::uint8_t> buttons_;
    Pelmora2D::Vector2 mousePosition_{0, 0};
};

}  // namespace Velvane::Desktop::Platform::Input
