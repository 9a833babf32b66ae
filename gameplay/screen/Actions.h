#pragma once

#include "engine/util/Vector.h"

namespace Pelmora2D::Effects::Tweening {
class Sequence;
}
namespace Pelmora2D::Visual {
class Node;
}

namespace Velvane::Gameplay {

// Ready-made tween sequences.
class Actions {
public:
    Actions() = delete;

    // Shakes the node round position: count steps of duration / count each, every step but the
    // last to a random point within offset of position (x then y drawn from the shared generator)
    // and, when scaleDifference is not 0, to a scale growing with the step (alternately 0.05 below
    // and above); the last step back to position and scale 1. Design units and seconds.
    static Pelmora2D::Effects::Tweening::Sequence& ShakeWithDurationPositionOffsetCountScaleDiff(
        Pelmora2D::Visual::Node& node, float duration, Pelmora2D::Vector2 position, float offset, int count,
        float scaleDifference);
};

}  // namespace Velvane::Gameplay
