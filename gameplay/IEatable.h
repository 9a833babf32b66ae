#pragma once

#include "engine/util/Vector.h"
#include "gameplay/IBodyClip.h"

namespace Velvane::Gameplay {

// A body the flower can swallow (the hero, the balloon).
class IEatable : public virtual IBodyClip {
public:
    // Drawn toward target (metres) at speed, shrinking to scale over time seconds; the level fails
    // after pause seconds.
    virtual void EatSpeedPauseScaleTime(Pelmora2D::Vector2 target, float speed, float pause, float scale,
                                        float time) = 0;
};

}  // namespace Velvane::Gameplay
