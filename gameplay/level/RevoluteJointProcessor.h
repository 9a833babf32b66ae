#pragma once

#include <vector>

#include "gameplay/level/JointProcessorBase.h"
#include "gameplay/physics/RevoluteJointHandle.h"

namespace Velvane::Gameplay {

// The base of processors that pin two bodies together with a revolute joint.
class RevoluteJointProcessor : public JointProcessorBase {
public:
    using JointProcessorBase::JointProcessorBase;

    // Joins bodies[0] and bodies[1] (a dynamic first body and a static second swap, so the static
    // body is A) at position, which both local anchors take as it is, in each body's own
    // coordinates: level files were made against this. The config's "motorSpeed" starts a motor
    // whose torque is "maxMotorTorque", else 30 x the rotational inertias of all the bodies;
    // "upperAngle" with "lowerAngle" (degrees) limit it. The joined bodies do not collide. With
    // fewer than two bodies: a trace line and no joint.
    RevoluteJointHandle CreateRevoluteJointPositionConfig(std::vector<BodyHandle>& bodies,
                                                          Pelmora2D::Vector2 position,
                                                          const Content::Hashtable& config) const;
};

}  // namespace Velvane::Gameplay
