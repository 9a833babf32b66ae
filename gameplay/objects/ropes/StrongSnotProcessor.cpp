/*
 * Sets the strong rope's values: a heavy root, a density that falls from root to tip, no linear
 * damping, and revolute hinges in place of distance joints. Every other step comes from
 * SnotProcessor.
 */
#include "gameplay/objects/ropes/StrongSnotProcessor.h"

#include "engine/util/Exceptions.h"
#include "gameplay/level/LevelBuilderBase.h"
#include "gameplay/physics/RevoluteJointHandle.h"

namespace Velvane::Gameplay {

namespace {

constexpr float StrongStartDensity = 10.0f;
constexpr float StrongDensity = 0.13f;

}  // namespace

float StrongSnotProcessor::GetStartDensity() const {
    // The root is far denser than any part: 10, against at most 0.26 for a part.
    return StrongStartDensity;
}

float StrongSnotProcessor::LinearDamping() const {
    return 0.0f;
}

float StrongSnotProcessor::GetDensityTotal(int index, int total) const {
    // With total 4, index 0 gives 0.26 and index 3 gives 0.1625; since total - index is at least
    // 1, no part drops to 0.13.
    return StrongDensity + StrongDensity * static_cast<float>(total - index) / static_cast<float>(total);
}

JointHandle StrongSnotProcessor::JoinBodiesEndBodyStartEndIndexTotal(const BodyHandle& previous,
                                                                     const BodyHandle& part,
                                                                     Pelmora2D::Vector2 /*segmentStart*/,
                                                                     Pelmora2D::Vector2 /*segmentEnd*/,
                                                                     int /*index*/, int /*total*/) {
    RevoluteJointSetup setup;
    // The hinge sits on the new part's centre, which for the base round parts is its segment end.
    setup.Initialize(previous, part, part.Position());
    setup.CollideConnected = false;
    RevoluteJointHandle joint = Builder().World().CreateRevoluteJoint(setup);
    // The listener is added only when the handle is non-empty.
    if (joint) {
        joint.BrokeEvent().AddListener(&StrongSnotProcessor::OnJointBroke);
    }
    return joint;
}

void StrongSnotProcessor::OnJointBroke(float /*force*/) {
    throw Pelmora2D::NotImplementedException("The method or operation is not implemented.");
}

}  // namespace Velvane::Gameplay
