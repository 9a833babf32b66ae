/*
 * Binds a light hint to the first energy pickup within reach. Collecting it hides the hint and
 * half-hides its view. A soft restart re-arms the hint only when a pickup was found.
 */
#include "gameplay/hints/LightsHint.h"

#include "gameplay/objects/EnergyBodyClip.h"

namespace Velvane::Gameplay {

using Pelmora2D::Action;

LightsHint::LightsHint(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                       std::shared_ptr<Content::Hashtable> config)
    : FadeHint(builder, std::move(body), std::move(clip), std::move(config)) {
    // The pickup is only listened to; the hint keeps no hold on it.
    if (auto* pickup = FindFirst<EnergyBodyClip>(Reach)) {
        Listen(pickup->CollectEvent(), Action::Bind<&LightsHint::OnEnergyCollected>(this));
        bound_ = true;
    } else {
        // Without a pickup the hint is disarmed now, and Restart keeps it disarmed because bound_
        // stays false.
        SetArmed(false);
    }
}

void LightsHint::OnEnergyCollected() {
    // A collection after the hint is already hidden does nothing.
    if (Hidden()) {
        return;
    }
    SetHidden(true);
    HalfHide();
}

void LightsHint::Restart() {
    FadeHint::Restart();
    SetArmed(bound_);
}

}  // namespace Velvane::Gameplay
