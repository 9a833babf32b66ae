/*
 * After RotatableBackground turns the view, moves it round a circle whose centre is CircleRadius
 * to the right of its starting position, using twice its rotation as the angle.
 */
#include "content/effects/backgrounds/RadiusRotatableBackground.h"

#include <cmath>

namespace Velvane::Content::Effects {

RadiusRotatableBackground::RadiusRotatableBackground(Pelmora2D::Visual::NodePtr view,
                                                     std::shared_ptr<const Hashtable> config,
                                                     IPlayScreen* game)
    : RotatableBackground(std::move(view), std::move(config), game),
      circleCenter_(View()->Position() + Pelmora2D::Vector2{CircleRadius, 0}) {
    // Replaces the rotation speed with the fixed one.
    SetRotationSpeed(FixedRotationSpeed);
}

void RadiusRotatableBackground::Update(float dt) {
    RotatableBackground::Update(dt);
    // At rotation 0 the view sits at the centre plus (radius_, 0); at pi/4 it sits at the centre
    // plus (0, radius_). One full turn of the node carries it round the circle twice.
    const double twice = 2.0 * static_cast<double>(View()->Rotation());
    View()->SetPosition(circleCenter_ + Pelmora2D::Vector2{static_cast<float>(std::cos(twice)),
                                                           static_cast<float>(std::sin(twice))} *
                                            radius_);
}

}  // namespace Velvane::Content::Effects
