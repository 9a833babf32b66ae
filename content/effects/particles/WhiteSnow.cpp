/*
 * A SnowFall variant over the snow-flake art with smaller, fully opaque flakes of scale 1±0.4, set
 * after SnowFall's own parameters.
 */
#include "content/effects/particles/WhiteSnow.h"

#include "engine/core/Pelmora2DGame.h"

namespace Velvane::Content::Effects {

WhiteSnow::WhiteSnow() : SnowFall(Pelmora2D::Pelmora2DGame::LoadSpriteData("common/McSnowParticle")) {}

void WhiteSnow::InitParams() {
    SnowFall::InitParams();
    StartScale = 1;
    StartScaleVariance = 0.4f;
    StartAlpha = 255;
    StartAlphaVariance = 0;
}

}  // namespace Velvane::Content::Effects
