/*
 * Passes a plank's touches and collisions to its band. A touch that begins on a plank starts the
 * band's drag unless a drag is already running, and any touch that ends launches and lets go. The
 * band is found through the rope's clip for touches, but collisions go only through the band set
 * with SetTrampoline.
 */
#include "gameplay/objects/tentacles/TrampolinePartBodyClip.h"

#include "gameplay/objects/ropes/SnotData.h"
#include "gameplay/objects/tentacles/TrampolineBodyClip.h"

namespace Velvane::Gameplay {

TrampolinePartBodyClip::TrampolinePartBodyClip(LevelBuilderBase& builder, BodyHandle body)
    : VelvaneBodyClip(builder, std::move(body), nullptr, nullptr) {}

TrampolineBodyClip* TrampolinePartBodyClip::Band() const {
    // Null when no rope is set or when the rope's clip is not a trampoline.
    return snot_ != nullptr ? dynamic_cast<TrampolineBodyClip*>(snot_->Clip()) : nullptr;
}

bool TrampolinePartBodyClip::TouchBegan(Pelmora2D::Input::Touch& touch) {
    TrampolineBodyClip* band = Band();
    if (band == nullptr || band->Dragging()) {
        return false;
    }
    band->StartDrag(touch);
    return true;
}

void TrampolinePartBodyClip::TouchEnd(Pelmora2D::Input::Touch& /*touch*/) {
    TrampolineBodyClip* band = Band();
    if (band != nullptr && band->HasDragTouch()) {
        band->Launch();
        band->StopDrag();
    }
}

void TrampolinePartBodyClip::OnCollisionStartPoint(const BodyHandle& other, PhysicsContact& /*contact*/) {
    if (trampoline_ != nullptr) {
        trampoline_->OnCollisionStart(other);
    }
}

}  // namespace Velvane::Gameplay
