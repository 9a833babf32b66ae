#pragma once

#include <vector>

#include "engine/input/Key.h"
#include "engine/input/MouseState.h"
#include "engine/input/TouchPoint.h"
#include "engine/util/Delegate.h"

namespace Pelmora2D::Input {

// The host's input as the engine polls it once per update. The desktop host implements it over its
// window's events; tests use a scripted fake.
class IInputSource {
public:
    virtual ~IInputSource() = default;

    // The Back action is held (Escape or a gamepad's Back button).
    virtual bool IsBackPressed() const = 0;
    virtual MouseState GetMouse() const = 0;
    // Clears the list and fills it with the fingers down now. Ids are positive, so they never meet
    // the mouse buttons' pseudo-touch ids -1, -2 and -3.
    virtual void GetTouches(std::vector<TouchPoint>& into) const = 0;
    // Replaces the list's content with the keys down now, each once.
    virtual void GetPressedKeys(std::vector<Key>& into) const = 0;
    // Warps the operating system's pointer; x and y are canvas pixels.
    virtual void SetMousePosition(int x, int y) = 0;
};

// Where a controller finds the input source each time it polls; null means no input this time.
using InputSourceGetter = Delegate<IInputSource*()>;

}  // namespace Pelmora2D::Input
