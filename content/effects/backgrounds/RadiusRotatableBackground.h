#pragma once

#include "content/effects/backgrounds/RotatableBackground.h"
#include "engine/util/Vector.h"

namespace Velvane::Content::Effects {

// A turning background that also circles a point 40 units to the right of where it starts, at
// twice its turning angle. It turns at 0.2 degrees per 1/30 s whatever the config's "speed" says
// (which must still be there and be a number).
class RadiusRotatableBackground : public RotatableBackground {
public:
    static constexpr float CircleRadius = 40;
    static constexpr float FixedRotationSpeed = 0.2f;

    RadiusRotatableBackground(Pelmora2D::Visual::NodePtr view, std::shared_ptr<const Hashtable> config,
                              IPlayScreen* game);

    // The turn, then the view at CircleCenter + Radius x (cos 2r, sin 2r), r its rotation.
    void Update(float dt) override;

    float Radius() const noexcept { return radius_; }
    Pelmora2D::Vector2 CircleCenter() const noexcept { return circleCenter_; }

private:
    float radius_ = CircleRadius;
    Pelmora2D::Vector2 circleCenter_;
};

}  // namespace Velvane::Content::Effects
