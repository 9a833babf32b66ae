#pragma once

#include <memory>

#include "gameplay/physics/BodyHandle.h"

namespace Pelmora2D::Visual {
class Node;
}

namespace Velvane::Gameplay {

// A level object made of a physics body and the view that follows it.
class IBodyClip {
public:
    virtual ~IBodyClip() = default;

    // The view node, or null.
    virtual std::shared_ptr<Pelmora2D::Visual::Node> Clip() const = 0;
    // The body; an empty handle for clips without one.
    virtual BodyHandle Body() const = 0;
    // Moves the view to the body.
    virtual void UpdatePosition() = 0;
};

}  // namespace Velvane::Gameplay
