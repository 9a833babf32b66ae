/*
 * Fades a foreground clip's opacity with a cosine changer built from three required config values.
 * Each Update advances the changer and writes its value to the clip.
 */
#include "gameplay/foregrounds/AlphaForeground.h"

#include <algorithm>

#include "content/level/Hashtable.h"
#include "engine/visual/Node.h"

namespace Velvane::Gameplay {

namespace {

// The three settings read in this order, each required.
Pelmora2D::Effects::Easing::CosChanger MakeChanger(const Content::Hashtable& config) {
    // The settings are read as step, minimum, maximum, but passed to the changer as minimum,
    // maximum, step.
    const float step = config.GetFloat("alphaStep");
    const float minimum = config.GetFloat("minimumAlpha");
    const float maximum = config.GetFloat("maximumAlpha");
    return Pelmora2D::Effects::Easing::CosChanger(minimum, maximum, step);
}

}  // namespace

AlphaForeground::AlphaForeground(VelvaneLevelBuilder& builder, NodePtr clip, std::shared_ptr<Content::Hashtable> config)
    : ForegroundBase(builder, std::move(clip), std::move(config)), alphaChanger_(MakeChanger(Config())) {}

void AlphaForeground::Update(float dt) {
    const float value = alphaChanger_.Update(dt);
    // The changer advances even without a clip. The value is clamped because the configured bounds
    // may lie outside [0, 1].
    if (Clip()) {
        Clip()->SetOpacityFloat(std::clamp(value, 0.0f, 1.0f));
    }
}

}  // namespace Velvane::Gameplay
