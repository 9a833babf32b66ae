#pragma once

#include <cstdint>

namespace Velvane::Desktop::Platform {

// The window's remembered windowed size and maximized state. Sizes are points; 0 means not set.
// Only real windowed sizes are kept: full-screen, minimised and maximized sizes never replace them,
// so the last windowed size survives full screen, maximize and device recovery.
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
    // changed. Ignored while a side is 0 or less or the window is full screen or minimised. A change
    // of the maximized state is kept unless the window is maximized at exactly the stored size (a
    // window that cannot grow); while maximized the size is not stored.
    bool Refresh(std::uint64_t windowFlags, int width, int height);

    // A side for the display: a requested side of 0 or less becomes 80 % of the display side, then
    // it is clamped to 320..4096 and to at most the display side less the borders (at least 1), so a
    // display smaller than 320 still wins.
    static int ClampSide(int requested, int displaySide, int borderTotal) noexcept;
};

}  // namespace Velvane::Desktop::Platform
