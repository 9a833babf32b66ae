/*
 * On a fresh level, fades a dark sprite out over FadeTime and keeps the play screen's light power
 * at one minus its opacity. After a restart the sprite starts hidden at opacity 0, so the light
 * power is 1 from the first update.
 */
#include "content/effects/backgrounds/FadeBackground.h"

#include <algorithm>

#include "content/effects/IPlayScreen.h"
#include "engine/util/Exceptions.h"

namespace Velvane::Content::Effects {

FadeBackground::FadeBackground(Pelmora2D::Visual::NodePtr view, std::shared_ptr<const Hashtable> config,
                               IPlayScreen* game)
    : BackgroundBase(std::move(view), std::move(config), game),
      sprite_(std::dynamic_pointer_cast<Pelmora2D::Visual::Sprite>(View())) {
    if (!sprite_) {
        throw Pelmora2D::InvalidCastException("Unable to cast object of type 'Node' to type 'Sprite'.");
    }
    if (Game().IsNewLevel()) {
        fadeOpacity_ = 1;
    } else {
        sprite_->SetOpacityFloat(0);
        sprite_->SetVisible(false);
    }
}

void FadeBackground::Update(float dt) {
    // This is set before the visibility check, so the light stays at 1 once the sprite is hidden.
    Game().SetLightPower(1 - sprite_->OpacityFloat());
    if (!sprite_->Visible()) {
        return;
    }
    // This step is dt / FadeTime: a 1/60 s frame takes off 1/1800. fadeOpacity_ itself is not
    // clamped and goes below 0.
    fadeOpacity_ -= 2 * dt / (2 * FadeTime);
    sprite_->SetOpacityFloat(std::clamp(fadeOpacity_, 0.0f, 1.0f));
    if (sprite_->OpacityFloat() <= 0) {
        sprite_->SetVisible(false);
    }
}

}  // namespace Velvane::Content::Effects
