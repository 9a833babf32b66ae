#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/visual/Sprite.h"
#include "engine/visual/TouchSprite.h"

namespace Velvane::Controls {

// An on-screen button: its sprite is the background, with an optional pressed look and an icon
// above it. A touch that begins on an enabled button presses it; its end is the click, the engine's
// touch-end event of the sprite (TouchEndEvent), which screens subscribe to. A disabled button
// refuses touches and does not click.
class Button : public Pelmora2D::Visual::TouchSprite {
public:
    // Art names; the pressed look and the icon may be left out.
    Button(const std::string& background, std::optional<std::string> pressed, std::optional<std::string> icon);

    // The rest scale, taken when the button goes on stage.
    float BaseScale() const noexcept { return baseScale_; }
    void SetBaseScale(float value) noexcept { baseScale_ = value; }
    bool Enabled() const noexcept { return enabled_; }
    void SetEnabled(bool value) noexcept { enabled_ = value; }
    bool Pressed() const noexcept { return pressed_; }

    const std::shared_ptr<Pelmora2D::Visual::Sprite>& IconSprite() const noexcept { return icon_; }
    const std::shared_ptr<Pelmora2D::Visual::Sprite>& PressedSprite() const noexcept { return pressedSprite_; }

    bool TouchBegin(Pelmora2D::Input::Touch& touch) override;
    bool TouchOut(Pelmora2D::Input::Touch& touch) override;
    void TouchEnd(Pelmora2D::Input::Touch& touch) override;

protected:
    void Initialize() override;
    void OnAddedToStage() override;

private:
    void SetPressedLook(bool pressed);

    std::optional<std::string> pressedName_;
    std::optional<std::string> iconName_;
    std::shared_ptr<Pelmora2D::Visual::Sprite> pressedSprite_;
    std::shared_ptr<Pelmora2D::Visual::Sprite> icon_;
    float baseScale_ = 1;
    bool enabled_ = true;
    bool pressed_ = false;
};

}  // namespace Velvane::Controls
