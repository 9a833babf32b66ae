/*
 * Detaches a touch listener from the running game's controller, guarding against both a missing
 * game and a listener that was never registered.
 */
#include "controls/TouchListening.h"

#include "engine/core/Pelmora2DGame.h"
#include "engine/input/TouchController.h"

namespace Velvane::Controls {

void StopListeningToTouches(Pelmora2D::Input::ITouchListener& listener) {
    Pelmora2D::Pelmora2DGame* game = Pelmora2D::Pelmora2DGame::Instance();
    if (game != nullptr && game->TouchController().HasListener(listener)) {
        game->TouchController().RemoveListener(listener);
    }
}

}  // namespace Velvane::Controls
