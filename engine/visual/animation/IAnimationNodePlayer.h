#pragma once

namespace Pelmora2D::Visual {
class AnimationNode;
}

namespace Pelmora2D::Visual::Animation {

// How a timeline clip turns its play head into the state of its children. Implementations are
// stateless singletons shared by every clip.
class IAnimationNodePlayer {
public:
    virtual ~IAnimationNodePlayer() = default;
    virtual void ApplyFrameData(AnimationNode& clip, float frame) const = 0;
};

}  // namespace Pelmora2D::Visual::Animation
