/*
 * Joins the bodies found at the item's position with a revolute joint. Dynamic bodies come first,
 * then static ones. A single body is paired with a static or ground body. No body means no joint.
 */
#include "gameplay/level/EditorRevoluteJointProcessor.h"

#include "content/level/Hashtable.h"
#include "gameplay/level/ItemValues.h"
#include "gameplay/level/LevelBuilderBase.h"
#include "gameplay/physics/FarseerUtil.h"

namespace Velvane::Gameplay {

PhysicsObject EditorRevoluteJointProcessor::ProcessItem(Content::Hashtable& item) {
    std::shared_ptr<Content::Hashtable> config = ItemValues::GetBag(item, "config");
    const Pelmora2D::Vector2 position = ItemValues::GetVector(item, "position");
    // Dynamic bodies are listed first and statics appended, so dynamic ones lead in the joint's
    // body list.
    std::vector<BodyHandle> bodies = GetBodiesByWorldReqResult(position, &FarseerUtil::DynamicBodyPredicate);
    const std::vector<BodyHandle> statics = GetBodiesByWorldReqResult(position, &FarseerUtil::StaticBodyPredicate);
    bodies.insert(bodies.end(), statics.begin(), statics.end());
    // This writes into the item's own config bag. When it has rotationLocked, both angle limits
    // become "0" before the joint is made.
    if (ItemValues::Has(*config, "rotationLocked")) {
        config->Set("upperAngle", "0");
        config->Set("lowerAngle", "0");
    }
    if (bodies.size() >= 2) {
        CreateRevoluteJointPositionConfig(bodies, position, *config);
    } else if (bodies.size() == 1) {
        // The first static found, or the builder's ground body when none was found, goes first in
        // the pair.
        std::vector<BodyHandle> pair{statics.empty() ? Builder().GroundBody() : statics.front(), bodies.front()};
        CreateRevoluteJointPositionConfig(pair, position, *config);
    }
    // Returns an empty PhysicsObject; the joint is not handed back to the caller.
    return {};
}

}  // namespace Velvane::Gameplay
