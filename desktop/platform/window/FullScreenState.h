#pragma once

#include <functional>

namespace Velvane::Desktop::Platform {

// The full-screen request of the game and its application to the window. A refused change is not
// an error: the request falls back to what the window really is.
class FullScreenState {
public:
    // Whether the window is full screen now; ask for a state (true when SDL accepted); wait until
    // the window reached it (true when it did). All required: ArgumentNullException naming each.
    FullScreenState(std::function<bool()> windowIsFullScreen, std::function<bool(bool)> request,
                    std::function<bool()> settle);

    bool Requested = false;

    // Asks for Requested unless the window is in that state already. Refused: Requested becomes the
    // window's state; accepted and settled: the state the window really reached; accepted but not
    // settled: Requested stays.
    void Apply();

private:
    std::function<bool()> windowIsFullScreen_;
    std::function<bool(bool)> request_;
    std::function<bool()> settle_;
};

}  // namespace Velvane::Desktop::Platform
