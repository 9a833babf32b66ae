#include "gameplay/objects/tentacles/SnotEye.h"

#include <cmath>

#include "engine/input/Touch.h"
#include "gameplay/objects/ropes/SnotData.h"
#include "gameplay/objects/tentacles/SnotBodyClip.h"
#include "gameplay/screen/VelvaneGame.h"

namespace Velvane::Gameplay {

SnotEye::SnotEye(LevelBuilderBase& builder, BodyHandle rootBody, SnotBodyClip& tentacle)
    : VelvaneBodyClip(builder, std::move(rootBody), nullptr, nullptr), tentacle_(tentacle) {}

int SnotEye::Priority(Pelmora2D::Vector2 /*point*/) {
    // At -10 while nothing is linked, so other touch targets win the touch.
    return tentacle_.IsLinked() ? 1 : -10;
}

bool SnotEye::TouchBegan(Pelmora2D::Input::Touch& /*touch*/) {
    pressed_ = true;
    return true;
}

void SnotEye::TouchMove(Pelmora2D::Input::Touch& touch) {
    CheckTouchDistance(touch);
}

void SnotEye::TouchEnd(Pelmora2D::Input::Touch& touch) {
    // The distance is checked before the release, so a finger that slid off the root at the last
    // moment releases nothing.
    CheckTouchDistance(touch);
    if (pressed_) {
        tentacle_.ReleaseSnot();
        pressed_ = false;
    }
}

float SnotEye::DistanceToRoot(const Pelmora2D::Input::Touch& touch) const {
    const Pelmora2D::Vector2 offset = Game().TouchToMetres(touch) - tentacle_.Snot().RootBody().Position();
    return offset.Length();
}

void SnotEye::CheckTouchDistance(Pelmora2D::Input::Touch& touch) {
    // Past the radius the press is dropped and the touch goes back to the play screen.
    if (DistanceToRoot(touch) > TapRadius) {
        pressed_ = false;
        Game().FreeTouch(touch);
    }
}

}  // namespace Velvane::Gameplay
