#pragma once

#include <memory>

#include "gameplay/VelvaneBodyClip.h"

namespace Velvane::Gameplay {

class SnotData;

// The body clip of one plank of a trampoline's band. For now the least of it: the band it belongs
// to, set when the band is built; its touches and the collisions that fling bodies come with the
// trampoline.
class TrampolinePartBodyClip : public VelvaneBodyClip {
public:
    // A plank clip has no view and no item bag of its own.
    TrampolinePartBodyClip(LevelBuilderBase& builder, BodyHandle body);

    // The band's rope; not owned (the rope owns its plank clips).
    SnotData* Snot() const noexcept { return snot_; }
    void SetSnot(SnotData* snot) noexcept { snot_ = snot; }

private:
    SnotData* snot_ = nullptr;
};

}  // namespace Velvane::Gameplay
