/*
 * Creates a revolute joint between the first two bodies of a list, or only writes a trace line and
 * returns an empty handle when either is missing or both are the same body. Motor and limit
 * settings come from the item's config before the world makes the joint.
 */
#include "gameplay/level/RevoluteJointProcessor.h"

#include <utility>

#include "content/catalog/DiagnosticTrace.h"
#include "content/level/Hashtable.h"
#include "gameplay/level/ItemValues.h"
#include "gameplay/level/LevelBuilderBase.h"
#include "gameplay/physics/FarseerUtil.h"

namespace Velvane::Gameplay {

RevoluteJointHandle RevoluteJointProcessor::CreateRevoluteJointPositionConfig(std::vector<BodyHandle>& bodies,
                                                                              Pelmora2D::Vector2 position,
                                                                              const Content::Hashtable& config) const {
    // A body pinned to itself (an editor joint over one lone static body) is no joint either.
    if (bodies.size() < 2 || !bodies[0] || !bodies[1] || bodies[0] == bodies[1]) {
        Content::DiagnosticTrace::Information("Revolute joint not initialized");
        return {};
    }
    if (FarseerUtil::DynamicBodyPredicate(bodies[0]) && FarseerUtil::StaticBodyPredicate(bodies[1])) {
        // The swap also changes the caller's vector, so later reads of bodies[0] see the static
        // body.
        std::swap(bodies[0], bodies[1]);
    }
    RevoluteJointSetup setup;
    setup.BodyA = bodies[0];
    setup.BodyB = bodies[1];
    setup.LocalAnchorA = position;
    setup.LocalAnchorB = position;
    if (auto speed = ItemValues::FindFloat(config, "motorSpeed")) {
        setup.MotorSpeed = *speed;
        if (auto torque = ItemValues::FindFloat(config, "maxMotorTorque")) {
            setup.MaxMotorTorque = *torque;
        } else {
            // The sum covers every body in the list, not only the two joined; inertias of 0.2 and
            // 0.5 give a torque of 21.
            float inertia = 0;
            for (const BodyHandle& body : bodies) {
                inertia += body.Inertia();
            }
            setup.MaxMotorTorque = 30.0f * inertia;
        }
        setup.EnableMotor = true;
    }
    if (ItemValues::Has(config, "upperAngle")) {
        setup.EnableLimit = true;
        // "lowerAngle" is read whenever "upperAngle" is present; 90 degrees becomes about 1.571
        // radians.
        setup.LowerAngle = ItemValues::DegreesToRadians(config.GetFloat("lowerAngle"));
        setup.UpperAngle = ItemValues::DegreesToRadians(config.GetFloat("upperAngle"));
    }
    setup.CollideConnected = false;
    RevoluteJointHandle joint = Builder().World().CreateRevoluteJoint(setup);
    // The new handle and the config go to the base's CreateJointConfig before the joint is
    // returned.
    CreateJointConfig(joint, config);
    return joint;
}

}  // namespace Velvane::Gameplay
