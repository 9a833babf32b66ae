#pragma once

#include "gameplay/objects/DragableBodyClip.h"

namespace Velvane::Gameplay {

// The round block, a draggable block that moves freely within a circle round its start. For now
// the least of it: a kind of track block whose tentacle roots sit at its centre.
class RoundDragBodyClip : public DragableBodyClip {
public:
    using DragableBodyClip::DragableBodyClip;
};

}  // namespace Velvane::Gameplay
