#include "content/effects/FlyBase.h"

#include <algorithm>
#include <cmath>

#include "content/effects/RandomDraw.h"
#include "engine/util/Exceptions.h"
#include "engine/util/Maths.h"
#include "engine/util/VectorUtil.h"

namespace Velvane::Content::Effects {

using Pelmora2D::Vector2;
using Pelmora2D::Visual::NodePtr;

namespace {

constexpr float TwoPi = 6.2831855f;
constexpr float FourPi = 12.566371f;

// The node, scaled, for the opacity changer made next: its draws follow the scale.
NodePtr Scaled(NodePtr node, float scale) {
    if (!node) {
        throw Pelmora2D::ArgumentNullException("node");
    }
    node->SetScale(scale);
    return node;
}

CosOpacityChanger MakePulse(NodePtr node) {
    const float to = NextFloat() * 0.100000024f + 0.5f;
    const float speed = NextFloat() * 0.060000002f + 0.01f;
    return CosOpacityChanger(std::move(node), 0, to, speed);
}

}  // namespace

FlyBase::FlyBase(NodePtr node, float scale)
    : flyNode_(Scaled(std::move(node), scale)),
      startPosition_(flyNode_->Position()),
      target_(startPosition_),
      opacityChanger_(MakePulse(flyNode_)) {
    InitParams();
}

void FlyBase::InitParams() {
    speed_ = NextFloat() * 0.5f + 0.25f;
    phase_ = NextFloat() * FourPi - TwoPi;
    phaseStep_ = NextFloat() * 0.01f + 0.01f;
}

void FlyBase::Update(float dt) {
    const Vector2 p = flyNode_->Position();
    const float slope = std::fabs((target_.X - p.X) / (target_.Y - p.Y) * speed_);
    // An undefined slope (on the target itself, or a speed of 0 at the target's height): the fly
    // stays where it is this update.
    if (!std::isnan(slope)) {
        const float k = std::min(1.0f, slope);
        const float step = std::sqrt(k * k + speed_ * speed_);
        flyNode_->SetPosition(Pelmora2D::VectorUtil::StepTo(p, target_, step));
    }
    phase_ += phaseStep_;
    opacityChanger_.Update(dt);
}

}  // namespace Velvane::Content::Effects
