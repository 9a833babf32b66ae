/*
 * A button with a flip state: touches update the flip and Button's pressed state, and
 * RefreshToggle fades an overlay sprite to match, so the overlay shows while toggled or held.
 */
#include "controls/ToggleButton.h"

#include "engine/effects/TweeningExtensions.h"
#include "engine/effects/tweening/Tweener.h"

namespace Velvane::Controls {

namespace Tweens = Pelmora2D::Effects::TweeningExtensions;
using Pelmora2D::Input::Touch;
using Pelmora2D::Visual::Node;
using Pelmora2D::Visual::Sprite;

void ToggleButton::CreateToggle(const std::string& overlay) {
    overlay_ = Node::Create<Sprite>(overlay);
    AddChild(overlay_, 0);
    overlay_->SetVisible(false);
    // Starts transparent and hidden, so the first fade-in rises from zero.
    overlay_->SetOpacityFloat(0);
}

bool ToggleButton::TouchBegin(Touch& touch) {
    const bool taken = Button::TouchBegin(touch);
    if (Enabled()) {
        // Called after the base call, so Pressed already reflects the new press.
        RefreshToggle();
    }
    return taken;
}

bool ToggleButton::TouchOut(Touch& touch) {
    const bool kept = Button::TouchOut(touch);
    if (Enabled()) {
        RefreshToggle();
    }
    return kept;
}

void ToggleButton::TouchEnd(Touch& touch) {
    // Flipped before the click, so the click's listeners read the new state.
    if (Enabled()) {
        toggled_ = !toggled_;
    }
    Button::TouchEnd(touch);
    // Runs whether enabled or not, so a release always settles the overlay.
    RefreshToggle();
}

void ToggleButton::RefreshToggle() {
    if (!overlay_) {
        return;
    }
    Sprite* overlay = overlay_.get();
    // Stops a running fade, so the hide queued by an earlier fade-out cannot fire after this
    // fade-in.
    overlay->Tweener().Clean();
    if (toggled_ || Pressed()) {
        overlay->SetVisible(true);
        Tweens::FadeTo(*overlay, OverlayFadeSeconds, 1.0f);
    } else {
        Tweens::FadeTo(*overlay, OverlayFadeSeconds, 0.0f).OnComplete([overlay] { overlay->SetVisible(false); });
    }
}

}  // namespace Velvane::Controls
