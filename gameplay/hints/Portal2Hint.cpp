/*
 * Reverses PortalHint: it starts disarmed and shows, rather than half-hides, when the bound portal
 * is used. It unsubscribes first, so it shows once per binding.
 */
#include "gameplay/hints/Portal2Hint.h"

namespace Velvane::Gameplay {

Portal2Hint::Portal2Hint(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                         std::shared_ptr<Content::Hashtable> config)
    : PortalHint(builder, std::move(body), std::move(clip), std::move(config)) {
    SetArmed(false);
}

void Portal2Hint::OnPortalUse() {
    StopListening();
    Show();
}

void Portal2Hint::Restart() {
    // Disarm after the base restart, which rebinds to the portal.
    PortalHint::Restart();
    SetArmed(false);
}

}  // namespace Velvane::Gameplay
