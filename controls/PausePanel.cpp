#include "controls/PausePanel.h"

#include "controls/IPlayScreenControls.h"

namespace Velvane::Controls {

PausePanel::PausePanel(IPlayScreenControls& game) : game_(game) {}

void PausePanel::Initialize() {
    Node::Initialize();
    SetVisible(false);
}

void PausePanel::Show() {
    if (shown_) {
        return;
    }
    shown_ = true;
    SetVisible(true);
}

void PausePanel::Hide() {
    if (!shown_) {
        return;
    }
    shown_ = false;
    SetVisible(false);
    game_.SetPaused(false);
}

}  // namespace Velvane::Controls
