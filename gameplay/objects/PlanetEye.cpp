/*
 * Gives the planet eye a wandering target of its own. Each change of provider draws a look point
 * on a line through the origin, plus a drift speed along that line, and makes the eye its own
 * override target, so the inherited look code follows PositionVec. Update runs the background
 * tentacle eye's step first and then moves the point by the drift.
 */
#include "gameplay/objects/PlanetEye.h"

#include <string>
#include <typeinfo>

#include "content/effects/RandomDraw.h"
#include "engine/util/VectorUtil.h"
#include "engine/visual/Sprite.h"

namespace Velvane::Gameplay {

using Content::Effects::NextFloat;
using Pelmora2D::Visual::Node;
using Pelmora2D::Visual::Sprite;

namespace {

const PlanetEye::EyeAnimation kPlanetAnimations[] = {
    {"McPlanetEyeBlink", std::nullopt, false, false},
    {"McPlanetEyeBlinkOneTime", std::nullopt, false, false},
};

constexpr float kPi = 3.1415927f;
// Half the spread of the look line's angle: 15 degrees for the planet's own eye, any angle for the
// eye of a planet's tentacle.
constexpr float kPlanetSpread = 0.2617994f;

}  // namespace

std::span<const PlanetEye::EyeAnimation> PlanetEye::PlanetAnimations() {
    return kPlanetAnimations;
}

void PlanetEye::CreateDefaultView() {
    defaultEye_ = Node::Create<Sprite>(std::string("planets/McPlanetEye"));
    defaultEyeBall_ = Node::Create<Sprite>(std::string("planets/McPlanet1EyeBall"));
    defaultEyeBall_->SetScaleVec({1.15f, 1.15f});
}

void PlanetEye::ChangePositionProvider() {
    MonsterEye::ChangePositionProvider();
    const float r1 = NextFloat();
    const float r2 = NextFloat();
    // typeid compares the exact dynamic type, so only a plain PlanetEye gets the narrow spread;
    // subclasses such as PlanetSnotEye get pi and can face any way.
    const float h = typeid(*this) == typeid(PlanetEye) ? kPlanetSpread : kPi;
    // Example for the planet eye: r2 = 0 gives -0.2618 - 0.7854 = -1.047 (-60 degrees), r2 = 0.5
    // gives -45 degrees and r2 = 1 gives -30 degrees.
    const float a = -h + 2 * h * r2 - kPi / 4;
    // 20 * r1 - 10 lies in -10..10, so a negative length puts the point on the far side of the
    // origin, on the same line.
    lookPoint_ = Pelmora2D::VectorUtil::ToVector(20 * r1 - 10, a);
    SetOverrideTarget(this);
    const float r3 = NextFloat();
    // The speed is 0..2 units a second and points at a + pi, opposite the point's own direction a.
    lookVelocity_ = Pelmora2D::VectorUtil::ToVector(2 * r3, a + kPi);
}

void PlanetEye::ScheduleAnimation() {
    ScheduleAnimate(3 + 7 * NextFloat());
}

void PlanetEye::Update(float dt) {
    BackSnotEye::Update(dt);
    lookPoint_ += lookVelocity_ * dt;
}

}  // namespace Velvane::Gameplay
