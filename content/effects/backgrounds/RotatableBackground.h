#pragma once

#include "content/effects/backgrounds/MoveBackground.h"

namespace Velvane::Content::Effects {

// A drifting background that turns clockwise by RotationSpeed degrees per 1/30 s: half the
// config's "speed", which must be there.
class RotatableBackground : public MoveBackground {
public:
    RotatableBackground(Pelmora2D::Visual::NodePtr view, std::shared_ptr<const Hashtable> config,
                        IPlayScreen* game);

    void Update(float dt) override;

    float RotationSpeed() const noexcept { return rotationSpeed_; }
    void SetRotationSpeed(float degrees) noexcept { rotationSpeed_ = degrees; }

private:
    float rotationSpeed_ = 0;
};

}  // namespace Velvane::Content::Effects
