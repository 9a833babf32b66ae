#pragma once

#include <memory>

#include "engine/effects/onoff/OnOffTweenEffect.h"
#include "engine/util/EventSender.h"

namespace Pelmora2D::Effects {

// Fades a node in to an opacity and shows it, or fades it out to 0 and hides it when the fade
// completes. VisibilityChanged is raised when the node is shown and after it has been hidden; a
// fade-out stopped before its end neither hides the node nor raises the event.
class FadeAndHideEffect : public OnOffTweenEffect<float> {
public:
    FadeAndHideEffect(std::shared_ptr<Visual::Node> node, float duration, float onOpacity);
    ~FadeAndHideEffect() override;

    Events::EventSender<FadeAndHideEffect*>& VisibilityChanged() noexcept { return visibilityChanged_; }
    // Fading in starts from opacity 0 (true by default) instead of the current opacity.
    bool ResetOpacityOnShow() const noexcept { return resetOpacityOnShow_; }
    void SetResetOpacityOnShow(bool value) noexcept { resetOpacityOnShow_ = value; }

    // At once: opacity to the on value or 0, visibility to on, then the event.
    void SetOn(bool on) override;

protected:
    void SetOn() override;
    void SetOff() override;
    void OnHide();

private:
    void RaiseVisibilityChanged();

    const Tweening::IValueAccessor<bool>* visibility_;
    Events::EventSender<FadeAndHideEffect*> visibilityChanged_;
    // Expires with the effect: a fade-out that completes after the effect is gone does not call it.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    bool resetOpacityOnShow_ = true;
};

}  // namespace Pelmora2D::Effects
