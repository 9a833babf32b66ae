#pragma once

#include <string>

namespace Velvane::Testing {

// What a window manager does to a top-level window of the X server (found by its title) when the
// player minimises or restores it: unmapping and mapping it from another client. SDL reports the
// unmapped window as minimised and the mapped one as restored, so window-state changes can be
// tested on a bare X server (Xvfb) that has no window manager. False when there is no X display or
// no window of that title.
bool MinimiseLikeAWindowManager(const std::string& title);
bool RestoreLikeAWindowManager(const std::string& title);
// Moves and sizes the window, as a window manager does when a window enters or leaves full screen.
bool PlaceLikeAWindowManager(const std::string& title, int x, int y, unsigned int width, unsigned int height);

}  // namespace Velvane::Testing
