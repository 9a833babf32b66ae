/*
 * Builds a shake on the node as one tween sequence, step by step, and returns the sequence so the
 * caller can add to it.
 */
#include "gameplay/screen/Actions.h"

#include "engine/effects/tweening/Tween.h"
#include "engine/effects/tweening/Tweener.h"
#include "engine/util/Maths.h"
#include "engine/util/Random.h"
#include "engine/visual/Node.h"
#include "engine/visual/NodeValues.h"

namespace Velvane::Gameplay {

using Pelmora2D::Visual::NodeValues;

Pelmora2D::Effects::Tweening::Sequence& Actions::ShakeWithDurationPositionOffsetCountScaleDiff(
    Pelmora2D::Visual::Node& node, float duration, Pelmora2D::Vector2 position, float offset, int count,
    float scaleDifference) {
    // The length of each step: duration 0.6 with count 3 gives 0.2 s.
    const float step = duration / static_cast<float>(count);
    Pelmora2D::Effects::Tweening::Sequence& sequence = node.Tweener().StartSequence(step);
    for (int i = 0; i < count; ++i) {
        // The last step returns to position and scale 1 and ends the loop, so no gap is appended
        // after it.
        if (i == count - 1) {
            sequence.Tween(NodeValues::Position(), position);
            sequence.Tween(NodeValues::Scale(), 1.0f);
            break;
        }
        const auto u = static_cast<float>(Pelmora2D::Maths::Random().NextDouble());
        const auto v = static_cast<float>(Pelmora2D::Maths::Random().NextDouble());
        sequence.Tween(NodeValues::Position(),
                       position + Pelmora2D::Vector2(u * 2.0f * offset - offset, v * 2.0f * offset - offset));
        if (scaleDifference != 0.0f) {
            const float wobble = i % 2 == 0 ? -0.05f : 0.05f;
            // Scale grows from 1 toward 1 + scaleDifference. With count 4 and scaleDifference 0.2,
            // step 1 gives 0.05 + 1 + 0.05 = 1.1.
            sequence.Tween(NodeValues::Scale(),
                           static_cast<float>(i) / static_cast<float>(count) * scaleDifference + 1.0f + wobble);
        }
        sequence.Append(step);
    }
    return sequence;
}

}  // namespace Velvane::Gameplay
