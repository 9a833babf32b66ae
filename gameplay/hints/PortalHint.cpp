/*
 * Binds a timed hint to the first portal within reach, both when made and on each soft restart.
 * The first use unsubscribes and half-hides the hint. Without a portal the hint is disarmed.
 */
#include "gameplay/hints/PortalHint.h"

#include "gameplay/objects/TeleportBodyClip.h"

namespace Velvane::Gameplay {

using Pelmora2D::Action;

PortalHint::PortalHint(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                       std::shared_ptr<Content::Hashtable> config)
    : FadeHint(builder, std::move(body), std::move(clip), std::move(config)) {
    Bind();
}

void PortalHint::Bind() {
    // Drop any earlier subscription first, so rebinding at restart never leaves two listeners.
    StopListening();
    subject_ = FindFirst<TeleportBodyClip>(Reach);
    if (subject_ == nullptr) {
        // No portal: subject_ is null and nothing is listened to.
        SetArmed(false);
        return;
    }
    Listen(subject_->UseEvent(), Action::Bind<&PortalHint::OnPortalUse>(this));
}

void PortalHint::StopListening() {
    if (subject_ != nullptr) {
        subject_->UseEvent().RemoveListener(Action::Bind<&PortalHint::OnPortalUse>(this));
    }
}

void PortalHint::OnPortalUse() {
    // Unsubscribe before fading, so later uses do nothing until the next rebind.
    StopListening();
    HalfHide();
}

void PortalHint::Restart() {
    FadeHint::Restart();
    Bind();
}

}  // namespace Velvane::Gameplay
