/*
 * Drives the play screen's fly opacity from the sun: a fade from full on a new level, otherwise
 * the flies are hidden at once.
 */
#include "content/effects/backgrounds/SunBackground.h"

#include "content/effects/IPlayScreen.h"

namespace Velvane::Content::Effects {

SunBackground::SunBackground(Pelmora2D::Visual::NodePtr view, std::shared_ptr<const Hashtable> config,
                             IPlayScreen* game)
    : MoveBackground(std::move(view), std::move(config), game) {
    if (Game().IsNewLevel()) {
        flyAlpha_ = 255;
    } else {
        flyAlpha_ = 0;
        // Cleaning the view's tweens is what keeps the sun still on a restart.
        View()->Tweener().Clean();
        Game().SetFlyOpacity(0);
    }
}

void SunBackground::Update(float /*dt*/) {
    if (flyAlpha_ >= 0) {
        Game().SetFlyOpacity(flyAlpha_);
        // From 255, 638 updates set a fading value (the last is 0.2) before the else branch takes
        // over and keeps setting 0.
        flyAlpha_ -= FadeStep;
    } else {
        Game().SetFlyOpacity(0);
    }
}

}  // namespace Velvane::Content::Effects
