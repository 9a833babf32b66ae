#pragma once

#include "engine/effects/easing/CosChanger.h"
#include "gameplay/foregrounds/ForegroundBase.h"

namespace Pelmora2D::Visual {
class Sprite;
}

namespace Velvane::Gameplay {

// A foreground leaf without a body that sways about the rotation the level gave it: by up to the
// item's "angleOffset" degrees either way (none without one), at the item's "rotationSpeed"
// (required) thirtieths of a radian of phase per second, from a random phase.
class LeafBodyClip : public ForegroundBase {
public:
    LeafBodyClip(VelvaneLevelBuilder& builder, std::shared_ptr<Pelmora2D::Visual::Sprite> clip,
                 std::shared_ptr<Content::Hashtable> config);

    void Update(float dt) override;

    const Pelmora2D::Effects::Easing::CosChanger& Sway() const noexcept { return sway_; }
    float InitialRotation() const noexcept { return initialRotation_; }  // degrees

private:
    Pelmora2D::Effects::Easing::CosChanger sway_;
    float initialRotation_;
};

}  // namespace Velvane::Gameplay
