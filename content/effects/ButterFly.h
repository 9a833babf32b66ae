#pragma once

#include "content/effects/FlyBase.h"

namespace Velvane::Content::Effects {

// A butterfly that flutters about the point where it was made: its target sways within a box 10
// units wide to the right of the start point and 7 units high around it, driven by its own
// flutter phase (across) and the fly's phase (up and down).
class ButterFly : public FlyBase {
public:
    using FlyBase::FlyBase;

    // Advances the flutter phase by the flutter speed (per update), aims at ChooseTarget, then
    // the fly's step.
    void Update(float dt) override;
    // (start x + (sin flutter phase + 1) x 5, start y + sin phase x 3.5).
    Pelmora2D::Vector2 ChooseTarget() const;

    float FlutterPhase() const noexcept { return flutterPhase_; }
    // Radians per update; its creator sets it (the menu draws 0.01 to 0.03).
    float FlutterSpeed() const noexcept { return flutterSpeed_; }
    void SetFlutterSpeed(float value) noexcept { flutterSpeed_ = value; }

private:
    float flutterPhase_ = 0;
    float flutterSpeed_ = 0;
};

}  // namespace Velvane::Content::Effects
