#pragma once

#include <optional>

#include "desktop/platform/window/FullScreenState.h"
#include "desktop/platform/window/WindowPlacement.h"
#include "desktop/platform/window/WindowPreferences.h"
#include "engine/core/IGameHost.h"
#include "engine/core/Letterbox.h"
#include "engine/util/EventSender.h"

namespace Velvane::Desktop::Platform::Sdl {
struct Event;
struct Window;
}  // namespace Velvane::Desktop::Platform::Sdl

namespace Velvane::Desktop::Platform {

// The game host over the one window the presentation device made: activity, the quit request, the
// full-screen request, and the canvas size, fixed at start-up. The window may change size freely;
// the letterbox maps the fixed canvas into its pixels. The window's placement (size, maximized,
// full screen) goes to the preferences file whenever it changes. After a device loss the host lets
// go of the lost window and takes over the new one; it lives for the whole run.
//
// Main thread only; the events are raised synchronously.
class SdlGameHost final : public Pelmora2D::IGameHost {
public:
    // Shows the window at its saved placement (full screen on a first start), fixes the canvas size
    // and computes the letterbox. SDL's refusals are InvalidOperationExceptions with SDL's error (the
    // display mode's prefixed "SDL could not read the display mode: ").
    explicit SdlGameHost(Sdl::Window* window, WindowPreferences preferences = WindowPreferences());

    // Quit and close requests, focus, minimise, size and full-screen changes of this host's window
    // (window events of other windows, or any while detached, are ignored), and the full-screen
    // shortcut.
    void HandleEvent(const Sdl::Event& event);

    // Applies the full-screen request, refits the windowed size and saves the placement. The back
    // buffer is fixed: a requested size other than the canvas is a NotSupportedException "The
    // desktop back buffer is fixed at startup; windows are letterboxed instead.".
    void ApplyGraphicsChanges() override;

    // Moves the pointer to a point of the window (points).
    void WarpMouse(Pelmora2D::Vector2 windowPoint);

    // Device recovery: the lost window's placement is saved, the host becomes inactive and forgets
    // the window; then a new window is revealed with the current request and the host raises its
    // size change and, when focus differs, its activity change. The canvas size stays.
    void DetachWindow();
    void AttachWindow(Sdl::Window* window);

    // ---- IGameHost ----
    Pelmora2D::Events::EventSender<>& ClientSizeChanged() override { return clientSizeChanged_; }
    Pelmora2D::Point ClientSize() const override { return clientSize_; }
    bool IsActive() const override { return isActive_; }
    void SetIsMouseVisible(bool visible) override;
    bool IsFullScreen() const override { return fullScreen_->Requested; }
    void SetIsFullScreen(bool fullScreen) override { fullScreen_->Requested = fullScreen; }
    void SetIsFixedTimeStep(bool fixedTimeStep) override { isFixedTimeStep_ = fixedTimeStep; }
    void SetTargetElapsedTime(Ticks elapsed) override { targetElapsedTime_ = elapsed; }

    // Raised with the new value whenever IsActive changes.
    Pelmora2D::Events::EventSender<bool>& ActiveChanged() noexcept { return activeChanged_; }
    bool QuitRequested() const noexcept { return quitRequested_; }
    void SetQuitRequested() noexcept { quitRequested_ = true; }
    const Pelmora2D::Letterbox& Letterbox() const noexcept { return letterbox_; }
    Pelmora2D::Point RequestedBackBufferSize() const noexcept { return requestedBackBufferSize_; }
    bool IsMouseVisible() const noexcept { return isMouseVisible_; }
    bool IsFixedTimeStep() const noexcept { return isFixedTimeStep_; }
    Ticks TargetElapsedTime() const noexcept { return targetElapsedTime_; }
    const WindowPlacement& Placement() const noexcept { return placement_; }
    Sdl::Window* Window() const noexcept { return window_; }

private:
    void Reveal(bool fullScreen);
    std::pair<int, int> FitToDisplay(int width, int height) const;
    void Center();
    void FitWindowedSizeToFrame();
    void RefreshWindowPreferences();
    void RefreshLetterbox();
    void SetActive(bool active);
    bool WindowIsFullScreen() const;

    WindowPreferences preferences_;
    WindowPlacement placement_;
    std::optional<FullScreenState> fullScreen_;
    Pelmora2D::Events::EventSender<> clientSizeChanged_;
    Pelmora2D::Events::EventSender<bool> activeChanged_;
    Sdl::Window* window_ = nullptr;
    std::uint32_t windowId_ = 0;
    bool isActive_ = false;
    bool isFixedTimeStep_ = false;
    bool isMouseVisible_ = true;
    bool quitRequested_ = false;
    Pelmora2D::Point clientSize_;
    Pelmora2D::Point requestedBackBufferSize_;
    Ticks targetElapsedTime_{0};
    Pelmora2D::Letterbox letterbox_{{1, 1}, {1, 1}, {1, 1}};
};

}  // namespace Velvane::Desktop::Platform
