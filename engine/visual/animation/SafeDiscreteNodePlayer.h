#pragma once

#include "engine/visual/animation/IAnimationNodePlayer.h"

namespace Pelmora2D::Visual::Animation {

// Whole frames: the children take the states of frame whole(f). Entries naming no child of the
// clip are skipped; a frame index beyond the data is an IndexOutOfRangeException.
class SafeDiscreteNodePlayer final : public IAnimationNodePlayer {
public:
    static const SafeDiscreteNodePlayer& Instance() noexcept;
    void ApplyFrameData(AnimationNode& clip, float frame) const override;
};

}  // namespace Pelmora2D::Visual::Animation
