/*
 * Converts between the engine's Vector2 and Box2D's b2Vec2, component by component, with no
 * scaling.
 */
#pragma once

#include <box2d/b2_math.h>

#include "engine/util/Vector.h"

namespace Velvane::Gameplay::detail {

inline b2Vec2 ToB2(Pelmora2D::Vector2 v) noexcept {
    return {v.X, v.Y};
}
inline Pelmora2D::Vector2 FromB2(const b2Vec2& v) noexcept {
    return {v.x, v.y};
}

}  // namespace Velvane::Gameplay::detail
