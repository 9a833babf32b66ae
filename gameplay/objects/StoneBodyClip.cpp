/*
 * After the base update, recolours any view to white multiplied by the game's light power each
 * frame.
 */
#include "gameplay/objects/StoneBodyClip.h"

#include "engine/visual/Node.h"
#include "gameplay/screen/VelvaneGame.h"

namespace Velvane::Gameplay {

void StoneBodyClip::Update(float dt) {
    VelvaneBodyClip::Update(dt);
    if (Clip()) {
        Clip()->SetColor(Pelmora2D::Graphics::Color::White() * Game().LightPower());
    }
}

}  // namespace Velvane::Gameplay
