/*
 * A sucker hint that shows on the FadeHint timer and is sent away by the sucker's first bar-built
 * event; without a sucker it stays disarmed and never appears.
 */
#include "gameplay/hints/BridgeHint.h"

#include "gameplay/objects/suckers/SuckerBodyClip.h"

namespace Velvane::Gameplay {

using Pelmora2D::Action;

BridgeHint::BridgeHint(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                       std::shared_ptr<Content::Hashtable> config)
    : SuckerHintBase(builder, std::move(body), std::move(clip), std::move(config)) {
    if (Subject() == nullptr) {
        SetArmed(false);
        return;
    }
    Listen(Subject()->BarBuiltEvent(), Action::Bind<&BridgeHint::OnFinishDrag>(this));
}

void BridgeHint::OnFinishDrag() {
    Subject()->BarBuiltEvent().RemoveListener(Action::Bind<&BridgeHint::OnFinishDrag>(this));
    Hide();
}

void BridgeHint::Restart() {
    // Only a hint that was sent away has lost its listener, and Hidden must be read before the
    // base Restart clears it.
    if (Subject() != nullptr && Hidden()) {
        Listen(Subject()->BarBuiltEvent(), Action::Bind<&BridgeHint::OnFinishDrag>(this));
    }
    FadeHint::Restart();
    // The base Restart re-arms the hint unconditionally, so a hint with no sucker is disarmed
    // again.
    if (Subject() == nullptr) {
        SetArmed(false);
    }
}

}  // namespace Velvane::Gameplay
