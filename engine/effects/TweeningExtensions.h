#pragma once

#include <optional>

#include "engine/effects/easing/EasingData.h"
#include "engine/effects/tweening/Tween.h"
#include "engine/util/Delegate.h"
#include "engine/util/Vector.h"

namespace Pelmora2D::Visual {
class Node;
}

// One-call tweens on a node's own tweener. Each returns the started tween for chaining (an
// OnComplete, a further value); like every tween it belongs to the tweener and must not be kept
// past its end. Durations are seconds.
namespace Pelmora2D::Effects::TweeningExtensions {

// The node's rotation to radians.
Tweening::TweenObject& RotateTo(Visual::Node& node, float duration, float radians,
                                const Easing::EasingFunction& easing = nullptr);
// The node's uniform scale to scale (both components).
Tweening::TweenObject& ScaleTo(Visual::Node& node, float duration, float scale,
                               const Easing::EasingFunction& easing = nullptr);
// The node's opacity to opacity, linear, under the tag (so Tweener::Stop(tag) can end it early).
Tweening::TweenObject& FadeTo(Visual::Node& node, float duration, float opacity, std::optional<int> tag = std::nullopt);
// The same with an easing, untagged.
Tweening::TweenObject& FadeTo(Visual::Node& node, float duration, float opacity, const Easing::EasingFunction& easing);
// The node's position to position.
Tweening::TweenObject& MoveTo(Visual::Node& node, float duration, Vector2 position,
                              const Easing::EasingFunction& easing = nullptr);
// The node's position to where it is now plus offset.
Tweening::TweenObject& MoveBy(Visual::Node& node, float duration, Vector2 offset,
                              const Easing::EasingFunction& easing = nullptr);
// Runs action with the node once delay has passed: an empty tween whose end runs it. A delay of 0
// runs it in the node's first update with a positive time step.
Tweening::TweenObject& Schedule(Visual::Node& node, float delay, ActionOf<Visual::Node&> action);

}  // namespace Pelmora2D::Effects::TweeningExtensions
