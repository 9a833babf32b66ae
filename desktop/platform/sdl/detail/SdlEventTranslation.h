#pragma once

#include <SDL.h>

#include <optional>

#include "desktop/platform/sdl/SdlEvents.h"

namespace Velvane::Desktop::Platform::Sdl::detail {

// SDL 2's event as SDL 3 reports it; nothing for events SDL 3 has no counterpart of or the host
// never reads (joystick events beside gamepad events, text input, ...).
std::optional<Event> TranslateEvent(const SDL_Event& event);

}  // namespace Velvane::Desktop::Platform::Sdl::detail
