#pragma once

#include "engine/util/Vector.h"
#include "gameplay/IBodyClip.h"

namespace Velvane::Gameplay {

// What collected lights fly to (the hero, the roses).
class IBonusAcceptable : public virtual IBodyClip {
public:
    // What a light does when it arrives.
    virtual void ApplyBonus() = 0;
    // Where lights fly, in design units.
    virtual Pelmora2D::Vector2 BonusTarget() = 0;
};

}  // namespace Velvane::Gameplay
