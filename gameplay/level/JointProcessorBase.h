#pragma once

#include <vector>

#include "engine/util/Vector.h"
#include "gameplay/level/TypeProcessorBase.h"
#include "gameplay/physics/BodyHandle.h"
#include "gameplay/physics/JointHandle.h"

namespace Velvane::Gameplay {

// The base of the processors that join bodies (the editor's revolute joints, the ropes): finding
// the bodies under a point and naming the joints they make.
class JointProcessorBase : public TypeProcessorBase {
public:
    // A test on a body; null accepts every body.
    using BodyFilter = bool (*)(const BodyHandle& body);

    using TypeProcessorBase::TypeProcessorBase;

    // Names the joint after the config's "id", when it has one; returns the joint.
    JointHandle CreateJointConfig(const JointHandle& joint, const Content::Hashtable& config) const;
    // The body to hold on to at the point (metres): the first dynamic body whose fixtures contain
    // it, else the first kinematic one, else the first body there (a static one); the level's
    // ground body only when nothing is there.
    BodyHandle GetBodyByWorldReq(Pelmora2D::Vector2 point, BodyFilter filter = nullptr) const;
    // The bodies whose fixtures contain the point, in the world query's order, each once, less
    // those the filter refuses.
    std::vector<BodyHandle> GetBodiesByWorldReqResult(Pelmora2D::Vector2 point, BodyFilter filter = nullptr) const;
};

}  // namespace Velvane::Gameplay
