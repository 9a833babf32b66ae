#pragma once

#include <chrono>
#include <cstdint>

#include "engine/util/EventSender.h"
#include "engine/util/Point.h"

namespace Pelmora2D {

// The engine's view of the host window.
class IGameHost {
public:
    // Time spans of the host's requests, in ticks of 100 ns.
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

    virtual ~IGameHost() = default;

    // Any change of the window's size in points or pixels, or of full screen.
    virtual Events::EventSender<>& ClientSizeChanged() = 0;
    // The canvas size in pixels (X width, Y height).
    virtual Point ClientSize() const = 0;
    // True while the host window is active.
    virtual bool IsActive() const = 0;
    virtual void SetIsMouseVisible(bool visible) = 0;
    virtual bool IsFullScreen() const = 0;
    virtual void SetIsFullScreen(bool fullScreen) = 0;
    // Applies a changed full-screen request.
    virtual void ApplyGraphicsChanges() = 0;
    // Requests the host stores; the desktop host never reads them.
    virtual void SetIsFixedTimeStep(bool fixedTimeStep) = 0;
    virtual void SetTargetElapsedTime(Ticks elapsed) = 0;
};

}  // namespace Pelmora2D
