/*
 * Searches the tentacles within reach once, on the first update with a real frame time. It listens
 * for any of them linking, which marks the hint hidden and half-hides it. Restart clears bound_,
 * so the next timed update searches again.
 */
#include "gameplay/hints/SnotLinkHint.h"

#include <cmath>

#include "gameplay/objects/tentacles/SnotBodyClip.h"

namespace Velvane::Gameplay {

using Pelmora2D::Action;

void SnotLinkHint::Update(float dt) {
    FadeHint::Update(dt);
    // Frames with |dt| below 0.0001 (such as a zero-time update) do not search. bound_ is set even
    // when nothing is found.
    if (std::abs(dt) >= MinFrameTime && !bound_) {
        GetSnot();
        bound_ = true;
    }
}

void SnotLinkHint::GetSnot() {
    const std::vector<SnotBodyClip*> tentacles = FindAll<SnotBodyClip>(Reach);
    if (tentacles.empty()) {
        // Nothing to explain: the hint stays away until the next search.
        subject_ = nullptr;
        SetArmed(false);
        // Also cancels anything FadeHint has scheduled, so a timed show cannot bring the hint up.
        CancelScheduled();
        return;
    }
    // Every tentacle is listened to, but only the first one becomes subject_.
    for (SnotBodyClip* tentacle : tentacles) {
        Listen(tentacle->LinkEvent(), Action::Bind<&SnotLinkHint::OnSnotLink>(this));
    }
    subject_ = tentacles.front();
}

void SnotLinkHint::OnSnotLink() {
    SetHidden(true);
    HalfHide();
}

void SnotLinkHint::Restart() {
    FadeHint::Restart();
    bound_ = false;
}

}  // namespace Velvane::Gameplay
