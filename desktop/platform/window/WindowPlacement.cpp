/*
 * Keeps the remembered windowed size and maximized state current from the window's flags and size,
 * and fits requested sides to a display.
 */
#include "desktop/platform/window/WindowPlacement.h"

#include <algorithm>

#include "desktop/platform/sdl/SdlVideo.h"

namespace Velvane::Desktop::Platform {

bool WindowPlacement::Refresh(std::uint64_t windowFlags, int width, int height) {
    if (width <= 0 || height <= 0 || (windowFlags & (Sdl::WindowFullscreen | Sdl::WindowMinimized)) != 0) {
        return false;
    }
    bool changed = false;
    bool maximized = (windowFlags & Sdl::WindowMaximized) != 0;
    if (maximized != MaximizedSeen) {
        // A window reported maximized at exactly the stored size is taken as one that could not
        // grow, so Maximized is left alone; MaximizedSeen still moves on, so this check runs once
        // per transition.
        bool atStoredSize = maximized && width == Width && height == Height;
        if (!atStoredSize && Maximized != maximized) {
            Maximized = maximized;
            changed = true;
        }
        MaximizedSeen = maximized;
    }
    if (!maximized && (width != Width || height != Height)) {
        Width = width;
        Height = height;
        changed = true;
    }
    return changed;
}

int WindowPlacement::ClampSide(int requested, int displaySide, int borderTotal) noexcept {
    int limit = std::max(1, displaySide - borderTotal);
    int side = requested;
    if (side <= 0) {
        // The 64-bit product keeps displaySide times 4 from overflowing; for 1080 it gives 864.
        side = static_cast<int>(static_cast<std::int64_t>(displaySide) * 4 / 5);
    }
    side = std::clamp(side, MinSide, MaxSide);
    return std::min(side, limit);
}

}  // namespace Velvane::Desktop::Platform
