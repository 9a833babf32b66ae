#pragma once

#include "gameplay/IVectorPositionProvider.h"

namespace Pelmora2D::Input {
class Touch;
}

namespace Velvane::Gameplay {

class GameBase;

// A touch as a position provider: where the finger is now, in the level's metres.
class TouchPositionProvider : public IVectorPositionProvider {
public:
    TouchPositionProvider(GameBase& game, Pelmora2D::Input::Touch& touch) : game_(game), touch_(touch) {}

    Pelmora2D::Vector2 PositionVec() const override;
    Pelmora2D::Input::Touch& Touch() const noexcept { return touch_; }

private:
    GameBase& game_;
    Pelmora2D::Input::Touch& touch_;
};

}  // namespace Velvane::Gameplay
