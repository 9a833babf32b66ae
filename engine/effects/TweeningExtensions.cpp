/*
 * Each helper starts a tween on the node's own tweener and adds one value to it, or, in Schedule,
 * only a completion action; the tween that Start returned is handed back.
 */
#include "engine/effects/TweeningExtensions.h"

#include "engine/effects/tweening/Tweener.h"
#include "engine/visual/Node.h"
#include "engine/visual/NodeValues.h"

namespace Pelmora2D::Effects::TweeningExtensions {

using Tweening::TweenObject;
using Visual::Node;
using Visual::NodeValues;

TweenObject& RotateTo(Node& node, float duration, float radians, const Easing::EasingFunction& easing) {
    return node.Tweener().Start(duration).Tween(NodeValues::Rotation(), radians, easing);
}

TweenObject& ScaleTo(Node& node, float duration, float scale, const Easing::EasingFunction& easing) {
    return node.Tweener().Start(duration).Tween(NodeValues::Scale(), scale, easing);
}

// The only helper that passes a tag to Start; with no easing given, the value moves linearly.
TweenObject& FadeTo(Node& node, float duration, float opacity, std::optional<int> tag) {
    return node.Tweener().Start(duration, tag).Tween(NodeValues::Opacity(), opacity);
}

TweenObject& FadeTo(Node& node, float duration, float opacity, const Easing::EasingFunction& easing) {
    return node.Tweener().Start(duration).Tween(NodeValues::Opacity(), opacity, easing);
}

TweenObject& MoveTo(Node& node, float duration, Vector2 position, const Easing::EasingFunction& easing) {
    return node.Tweener().Start(duration).Tween(NodeValues::Position(), position, easing);
}

TweenObject& MoveBy(Node& node, float duration, Vector2 offset, const Easing::EasingFunction& easing) {
    // The target is fixed when the call is made: a node at (10, 5) with offset (3, 0) goes to (13,
    // 5), even if something else moves it meanwhile.
    return MoveTo(node, duration, node.Position() + offset, easing);
}

// The Node& action is moved into a wrapper that casts the tween's Object& target back to Node&.
TweenObject& Schedule(Node& node, float delay, ActionOf<Node&> action) {
    // An empty action is rejected before Start, so no tween is left without an end action.
    if (!action) {
        throw ArgumentNullException("action");
    }
    // The tween's target is the node itself (its tweener's owner).
    return node.Tweener().Start(delay).OnComplete(
        TweenObject::TargetAction([action = std::move(action)](Object& target) { action(static_cast<Node&>(target)); }));
}

}  // namespace Pelmora2D::Effects::TweeningExtensions
