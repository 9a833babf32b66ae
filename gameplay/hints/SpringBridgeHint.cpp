/*
 * Ties a timed hint to the springy sucker within 100 pixels. The hint is armed and listening only
 * when that sucker was made with its preset bar. The first bounce, bar build or bar removal hides
 * it and drops all three listeners. Restart repeats the binding.
 */
#include "gameplay/hints/SpringBridgeHint.h"

#include "gameplay/objects/suckers/SpringSuckerBodyClip.h"

namespace Velvane::Gameplay {

using Pelmora2D::Action;

SpringBridgeHint::SpringBridgeHint(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                                   std::shared_ptr<Content::Hashtable> config)
    : FadeHint(builder, std::move(body), std::move(clip), std::move(config)),
      subject_(FindFirst<SpringSuckerBodyClip>(SearchRadius)) {
    Bind();
}

void SpringBridgeHint::Bind() {
    // Clear old listeners before maybe adding them again, so Restart never doubles them.
    RemoveListeners();
    // Armed only when a sucker exists and was auto-created. Otherwise the hint is disarmed and has
    // no listeners.
    const bool preset = subject_ != nullptr && subject_->AutoCreated();
    SetArmed(preset);
    if (preset) {
        // One handler serves all three events; RemoveListeners builds the same bound action to
        // take each one off.
        const Action contact = Action::Bind<&SpringBridgeHint::OnContact>(this);
        Listen(subject_->BounceEvent(), contact);
        Listen(subject_->BarBuiltEvent(), contact);
        Listen(subject_->BarRemovedEvent(), contact);
    }
}

void SpringBridgeHint::RemoveListeners() {
    // With no sucker there is nothing to remove.
    if (subject_ == nullptr) {
        return;
    }
    const Action contact = Action::Bind<&SpringBridgeHint::OnContact>(this);
    subject_->BounceEvent().RemoveListener(contact);
    subject_->BarBuiltEvent().RemoveListener(contact);
    subject_->BarRemovedEvent().RemoveListener(contact);
}

void SpringBridgeHint::OnContact() {
    // The first event hides the hint and unsubscribes, so later events do nothing until Restart
    // binds again.
    Hide();
    RemoveListeners();
}

void SpringBridgeHint::Restart() {
    FadeHint::Restart();
    Bind();
}

}  // namespace Velvane::Gameplay
