#pragma once

#include <memory>
#include <string>

#include "controls/Button.h"

namespace Velvane::Controls {

// A button that flips Toggled at each click and shows an overlay (a strike-through, say) while it
// is toggled, and while it is pressed.
class ToggleButton : public Button {
public:
    static constexpr float OverlayFadeSeconds = 0.2f;

    using Button::Button;

    // Makes the overlay from an art name; called once after construction.
    void CreateToggle(const std::string& overlay);
    bool Toggled() const noexcept { return toggled_; }
    void SetToggled(bool value) noexcept { toggled_ = value; }
    // Fades the overlay in while toggled or pressed, else out (and hides it at the end).
    void RefreshToggle();
    const std::shared_ptr<Pelmora2D::Visual::Sprite>& Overlay() const noexcept { return overlay_; }

    bool TouchBegin(Pelmora2D::Input::Touch& touch) override;
    bool TouchOut(Pelmora2D::Input::Touch& touch) override;
    void TouchEnd(Pelmora2D::Input::Touch& touch) override;

private:
    std::shared_ptr<Pelmora2D::Visual::Sprite> overlay_;
    bool toggled_ = false;
};

}  // namespace Velvane::Controls
