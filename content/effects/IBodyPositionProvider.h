#pragma once

#include "engine/util/Vector.h"

namespace Velvane::Content::Effects {

// Something of the level with a physics body whose position effects follow (a satellite's centre).
class IBodyPositionProvider {
public:
    virtual ~IBodyPositionProvider() = default;

    // The body's world position, metres.
    virtual Pelmora2D::Vector2 BodyPosition() const = 0;
};

}  // namespace Velvane::Content::Effects
