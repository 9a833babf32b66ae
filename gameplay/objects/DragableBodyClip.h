#pragma once

#include "engine/util/Vector.h"
#include "gameplay/ISnotHolder.h"
#include "gameplay/VelvaneBodyClip.h"

namespace Velvane::Gameplay {

// The track block, a kinematic block the player drags along a straight track, which may carry a
// tentacle root. For now the least of it: what rope building reads; dragging, the track, the glow
// and the restart come with the blocks themselves.
class DragableBodyClip : public VelvaneBodyClip, public ISnotHolder {
public:
    // Below the block's centre, turned with the block.
    static constexpr float SnotOffsetDesignUnits = -60.0f;

    using VelvaneBodyClip::VelvaneBodyClip;

    // Where a tentacle rooted on the block has its root (metres): the world point of
    // (0, -60 design units) turned by the block's initial angle, in the block's own coordinates.
    Pelmora2D::Vector2 SnotPosition() const;
};

}  // namespace Velvane::Gameplay
