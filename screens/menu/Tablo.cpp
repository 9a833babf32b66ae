/*
 * Swings the plate in or out with scale and rotation tweens, hiding it only once a close finishes.
 */
#include "screens/menu/Tablo.h"

#include <numbers>

#include "engine/effects/TweeningExtensions.h"
#include "engine/effects/tweening/Tweener.h"

namespace Velvane::Screens {

namespace Tweens = Pelmora2D::Effects::TweeningExtensions;

void Tablo::SetOpen(bool value) {
    if (value == open_) {
        return;
    }
    open_ = value;
    // Stops a running swing, so a close's completion cannot hide a plate that was reopened
    // mid-swing.
    Tweener().Clean();
    if (value) {
        SetVisible(true);
        Tweens::ScaleTo(*this, SwingSeconds, 1.0f);
        Tweens::RotateTo(*this, SwingSeconds, 0.0f);
    } else {
        Tweens::ScaleTo(*this, SwingSeconds, 0.0f);
        Tweens::RotateTo(*this, SwingSeconds, std::numbers::pi_v<float> / 2).OnComplete([this] {
            SetVisible(false);
        });
    }
}

}  // namespace Velvane::Screens
