#include "controls/Button.h"

#include <utility>

namespace Velvane::Controls {

using Pelmora2D::Visual::Node;
using Pelmora2D::Visual::Sprite;

Button::Button(const std::string& background, std::optional<std::string> pressed, std::optional<std::string> icon)
    : TouchSprite(background), pressedName_(std::move(pressed)), iconName_(std::move(icon)) {}

void Button::Initialize() {
    TouchSprite::Initialize();
    if (pressedName_) {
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
    SetScale(baseScale_);
}

bool Button::TouchBegin(Pelmora2D::Input::Touch& touch) {
    if (!enabled_) {
        return false;
    }
    TouchSprite::TouchBegin(touch);
    SetPressedLook(true);
    return true;
}

bool Button::TouchOut(Pelmora2D::Input::Touch& touch) {
    SetPressedLook(false);
    return enabled_ && TouchSprite::TouchOut(touch);
}

void Button::TouchEnd(Pelmora2D::Input::Touch& touch) {
    SetPressedLook(false);
    if (enabled_) {
        TouchSprite::TouchEnd(touch);
    }
}

void Button::SetPressedLook(bool pressed) {
    pressed_ = pressed;
    if (pressedSprite_) {
        pressedSprite_->SetVisible(pressed);
        pressedSprite_->SetOpacityFloat(pressed ? 1.0f : 0.0f);
    }
}

}  // namespace Velvane::Controls
