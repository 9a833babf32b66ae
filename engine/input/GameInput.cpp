/*
 * Builds the game's input controllers in member order.
 */
#include "engine/input/GameInput.h"

namespace Pelmora2D::Input {

// gameContext_ is declared first, so it exists before the controllers that keep a reference to it.
GameInput::GameInput() : GameInput(gameContext_) {}

GameInput::GameInput(const IInputContext& context)
    : context_(context),
      keys_(InputSourceGetter([this]() -> IInputSource* { return context_.Input(); })),
      touches_(context),
      keyboard_(InputSourceGetter([this]() -> IInputSource* { return context_.Input(); })),
      mouse_(context),
      spriteClicks_(touches_) {}

}  // namespace Pelmora2D::Input
