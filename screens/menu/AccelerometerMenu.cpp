/*
 * Registers this accelerometer node with the running game's touch controller at TouchPriority once
 * initialized, and unregisters it on disposal. Its touch handlers never take a touch.
 */
#include "screens/menu/AccelerometerMenu.h"

#include "engine/core/Pelmora2DGame.h"
#include "engine/input/TouchController.h"

namespace Velvane::Screens {

void AccelerometerMenu::Initialize() {
    AccelerometerNode::Initialize();
    if (Pelmora2D::Pelmora2DGame* game = Pelmora2D::Pelmora2DGame::Instance()) {
        game->TouchController().AddListener(*this, TouchPriority);
        registered_ = true;
    }
}

void AccelerometerMenu::DisposeCore(bool disposing) {
    AccelerometerNode::DisposeCore(disposing);
    // registered_ is cleared first, so a second disposal does nothing; HasListener guards the
    // removal.
    if (disposing && registered_) {
        registered_ = false;
        Pelmora2D::Pelmora2DGame* game = Pelmora2D::Pelmora2DGame::Instance();
        if (game != nullptr && game->TouchController().HasListener(*this)) {
            game->TouchController().RemoveListener(*this);
        }
    }
}

// Returning false leaves the touch to other listeners.
bool AccelerometerMenu::TouchBegin(Pelmora2D::Input::Touch& /*touch*/) {
    return false;
}

bool AccelerometerMenu::TouchMove(Pelmora2D::Input::Touch& /*touch*/) {
    return false;
}

void AccelerometerMenu::TouchEnd(Pelmora2D::Input::Touch& /*touch*/) {}

}  // namespace Velvane::Screens
