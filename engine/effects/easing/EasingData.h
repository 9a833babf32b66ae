#pragma once

#include "engine/util/Delegate.h"
#include "engine/util/Pool.h"

namespace Pelmora2D::Effects::Easing {

// Maps a tween's linear ratio (0..1) to an eased ratio; elastic curves overshoot.
using EasingFunction = Delegate<float(float)>;

// A pooled holder of one easing function, taken by a value setter for the life of its tween.
class EasingData final : public Data::ICleanable {
public:
    // None for no function, otherwise a pooled holder set to it.
    static EasingData* NewOrNull(const EasingFunction& function);
    static void Free(EasingData* data);

    void Initialize(EasingFunction function);
    float Ease(float ratio) const;
    void Clean() override { function_ = nullptr; }

private:
    EasingFunction function_;
};

}  // namespace Pelmora2D::Effects::Easing
