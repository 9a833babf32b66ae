#include "engine/content/ContentServices.h"

#include "engine/core/ApplicationController.h"
#include "engine/core/Pelmora2DGame.h"
#include "engine/util/Exceptions.h"

namespace Pelmora2D::Content {

// Returns pointers into the controller, which keeps owning both services.
ContentServices ContentServices::FromGame() {
    Pelmora2DGame* game = Pelmora2DGame::Instance();
    // Both checks are needed, since the game object can exist before it has been given a
    // controller.
    if (game == nullptr || game->Controller() == nullptr) {
        throw InvalidOperationException(
            "Content is loaded through the game's application controller, and there is none yet.");
    }
    ApplicationController& controller = *game->Controller();
    return ContentServices{&controller.FileLoader(), &controller.ContentManager()};
}

}  // namespace Pelmora2D::Content
