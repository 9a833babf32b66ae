/*
 * Builds the animation accessors as function-local statics, made on first call and then shared by
 * every caller. Each pairs a getter and a setter lambda that first cast the node. The Repeat,
 * Rewind and Stoped flags come from one template keyed by the IAnimatedNode member pair.
 * IsAnimationDiscrete casts to AnimationNode instead, as only timeline clips have that switch.
 * Speed goes through AnimatedOrThrow.
 */
#include "engine/visual/animation/AnimationNodeValues.h"

#include "engine/visual/Node.h"
#include "engine/visual/animation/AnimationNode.h"
#include "engine/visual/animation/IAnimatedNode.h"

namespace Pelmora2D::Visual {

namespace {

// A pointer dynamic_cast gives null for a node that is not animated, which the callers treat as
// "do nothing".
IAnimatedNode* Animated(Node& node) { return dynamic_cast<IAnimatedNode*>(&node); }

IAnimatedNode& AnimatedOrThrow(Node& node) {
    IAnimatedNode* animated = Animated(node);
    if (animated == nullptr) {
        // The message carries the node's own type name.
        throw InvalidCastException("Unable to cast object of type '" + TypeNameOf(node) + "' to type 'IAnimatedNode'.");
    }
    return *animated;
}

// Each Get and Set pair instantiates its own function and so its own static accessor.
template <bool (IAnimatedNode::*Get)() const, void (IAnimatedNode::*Set)(bool)>
const AnimationNodeValues::Accessor<bool>& FlagAccessor() {
    static const AnimationNodeValues::Accessor<bool> accessor(
        [](Node& node) {
            IAnimatedNode* animated = Animated(node);
            // Short-circuits to false before calling through a null pointer.
            return animated != nullptr && (animated->*Get)();
        },
        [](Node& node, bool value) {
            if (IAnimatedNode* animated = Animated(node)) {
                (animated->*Set)(value);
            }
        });
    return accessor;
}

}  // namespace

const AnimationNodeValues::Accessor<bool>& AnimationNodeValues::IsAnimationDiscrete() {
    static const Accessor<bool> accessor(
        [](Node& node) {
            auto* clip = dynamic_cast<AnimationNode*>(&node);
            return clip != nullptr && clip->IsAnimationDiscrete();
        },
        [](Node& node, bool discrete) {
            if (auto* clip = dynamic_cast<AnimationNode*>(&node)) {
                clip->SetAnimationDiscrete(discrete);
            }
        });
    return accessor;
}

const AnimationNodeValues::Accessor<bool>& AnimationNodeValues::Repeat() {
    return FlagAccessor<&IAnimatedNode::Repeat, &IAnimatedNode::SetRepeat>();
}

const AnimationNodeValues::Accessor<bool>& AnimationNodeValues::Rewind() {
    return FlagAccessor<&IAnimatedNode::Rewind, &IAnimatedNode::SetRewind>();
}

const AnimationNodeValues::Accessor<bool>& AnimationNodeValues::Stoped() {
    return FlagAccessor<&IAnimatedNode::Stoped, &IAnimatedNode::SetStoped>();
}

// Unlike the flags, there is no fallback: reading or writing a node that is not animated throws.
const AnimationNodeValues::Accessor<float>& AnimationNodeValues::Speed() {
    static const Accessor<float> accessor([](Node& node) { return AnimatedOrThrow(node).Speed(); },
                                          [](Node& node, float value) { AnimatedOrThrow(node).SetSpeed(value); });
    return accessor;
}

void AnimationNodeValues::PlayFromStartAction(Node& node) {
    if (IAnimatedNode* animated = Animated(node)) {
        animated->GotoAndPlay(0);
    }
}

void AnimationNodeValues::PlayAction(Node& node) {
    if (IAnimatedNode* animated = Animated(node)) {
        animated->SetStoped(false);
    }
}

}  // namespace Pelmora2D::Visual
