/*
 * Adds visibility to an opacity on/off tween. Showing makes the node visible and raises the event
 * before the fade-in starts. Hiding tweens opacity to 0 and leaves the hiding to a finish setter
 * and the completion action on that tween.
 */
#include "engine/effects/onoff/FadeAndHideEffect.h"

#include "engine/effects/tweening/ValueSetter.h"
#include "engine/visual/Node.h"
#include "engine/visual/NodeValues.h"

namespace Pelmora2D::Effects {

using Visual::NodeValues;

FadeAndHideEffect::FadeAndHideEffect(std::shared_ptr<Visual::Node> node, float duration, float onOpacity)
    : OnOffTweenEffect<float>(std::move(node), duration, NodeValues::Opacity(), onOpacity, 0),
      visibility_(&NodeValues::Visible()) {}

FadeAndHideEffect::~FadeAndHideEffect() = default;

void FadeAndHideEffect::SetOn() {
    // Visible before the fade starts, so the fade-in can be seen.
    visibility_->Set(TargetNode(), true);
    RaiseVisibilityChanged();
    if (resetOpacityOnShow_) {
        Accessor().Set(TargetNode(), 0);
    }
    TweenTo(OnValue(), true);
}

void FadeAndHideEffect::SetOff() {
    // The finish setter and the completion action both go on the fade-out tween that TweenTo
    // returns.
    Tweening::TweenObject& tween = TweenTo(OffValue(), false);
    // Hidden when the fade ends, and only then.
    tween.AddFinishSetter(Tweening::Setters::New<bool>(&TargetNode(), *visibility_, false));
    // The action holds a raw this, so it runs OnHide only while the weak copy of alive_ has not
    // expired.
    tween.OnComplete(Action([this, alive = std::weak_ptr<int>(alive_)] {
        if (!alive.expired()) {
            OnHide();
        }
    }));
}

void FadeAndHideEffect::SetOn(bool on) {
    // The base sets the opacity at once, then visibility follows on; the event is raised even if
    // visibility did not change.
    OnOffTweenEffect<float>::SetOn(on);
    visibility_->Set(TargetNode(), on);
    RaiseVisibilityChanged();
}

void FadeAndHideEffect::OnHide() { RaiseVisibilityChanged(); }

void FadeAndHideEffect::RaiseVisibilityChanged() {
    // Sent twice: through the argument-less EventSender<void> part, then with this as the object.
    visibilityChanged_.EventSender<void>::SendEvent();
    visibilityChanged_.SendObject(this);
}

}  // namespace Pelmora2D::Effects
