#pragma once

#include "engine/effects/easing/CosChanger.h"
#include "gameplay/foregrounds/ForegroundBase.h"

namespace Velvane::Gameplay {

// A foreground whose opacity swings between the item's "minimumAlpha" and "maximumAlpha" at
// "alphaStep" radians per second, from a random phase.
class AlphaForeground : public ForegroundBase {
public:
    AlphaForeground(VelvaneLevelBuilder& builder, NodePtr clip, std::shared_ptr<Content::Hashtable> config);

    void Update(float dt) override;

    const Pelmora2D::Effects::Easing::CosChanger& AlphaChanger() const noexcept { return alphaChanger_; }

private:
    Pelmora2D::Effects::Easing::CosChanger alphaChanger_;
};

}  // namespace Velvane::Gameplay
