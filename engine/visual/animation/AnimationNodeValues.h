#pragma once

#include "engine/visual/NodeValues.h"

namespace Pelmora2D::Visual {

// The node accessors and actions of NodeValues that concern animated nodes (timeline and frame
// clips). On a node that is not animated the actions do nothing, the flag getters give false and
// the flag setters do nothing; the Speed accessor fails with an InvalidCastException.
struct AnimationNodeValues {
    template <class V>
    using Accessor = NodeValues::Accessor<V>;

    // A timeline clip: whether it plays whole frames (false: smooth). Other nodes read false and
    // ignore writes.
    static const Accessor<bool>& IsAnimationDiscrete();
    static const Accessor<bool>& Repeat();
    static const Accessor<bool>& Rewind();
    static const Accessor<bool>& Stoped();
    static const Accessor<float>& Speed();

    // GotoAndPlay(0).
    static void PlayFromStartAction(Node& node);
    // Stoped = false.
    static void PlayAction(Node& node);
};

}  // namespace Pelmora2D::Visual
