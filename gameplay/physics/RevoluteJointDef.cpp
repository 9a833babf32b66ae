/*
 * Captures a revolute joint's two bodies and body B anchor from its handle, for making it again.
 */
#include "gameplay/physics/RevoluteJointDef.h"

#include "gameplay/physics/RevoluteJointHandle.h"

namespace Velvane::Gameplay {

RevoluteJointDef::RevoluteJointDef(const RevoluteJointHandle& joint)
    : BodyA(joint.BodyA()), BodyB(joint.BodyB()), LocalAnchorB(joint.LocalAnchorB()) {}

}  // namespace Velvane::Gameplay
