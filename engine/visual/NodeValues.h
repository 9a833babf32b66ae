#pragma once

#include "engine/effects/tweening/GetSetValue.h"
#include "engine/graphics/Color.h"
#include "engine/util/Delegate.h"
#include "engine/util/Vector.h"

namespace Pelmora2D::Visual {

class Node;

// Ready-made accessors of node properties for tweens, and actions on a node, made once.
struct NodeValues {
    template <class V>
    using Accessor = Effects::Tweening::GetSetValue<Node, V>;

    static const Accessor<float>& Scale();
    static const Accessor<float>& ScaleX();
    static const Accessor<float>& ScaleY();
    static const Accessor<Vector2>& ScaleVec();
    // The scaled size of a sized node; setting it sets the scale to value / unscaled size.
    static const Accessor<Vector2>& ScaledSize();
    static const Accessor<float>& Rotation();
    static const Accessor<float>& Opacity();
    static const Accessor<Graphics::Color>& Color();
    static const Accessor<float>& ColorAmount();
    static const Accessor<Vector2>& Position();
    static const Accessor<float>& X();
    static const Accessor<float>& Y();
    static const Accessor<bool>& Visible();
    // Defers Show (true) or Hide (false) through CallLater, so the change lands in a later update.
    static const Accessor<bool>& VisibleLater();
    static const Accessor<bool>& VisibleAndUpdating();
    static const Accessor<bool>& UpdateChildren();

    static void DisposeNode(Node& node);
    static void RemoveNode(Node& node);
    static void Hide(Node& node);
    static void Show(Node& node);
    static void HideAndStop(Node& node);
};

}  // namespace Pelmora2D::Visual
