#include "content/effects/ButterFly.h"

#include <cmath>

namespace Velvane::Content::Effects {

namespace {

float Sin(float angle) {
    return static_cast<float>(std::sin(static_cast<double>(angle)));
}

}  // namespace

void ButterFly::Update(float dt) {
    flutterPhase_ += flutterSpeed_;
    SetTarget(ChooseTarget());
    FlyBase::Update(dt);
}

Pelmora2D::Vector2 ButterFly::ChooseTarget() const {
    // Measured from the start point, so the butterfly stays near where it was made.
    return {StartPosition().X + (Sin(flutterPhase_) + 1) * 5, StartPosition().Y + Sin(Phase()) * 3.5f};
}

}  // namespace Velvane::Content::Effects
