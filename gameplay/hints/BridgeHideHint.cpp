/*
 * A sucker hint driven by two events in turn. Disarmed at construction, it arms on the sucker's
 * bar-built event, which starts the FadeHint delay, and then switches to the bar-removed event,
 * which sends it away. Restart returns it to the first stage by dropping the removal handler and
 * listening for a build again.
 */
#include "gameplay/hints/BridgeHideHint.h"

#include "gameplay/objects/suckers/SuckerBodyClip.h"

namespace Velvane::Gameplay {

using Pelmora2D::Action;

BridgeHideHint::BridgeHideHint(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                               std::shared_ptr<Content::Hashtable> config)
    : SuckerHintBase(builder, std::move(body), std::move(clip), std::move(config)) {
    // Disarmed so that Update does not schedule the show before a bar is built.
    SetArmed(false);
    if (Subject() != nullptr) {
        Listen(Subject()->BarBuiltEvent(), Action::Bind<&BridgeHideHint::OnFinishDrag>(this));
    }
}

void BridgeHideHint::OnFinishDrag() {
    SetArmed(true);
    // Once this is removed, further builds no longer re-arm the hint while it waits for a removal.
    Subject()->BarBuiltEvent().RemoveListener(Action::Bind<&BridgeHideHint::OnFinishDrag>(this));
    Listen(Subject()->BarRemovedEvent(), Action::Bind<&BridgeHideHint::OnRemoveBridge>(this));
}

void BridgeHideHint::OnRemoveBridge() {
    Subject()->BarRemovedEvent().RemoveListener(Action::Bind<&BridgeHideHint::OnRemoveBridge>(this));
    Hide();
}

void BridgeHideHint::Restart() {
    FadeHint::Restart();
    // The base Restart re-arms the hint; this undoes that so the show again waits for a bar.
    SetArmed(false);
    if (Subject() != nullptr) {
        Subject()->BarRemovedEvent().RemoveListener(Action::Bind<&BridgeHideHint::OnRemoveBridge>(this));
        Listen(Subject()->BarBuiltEvent(), Action::Bind<&BridgeHideHint::OnFinishDrag>(this));
    }
}

}  // namespace Velvane::Gameplay
