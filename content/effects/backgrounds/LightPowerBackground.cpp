/*
 * Each update tints the view white times (LightPower + 0.3) / 1.3; a power of 0.5 gives about
 * 0.615.
 */
#include "content/effects/backgrounds/LightPowerBackground.h"

#include "content/effects/IPlayScreen.h"

namespace Velvane::Content::Effects {

void LightPowerBackground::Update(float /*dt*/) {
    View()->SetColor(Pelmora2D::Graphics::Color::White() * ((Game().LightPower() + 0.3f) / 1.3f));
}

}  // namespace Velvane::Content::Effects
