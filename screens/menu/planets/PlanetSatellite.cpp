/*
 * A moon node that swings its sprite along x from -150 to 150 by a cosine changer while the node
 * turns, shrinking and fading the sprite toward one end and moving itself to layer -1 of its
 * parent there.
 */
#include "screens/menu/planets/PlanetSatellite.h"

#include <cmath>
#include <numbers>

#include "engine/util/Maths.h"
#include "engine/visual/Sprite.h"

namespace Velvane::Screens {

namespace {

float SwingSpeed() {
    return static_cast<float>(Pelmora2D::Maths::Random().NextDouble()) * 0.005f + 0.03f;
}

}  // namespace

PlanetSatellite::PlanetSatellite() : changer_(0, 1, SwingSpeed()) {
    // The changer is built over 0..1 only to take its random speed of 0.03 to 0.035; its ends then
    // become -150 and 150.
    changer_.SetFrom(-150);
    changer_.SetTo(150);
}

PlanetSatellite::~PlanetSatellite() = default;

void PlanetSatellite::Initialize() {
    Node::Initialize();
    sprite_ = Node::Create<Pelmora2D::Visual::Sprite>("menu/McSatellite");
    AddChild(sprite_, 0);
}

void PlanetSatellite::Update(float dt) {
    constexpr float pi = std::numbers::pi_v<float>;
    const float value = changer_.Update(dt);
    sprite_->SetPosition({value, 0});
    // t runs 0..1 with the phase; scale is 1 - t/2, so t = 0 gives 1, t = 1 gives 0.5, and t above
    // 0.5 gives a scale below 0.75 and layer -1.
    const float t = (std::cos(changer_.Phase() - pi / 2) + 1) / 2;
    const float scale = t * 0.5f + (1 - t);
    sprite_->SetScale(scale);
    sprite_->SetOpacityFloat(scale);
    SetRotation(Rotation() + TurnDegreesPerSecond * dt * pi / 180);
    if (Node* parent = Parent()) {
        const int layer = scale < BehindScale ? -1 : 1;
        if (Layer() != layer) {
            parent->ChangeChildLayer(*this, layer);
        }
    }
}

}  // namespace Velvane::Screens
