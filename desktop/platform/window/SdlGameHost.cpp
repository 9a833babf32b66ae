/*
 * Drives one SDL window for the game: the constructor reveals it at the saved placement, fixes the
 * canvas size once, and builds the full-screen state and letterbox. Events then keep activity, the
 * full-screen request, the stored placement and the letterbox in step with the window, and raise
 * the size and activity events. Placement changes run through FitWindowedSizeToFrame,
 * RefreshWindowPreferences and RefreshLetterbox in that order. DetachWindow and AttachWindow swap
 * windows while the canvas size and the request persist.
 */
#include "desktop/platform/window/SdlGameHost.h"

#include <utility>

#include "desktop/platform/input/SdlInputState.h"
#include "desktop/platform/sdl/SdlCore.h"
#include "desktop/platform/sdl/SdlEvents.h"
#include "desktop/platform/sdl/SdlVideo.h"
#include "desktop/platform/window/CanvasSize.h"
#include "engine/util/Exceptions.h"

namespace Velvane::Desktop::Platform {

namespace {

using Sdl::EventType;

// How long Reveal waits for a full-screen window to report it: 200 polls 10 ms apart.
constexpr int kFullScreenPolls = 200;
// At most about two seconds in all; Reveal stops sooner once the window reports full screen.
constexpr std::uint32_t kFullScreenPollMs = 10;

// Every refused SDL call in this file surfaces SDL's last error text this way.
[[noreturn]] void ThrowSdlError() {
    throw Pelmora2D::InvalidOperationException(Sdl::GetError());
}

}  // namespace

// Reveal must run before the pixel size is read, so that a full-screen start measures the
// full-screen window. Requested is later seeded from the window's real state, not from the saved
// wish.
SdlGameHost::SdlGameHost(Sdl::Window* window, WindowPreferences preferences)
    : preferences_(std::move(preferences)), window_(window), windowId_(Sdl::GetWindowID(window)) {
    auto [placement, fullScreen] = preferences_.Read();
    placement_ = placement;
    Reveal(fullScreen);

    int pixelWidth = 0;
    int pixelHeight = 0;
    if (!Sdl::GetWindowSizeInPixels(window_, &pixelWidth, &pixelHeight)) {
        ThrowSdlError();
    }
    std::optional<Sdl::DisplayMode> mode = Sdl::GetDesktopDisplayMode(Sdl::GetDisplayForWindow(window_));
    if (!mode) {
        throw Pelmora2D::InvalidOperationException("SDL could not read the display mode: " + Sdl::GetError());
    }
    bool startedFullScreen = WindowIsFullScreen();
    // Only a window that really reached full screen lends its pixel size; otherwise zeros make
    // Choose use the desktop mode, so a refused full-screen start still gets the display's size.
    clientSize_ = CanvasSize::Choose(startedFullScreen ? pixelWidth : 0, startedFullScreen ? pixelHeight : 0,
                                     mode->w, mode->h, mode->pixelDensity);
    requestedBackBufferSize_ = clientSize_;

    fullScreen_.emplace([this] { return WindowIsFullScreen(); },
                        [this](bool wanted) { return Sdl::SetWindowFullscreen(window_, wanted); },
                        [this] { return Sdl::SyncWindow(window_); });
    fullScreen_->Requested = startedFullScreen;
    isActive_ = (Sdl::GetWindowFlags(window_) & Sdl::WindowInputFocus) != 0;

    // A placeholder mapping the canvas onto itself, kept only if RefreshLetterbox sees a
    // zero-sized window.
    Pelmora2D::Vector2 canvas = clientSize_.ToVector2();
    letterbox_ = Pelmora2D::Letterbox(canvas, canvas, canvas);
    RefreshLetterbox();
}

bool SdlGameHost::WindowIsFullScreen() const {
    return (Sdl::GetWindowFlags(window_) & Sdl::WindowFullscreen) != 0;
}

void SdlGameHost::SetIsMouseVisible(bool visible) {
    isMouseVisible_ = visible;
    if (visible) {
        Sdl::ShowCursor();
    } else {
        Sdl::HideCursor();
    }
}

// Stores the placement fitted to the display, which resets MaximizedSeen to false, then sizes,
// centres and shows the window and waits for full screen if asked. Maximizing comes last and only
// for a windowed, not yet maximized window, so the fitted size is what restoring returns to.
void SdlGameHost::Reveal(bool fullScreen) {
    auto [width, height] = FitToDisplay(placement_.Width, placement_.Height);
    WindowPlacement fitted;
    fitted.Width = width;
    fitted.Height = height;
    fitted.Maximized = placement_.Maximized;
    placement_ = fitted;

    Sdl::SetWindowMinimumSize(window_, WindowPlacement::MinSide, WindowPlacement::MinSide);
    Sdl::SetWindowSize(window_, width, height);
    Center();
    if (fullScreen) {
        Sdl::SetWindowFullscreen(window_, true);
    }
    if (!Sdl::ShowWindow(window_)) {
        ThrowSdlError();
    }
    Sdl::SyncWindow(window_);
    if (fullScreen) {
        // Events are pumped between checks so SDL can update the window flags this loop reads.
        for (int poll = 0; poll < kFullScreenPolls && !WindowIsFullScreen(); ++poll) {
            Sdl::PumpEvents();
            Sdl::Delay(kFullScreenPollMs);
        }
    }
    FitWindowedSizeToFrame();
    Sdl::WindowFlags flags = Sdl::GetWindowFlags(window_);
    if (placement_.Maximized && (flags & (Sdl::WindowFullscreen | Sdl::WindowMaximized)) == 0) {
        Sdl::MaximizeWindow(window_);
        Sdl::SyncWindow(window_);
    }
    RefreshWindowPreferences();
}

// Clamps each side to the usable display area less the frame borders. Example: usable width 1920,
// borders 8 and 8, request 0: the limit is 1904 and 80 % gives 1536, which is kept.
std::pair<int, int> SdlGameHost::FitToDisplay(int width, int height) const {
    Sdl::Rect usable;
    if (!Sdl::GetDisplayUsableBounds(Sdl::GetDisplayForWindow(window_), &usable)) {
        ThrowSdlError();
    }
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    if (!Sdl::GetWindowBordersSize(window_, &top, &left, &bottom, &right)) {
        // Unknown borders count as zero, so only the usable bounds limit the size.
        top = left = bottom = right = 0;
    }
    return {WindowPlacement::ClampSide(width, usable.w, left + right),
            WindowPlacement::ClampSide(height, usable.h, top + bottom)};
}

void SdlGameHost::Center() {
    int centred = Sdl::WindowPosCenteredDisplay(Sdl::GetDisplayForWindow(window_));
    Sdl::SetWindowPosition(window_, centred, centred);
}

// Only a plain windowed window is resized; full-screen, minimised and maximized windows keep their
// size. It recentres only when the stored size itself had to shrink, not when the window merely
// differed from it.
void SdlGameHost::FitWindowedSizeToFrame() {
    constexpr Sdl::WindowFlags notWindowed =
        Sdl::WindowFullscreen | Sdl::WindowMinimized | Sdl::WindowMaximized;
    if ((Sdl::GetWindowFlags(window_) & notWindowed) != 0) {
        return;
    }
    auto [width, height] = FitToDisplay(placement_.Width, placement_.Height);
    bool storedChanged = width != placement_.Width || height != placement_.Height;
    placement_.Width = width;
    placement_.Height = height;
    int currentWidth = 0;
    int currentHeight = 0;
    Sdl::GetWindowSize(window_, &currentWidth, &currentHeight);
    if (currentWidth != width || currentHeight != height) {
        Sdl::SetWindowSize(window_, width, height);
        Sdl::SyncWindow(window_);
        if (storedChanged) {
            Center();
        }
    }
}

// Reads the window back into the placement and hands it, with the full-screen flag, to the
// preferences, which skip values that are unchanged.
void SdlGameHost::RefreshWindowPreferences() {
    int width = 0;
    int height = 0;
    Sdl::GetWindowSize(window_, &width, &height);
    Sdl::WindowFlags flags = Sdl::GetWindowFlags(window_);
    placement_.Refresh(flags, width, height);
    preferences_.Save(placement_, (flags & Sdl::WindowFullscreen) != 0);
}

// Maps the fixed canvas using the window's size in both points and pixels, so the two can differ
// on dense displays.
void SdlGameHost::RefreshLetterbox() {
    int pixelWidth = 0;
    int pixelHeight = 0;
    if (!Sdl::GetWindowSizeInPixels(window_, &pixelWidth, &pixelHeight)) {
        ThrowSdlError();
    }
    int pointWidth = 0;
    int pointHeight = 0;
    if (!Sdl::GetWindowSize(window_, &pointWidth, &pointHeight)) {
        ThrowSdlError();
    }
    if (pixelWidth <= 0 || pixelHeight <= 0 || pointWidth <= 0 || pointHeight <= 0) {
        return;  // a minimised window keeps the last letterbox
    }
    letterbox_ = Pelmora2D::Letterbox(clientSize_.ToVector2(),
                                      {static_cast<float>(pointWidth), static_cast<float>(pointHeight)},
                                      {static_cast<float>(pixelWidth), static_cast<float>(pixelHeight)});
}

// Raises ActiveChanged only on a real change, so repeated focus events raise nothing.
void SdlGameHost::SetActive(bool active) {
    if (isActive_ == active) {
        return;
    }
    isActive_ = active;
    activeChanged_.SendObject(active);
}

// The size check comes before the detached check, so a wrong size throws even without a window.
void SdlGameHost::ApplyGraphicsChanges() {
    if (requestedBackBufferSize_ != clientSize_) {
        throw Pelmora2D::NotSupportedException(
            "The desktop back buffer is fixed at startup; windows are letterboxed instead.");
    }
    if (window_ == nullptr) {
        return;  // detached: the request is applied when the next window is attached
    }
    // The refit runs after Apply, so a window that just left full screen is fitted to the display
    // before the placement is saved.
    fullScreen_->Apply();
    FitWindowedSizeToFrame();
    RefreshWindowPreferences();
}

void SdlGameHost::HandleEvent(const Sdl::Event& event) {
    if (Sdl::IsWindowEvent(event.type) && (window_ == nullptr || event.window.windowID != windowId_)) {
        return;
    }
    switch (event.type) {
        case EventType::Quit:
        case EventType::WindowCloseRequested:
            quitRequested_ = true;
            break;
        case EventType::WindowFocusGained:
            SetActive(true);
            break;
        case EventType::WindowMinimized:
        case EventType::WindowFocusLost:
            SetActive(false);
            break;
        case EventType::WindowEnterFullscreen:
        case EventType::WindowLeaveFullscreen:
            // Requested follows the window's own transition, so a change not made through Apply is
            // reflected too.
            fullScreen_->Requested = event.type == EventType::WindowEnterFullscreen;
            FitWindowedSizeToFrame();
            RefreshWindowPreferences();
            RefreshLetterbox();
            clientSizeChanged_.SendEvent();
            break;
        case EventType::WindowResized:
        case EventType::WindowPixelSizeChanged:
        case EventType::WindowMaximized:
        case EventType::WindowRestored:
        case EventType::WindowDisplayScaleChanged:
            RefreshWindowPreferences();
            RefreshLetterbox();
            clientSizeChanged_.SendEvent();
            break;
        default:
            // Any other event is tested as the full-screen shortcut, which flips the request and
            // applies it at once.
            if (window_ != nullptr && Input::SdlInputState::IsFullScreenShortcut(event)) {
                fullScreen_->Requested = !fullScreen_->Requested;
                ApplyGraphicsChanges();
            }
            break;
    }
}

void SdlGameHost::WarpMouse(Pelmora2D::Vector2 windowPoint) {
    if (window_ != nullptr) {
        Sdl::WarpMouseInWindow(window_, windowPoint.X, windowPoint.Y);
    }
}

// The placement is saved before the window is forgotten, because afterwards no size can be read; a
// second call does nothing.
void SdlGameHost::DetachWindow() {
    if (window_ == nullptr) {
        return;
    }
    RefreshWindowPreferences();
    SetActive(false);
    window_ = nullptr;
    windowId_ = 0;
}

// Reveals the new window with the current request, then adopts the state it really reached, so a
// refused full-screen does not leave Requested stale.
void SdlGameHost::AttachWindow(Sdl::Window* window) {
    if (window == nullptr) {
        throw Pelmora2D::ArgumentNullException("window");
    }
    window_ = window;
    windowId_ = Sdl::GetWindowID(window);
    Reveal(fullScreen_->Requested);
    fullScreen_->Requested = WindowIsFullScreen();
    RefreshLetterbox();
    clientSizeChanged_.SendEvent();
    SetActive((Sdl::GetWindowFlags(window_) & Sdl::WindowInputFocus) != 0);
}

}  // namespace Velvane::Desktop::Platform
