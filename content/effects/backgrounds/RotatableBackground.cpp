/*
 * Turns a drifting background's view clockwise each update, at a rate read once from its config.
 */
#include "content/effects/backgrounds/RotatableBackground.h"

#include "content/effects/Degrees.h"
#include "content/level/Hashtable.h"

namespace Velvane::Content::Effects {

RotatableBackground::RotatableBackground(Pelmora2D::Visual::NodePtr view,
                                         std::shared_ptr<const Hashtable> config, IPlayScreen* game)
    : MoveBackground(std::move(view), std::move(config), game) {
    // Half the config's "speed": a speed of 1 turns 0.5 degrees per 1/30 s.
    rotationSpeed_ = ItemConfig().GetFloat("speed") * 0.5f;
}

void RotatableBackground::Update(float dt) {
    // Subtracting turns clockwise, and dt x 30 makes the rate per 1/30 s: at dt 1/60 a rate of 0.5
    // turns 0.25 degrees.
    View()->SetRotation(ToRadians(ToDegrees(View()->Rotation()) - dt * rotationSpeed_ * 30));
}

}  // namespace Velvane::Content::Effects
