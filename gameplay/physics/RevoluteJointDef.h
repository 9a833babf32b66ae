#pragma once

#include "engine/util/Vector.h"
#include "gameplay/physics/BodyHandle.h"

namespace Velvane::Gameplay {

class RevoluteJointHandle;

// A revolute joint remembered so that it can be made again later: its two bodies and its anchor on
// body B (metres, body B's coordinates).
class RevoluteJointDef {
public:
    explicit RevoluteJointDef(const RevoluteJointHandle& joint);

    BodyHandle BodyA;
    BodyHandle BodyB;
    Pelmora2D::Vector2 LocalAnchorB;
};

}  // namespace Velvane::Gameplay
