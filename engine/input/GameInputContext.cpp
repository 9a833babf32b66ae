/*
 * Answers every query by looking up the game instance and its controller anew. When either is
 * missing, it falls back to no input, inactive, not full screen and speed 1.
 */
#include "engine/input/GameInputContext.h"

#include "engine/core/ApplicationController.h"
#include "engine/core/GameConfig.h"
#include "engine/core/IGameHost.h"
#include "engine/core/Pelmora2DGame.h"

namespace Pelmora2D::Input {

namespace {

// Null both before a game exists and while the game has no controller yet.
ApplicationController* GameController() noexcept {
    Pelmora2DGame* game = Pelmora2DGame::Instance();
    return game != nullptr ? game->Controller() : nullptr;
}

}  // namespace

IInputSource* GameInputContext::Input() const {
    ApplicationController* controller = GameController();
    return controller != nullptr ? controller->Input() : nullptr;
}

bool GameInputContext::IsActive() const {
    ApplicationController* controller = GameController();
    return controller != nullptr && controller->Host().IsActive();
}

bool GameInputContext::IsFullScreen() const {
    ApplicationController* controller = GameController();
    return controller != nullptr && controller->Host().IsFullScreen();
}

float GameInputContext::MouseSpeed() const {
    Pelmora2DGame* game = Pelmora2DGame::Instance();
    // Config() is read only once HasConfig() is true.
    return game != nullptr && game->HasConfig() ? game->Config().MouseSpeed : 1.0f;
}

}  // namespace Pelmora2D::Input
