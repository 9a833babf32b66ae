#pragma once

#include <concepts>
#include <optional>
#include <string>

#include "engine/util/Vector.h"
#include "engine/visual/AnimationData.h"
#include "engine/visual/Node.h"
#include "engine/visual/animation/IAnimatedNode.h"

namespace Pelmora2D::Visual::Animation {

// The per-child step shared by the timeline players, and the settings every animated node reads.
struct AnimationUtil {
    // Single-precision pi of the timeline's degree-to-radian conversion.
    static constexpr float Pi = 3.1415927f;

    // The signs (-1, 0 or 1) of the axis signs of the root state of the node's root: positions from
    // timeline files are multiplied by them and rotations by their product, so clips mirror under a
    // y-up root. (1, 1) off stage or under a root without a root state.
    static Vector2 AxisSigns(const Node& clip);

    // Writes one frame's state of a child, leaving the values the child has locked.
    static void ApplyChildFrameData(const Node& clip, Node& child, const AnimationFrameData& entry);
    static void ApplyChildFrameData(Vector2 axisSigns, Node& child, const AnimationFrameData& entry);

    // Blends the states a and b of one child with weight w of b (0 gives a) and writes the result,
    // leaving locked values alone. Visibility is a's; rotations turn the shorter way.
    static void ApplyBlendedFrameData(Vector2 axisSigns, Node& child, const AnimationFrameData& a,
                                      const AnimationFrameData& b, float w);

    // Speed = the configuration's "speed" when it has one, else 1.
    static void ApplyAnimationConfig(Node& node, IAnimatedNode& animated);
    template <class T>
        requires(std::derived_from<T, Node> && std::derived_from<T, IAnimatedNode>)
    static void ApplyAnimationConfig(T& node) {
        ApplyAnimationConfig(static_cast<Node&>(node), static_cast<IAnimatedNode&>(node));
    }

    // A boolean setting: none when the key is absent; false when it is present without a value
    // (empty text); otherwise "True" or "False" in any letter case with blanks around, any other
    // text a FormatException.
    static std::optional<bool> ReadBoolean(const NodeConfig* config, const std::string& key);
};

}  // namespace Pelmora2D::Visual::Animation
