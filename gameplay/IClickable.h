#pragma once

#include "engine/util/Vector.h"

namespace Pelmora2D::Input {
class Touch;
}

namespace Velvane::Gameplay {

// A level object that takes touches. The play screen offers a touch to the clickables under it,
// higher priority first and, among equal priorities, nearer first. Points are in metres.
class IClickable {
public:
    virtual ~IClickable() = default;

    virtual int Priority(Pelmora2D::Vector2 point) = 0;
    virtual float TouchDistance(Pelmora2D::Vector2 point) = 0;
    // Whether a touch that began elsewhere and nobody took may be given to it later.
    virtual bool AcceptFreeTouches() const = 0;
    // True: it takes the touch, and gets its moves and its end.
    virtual bool TouchBegan(Pelmora2D::Input::Touch& touch) = 0;
    virtual void TouchEnd(Pelmora2D::Input::Touch& touch) = 0;
    virtual void TouchMove(Pelmora2D::Input::Touch& touch) = 0;
};

}  // namespace Velvane::Gameplay
