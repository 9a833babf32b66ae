#pragma once

#include <optional>

#include "engine/effects/easing/EasingData.h"
#include "engine/effects/onoff/OnOffTimeEffect.h"
#include "engine/effects/tweening/GetSetValue.h"
#include "engine/effects/tweening/Tween.h"
#include "engine/effects/tweening/Tweener.h"
#include "engine/util/Delegate.h"
#include "engine/visual/Node.h"

namespace Pelmora2D::Effects {

// Tweens one property of the node (through an accessor, usually one of NodeValues) to the on or the
// off value over the duration, on the node's own tweener. The effect keeps no tween: the tween
// lives in the tweener.
template <class T>
class OnOffTweenEffect : public OnOffTimeEffect {
public:
    // accessor must outlive the effect (the NodeValues accessors live for the whole run).
    OnOffTweenEffect(std::shared_ptr<Visual::Node> node, float duration, const Tweening::IValueAccessor<T>& accessor,
                     T onValue, T offValue)
        : OnOffTimeEffect(std::move(node), duration), onValue_(onValue), offValue_(offValue), accessor_(&accessor) {}

    T OnValue() const noexcept { return onValue_; }
    void SetOnValue(T value) noexcept { onValue_ = value; }
    T OffValue() const noexcept { return offValue_; }
    void SetOffValue(T value) noexcept { offValue_ = value; }

    // Easing of the started tweens; none is linear.
    const Easing::EasingFunction& Easing() const noexcept { return easing_; }
    void SetEasing(Easing::EasingFunction easing) { easing_ = std::move(easing); }
    // Run when a started tween completes.
    const Action& CompletionAction() const noexcept { return completionAction_; }
    void SetCompletionAction(Action action) { completionAction_ = std::move(action); }
    // Stop running tweens before switching: those with the tag, or every tween of the node without one.
    bool StopPreviousTween() const noexcept { return stopPreviousTween_; }
    void SetStopPreviousTween(bool value) noexcept { stopPreviousTween_ = value; }
    // The tag of the started tweens and of the tweens to stop.
    std::optional<int> Tag() const noexcept { return tag_; }
    void SetTag(std::optional<int> tag) noexcept { tag_ = tag; }

    // Starts a tween of the property to value; on tells which way the switch goes.
    Tweening::TweenObject& TweenTo(T value, bool /*on*/) {
        TryStopTween();
        Visual::Node& node = TargetNode();
        Tweening::TweenObject& tween = node.Tweener().Start(Duration(), tag_, &node);
        tween.template Tween<T>(*accessor_, value, easing_);
        if (completionAction_) {
            tween.OnComplete(completionAction_);
        }
        return tween;
    }

    // With StopPreviousTween: stops the tweens under the tag, or without a tag cleans the node's
    // tweener, which stops every tween of the node, not only this effect's.
    void TryStopTween() {
        if (!stopPreviousTween_) {
            return;
        }
        if (tag_) {
            TargetNode().Tweener().Stop(*tag_);
        } else {
            TargetNode().Tweener().Clean();
        }
    }

    // Switches at once, without a tween.
    virtual void SetOn(bool on) {
        TryStopTween();
        StoreIsOn(on);
        accessor_->Set(TargetNode(), on ? onValue_ : offValue_);
    }

protected:
    void SetOn() override { TweenTo(onValue_, true); }
    void SetOff() override { TweenTo(offValue_, false); }

    const Tweening::IValueAccessor<T>& Accessor() const noexcept { return *accessor_; }

private:
    T onValue_;
    T offValue_;
    const Tweening::IValueAccessor<T>* accessor_;
    Easing::EasingFunction easing_;
    Action completionAction_;
    bool stopPreviousTween_ = false;
    std::optional<int> tag_;
};

}  // namespace Pelmora2D::Effects
