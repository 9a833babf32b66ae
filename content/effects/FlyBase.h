#pragma once

#include "content/effects/CosPropertyChanger.h"
#include "engine/util/IUpdatable.h"
#include "engine/util/Vector.h"
#include "engine/visual/Node.h"

namespace Velvane::Content::Effects {

// Shared motion for decorative insects. Each update nudges the node (typically a single particle)
// toward its target and pulses its opacity. Everything is in the node's parent space; the target
// is initialised to the node's own position.
class FlyBase : public Pelmora2D::IUpdatable {
public:
    // Scales the node uniformly, then draws, from the shared random generator in this order: the
    // opacity pulse (up to 0.5 to 0.6, speed 0.01 to 0.07, its start phase), the speed (0.25 to
    // 0.75 units per update), the phase (-2 pi to 2 pi) and the phase step (0.01 to 0.02).
    FlyBase(Pelmora2D::Visual::NodePtr node, float scale);

    // Steps the node toward the target by sqrt(k^2 + speed^2) with k = min(1, |dx / dy x speed|),
    // so a target more to the side than above or below is reached faster; then advances the phase
    // and the opacity pulse.
    void Update(float dt) override;

    const Pelmora2D::Visual::NodePtr& FlyNode() const noexcept { return flyNode_; }
    Pelmora2D::Vector2 StartPosition() const noexcept { return startPosition_; }
    Pelmora2D::Vector2 Target() const noexcept { return target_; }
    void SetTarget(Pelmora2D::Vector2 value) noexcept { target_ = value; }
    // Units per update.
    float Speed() const noexcept { return speed_; }
    void SetSpeed(float value) noexcept { speed_ = value; }
    // Radians, advanced by PhaseStep every update.
    float Phase() const noexcept { return phase_; }
    float PhaseStep() const noexcept { return phaseStep_; }
    const CosOpacityChanger& OpacityChanger() const noexcept { return opacityChanger_; }

    // Draws the speed, the phase and the phase step again.
    void InitParams();

private:
    Pelmora2D::Visual::NodePtr flyNode_;
    Pelmora2D::Vector2 startPosition_;
    Pelmora2D::Vector2 target_;
    CosOpacityChanger opacityChanger_;
    float speed_ = 0;
    float phase_ = 0;
    float phaseStep_ = 0;
};

}  // namespace Velvane::Content::Effects
