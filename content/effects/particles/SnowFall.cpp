/*
 * A BlackFall over the snow-flake art with depth factor 2.5 and fully opaque flakes of scale
 * 1.75±0.75 that do not spin. The protected constructor lets variants bring their own art.
 */
#include "content/effects/particles/SnowFall.h"

#include "engine/core/Pelmora2DGame.h"

namespace Velvane::Content::Effects {

SnowFall::SnowFall() : SnowFall(Pelmora2D::Pelmora2DGame::LoadSpriteData("common/McSnowParticle")) {
    DepthFactor = 2.5f;
}

SnowFall::SnowFall(std::shared_ptr<Pelmora2D::Visual::SpriteData> data) : BlackFall(std::move(data)) {}

void SnowFall::InitParams() {
    BlackFall::InitParams();
    Spin = 0;
    SpinVariance = 0;
    StartScale = 1.75f;
    StartScaleVariance = 0.75f;
    StartAlpha = 255;
    StartAlphaVariance = 0;
}

}  // namespace Velvane::Content::Effects
