/*
 * Holds the wanted full-screen state and applies it through three injected callbacks, each checked
 * non-empty at construction: read the window's state, ask for a state, and wait for the window to
 * settle.
 */
#include "desktop/platform/window/FullScreenState.h"

#include <utility>

#include "engine/util/Exceptions.h"

namespace Velvane::Desktop::Platform {

FullScreenState::FullScreenState(std::function<bool()> windowIsFullScreen, std::function<bool(bool)> request,
                                 std::function<bool()> settle)
    : windowIsFullScreen_(std::move(windowIsFullScreen)),
      request_(std::move(request)),
      settle_(std::move(settle)) {
    if (!windowIsFullScreen_) {
        throw Pelmora2D::ArgumentNullException("windowIsFullScreen");
    }
    if (!request_) {
        throw Pelmora2D::ArgumentNullException("request");
    }
    if (!settle_) {
        throw Pelmora2D::ArgumentNullException("settle");
    }
}

void FullScreenState::Apply() {
    if (windowIsFullScreen_() == Requested) {
        return;
    }
    // Refused or settled, Requested takes the window's actual state; accepted but unsettled, the
    // wish stays, so a later Apply asks again while the window still differs.
    if (!request_(Requested)) {
        Requested = windowIsFullScreen_();
    } else if (settle_()) {
        Requested = windowIsFullScreen_();
    }
}

}  // namespace Velvane::Desktop::Platform
