#pragma once

#include "engine/util/Vector.h"
#include "gameplay/physics/BodyHandle.h"

namespace Velvane::Gameplay {

class PhysicsWorld;
class PlasticineItem;

// Helpers of the deformable ground.
class PlasticineUtil {
public:
    PlasticineUtil() = delete;

    // Half the height of a ground part's box, metres: the box's top face lies on its chord.
    static constexpr float PartHalfHeight = 0.41666666f;

    // A kinematic ground part at position (metres) turned by angle (radians): a box width wide and
    // 2 x PartHalfHeight high centred on the body (density 0.3, friction 1) and a thin edge under it,
    // both in the ground's collision category; linear and angular damping 10.
    static BodyHandle CreateSurfaceBodyWidthAnglePosition(PhysicsWorld& world, float width, float angle,
                                                          Pelmora2D::Vector2 position);

    // The item count steps along Previous when direction < 0, else along Next (round the ring).
    static PlasticineItem& GetItemCountDirection(PlasticineItem& item, int count, int direction) noexcept;
};

}  // namespace Velvane::Gameplay
