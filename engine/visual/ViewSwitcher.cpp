#include "engine/visual/ViewSwitcher.h"

namespace Pelmora2D::Visual {

ViewSwitcher::ViewSwitcher() : previousHidden_(Action::Bind<&ViewSwitcher::OnPreviousViewHide>(this)) {}

void ViewSwitcher::SetCurrentView(NodePtr view) {
    if (view == current_) {
        return;
    }
    if (hiding_) {
        // The hide in progress shows whichever view is current when it completes.
        current_ = std::move(view);
        return;
    }
    previous_ = std::move(current_);
    current_ = std::move(view);
    if (!previous_) {
        ShowCurrentView();
    } else {
        HidePreviousAndShowCurrentView();
    }
}

void ViewSwitcher::ShowCurrentView() {
    if (!current_) {
        return;
    }
    NodePtr view = current_;  // a listener may switch again
    beforeShow_.SendEvent();
    view->SetInteractionsEnabled(true);
    AddChild(view, 0);
    if (showAction_) {
        showAction_(*view);
    }
}

void ViewSwitcher::HidePreviousAndShowCurrentView() {
    previous_->SetInteractionsEnabled(false);
    if (hideAction_) {
        hiding_ = true;
        NodePtr hidden = previous_;
        hideAction_(*hidden, previousHidden_);
        return;
    }
    RemovePreviousView();
    ShowCurrentView();
}

void ViewSwitcher::OnPreviousViewHide() {
    // A second call of the same callback finds no hide running.
    if (!hiding_) {
        return;
    }
    hiding_ = false;
    RemovePreviousView();
    ShowCurrentView();
}

void ViewSwitcher::RemovePreviousView() {
    if (previous_) {
        previous_->RemoveFromParent();
    }
    previous_ = nullptr;
}

}  // namespace Pelmora2D::Visual
