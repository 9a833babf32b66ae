#pragma once

#include "engine/input/ITouchListener.h"

namespace Velvane::Controls {

// Takes listener off the running game's touch controller where it is registered; nothing when no
// game runs (a control destroyed after the game) or the listener is not there.
void StopListeningToTouches(Pelmora2D::Input::ITouchListener& listener);

}  // namespace Velvane::Controls
