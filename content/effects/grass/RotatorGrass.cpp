/*
 * Computes one grass strand's angle on a turning body at each update. The target adds the body's
 * turn, the base angle set by SetInitialAngle, a cosine sway and a relaxing bend. The strand eases
 * toward it in steps capped at 3 degrees.
 */
#include "content/effects/grass/RotatorGrass.h"

#include <algorithm>
#include <cmath>

#include "content/effects/Degrees.h"
#include "content/effects/RandomDraw.h"
#include "engine/util/Exceptions.h"
#include "engine/util/Maths.h"

namespace Velvane::Content::Effects {

using Pelmora2D::Effects::Easing::CosChanger;
namespace Maths = Pelmora2D::Maths;

namespace {

constexpr float SwayDegrees = 15;
constexpr float BendRelaxStep = 0.05f;  // radians per update
constexpr float MaxEaseStep = 3;        // degrees per update

// The sway: an oscillator made with a phase of its own (one draw), which is then replaced by one
// drawn over the whole turn.
CosChanger MakeSway() {
    // Sway speed in [0.005, 0.01).
    const float speed = NextFloat() * 0.005f + 0.005f;
    CosChanger sway(-SwayDegrees, SwayDegrees, speed);
    // The phase drawn over the whole turn; Update(0) makes the value reflect that phase at once.
    sway.SetPhase(NextFloat() * 2 * Pi);
    sway.Update(0);
    return sway;
}

}  // namespace

RotatorGrass::RotatorGrass(Pelmora2D::Visual::NodePtr node, bool frameUnits)
    : frameUnits_(frameUnits), swayChanger_(MakeSway()), grassNode_(std::move(node)) {
    // The sway is built first, so its draws are taken even when the node is null and this throws.
    if (!grassNode_) {
        throw Pelmora2D::ArgumentNullException("node");
    }
}

void RotatorGrass::SetInitialAngle(float radians) {
    initialAngle_ = radians;
    // Example: a strand at the top of its body, pi/2 radians, gets a base angle of 0 degrees.
    baseAngle_ = ToDegrees(radians) - 90;
    grassNode_->SetRotation(ToRadians(baseAngle_));
}

void RotatorGrass::UpdateAngle(float dt, float ownerDegrees) {
    swayChanger_.Update(frameUnits_ ? dt * 30 : dt);
    // A bend stronger than the target relaxes 0.05 radians per update, while a target at least as
    // strong is taken at once. Bend 0.3 with target 0.1 goes to 0.25; bend 0.3 with target -0.5
    // jumps to -0.5.
    if (std::fabs(bend_) > std::fabs(targetBend_)) {
        bend_ = Maths::StepTo(bend_, targetBend_, BendRelaxStep);
    } else {
        bend_ = targetBend_;
    }
    const float target = ToDegrees(bend_) + ownerDegrees + baseAngle_ + swayChanger_.Value();
    const float current = ToDegrees(grassNode_->Rotation());
    // A seventh of the remaining gap per update, whatever dt is: a strand 14 degrees away steps 2.
    float step = std::fabs(current - target) / 7;
    if (frameUnits_) {
        // In frame units the step is multiplied by 180/pi, so 2 becomes about 115 and the 3-degree
        // cap decides.
        step = ToDegrees(step);
    }
    step = std::min(step, MaxEaseStep);
    grassNode_->SetRotation(ToRadians(Maths::StepTo(current, target, step)));
}

}  // namespace Velvane::Content::Effects
