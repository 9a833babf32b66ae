#pragma once

#include "gameplay/IBodyClip.h"

namespace Velvane::Gameplay {

// A body that spikes burst (the hero, the balloon).
class ISpikesDestroyable : public virtual IBodyClip {
public:
    virtual void Explode() = 0;
};

}  // namespace Velvane::Gameplay
