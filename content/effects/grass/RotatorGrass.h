#pragma once

#include "engine/effects/easing/CosChanger.h"
#include "engine/visual/Node.h"

namespace Velvane::Content::Effects {

// One strand of grass on a rotating furry body: it stands at its base angle on the body, turns
// with the body, sways by up to 15 degrees either way and bends by the owner's target bend, a
// stronger bend at once and relaxing 0.05 radians per update. The strand eases toward its angle by
// a seventh of the way per update, at most 3 degrees.
class RotatorGrass {
public:
    // frameUnits: the sway advances by dt x 30 and the ease step is taken as radians turned into
    // degrees (the strands of wheels tuned per 1/30 s); else by dt and degrees. Draws the sway's
    // speed (0.005 to 0.01), the oscillator's own start phase and then the phase it keeps
    // (0 to 2 pi), from the shared random generator.
    RotatorGrass(Pelmora2D::Visual::NodePtr node, bool frameUnits);

    // The strand's place on its body, radians from +x: the strand stands at that angle - 90 degrees.
    float InitialAngle() const noexcept { return initialAngle_; }
    void SetInitialAngle(float radians);
    // ownerDegrees: the body's turn.
    void UpdateAngle(float dt, float ownerDegrees);

    float TargetBend() const noexcept { return targetBend_; }
    void SetTargetBend(float radians) noexcept { targetBend_ = radians; }
    float Bend() const noexcept { return bend_; }
    float BaseAngle() const noexcept { return baseAngle_; }
    bool FrameUnits() const noexcept { return frameUnits_; }
    const Pelmora2D::Effects::Easing::CosChanger& SwayChanger() const noexcept { return swayChanger_; }
    const Pelmora2D::Visual::NodePtr& GrassNode() const noexcept { return grassNode_; }

private:
    bool frameUnits_;
    Pelmora2D::Effects::Easing::CosChanger swayChanger_;
    Pelmora2D::Visual::NodePtr grassNode_;
    float baseAngle_ = 0;
    float bend_ = 0;
    float initialAngle_ = 0;
    float targetBend_ = 0;
};

}  // namespace Velvane::Content::Effects
