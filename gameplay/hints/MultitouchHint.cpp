/*
 * Counts links across every strong tentacle within reach. The hint shows when the count reaches
 * two. It half-hides on any release while its view is visible and not hidden. All handlers share
 * the single linkCount_.
 */
#include "gameplay/hints/MultitouchHint.h"

#include "engine/visual/Node.h"
#include "gameplay/objects/tentacles/StrongSnotBodyClip.h"

namespace Velvane::Gameplay {

using Pelmora2D::Action;

MultitouchHint::MultitouchHint(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                               std::shared_ptr<Content::Hashtable> config)
    : FadeHint(builder, std::move(body), std::move(clip), std::move(config)),
      subject_(FindAll<StrongSnotBodyClip>(Reach)) {
    // The hint starts disarmed, so only a second link brings it up.
    SetArmed(false);
    for (StrongSnotBodyClip* tentacle : subject_) {
        Listen(tentacle->LinkEvent(), Action::Bind<&MultitouchHint::OnSnotLink>(this));
        Listen(tentacle->ReleaseEvent(), Action::Bind<&MultitouchHint::OnSnotRelease>(this));
    }
}

void MultitouchHint::OnSnotLink() {
    ++linkCount_;
    // The test is equality, so a third link does not show it again. After a release (2 → 1), the
    // next link reaches 2 and shows it once more.
    if (linkCount_ == 2) {
        Show();
    }
}

void MultitouchHint::OnSnotRelease() {
    --linkCount_;
    if (Clip() && Clip()->Visible() && !Hidden()) {
        HalfHide();
    }
}

void MultitouchHint::Restart() {
    FadeHint::Restart();
    SetArmed(false);
}

}  // namespace Velvane::Gameplay
