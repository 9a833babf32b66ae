/*
 * Turns an acceleration into a clamped target offset and eases the stored offset toward it. Update
 * feeds it a zero acceleration every frame, so the offset settles on one fixed target.
 */
#include "screens/menu/AccelerometerNode.h"

#include <algorithm>
#include <cmath>

#include "engine/util/Maths.h"

namespace Velvane::Screens {

void AccelerometerNode::UpdateOffset(Pelmora2D::Vector2 acceleration) {
    const Pelmora2D::Vector2 target{
        std::clamp(-acceleration.Y * 3 * limits_.X, -limits_.X, limits_.X),
        std::clamp((acceleration.X + 0.7f) * limits_.Y * 2, -limits_.Y, limits_.Y)};
    if (!initialized_) {
        offset_ = target;
        initialized_ = true;
        return;
    }
    // The step is Smoothing times the remaining gap, so a gap of 10 gives a step of 0.15.
    offset_.X = Pelmora2D::Maths::StepTo(offset_.X, target.X, std::abs(target.X - offset_.X) * Smoothing);
    offset_.Y = Pelmora2D::Maths::StepTo(offset_.Y, target.Y, std::abs(target.Y - offset_.Y) * Smoothing);
}

void AccelerometerNode::Update(float /*dt*/) {
    // With (0, 0), the Y target is 0.7 * 80 * 2 = 112, which is clamped to 80.
    UpdateOffset({0, 0});
}

}  // namespace Velvane::Screens
