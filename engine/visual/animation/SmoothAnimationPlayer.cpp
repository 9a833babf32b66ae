/*
 * Turns a clip's fractional play head into blended child states. It picks the frame at the play
 * head and its neighbour in the playing direction, both wrapped into the frame data. At the edges
 * of the player's range it holds the current frame instead. The blend weight comes from the play
 * head's fraction, and each matching child pair goes to the shared blend step. The player's
 * Rewind, Repeat, MinFrame and MaxFrame steer these choices.
 */
#include "engine/visual/animation/SmoothAnimationPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/util/Maths.h"
#include "engine/util/Numbers.h"
#include "engine/visual/animation/AnimationNode.h"
#include "engine/visual/animation/AnimationUtil.h"

namespace Pelmora2D::Visual::Animation {

namespace {

std::int64_t Whole(float value) noexcept { return Numbers::TruncateToInt64(value); }

[[noreturn]] void ThrowDifferentChildren(std::size_t a, std::size_t b) {
    throw InvalidDataException("Animation frames " + std::to_string(a) + " and " + std::to_string(b) +
                               " do not list the same children in the same order");
}

}  // namespace

const SmoothAnimationPlayer& SmoothAnimationPlayer::Instance() noexcept {
    static const SmoothAnimationPlayer instance;
    return instance;
}

void SmoothAnimationPlayer::ApplyFrameData(AnimationNode& clip, float frame) const {
    const auto& frames = clip.Data().Frames;
    if (frames.empty()) {
        throw IndexOutOfRangeException("Index was outside the bounds of the array.");
    }
    const AnimationPlayer& player = clip.Player();
    const bool rewind = player.Rewind();
    const std::int64_t count = static_cast<std::int64_t>(frames.size());

    // At an edge of the playable range the frame holds instead of blending across the wrap.
    const bool edge = !clip.TweenEdgeFrames() || (!player.Repeat() && Whole(frame) == Whole(player.MaxFrame())) ||
                      Whole(frame) == Whole(player.MinFrame());
    // Rewinding starts from the frame above: f = 3.25 gives base 4 and next 3, while forward it
    // gives base 3 and next 4.
    std::int64_t base = Whole(rewind ? std::ceil(frame) : std::floor(frame));
    const std::int64_t next = rewind ? base - 1 : base + 1;
    if (edge && static_cast<float>(base) > player.MaxFrame()) {
        base = Whole(player.MaxFrame());
    }
    // The double modulo keeps the index non-negative: base -1 with 5 frames gives 4.
    const std::size_t current = static_cast<std::size_t>(((base % count) + count) % count);
    const float wrappedNext = Maths::ModPositive(static_cast<float>(next), static_cast<float>(count));
    // The upper bound is raised to MinFrame when MaxFrame is below it, so clamp always gets lo <=
    // hi.
    std::int64_t target = Whole(std::clamp(wrappedNext, player.MinFrame(), std::max(player.MinFrame(), player.MaxFrame())));
    if (edge) {
        const auto here = static_cast<std::int64_t>(current);
        // At an edge the target may not lie ahead of current in the playing direction, so a wrap
        // back to frame 0 collapses onto current and the frame holds.
        target = rewind ? std::min(target, here) : std::max(target, here);
    }
    if (target < 0 || target >= count) {
        throw IndexOutOfRangeException("Index was outside the bounds of the array.");
    }
    const std::size_t targetIndex = static_cast<std::size_t>(target);

    // Weight of the next frame. Rewinding from base = ceil(f) down, the weight is 1 - frac(f); a
    // whole play head is its own frame (weight 0), not a full step to the frame below it.
    float w = std::fmod(frame, 1.0f);
    // Forward, f = 3.25 blends 25% from frame 3 towards 4; rewinding, base 4 blends 75% towards 3,
    // which gives the same mix.
    if (rewind && w != 0) {
        w = 1 - w;
    }

    const auto& from = frames[current];
    const auto& to = frames[targetIndex];
    if (from.size() != to.size()) {
        ThrowDifferentChildren(current, targetIndex);
    }
    const Vector2 signs = AnimationUtil::AxisSigns(clip);
    for (std::size_t i = 0; i < from.size(); ++i) {
        const AnimationFrameData& a = from[i];
        Node* child = clip.FindChild(a.Name);
        if (child == nullptr) {
            // Rows whose child is missing from the clip are skipped before their names are
            // compared.
            continue;
        }
        const AnimationFrameData& b = to[i];
        if (b.Name != a.Name) {
            ThrowDifferentChildren(current, targetIndex);
        }
        AnimationUtil::ApplyBlendedFrameData(signs, *child, a, b, w);
    }
}

}  // namespace Pelmora2D::Visual::Animation
