#pragma once

#include "gameplay/objects/ropes/SnotProcessor.h"

namespace Velvane::Gameplay {

// "strongSnot": a stiff rope of short parts hinged to one another, heavy at the root and lighter
// toward the tip, without damping.
class StrongSnotProcessor : public SnotProcessor {
public:
    using SnotProcessor::SnotProcessor;

    float GetStartDensity() const override;
    float LinearDamping() const override;
    // 0.13 + 0.13 x (total - index) / total.
    float GetDensityTotal(int index, int total) const override;
    // A revolute joint at the part's centre, without limits.
    JointHandle JoinBodiesEndBodyStartEndIndexTotal(const BodyHandle& previous, const BodyHandle& part,
                                                    Pelmora2D::Vector2 segmentStart,
                                                    Pelmora2D::Vector2 segmentEnd, int index,
                                                    int total) override;

    // A hinge of the rope that breaks: the ropes have no break threshold, so this never happens in
    // play; it is a NotImplementedException.
    static void OnJointBroke(float force);
};

}  // namespace Velvane::Gameplay
