/*
 * Binds a timed hint to the first draggable block within reach. The first drag marks it hidden and
 * half-hides it. Restart clears that flag and re-arms the hint only when a block exists.
 */
#include "gameplay/hints/RelsHint.h"

#include "gameplay/objects/DragableBodyClip.h"

namespace Velvane::Gameplay {

using Pelmora2D::Action;

RelsHint::RelsHint(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                   std::shared_ptr<Content::Hashtable> config)
    : FadeHint(builder, std::move(body), std::move(clip), std::move(config)),
      subject_(FindFirst<DragableBodyClip>(Reach)) {
    // No block: disarmed and no listener, and Restart keeps it disarmed.
    if (subject_ == nullptr) {
        SetArmed(false);
        return;
    }
    Listen(subject_->DragStartEvent(), Action::Bind<&RelsHint::OnDragStart>(this));
}

void RelsHint::OnDragStart() {
    // Drags after the first one are ignored until Restart clears used_.
    if (used_) {
        return;
    }
    SetHidden(true);
    used_ = true;
    HalfHide();
}

void RelsHint::Restart() {
    FadeHint::Restart();
    used_ = false;
    SetArmed(subject_ != nullptr);
}

}  // namespace Velvane::Gameplay
