/*
 * Snaps a clip's play head to a whole frame and copies that frame's stored child states onto the
 * clip's matching children, without any blending between frames.
 */
#include "engine/visual/animation/SafeDiscreteNodePlayer.h"

#include "engine/util/Numbers.h"
#include "engine/visual/animation/AnimationNode.h"
#include "engine/visual/animation/AnimationUtil.h"

namespace Pelmora2D::Visual::Animation {

const SafeDiscreteNodePlayer& SafeDiscreteNodePlayer::Instance() noexcept {
    static const SafeDiscreteNodePlayer instance;
    return instance;
}

void SafeDiscreteNodePlayer::ApplyFrameData(AnimationNode& clip, float frame) const {
    const auto& frames = clip.Data().Frames;
    // Example: a play head of 2.9 selects frame 2; the bounds check runs before any child is
    // touched.
    const std::int32_t index = Numbers::TruncateToInt(frame);
    if (index < 0 || static_cast<std::size_t>(index) >= frames.size()) {
        throw IndexOutOfRangeException("Index was outside the bounds of the array.");
    }
    const Vector2 signs = AnimationUtil::AxisSigns(clip);
    for (const AnimationFrameData& entry : frames[static_cast<std::size_t>(index)]) {
        if (Node* child = clip.FindChild(entry.Name)) {
            AnimationUtil::ApplyChildFrameData(signs, *child, entry);
        }
    }
}

}  // namespace Pelmora2D::Visual::Animation
