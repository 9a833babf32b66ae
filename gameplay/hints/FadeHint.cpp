/*
 * Drives a hint's view through fade-in and fade-out on the play screen's scheduler. Update turns
 * the armed flag into a single delayed Show, and Show fades the view in and may schedule Hide.
 * Restart fades out, re-arms the hint and cancels the kept schedule entries. The hidden flag gates
 * Show, and each action scheduled through ScheduleKept is kept so that it can be cancelled.
 */
#include "gameplay/hints/FadeHint.h"

#include <cmath>

#include "engine/effects/TweeningExtensions.h"
#include "engine/effects/tweening/Tweener.h"
#include "engine/visual/Node.h"
#include "gameplay/screen/VelvaneGame.h"

namespace Velvane::Gameplay {

namespace Tweens = Pelmora2D::Effects::TweeningExtensions;
using Pelmora2D::Action;

namespace {

// The view's opacity in whole 1/255 steps, as seconds of a full fade.
float OpacitySteps(const Pelmora2D::Visual::Node& view) {
    // For example, opacity 0.5 gives floor(127.5) = 127.
    return std::floor(255.0f * view.OpacityFloat());
}

}  // namespace

FadeHint::FadeHint(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                   std::shared_ptr<Content::Hashtable> config)
    : HintBase(builder, std::move(body), std::move(clip), std::move(config)) {
    if (Clip()) {
        Clip()->SetOpacityFloat(0);
        Clip()->SetVisible(false);
    }
}

void FadeHint::Update(float /*dt*/) {
    // Disarming in the same step means the show is scheduled once per arming.
    if (Game().TouchesEnabled() && armed_) {
        armed_ = false;
        ScheduleKept(Action::Bind<&FadeHint::Show>(this), ShowDelay);
    }
}

void FadeHint::ScheduleKept(Action action, float delay) {
    // A copy is kept before the move so that UnSchedule can later be given the same action.
    scheduledActions_.push_back(action);
    Schedule(std::move(action), delay);
}

void FadeHint::Show() {
    if (hidden_ || !Clip()) {
        return;
    }
    Clip()->SetVisible(true);
    // Cleaning drops any running fade-out, whose completion would otherwise turn the view
    // invisible after this fade-in.
    Clip()->Tweener().Clean();
    Tweens::FadeTo(*Clip(), FadeInTime(), 1.0f);
    if (HasToHide()) {
        // The cast selects the Hide overload that takes no argument.
        ScheduleKept(Action::Bind<static_cast<void (FadeHint::*)()>(&FadeHint::Hide)>(this), ShownSeconds);
    }
}

void FadeHint::HideView() {
    if (Clip()) {
        Clip()->SetVisible(false);
    }
}

void FadeHint::Hide(float time) {
    if (!Clip()) {
        return;
    }
    Clip()->Tweener().Clean();
    Tweens::FadeTo(*Clip(), time, 0.0f).OnComplete(Action::Bind<&FadeHint::HideView>(this));
}

void FadeHint::Hide() {
    if (hidden_) {
        return;
    }
    hidden_ = true;
    // Full opacity gives 255/255 = 1 s; opacity 0.5 gives 127/255 ≈ 0.5 s.
    Hide(Clip() ? OpacitySteps(*Clip()) / 255.0f : 0.0f);
}

void FadeHint::HalfHide() {
    // Full opacity gives 0.5 s.
    Hide(Clip() ? OpacitySteps(*Clip()) * 0.5f / 255.0f : 0.0f);
}

void FadeHint::Restart() {
    Hide(RestartFadeSeconds);
    armed_ = true;
    hidden_ = false;
    // Cancelling stops an old show or hide timer from firing after the restart.
    CancelScheduled();
}

void FadeHint::CancelScheduled() {
    for (const Action& action : scheduledActions_) {
        UnSchedule(action);
    }
    scheduledActions_.clear();
}

}  // namespace Velvane::Gameplay
