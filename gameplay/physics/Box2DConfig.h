#pragma once

#include "engine/util/Vector.h"

namespace Velvane::Gameplay {

// The physics constants of the game. Physics works in metres, seconds and radians; the scene works
// in design units, 30 to the metre. Every conversion between the two goes through ToMetres and
// ToDesignUnits, so the factor and the way it is applied are written once.
class Box2DConfig {
public:
    // Metres per design unit (0.033333335 in single precision).
    static constexpr float kScale = 1.0f / 30.0f;

    // The one process-wide instance, made on first use.
    static const Box2DConfig& DefaultConfig();

    int VelocityIterations = 20;
    int PositionIterations = 20;
    float Scale = kScale;
    float DefaultDensity = 0.3f;
    float DefaultRestitution = 0.0f;
    float DefaultFriction = 1.0f;
    // Metres per second squared.
    Pelmora2D::Vector2 Gravity{0.0f, -10.0f};

    // Design units to metres: multiplied by the scale.
    static constexpr float ToMetres(float designUnits) noexcept { return designUnits * kScale; }
    static constexpr Pelmora2D::Vector2 ToMetres(Pelmora2D::Vector2 designUnits) noexcept {
        return designUnits * kScale;
    }
    // Metres to design units: divided by the scale. Multiplying by 30 instead would round
    // differently, and view positions are pinned to this form.
    static constexpr float ToDesignUnits(float metres) noexcept { return metres / kScale; }
    static constexpr Pelmora2D::Vector2 ToDesignUnits(Pelmora2D::Vector2 metres) noexcept {
        return metres / kScale;
    }
};

}  // namespace Velvane::Gameplay
