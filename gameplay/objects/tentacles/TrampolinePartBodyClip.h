#pragma once

#include <memory>

#include "gameplay/IClickable.h"
#include "gameplay/VelvaneBodyClip.h"

namespace Velvane::Gameplay {

class SnotData;
class TrampolineBodyClip;

// The body clip of one plank of a trampoline's band: a touch on any plank grabs the band, and the
// planks that count collisions tell the band when something lands on them.
class TrampolinePartBodyClip : public VelvaneBodyClip, public IClickable {
public:
    // A plank clip has no view and no item bag of its own.
    TrampolinePartBodyClip(LevelBuilderBase& builder, BodyHandle body);

    // The band's rope; not owned (the rope owns its plank clips).
    SnotData* Snot() const noexcept { return snot_; }
    void SetSnot(SnotData* snot) noexcept { snot_ = snot; }
    // The band, for the planks whose collisions count; null for the two at each end.
    TrampolineBodyClip* Trampoline() const noexcept { return trampoline_; }
    void SetTrampoline(TrampolineBodyClip* trampoline) noexcept { trampoline_ = trampoline; }

    int Priority(Pelmora2D::Vector2 /*point*/) override { return 0; }
    float TouchDistance(Pelmora2D::Vector2 point) override { return VelvaneBodyClip::TouchDistance(point); }
    bool AcceptFreeTouches() const override { return true; }
    // Grabs the band unless it is being pulled already.
    bool TouchBegan(Pelmora2D::Input::Touch& touch) override;
    // Launches and lets go while the band has a drag touch, whatever touch ends.
    void TouchEnd(Pelmora2D::Input::Touch& touch) override;
    void TouchMove(Pelmora2D::Input::Touch& /*touch*/) override {}

    void OnCollisionStartPoint(const BodyHandle& other, PhysicsContact& contact) override;

private:
    TrampolineBodyClip* Band() const;

    SnotData* snot_ = nullptr;
    TrampolineBodyClip* trampoline_ = nullptr;
};

}  // namespace Velvane::Gameplay
