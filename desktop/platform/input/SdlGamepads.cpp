/*
 * Keeps a map from joystick id to an open pad handle. OpenConnected fills it at start, and
 * HandleEvent keeps it current as pads are added and removed. The three injected callbacks do all
 * of the SDL work. Dispose closes whatever is open and marks the object disposed; the destructor
 * calls it. After Dispose, OpenConnected and HandleEvent throw.
 */
#include "desktop/platform/input/SdlGamepads.h"

#include <utility>

#include "desktop/platform/sdl/SdlEvents.h"
#include "engine/util/Exceptions.h"

namespace Velvane::Desktop::Platform::Input {

// The checks run on the moved-into members, so a null callback throws before any pad is opened.
SdlGamepads::SdlGamepads(Enumerate enumerate, Open open, Close close)
    : enumerate_(std::move(enumerate)), open_(std::move(open)), close_(std::move(close)) {
    if (!enumerate_) {
        throw Pelmora2D::ArgumentNullException("enumerate");
    }
    if (!open_) {
        throw Pelmora2D::ArgumentNullException("open");
    }
    if (!close_) {
        throw Pelmora2D::ArgumentNullException("close");
    }
}

SdlGamepads::~SdlGamepads() {
    Dispose();
}

void SdlGamepads::CheckDisposed() const {
    if (disposed_) {
        throw Pelmora2D::ObjectDisposedException(
            "Cannot access a disposed object.\nObject name: 'SdlGamepads'.");
    }
}

void SdlGamepads::OpenOne(std::uint32_t id) {
    // Repeated add events, or an add after OpenConnected, never open a pad twice. A pad that open_
    // rejects is not stored, so a later call tries it again.
    if (opened_.contains(id)) {
        return;
    }
    if (Sdl::Gamepad* pad = open_(id)) {
        opened_.emplace(id, pad);
    }
}

void SdlGamepads::OpenConnected() {
    CheckDisposed();
    for (std::uint32_t id : enumerate_()) {
        OpenOne(id);
    }
}

void SdlGamepads::HandleEvent(const Sdl::Event& event) {
    CheckDisposed();
    if (event.type == Sdl::EventType::GamepadAdded) {
        OpenOne(event.gdevice.which);
    } else if (event.type == Sdl::EventType::GamepadRemoved) {
        auto found = opened_.find(event.gdevice.which);
        if (found != opened_.end()) {
            Sdl::Gamepad* pad = found->second;
            // The entry is erased before close_ runs, so the map never holds a handle that has
            // already been closed.
            opened_.erase(found);
            close_(pad);
        }
    }
}

void SdlGamepads::Dispose() {
    if (disposed_) {
        return;
    }
    disposed_ = true;
    for (auto& [id, pad] : opened_) {
        close_(pad);
    }
    opened_.clear();
}

}  // namespace Velvane::Desktop::Platform::Input
