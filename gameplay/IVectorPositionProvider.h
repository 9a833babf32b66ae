#pragma once

#include "engine/util/Vector.h"

namespace Velvane::Gameplay {

// Something with a position that others watch (eyes look at touches, the hero, the balloon).
class IVectorPositionProvider {
public:
    virtual ~IVectorPositionProvider() = default;

    // Metres.
    virtual Pelmora2D::Vector2 PositionVec() const = 0;
};

}  // namespace Velvane::Gameplay
