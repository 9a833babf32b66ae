#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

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
    // The fingers down now, ordered by (touch device, finger).
    void GetTouches(std::vector<Pelmora2D::Input::TouchPoint>& into) const override;
    // The distinct engine keys held now.
    void GetPressedKeys(std::vector<Pelmora2D::Input::Key>& into) const override;
    void SetMousePosition(int x, int y) override;

    // Forgets every held key, mouse button, Back button and finger; the mouse position and the
    // wheel total stay. On focus loss and minimise.
    void ReleaseAll();

    // F11, or Return with either Alt key, pressed (not a repeat). Keypad Enter is not a shortcut.
    static bool IsFullScreenShortcut(const Sdl::Event& event) noexcept;

    // A point in window coordinates (points) in canvas coordinates, through the letterbox.
    Pelmora2D::Vector2 ToCanvas(Pelmora2D::Vector2 windowPoint) const;

private:
    void HandleFinger(const Sdl::Event& event);

    LetterboxSource letterbox_;
    WarpMouse warpMouse_;
    std::set<std::uint32_t> heldKeys_;
    std::set<std::uint32_t> backButtons_;
    std::map<std::pair<std::uint64_t, std::uint64_t>, Pelmora2D::Input::TouchPoint> touches_;
    float wheelTotal_ = 0;
    int nextTouchId_ = 1;
    bool left_ = false;
    bool middle_ = false;
    bool right_ = false;
    Pelmora2D::Vector2 mousePosition_{0, 0};
};

}  // namespace Velvane::Desktop::Platform::Input
