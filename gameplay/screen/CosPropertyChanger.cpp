/*
 * Swings a node property along a cosine oscillator started at a random phase: Update advances the
 * oscillator by dt and passes its value to the virtual Apply, which sets rotation from degrees by
 * default and opacity in the opacity subclass.
 */
#include "gameplay/screen/CosPropertyChanger.h"

#include <numbers>

#include "engine/util/Maths.h"
#include "engine/util/Random.h"
#include "engine/visual/Node.h"
#include "gameplay/level/ItemValues.h"

namespace Velvane::Gameplay {

namespace {

float RandomPhase() {
    return static_cast<float>(Pelmora2D::Maths::Random().NextDouble()) * 2.0f * std::numbers::pi_v<float>;
}

}  // namespace

CosPropertyChanger::CosPropertyChanger(std::shared_ptr<Pelmora2D::Visual::Node> node, float from, float to,
                                       float speed)
    : node_(std::move(node)), changer_(from, to, speed, RandomPhase()) {}

void CosPropertyChanger::Update(float dt) {
    Apply(*node_, changer_.Update(dt));
}

void CosPropertyChanger::Apply(Pelmora2D::Visual::Node& node, float value) {
    const float rotation = ItemValues::DegreesToRadians(value);
    // Writes only on a real change, so an unchanged angle does not flag the transform.
    if (node.Rotation() != rotation) {
        node.SetRotation(rotation);
        node.SetTransformChanged(true);
    }
}

void CosOpacityChanger::Apply(Pelmora2D::Visual::Node& node, float value) {
    node.SetOpacityFloat(value);
}

}  // namespace Velvane::Gameplay
