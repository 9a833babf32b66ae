#pragma once

#include <cstdint>

namespace Velvane::Desktop::Platform {

// The window's remembered windowed size and maximized state. Sizes are points; 0 means not set.
// Only real windowed sizes are kept: full-screen, minimised and maximized sizes never replace them,
// so switching to full screen, maximizing or replacing the device never loses it.
struct WindowPlacement {
    static constexpr int MinSide = 320;
    static constexpr int MaxSide = 4096;

    int Width = 0;
    int Height = 0;
    // The maximized state Refresh last saw.
    bool MaximizedSeen = false;
    // The state to restore at the next start.
    bool Maximized = false;

    // Takes in the window's state (SDL window flags and size in points); true when a stored value
    // changed. Nothing is taken from an empty, full-screen or minimised window. A new maximized
    // flag is stored, except for a "maximized" window whose size equals the stored one (it could
    // not grow, so nothing really changed); the size of a maximized window is never stored.
    bool Refresh(std::uint64_t windowFlags, int width, int height);

    // A window side that fits the display: an unset request (0 or less) takes 80 % of the display,
    // and the result is clamped to 320..4096 and to at most the display side less the borders (at
    // least 1), so a display smaller than 320 still wins.
    static int ClampSide(int requested, int displaySide, int borderTotal) noexcept;
};

}  // namespace Velvane::Desktop::Platform
