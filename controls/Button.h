#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/util/EventSender.h"
#include "engine/visual/Sprite.h"
#include "engine/visual/TouchSprite.h"

namespace Velvane::Controls {

class RadialSprite;

// An on-screen button: its sprite is the background, with an optional pressed look and an icon
// above it. A touch that begins on an enabled button presses it (the pressed look fades in and the
// button grows a little); its end is the click: the engine's touch-end event of the sprite
// (TouchEndEvent), which screens subscribe to, and a click sound.
//
// With a HoldDuration above 0 when the touch begins, the end does not click: the finger has to stay
// on the button (within 15 units of where it began) for that long, and then the button raises
// HoldCompleted and clicks at once. A disabled button refuses touches and does not click.
class Button : public Pelmora2D::Visual::TouchSprite {
public:
    // Seconds and factors of the pressed look.
    static constexpr float PressSeconds = 0.1f;
    static constexpr float PressScale = 1.1f;
    static constexpr float ReleaseDelay = 0.2f;
    static constexpr float ReleaseScaleSeconds = 0.1f;
    static constexpr float PressedFadeOutSeconds = 0.3f;
    // How far a held finger may drift from where it began, in the button's own units.
    static constexpr float HoldSlop = 15.0f;
    static constexpr float ClickVolume = 0.7f;

    // Art names; the pressed look and the icon may be left out.
    Button(const std::string& background, std::optional<std::string> pressed, std::optional<std::string> icon);
    // The big round button of the menus and panels with an icon.
    static std::shared_ptr<Button> ButtonBigWithIcon(const std::string& icon);

    // The rest scale, taken when the button goes on stage.
    float BaseScale() const noexcept { return baseScale_; }
    void SetBaseScale(float value) noexcept { baseScale_ = value; }
    bool Enabled() const noexcept { return enabled_; }
    void SetEnabled(bool value) noexcept { enabled_ = value; }
    // When set, a touch starting on the button is consumed so nodes beneath never receive it.
    bool MarkTouchHandled() const noexcept { return markTouchHandled_; }
    void SetMarkTouchHandled(bool value) noexcept { markTouchHandled_ = value; }
    // Seconds a touch must be held before the button acts; 0: a plain click.
    float HoldDuration() const noexcept { return holdDuration_; }
    void SetHoldDuration(float seconds) noexcept { holdDuration_ = seconds; }

    bool Pressed() const noexcept { return pressed_; }
    // A hold is running: a touch that began with a hold duration is still held and has not moved off.
    bool HoldRunning() const noexcept { return heldTouch_ != nullptr; }
    // The current touch began with a hold duration (its end will not click).
    bool HoldPending() const noexcept { return holdPending_; }
    // Seconds the running hold has lasted, and the duration it needs.
    float HoldTime() const noexcept { return holdTime_; }
    float HoldTarget() const noexcept { return holdTarget_; }
    // Seconds left of the running hold; 0 without one.
    float HoldRemaining() const noexcept;
    // Raised with the touch when a hold reaches its duration, before the click.
    Pelmora2D::Events::EventSender<Pelmora2D::Input::Touch*>& HoldCompleted() noexcept { return holdCompleted_; }

    // The button's click turns off the interactions of layer (normally the clickable layer holding
    // the button), so of the buttons in it only the first click counts, even when another touch
    // ends on another of them in the same frame.
    void DisableLayerOnClick(const std::shared_ptr<Pelmora2D::Visual::Node>& layer);

    // Shows how far a hold has come: the button's sprites drawn again over it, revealed clockwise
    // by progress (0..1), at factor times the button's opacity. Progress 0 or less hides them.
    void ShowHoldReveal(float progress, float opacityFactor);

    const std::shared_ptr<Pelmora2D::Visual::Sprite>& IconSprite() const noexcept { return icon_; }
    const std::shared_ptr<Pelmora2D::Visual::Sprite>& PressedSprite() const noexcept { return pressedSprite_; }
    // None until a hold is first shown.
    const std::shared_ptr<Pelmora2D::Visual::Node>& Reveal() const noexcept { return reveal_; }

    bool TouchBegin(Pelmora2D::Input::Touch& touch) override;
    bool TouchOut(Pelmora2D::Input::Touch& touch) override;
    void TouchEnd(Pelmora2D::Input::Touch& touch) override;
    void Update(float dt) override;

protected:
    void Initialize() override;
    void OnAddedToStage() override;
    void OnRemovedFromStage() override;

private:
    void HidePressed();
    void DoHidePressed();
    void DropHold() noexcept;
    // The click: the sprite's touch-end event, then one of the button sounds.
    void Click(Pelmora2D::Input::Touch& touch);
    void MakeReveal();

    float baseScale_ = 1;
    std::shared_ptr<Pelmora2D::Visual::Sprite> pressedSprite_;
    // Touches come from the engine's pool and outlive every holder; this one is dropped when its
    // touch goes out, ends, drifts or the button leaves the stage.
    Pelmora2D::Input::Touch* heldTouch_ = nullptr;
    Pelmora2D::Events::EventSender<Pelmora2D::Input::Touch*> holdCompleted_;
    std::string backgroundName_;
    std::optional<std::string> pressedName_;
    std::optional<std::string> iconName_;
    std::shared_ptr<Pelmora2D::Visual::Node> reveal_;
    std::shared_ptr<RadialSprite> backgroundRadial_;
    std::shared_ptr<RadialSprite> pressedRadial_;
    std::shared_ptr<RadialSprite> iconRadial_;
    std::shared_ptr<Pelmora2D::Visual::Sprite> icon_;
    float holdDuration_ = 0;
    float holdTime_ = 0;
    float holdTarget_ = 0;
    bool markTouchHandled_ = false;
    bool enabled_ = true;
    bool pressed_ = false;
    bool holdPending_ = false;
};

}  // namespace Velvane::Controls
