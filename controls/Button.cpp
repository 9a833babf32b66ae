/*
 * Drives a button through its press, release, hold and click. TouchBegin sets pressed_ and, when a
 * hold duration is set, starts following the touch. Update then advances that hold each frame, and
 * either completes it or abandons it. TouchEnd, TouchOut and a completed hold all call
 * HidePressed, which waits ReleaseDelay before undoing the pressed look, and only if no new press
 * came in between. Click is the one path that raises the sprite's touch-end event and plays a
 * sound. The radial reveal copies are built only when a hold is first shown.
 */
#include "controls/Button.h"

#include <algorithm>
#include <utility>

#include "content/tables/Sounds.h"
#include "controls/RadialSprite.h"
#include "engine/effects/TweeningExtensions.h"
#include "engine/effects/tweening/Tweener.h"
#include "engine/input/Touch.h"
#include "engine/sound/SoundManager.h"

namespace Velvane::Controls {

namespace Tweens = Pelmora2D::Effects::TweeningExtensions;
using Pelmora2D::Input::Touch;
using Pelmora2D::Visual::Node;
using Pelmora2D::Visual::Sprite;

// The art names are kept so that MakeReveal can build radial copies of the same sprites later.
Button::Button(const std::string& background, std::optional<std::string> pressed, std::optional<std::string> icon)
    : TouchSprite(background), backgroundName_(background), pressedName_(std::move(pressed)), iconName_(std::move(icon)) {}

std::shared_ptr<Button> Button::ButtonBigWithIcon(const std::string& icon) {
    return Node::Create<Button>("menu/McButtonBackgroundBig", "menu/McButtonPressedBig", icon);
}

void Button::Initialize() {
    TouchSprite::Initialize();
    if (pressedName_) {
        // Starts hidden and fully transparent, so the first press fades it in from 0.
        pressedSprite_ = Node::Create<Sprite>(*pressedName_);
        AddChild(pressedSprite_, 0);
        pressedSprite_->SetVisible(false);
        pressedSprite_->SetOpacityFloat(0);
    }
    if (iconName_) {
        // Added after the pressed look, so drawn above it.
        icon_ = Node::Create<Sprite>(*iconName_);
        AddChild(icon_, 0);
    }
}

void Button::OnAddedToStage() {
    TouchSprite::OnAddedToStage();
    // Puts back the rest scale on every arrival, whatever scale the earlier press tweens left.
    SetScale(baseScale_);
}

void Button::OnRemovedFromStage() {
    TouchSprite::OnRemovedFromStage();
    // Off stage the held touch can no longer be followed, and no end will come for it.
    DropHold();
}

// For example, a 1.0 s hold that has run 0.4 s leaves 0.6; an overshoot is clamped to 0.
float Button::HoldRemaining() const noexcept {
    return heldTouch_ != nullptr ? std::max(0.0f, holdTarget_ - holdTime_) : 0.0f;
}

void Button::DropHold() noexcept {
    heldTouch_ = nullptr;
    holdTime_ = 0;
}

bool Button::TouchBegin(Touch& touch) {
    if (!enabled_) {
        return false;
    }
    if (markTouchHandled_) {
        touch.Handled = true;
    }
    TouchSprite::TouchBegin(touch);
    pressed_ = true;
    // The target copies holdDuration_ now, so changing HoldDuration during a running hold does not
    // change that hold.
    holdPending_ = holdDuration_ > 0;
    if (holdPending_) {
        heldTouch_ = &touch;
        holdTime_ = 0;
        holdTarget_ = holdDuration_;
    }
    if (pressedSprite_) {
        pressedSprite_->SetVisible(true);
        // Cleans the tweener first, so a fade-out still running from the last release cannot hide
        // the sprite after this fade-in.
        pressedSprite_->Tweener().Clean();
        Tweens::FadeTo(*pressedSprite_, PressSeconds, 1.0f);
    }
    // With the default base scale of 1, the button grows to 1.1.
    Tweens::ScaleTo(*this, PressSeconds, PressScale * baseScale_);
    return true;
}

bool Button::TouchOut(Touch& touch) {
    DropHold();
    HidePressed();
    // The hold and the pressed look are dropped even when the button is disabled, but the base
    // handler runs only when it is enabled.
    return enabled_ && TouchSprite::TouchOut(touch);
}

void Button::TouchEnd(Touch& touch) {
    HidePressed();
    // Decided before holdPending_ is cleared. A touch that began with a hold never clicks on its
    // end; only Update can click it.
    const bool click = enabled_ && !holdPending_;
    holdPending_ = false;
    DropHold();
    if (click) {
        Click(touch);
    }
}

void Button::Click(Touch& touch) {
    // The base TouchEnd is what raises TouchEndEvent, so both the plain end and a completed hold
    // reach listeners only through here.
    TouchSprite::TouchEnd(touch);
    Pelmora2D::Sound::SoundManager::PlayRandomSound(Content::Sounds::ButtonSounds(), ClickVolume);
}

void Button::HidePressed() {
    if (!pressed_) {
        return;
    }
    pressed_ = false;
    // The release waits ReleaseDelay; the scheduled callback receives the node and casts it back
    // to this Button.
    Tweens::Schedule(*this, ReleaseDelay, [](Node& node) { static_cast<Button&>(node).DoHidePressed(); });
}

void Button::DoHidePressed() {
    if (pressed_) {
        return;  // pressed again meanwhile
    }
    Tweens::ScaleTo(*this, ReleaseScaleSeconds, baseScale_);
    if (pressedSprite_) {
        Sprite* pressedSprite = pressedSprite_.get();
        pressedSprite->Tweener().Clean();
        // Hiding the sprite once the fade ends keeps it from being drawn at zero opacity.
        Tweens::FadeTo(*pressedSprite, PressedFadeOutSeconds, 0.0f).OnComplete([pressedSprite] {
            pressedSprite->SetVisible(false);
        });
    }
}

void Button::Update(float dt) {
    TouchSprite::Update(dt);
    if (heldTouch_ == nullptr) {
        return;
    }
    Touch& touch = *heldTouch_;
    // Both points are converted into the button's own units, so HoldSlop is measured there. A
    // drift of 20 units exceeds 15 and abandons the hold.
    const Pelmora2D::Vector2 now = GlobalToLocal(touch.Position, true);
    const Pelmora2D::Vector2 start = GlobalToLocal(touch.StartPosition, false);
    if (Pelmora2D::Vector2::Distance(now, start) > HoldSlop) {
        // Abandoned: the hold stays pending, so the touch's end does not click either.
        DropHold();
        return;
    }
    holdTime_ += dt;
    // With holdTarget_ at 1.0 and frames of 0.016 s, the hold completes on about the 63rd frame.
    if (holdTime_ < holdTarget_) {
        return;
    }
    // The hold is dropped before HoldCompleted is raised, so listeners see HoldRunning as false. A
    // button disabled by this point only releases its look.
    DropHold();
    HidePressed();
    if (enabled_) {
        holdCompleted_.SendObject(&touch);
        Click(touch);
    }
}

void Button::DisableLayerOnClick(const std::shared_ptr<Node>& layer) {
    // A weak pointer, so the listener does not keep the layer alive; it does nothing once the
    // layer is gone.
    std::weak_ptr<Node> weak = layer;
    TouchEndEvent().AddListener(Pelmora2D::ActionOf<Pelmora2D::Visual::NodeTouch>([weak](Pelmora2D::Visual::NodeTouch) {
        if (auto held = weak.lock()) {
            held->SetInteractionsEnabled(false);
        }
    }));
}

void Button::MakeReveal() {
    // The container ignores the parent's opacity, so ShowHoldReveal sets its opacity itself. It is
    // added last, so it draws over the button's own sprites.
    reveal_ = Node::Create<Node>();
    reveal_->SetIgnoreParentOpacity(true);
    backgroundRadial_ = Node::Create<RadialSprite>(backgroundName_);
    reveal_->AddChild(backgroundRadial_, 0);
    if (pressedName_) {
        pressedRadial_ = Node::Create<RadialSprite>(*pressedName_);
        reveal_->AddChild(pressedRadial_, 0);
    }
    if (iconName_) {
        iconRadial_ = Node::Create<RadialSprite>(*iconName_);
        reveal_->AddChild(iconRadial_, 0);
    }
    AddChild(reveal_, 0);
}

void Button::ShowHoldReveal(float progress, float opacityFactor) {
    if (progress <= 0) {
        if (reveal_) {
            reveal_->SetVisible(false);
        }
        return;
    }
    if (!reveal_) {
        MakeReveal();
    }
    reveal_->SetVisible(true);
    reveal_->SetOpacityFloat(opacityFactor * OpacityFloat());
    backgroundRadial_->SetProgress(progress);
    if (pressedRadial_) {
        // The pressed copy follows the pressed sprite's current visibility and its opacity,
        // clamped to 0..1, so it matches it mid-fade.
        pressedRadial_->SetVisible(pressedSprite_->Visible());
        pressedRadial_->SetOpacityFloat(std::clamp(pressedSprite_->OpacityFloat(), 0.0f, 1.0f));
        pressedRadial_->SetProgress(progress);
    }
    if (iconRadial_) {
        // Copied on each call, so the icon copy follows any move or scale given to the icon.
        iconRadial_->SetPosition(icon_->Position());
        iconRadial_->SetScale(icon_->Scale());
        iconRadial_->SetProgress(progress);
    }
}

}  // namespace Velvane::Controls
