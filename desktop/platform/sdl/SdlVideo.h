#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "desktop/platform/sdl/SdlEvents.h"

namespace Velvane::Desktop::Platform::Sdl {

// A window; made by CreateWindow, released by DestroyWindow.
struct Window;
struct Surface;

// Window flags, with SDL 3's values.
using WindowFlags = std::uint64_t;
inline constexpr WindowFlags WindowFullscreen = 0x1;
inline constexpr WindowFlags WindowOpenGL = 0x2;
inline constexpr WindowFlags WindowHidden = 0x8;
inline constexpr WindowFlags WindowBorderless = 0x10;
inline constexpr WindowFlags WindowResizable = 0x20;
inline constexpr WindowFlags WindowMinimized = 0x40;
inline constexpr WindowFlags WindowMaximized = 0x80;
inline constexpr WindowFlags WindowMouseGrabbed = 0x100;
inline constexpr WindowFlags WindowInputFocus = 0x200;
inline constexpr WindowFlags WindowMouseFocus = 0x400;
inline constexpr WindowFlags WindowHighPixelDensity = 0x2000;
inline constexpr WindowFlags WindowMouseCapture = 0x4000;
inline constexpr WindowFlags WindowAlwaysOnTop = 0x10000;
inline constexpr WindowFlags WindowUtility = 0x20000;
inline constexpr WindowFlags WindowTooltip = 0x40000;
inline constexpr WindowFlags WindowPopupMenu = 0x80000;
inline constexpr WindowFlags WindowKeyboardGrabbed = 0x100000;
inline constexpr WindowFlags WindowVulkan = 0x10000000;
inline constexpr WindowFlags WindowMetal = 0x20000000;

// Window positions: centred on, or left to the system on, a display (its id or'ed in; 0 for the
// primary display).
inline constexpr std::uint32_t WindowPosCenteredMask = 0x2FFF0000u;
inline constexpr std::uint32_t WindowPosUndefinedMask = 0x1FFF0000u;
constexpr int WindowPosCenteredDisplay(DisplayID display) noexcept {
    return static_cast<int>(WindowPosCenteredMask | display);
}
inline constexpr int WindowPosCentered = static_cast<int>(WindowPosCenteredMask);

struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

struct FRect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
};

// A display mode. pixelDensity is the pixels per point of the mode (1 where the system does not
// scale); refreshRate in Hz, 0 when unknown.
struct DisplayMode {
    DisplayID displayID = 0;
    std::uint32_t format = 0;
    int w = 0;
    int h = 0;
    float pixelDensity = 1.0f;
    float refreshRate = 0.0f;
};

// The window starts where the system puts it; SDL 3's flags (hidden, resizable, OpenGL, Vulkan,
// high pixel density, full screen on the desktop, ...). Null on failure.
Window* CreateWindow(const std::string& title, int w, int h, WindowFlags flags);
void DestroyWindow(Window* window);

WindowID GetWindowID(Window* window);
// The window of an id made through this adapter, or null.
Window* GetWindowFromID(WindowID id);
// SDL 3's flags of the window; 0 for no window.
WindowFlags GetWindowFlags(Window* window);

bool SetWindowTitle(Window* window, const std::string& title);
std::string GetWindowTitle(Window* window);
bool SetWindowIcon(Window* window, Surface* icon);
bool ShowWindow(Window* window);
bool HideWindow(Window* window);
bool RaiseWindow(Window* window);
bool MaximizeWindow(Window* window);
bool MinimizeWindow(Window* window);
bool RestoreWindow(Window* window);
// Full screen on the desktop of the window's display (borderless, at the desktop mode).
bool SetWindowFullscreen(Window* window, bool fullscreen);
bool SetWindowBordered(Window* window, bool bordered);

// Sizes in points; pixel sizes in pixels.
bool SetWindowSize(Window* window, int w, int h);
bool GetWindowSize(Window* window, int* w, int* h);
bool GetWindowSizeInPixels(Window* window, int* w, int* h);
bool SetWindowMinimumSize(Window* window, int minW, int minH);
bool GetWindowMinimumSize(Window* window, int* w, int* h);
// x, y may carry WindowPosCenteredDisplay or WindowPosUndefinedMask with a display id.
bool SetWindowPosition(Window* window, int x, int y);
bool GetWindowPosition(Window* window, int* x, int* y);
// The decoration around the window; false where the system cannot tell (the sizes are then 0).
bool GetWindowBordersSize(Window* window, int* top, int* left, int* bottom, int* right);
// Pixels per point.
float GetWindowPixelDensity(Window* window);
// Waits until the window's pending size, position and state changes have reached the system.
bool SyncWindow(Window* window);

// Displays by SDL 3 id (never 0).
std::vector<DisplayID> GetDisplays();
DisplayID GetPrimaryDisplay();
// The display that holds the window's centre; 0 on failure.
DisplayID GetDisplayForWindow(Window* window);
bool GetDisplayBounds(DisplayID display, Rect* rect);
// The bounds less the system's bars.
bool GetDisplayUsableBounds(DisplayID display, Rect* rect);
std::optional<DisplayMode> GetDesktopDisplayMode(DisplayID display);
std::optional<DisplayMode> GetCurrentDisplayMode(DisplayID display);
std::string GetCurrentVideoDriver();

// The mouse pointer. Warping takes window coordinates (points).
void WarpMouseInWindow(Window* window, float x, float y);
bool ShowCursor();
bool HideCursor();
bool CursorVisible();
// The buttons held (bit button - 1) and the position in the focused window.
std::uint32_t GetMouseState(float* x, float* y);

}  // namespace Velvane::Desktop::Platform::Sdl
