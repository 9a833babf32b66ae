#pragma once

#include "engine/visual/animation/IAnimationNodePlayer.h"

namespace Pelmora2D::Visual::Animation {

// Interpolation between frames: the children blend from the frame at the play head towards the
// next one in the playing direction by the play head's fraction. At the edges of the playable
// range (and everywhere when the clip does not tween its edge frames) the last frame holds instead
// of blending into the first. Two frames blended together must list the same children in the same
// order; when they do not, the data is invalid (InvalidDataException).
class SmoothAnimationPlayer final : public IAnimationNodePlayer {
public:
    static const SmoothAnimationPlayer& Instance() noexcept;
    void ApplyFrameData(AnimationNode& clip, float frame) const override;
};

}  // namespace Pelmora2D::Visual::Animation
