/*
 * Implements the adapter's window, display and mouse calls on SDL 2 while presenting SDL 3's
 * conventions. Window flags are mapped between the two bit layouts through one table, display ids
 * are SDL 2 display indices plus one, and window positions that name a display are rewritten from
 * id to index. Windows made here are registered with RememberWindow and dropped with ForgetWindow
 * before they are destroyed. Most SDL 2 window calls return nothing, so WithWindow supplies the
 * null check and a true result.
 */
#include "desktop/platform/sdl/SdlVideo.h"

#include "desktop/platform/sdl/SdlCore.h"
#include "desktop/platform/sdl/detail/SdlInternal.h"
#include "engine/util/Numbers.h"

namespace Velvane::Desktop::Platform::Sdl {

namespace {

using detail::ToSdl;

// SDL 3 flag, SDL 2 flag; the full-screen flag is handled on its own.
struct FlagPair {
    WindowFlags sdl3;
    Uint32 sdl2;
};
// Both conversions walk this table, so a flag left out of it is dropped in both directions.
constexpr FlagPair FlagPairs[] = {
    {WindowOpenGL, SDL_WINDOW_OPENGL},
    {WindowHidden, SDL_WINDOW_HIDDEN},
    {WindowBorderless, SDL_WINDOW_BORDERLESS},
    {WindowResizable, SDL_WINDOW_RESIZABLE},
    {WindowMinimized, SDL_WINDOW_MINIMIZED},
    {WindowMaximized, SDL_WINDOW_MAXIMIZED},
    {WindowMouseGrabbed, SDL_WINDOW_MOUSE_GRABBED},
    {WindowInputFocus, SDL_WINDOW_INPUT_FOCUS},
    {WindowMouseFocus, SDL_WINDOW_MOUSE_FOCUS},
    {WindowHighPixelDensity, SDL_WINDOW_ALLOW_HIGHDPI},
    {WindowMouseCapture, SDL_WINDOW_MOUSE_CAPTURE},
    {WindowAlwaysOnTop, SDL_WINDOW_ALWAYS_ON_TOP},
    {WindowUtility, SDL_WINDOW_UTILITY},
    {WindowTooltip, SDL_WINDOW_TOOLTIP},
    {WindowPopupMenu, SDL_WINDOW_POPUP_MENU},
    {WindowKeyboardGrabbed, SDL_WINDOW_KEYBOARD_GRABBED},
    {WindowVulkan, SDL_WINDOW_VULKAN},
    {WindowMetal, SDL_WINDOW_METAL},
};

// SDL 2 takes display indices where SDL 3 takes ids in window positions.
int PositionToSdl2(int position) {
    auto value = static_cast<std::uint32_t>(position);
    // The high 16 bits mark a centred or undefined position; any other value is a plain coordinate
    // and passes unchanged.
    std::uint32_t mask = value & 0xFFFF0000u;
    if (mask != WindowPosCenteredMask && mask != WindowPosUndefinedMask) {
        return position;
    }
    std::uint32_t display = value & 0xFFFFu;
    // SDL 3 ids start at 1 and SDL 2 indices at 0, while id 0 means the primary display, index 0.
    // So 0x2FFF0002 (centred on display 2) becomes 0x2FFF0001, and 0x2FFF0000 stays as it is.
    std::uint32_t index = display == 0 ? 0u : display - 1u;
    return static_cast<int>(mask | index);
}

// Runs a void SDL 2 window call after SDL 3's check of the window.
template <class F>
bool WithWindow(Window* window, F call) {
    if (window == nullptr) {
        return detail::InvalidParam("window");
    }
    // Whatever the call returns is discarded, so a non-null window always yields true.
    call(ToSdl(window));
    return true;
}

std::optional<DisplayMode> ModeFromSdl2(DisplayID display, const SDL_DisplayMode& mode) {
    DisplayMode result;
    result.displayID = display;
    result.format = mode.format;
    result.w = mode.w;
    result.h = mode.h;
    result.pixelDensity = 1.0f;  // SDL 2 does not scale desktop modes on this platform
    // SDL 2 reports whole hertz, with 0 when unknown, which matches DisplayMode's 0 for unknown.
    result.refreshRate = static_cast<float>(mode.refresh_rate);
    return result;
}

}  // namespace

namespace detail {

std::uint64_t FlagsFromSdl2(std::uint32_t flags) noexcept {
    // SDL 2's desktop full-screen flag includes the SDL_WINDOW_FULLSCREEN bit, so both exclusive
    // and desktop full screen become WindowFullscreen.
    std::uint64_t result = (flags & SDL_WINDOW_FULLSCREEN) != 0 ? WindowFullscreen : 0;
    for (const FlagPair& pair : FlagPairs) {
        if ((flags & pair.sdl2) != 0) {
            result |= pair.sdl3;
        }
    }
    return result;
}

std::uint32_t FlagsToSdl2(std::uint64_t flags) noexcept {
    // SDL 3's full screen is borderless on the desktop unless a mode is chosen.
    std::uint32_t result = (flags & WindowFullscreen) != 0 ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    for (const FlagPair& pair : FlagPairs) {
        if ((flags & pair.sdl3) != 0) {
            result |= pair.sdl2;
        }
    }
    return result;
}

int DisplayIndexFromId(std::uint32_t id) {
    int count = SDL_GetNumVideoDisplays();
    // A negative count means SDL 2 failed and set its own error, so no parameter error is added.
    if (count < 0) {
        return -1;
    }
    // Valid ids run from 1 to the display count: with two displays, id 2 gives index 1 and id 3
    // fails.
    if (id == 0 || id > static_cast<std::uint32_t>(count)) {
        InvalidParam("displayID");
        return -1;
    }
    return static_cast<int>(id - 1);
}

}  // namespace detail

Window* CreateWindow(const std::string& title, int w, int h, WindowFlags flags) {
    if (w <= 0) {
        detail::InvalidParam("w");
        return nullptr;
    }
    if (h <= 0) {
        detail::InvalidParam("h");
        return nullptr;
    }
    // Undefined coordinates let the system place the window; FlagsToSdl2 turns WindowFullscreen
    // into desktop full screen.
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w,
                                          h, detail::FlagsToSdl2(flags));
    if (window == nullptr) {
        return nullptr;
    }
    // Registered only once SDL 2 has made the window, so a failed creation leaves the registry
    // untouched.
    detail::RememberWindow(window);
    return detail::FromSdl(window);
}

void DestroyWindow(Window* window) {
    if (window == nullptr) {
        return;
    }
    // Forgotten first, while the pointer still names a live window.
    detail::ForgetWindow(ToSdl(window));
    SDL_DestroyWindow(ToSdl(window));
}

WindowID GetWindowID(Window* window) {
    if (window == nullptr) {
        detail::InvalidParam("window");
        return 0;
    }
    return SDL_GetWindowID(ToSdl(window));
}

Window* GetWindowFromID(WindowID id) {
    // SDL 2 gives null for an unknown id, which comes back as a null Window.
    return detail::FromSdl(SDL_GetWindowFromID(id));
}

WindowFlags GetWindowFlags(Window* window) {
    if (window == nullptr) {
        // A null window gives 0 without reporting an invalid parameter.
        return 0;
    }
    return detail::FlagsFromSdl2(SDL_GetWindowFlags(ToSdl(window)));
}

bool SetWindowTitle(Window* window, const std::string& title) {
    return WithWindow(window, [&](SDL_Window* w) { SDL_SetWindowTitle(w, title.c_str()); });
}

std::string GetWindowTitle(Window* window) {
    if (window == nullptr) {
        return {};
    }
    const char* title = SDL_GetWindowTitle(ToSdl(window));
    return title != nullptr ? std::string(title) : std::string();
}

bool SetWindowIcon(Window* window, Surface* icon) {
    // The icon is checked before the window, so with both null the icon is the one reported.
    if (icon == nullptr) {
        return detail::InvalidParam("icon");
    }
    return WithWindow(window, [&](SDL_Window* w) { SDL_SetWindowIcon(w, ToSdl(icon)); });
}

bool ShowWindow(Window* window) {
    return WithWindow(window, [](SDL_Window* w) { SDL_ShowWindow(w); });
}

bool HideWindow(Window* window) {
    return WithWindow(window, [](SDL_Window* w) { SDL_HideWindow(w); });
}

bool RaiseWindow(Window* window) {
    return WithWindow(window, [](SDL_Window* w) { SDL_RaiseWindow(w); });
}

bool MaximizeWindow(Window* window) {
    return WithWindow(window, [](SDL_Window* w) { SDL_MaximizeWindow(w); });
}

bool MinimizeWindow(Window* window) {
    return WithWindow(window, [](SDL_Window* w) { SDL_MinimizeWindow(w); });
}

bool RestoreWindow(Window* window) {
    return WithWindow(window, [](SDL_Window* w) { SDL_RestoreWindow(w); });
}

bool SetWindowFullscreen(Window* window, bool fullscreen) {
    if (window == nullptr) {
        return detail::InvalidParam("window");
    }
    // Only desktop full screen is ever requested; the display's mode is never changed.
    return SDL_SetWindowFullscreen(ToSdl(window), fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
}

bool SetWindowBordered(Window* window, bool bordered) {
    return WithWindow(window,
                      [&](SDL_Window* w) { SDL_SetWindowBordered(w, bordered ? SDL_TRUE : SDL_FALSE); });
}

bool SetWindowSize(Window* window, int w, int h) {
    if (w <= 0) {
        return detail::InvalidParam("w");
    }
    if (h <= 0) {
        return detail::InvalidParam("h");
    }
    return WithWindow(window, [&](SDL_Window* sdlWindow) { SDL_SetWindowSize(sdlWindow, w, h); });
}

bool GetWindowSize(Window* window, int* w, int* h) {
    return WithWindow(window, [&](SDL_Window* sdlWindow) { SDL_GetWindowSize(sdlWindow, w, h); });
}

bool GetWindowSizeInPixels(Window* window, int* w, int* h) {
    return WithWindow(window, [&](SDL_Window* sdlWindow) { SDL_GetWindowSizeInPixels(sdlWindow, w, h); });
}

bool SetWindowMinimumSize(Window* window, int minW, int minH) {
    if (minW < 0) {
        return detail::InvalidParam("min_w");
    }
    if (minH < 0) {
        return detail::InvalidParam("min_h");
    }
    // SDL 3 takes 0 for "no minimum"; SDL 2 wants at least 1.
    return WithWindow(window, [&](SDL_Window* w) {
        SDL_SetWindowMinimumSize(w, minW == 0 ? 1 : minW, minH == 0 ? 1 : minH);
    });
}

bool GetWindowMinimumSize(Window* window, int* w, int* h) {
    return WithWindow(window, [&](SDL_Window* sdlWindow) { SDL_GetWindowMinimumSize(sdlWindow, w, h); });
}

bool SetWindowPosition(Window* window, int x, int y) {
    // Each coordinate is translated on its own, as either may carry a centred or undefined display
    // marker.
    return WithWindow(window,
                      [&](SDL_Window* w) { SDL_SetWindowPosition(w, PositionToSdl2(x), PositionToSdl2(y)); });
}

bool GetWindowPosition(Window* window, int* x, int* y) {
    return WithWindow(window, [&](SDL_Window* w) { SDL_GetWindowPosition(w, x, y); });
}

bool GetWindowBordersSize(Window* window, int* top, int* left, int* bottom, int* right) {
    if (window == nullptr) {
        return detail::InvalidParam("window");
    }
    // SDL 2's own result is returned; it fails where the window system cannot report decorations.
    return SDL_GetWindowBordersSize(ToSdl(window), top, left, bottom, right) == 0;
}

float GetWindowPixelDensity(Window* window) {
    int w = 0;
    int h = 0;
    int pixelW = 0;
    int pixelH = 0;
    // Both sizes must be read and the width in points must be positive, otherwise 0 is returned,
    // which also rules out dividing by zero.
    if (!GetWindowSize(window, &w, &h) || !GetWindowSizeInPixels(window, &pixelW, &pixelH) || w <= 0) {
        return 0.0f;
    }
    // Only widths are compared: 800 points across 1600 pixels gives 2.0.
    return static_cast<float>(pixelW) / static_cast<float>(w);
}

bool SyncWindow(Window* window) {
    // SDL 2's X11 back-end already waits for the system after size and state requests; what is
    // left is to take in the events those changes sent.
    return WithWindow(window, [](SDL_Window*) { SDL_PumpEvents(); });
}

std::vector<DisplayID> GetDisplays() {
    std::vector<DisplayID> displays;
    int count = SDL_GetNumVideoDisplays();
    // A negative count from a failed query skips the loop and gives an empty list; index i becomes
    // id i + 1.
    for (int i = 0; i < count; ++i) {
        displays.push_back(detail::DisplayIdFromIndex(i));
    }
    return displays;
}

DisplayID GetPrimaryDisplay() {
    int count = SDL_GetNumVideoDisplays();
    if (count < 0) {
        // SDL 2 has already set the error for a negative count.
        return 0;
    }
    if (count == 0) {
        SetError("No displays available");
        return 0;
    }
    // SDL 2's display 0 is the primary one, so the primary display is always id 1.
    return detail::DisplayIdFromIndex(0);
}

DisplayID GetDisplayForWindow(Window* window) {
    if (window == nullptr) {
        detail::InvalidParam("window");
        return 0;
    }
    // SDL 2 returns -1 on failure, which DisplayIdFromIndex turns into 0.
    return detail::DisplayIdFromIndex(SDL_GetWindowDisplayIndex(ToSdl(window)));
}

bool GetDisplayBounds(DisplayID display, Rect* rect) {
    int index = detail::DisplayIndexFromId(display);
    SDL_Rect bounds;
    // An unknown id fails before SDL 2 is asked; a null rect still lets the call tell whether the
    // display exists.
    if (index < 0 || SDL_GetDisplayBounds(index, &bounds) != 0) {
        return false;
    }
    if (rect != nullptr) {
        *rect = {bounds.x, bounds.y, bounds.w, bounds.h};
    }
    return true;
}

bool GetDisplayUsableBounds(DisplayID display, Rect* rect) {
    int index = detail::DisplayIndexFromId(display);
    SDL_Rect bounds;
    if (index < 0 || SDL_GetDisplayUsableBounds(index, &bounds) != 0) {
        return false;
    }
    if (rect != nullptr) {
        *rect = {bounds.x, bounds.y, bounds.w, bounds.h};
    }
    return true;
}

std::optional<DisplayMode> GetDesktopDisplayMode(DisplayID display) {
    int index = detail::DisplayIndexFromId(display);
    SDL_DisplayMode mode;
    if (index < 0 || SDL_GetDesktopDisplayMode(index, &mode) != 0) {
        return std::nullopt;
    }
    return ModeFromSdl2(display, mode);
}

std::optional<DisplayMode> GetCurrentDisplayMode(DisplayID display) {
    int index = detail::DisplayIndexFromId(display);
    SDL_DisplayMode mode;
    if (index < 0 || SDL_GetCurrentDisplayMode(index, &mode) != 0) {
        return std::nullopt;
    }
    return ModeFromSdl2(display, mode);
}

std::string GetCurrentVideoDriver() {
    const char* name = SDL_GetCurrentVideoDriver();
    return name != nullptr ? std::string(name) : std::string();
}

void WarpMouseInWindow(Window* window, float x, float y) {
    // A null window moves the pointer within the window that has mouse focus. SDL 2 takes whole
    // coordinates, rounded half to even: 10.5 becomes 10 and 11.5 becomes 12.
    SDL_WarpMouseInWindow(window != nullptr ? ToSdl(window) : nullptr,
                          Pelmora2D::Numbers::RoundHalfEvenToInt(x),
                          Pelmora2D::Numbers::RoundHalfEvenToInt(y));
}

bool ShowCursor() {
    // SDL 2 returns a negative value on error and the new state otherwise.
    return SDL_ShowCursor(SDL_ENABLE) >= 0;
}

bool HideCursor() {
    return SDL_ShowCursor(SDL_DISABLE) >= 0;
}

bool CursorVisible() {
    // A query leaves the cursor unchanged and returns its state.
    return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
}

std::uint32_t GetMouseState(float* x, float* y) {
    int ix = 0;
    int iy = 0;
    // SDL 2 reports whole coordinates, so the floats always hold integers; the button mask is
    // returned unchanged.
    std::uint32_t buttons = SDL_GetMouseState(&ix, &iy);
    if (x != nullptr) {
        *x = static_cast<float>(ix);
    }
    if (y != nullptr) {
        *y = static_cast<float>(iy);
    }
    return buttons;
}

}  // namespace Velvane::Desktop::Platform::Sdl
