/*
 * Drives a node property from a CosChanger on each update. The changer yields a value and the
 * virtual Apply writes it: as rotation here, as opacity in CosOpacityChanger.
 */
#include "content/effects/CosPropertyChanger.h"

#include "content/effects/Degrees.h"
#include "content/effects/RandomDraw.h"
#include "engine/util/Exceptions.h"
#include "engine/util/Maths.h"

namespace Velvane::Content::Effects {

namespace {

constexpr float TwoPi = 6.2831855f;

}  // namespace

CosPropertyChanger::CosPropertyChanger(Pelmora2D::Visual::NodePtr node, float from, float to, float speed)
    : node_(std::move(node)), changer_(from, to, speed, NextFloat() * TwoPi) {
    if (!node_) {
        throw Pelmora2D::ArgumentNullException("node");
    }
}

void CosPropertyChanger::Update(float dt) {
    Apply(changer_.Update(dt));
}

void CosPropertyChanger::Apply(float value) {
    const float radians = ToRadians(value);
    // The value is in degrees; 90, for example, becomes about 1.5708 radians before the compare.
    if (node_->Rotation() != radians) {
        node_->SetRotation(radians);
    }
}

void CosOpacityChanger::Apply(float value) {
    Node()->SetOpacityFloat(value);
}

}  // namespace Velvane::Content::Effects
