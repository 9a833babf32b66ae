/*
 * Sways a foreground leaf around its level rotation. The constructor builds a cosine changer from
 * the item's values and stores the starting rotation in degrees. Each update advances the changer
 * and sets the clip to the starting rotation plus the sway, converted to radians.
 */
#include "gameplay/objects/LeafBodyClip.h"

#include "content/effects/Degrees.h"
#include "content/level/Hashtable.h"
#include "engine/visual/Sprite.h"
#include "gameplay/level/ItemValues.h"

namespace Velvane::Gameplay {

using Pelmora2D::Effects::Easing::CosChanger;

namespace {

// The offset is read first, then the speed; the phase is drawn last.
CosChanger MakeSway(const Content::Hashtable& config) {
    const float amplitude = ItemValues::FindFloat(config, "angleOffset").value_or(0.0f);
    // For example, a "rotationSpeed" of 3 gives the changer a speed of 0.1.
    const float speed = config.GetFloat("rotationSpeed") / 30;
    return CosChanger(-amplitude, amplitude, speed);
}

}  // namespace

LeafBodyClip::LeafBodyClip(VelvaneLevelBuilder& builder, std::shared_ptr<Pelmora2D::Visual::Sprite> clip,
                           std::shared_ptr<Content::Hashtable> config)
    : ForegroundBase(builder, clip, std::move(config)),
      sway_(MakeSway(Config())),
      initialRotation_(clip ? Content::Effects::ToDegrees(clip->Rotation()) : 0.0f) {}

void LeafBodyClip::Update(float dt) {
    // The sway advances even when there is no clip.
    sway_.Update(dt);
    if (!Clip()) {
        return;
    }
    const float rotation = Content::Effects::ToRadians(initialRotation_ + sway_.Value());
    if (Clip()->Rotation() != rotation) {
        Clip()->SetRotation(rotation);
    }
}

}  // namespace Velvane::Gameplay
