/*
 * Creates the eye, the flower head and the tentacle that moves both, adds tentacle, flower head
 * and eye as children in that order, and forwards depth to the tentacle.
 */
#include "screens/menu/planets/PlanetSnotContainer.h"

#include "engine/visual/Sprite.h"
#include "gameplay/objects/PlanetSnotEye.h"
#include "screens/menu/planets/PlanetSnot.h"

namespace Velvane::Screens {

PlanetSnotContainer::PlanetSnotContainer() = default;

PlanetSnotContainer::~PlanetSnotContainer() = default;

void PlanetSnotContainer::Initialize() {
    Node::Initialize();
    eye_ = Node::Create<Gameplay::PlanetSnotEye>(nullptr, true, Pelmora2D::Vector2{});
    eye_->SetUpdating(true);
    auto flowerHead = Node::Create<Pelmora2D::Visual::Sprite>("common/McFlowerHead");
    snot_ = Node::Create<PlanetSnot>(eye_, flowerHead);
    AddChild(snot_, 0);
    AddChild(flowerHead, 0);
    AddChild(eye_, 0);
}

void PlanetSnotContainer::SetDepth(float depth) {
    // snot_ is made in Initialize, so SetDepth must not come before it.
    snot_->SetDepth(depth);
}

}  // namespace Velvane::Screens
