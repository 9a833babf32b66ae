/*
 * Reads where the touch is on every call and converts it to level metres through the game.
 */
#include "gameplay/screen/TouchPositionProvider.h"

#include "engine/input/Touch.h"
#include "gameplay/screen/GameBase.h"

namespace Velvane::Gameplay {

Pelmora2D::Vector2 TouchPositionProvider::PositionVec() const {
    return game_.TouchToMetres(touch_);
}

}  // namespace Velvane::Gameplay
