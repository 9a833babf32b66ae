#pragma once

#include "engine/input/IInputSource.h"

namespace Pelmora2D::Input {

// What the touch and mouse controllers read of the running game besides the input itself. The game
// object supplies one that reads its controller, host and configuration; tests supply their own.
class IInputContext {
public:
    virtual ~IInputContext() = default;

    // The host's input source; null while there is none.
    virtual IInputSource* Input() const = 0;
    // The host window is active.
    virtual bool IsActive() const = 0;
    // The host shows the game in full screen (the pointer speed factor applies only there).
    virtual bool IsFullScreen() const = 0;
    // Pointer speed factor of the configuration; 1 leaves the pointer alone.
    virtual float MouseSpeed() const = 0;
    // The game's mouse-processing flag: while it is off the mouse controller does nothing.
    virtual bool MouseProcessing() const = 0;
};

}  // namespace Pelmora2D::Input
