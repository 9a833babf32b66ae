/*
 * Joint processors resolve level points to bodies here. A world point query yields fixtures, which
 * are reduced to distinct bodies and filtered. The bodies are then ranked dynamic first, then
 * kinematic, then the first one found, with the builder's ground body as the fallback.
 */
#include "gameplay/level/JointProcessorBase.h"

#include <algorithm>

#include "content/level/Hashtable.h"
#include "gameplay/level/LevelBuilderBase.h"
#include "gameplay/physics/FarseerUtil.h"

namespace Velvane::Gameplay {

JointHandle JointProcessorBase::CreateJointConfig(const JointHandle& joint, const Content::Hashtable& config) const {
    if (config.ContainsKey("id")) {
        // The joint enters the builder's id table, and a later item with the same id replaces it.
        Builder().SetObjectById(config.Get("id").ToString(), joint);
    }
    return joint;
}

std::vector<BodyHandle> JointProcessorBase::GetBodiesByWorldReqResult(Pelmora2D::Vector2 point,
                                                                      BodyFilter filter) const {
    std::vector<BodyHandle> bodies;
    for (const FixtureHandle& fixture : FarseerUtil::Query(Builder().World(), point)) {
        BodyHandle body = fixture.Body();
        // A body with several fixtures at the point is kept once, at the place of its first
        // fixture.
        if (std::find(bodies.begin(), bodies.end(), body) != bodies.end()) {
            continue;
        }
        // Duplicates are skipped before the filter runs, so a refused body is tested only once.
        if (filter == nullptr || filter(body)) {
            bodies.push_back(body);
        }
    }
    return bodies;
}

BodyHandle JointProcessorBase::GetBodyByWorldReq(Pelmora2D::Vector2 point, BodyFilter filter) const {
    const std::vector<BodyHandle> bodies = GetBodiesByWorldReqResult(point, filter);
    for (const BodyHandle& body : bodies) {
        if (FarseerUtil::DynamicBodyPredicate(body)) {
            return body;
        }
    }
    for (const BodyHandle& body : bodies) {
        if (FarseerUtil::KinematicObjectPredicate(body)) {
            return body;
        }
    }
    // When nothing is dynamic or kinematic, the first remaining body is taken; when nothing is
    // there, or the filter refused everything, the ground body is used.
    return bodies.empty() ? Builder().GroundBody() : bodies.front();
}

}  // namespace Velvane::Gameplay
