#pragma once

#include "engine/util/Delegate.h"
#include "engine/util/EventSender.h"
#include "engine/visual/Node.h"

namespace Pelmora2D::Visual {

// Shows one view (a whole screen, typically) at a time and replaces it in order: the old view is
// hidden (through the owner's HideAction, which calls back when done) and taken off stage before
// the new view goes on stage and is shown. The switcher knows no timing and never disposes a view.
//
// A view set while a hide is still running replaces the view waiting to be shown: when the hide
// completes, the newest view is shown (the one in between never goes on stage).
class ViewSwitcher : public Node {
public:
    using ShowActionType = ActionOf<Node&>;
    // The view to hide and the callback to call, once, when it may be removed.
    using HideActionType = Delegate<void(Node&, Action)>;

    ViewSwitcher();

    const NodePtr& CurrentView() const noexcept { return current_; }
    // Nothing for the current view; otherwise the switch described above.
    void SetCurrentView(NodePtr view);

    void SetShowAction(ShowActionType action) { showAction_ = std::move(action); }
    void SetHideAction(HideActionType action) { hideAction_ = std::move(action); }
    // Raised before a view is added.
    Events::EventSender<>& BeforeShowEvent() noexcept { return beforeShow_; }

    // True between a HideAction call and its callback.
    bool Hiding() const noexcept { return hiding_; }
    const NodePtr& PreviousView() const noexcept { return previous_; }

private:
    void ShowCurrentView();
    void HidePreviousAndShowCurrentView();
    void OnPreviousViewHide();
    void RemovePreviousView();

    ShowActionType showAction_;
    HideActionType hideAction_;
    NodePtr current_;
    NodePtr previous_;
    Action previousHidden_;
    Events::EventSender<> beforeShow_;
    bool hiding_ = false;
};

}  // namespace Pelmora2D::Visual
