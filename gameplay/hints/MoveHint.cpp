/*
 * Finds the first occupied anchor point within reach and listens for it being freed. The first
 * freeing marks the hint hidden and half-hides it.
 */
#include "gameplay/hints/MoveHint.h"

#include "gameplay/objects/tentacles/SnotPoint.h"

namespace Velvane::Gameplay {

using Pelmora2D::Action;

void MoveHint::Update(float dt) {
    FadeHint::Update(dt);
    // The search runs every update until an occupied point turns up. After that subject_ is kept,
    // and Restart does not rebind.
    if (subject_ == nullptr) {
        GetPoint();
    }
}

void MoveHint::GetPoint() {
    for (SnotPoint* point : FindAll<SnotPoint>(Reach)) {
        if (point->Occupied()) {
            subject_ = point;
            Listen(point->FreedEvent(), Action::Bind<&MoveHint::OnUnuse>(this));
            return;
        }
    }
}

void MoveHint::OnUnuse() {
    // Only the first freeing acts until Restart clears used_.
    if (used_) {
        return;
    }
    SetHidden(true);
    used_ = true;
    HalfHide();
}

void MoveHint::Restart() {
    FadeHint::Restart();
    used_ = false;
}

}  // namespace Velvane::Gameplay
