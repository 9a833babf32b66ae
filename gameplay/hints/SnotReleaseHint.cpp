/*
 * Reuses SnotLinkHint's tentacle search but inverts it. The hint starts disarmed and shows on the
 * first link. It then fades over 0.5 s when the first tentacle found is released.
 */
#include "gameplay/hints/SnotReleaseHint.h"

#include "gameplay/objects/tentacles/SnotBodyClip.h"

namespace Velvane::Gameplay {

using Pelmora2D::Action;

SnotReleaseHint::SnotReleaseHint(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                                 std::shared_ptr<Content::Hashtable> config)
    : SnotLinkHint(builder, std::move(body), std::move(clip), std::move(config)) {
    SetArmed(false);
}

void SnotReleaseHint::OnSnotLink() {
    // Only the first link acts. With no tentacle found there is no subject to watch.
    if (linked_ || Subject() == nullptr) {
        return;
    }
    linked_ = true;
    Show();
    // Watches the first tentacle found, whichever tentacle actually linked.
    Listen(Subject()->ReleaseEvent(), Action::Bind<&SnotReleaseHint::OnSnotRelease>(this));
}

void SnotReleaseHint::OnSnotRelease() {
    // Unsubscribes, so later releases do not fade it again.
    Subject()->ReleaseEvent().RemoveListener(Action::Bind<&SnotReleaseHint::OnSnotRelease>(this));
    Hide(ReleasedFadeSeconds);
}

void SnotReleaseHint::Restart() {
    // The base restart clears bound_ so tentacles are searched again; disarm afterwards.
    SnotLinkHint::Restart();
    SetArmed(false);
    linked_ = false;
}

}  // namespace Velvane::Gameplay
