#pragma once

#include "gameplay/IClickable.h"
#include "gameplay/VelvaneBodyClip.h"

namespace Velvane::Gameplay {

class SnotBodyClip;

// The touchable clip on a grabbable tentacle's root body: a tap on it lets go of whatever the
// tentacle holds. A tap that wanders farther than TapRadius from the root is cancelled and the
// touch is handed back to the play screen. It has no view and no item bag; the tentacle owns it.
class SnotEye : public VelvaneBodyClip, public IClickable {
public:
    // Metres from the root within which a tap stays a tap (55 level pixels).
    static constexpr float TapRadius = 1.8333334f;

    SnotEye(LevelBuilderBase& builder, BodyHandle rootBody, SnotBodyClip& tentacle);

    // 1 while the tentacle is linked, -10 otherwise.
    int Priority(Pelmora2D::Vector2 point) override;
    float TouchDistance(Pelmora2D::Vector2 point) override { return VelvaneBodyClip::TouchDistance(point); }
    bool AcceptFreeTouches() const override { return false; }
    bool TouchBegan(Pelmora2D::Input::Touch& touch) override;
    void TouchMove(Pelmora2D::Input::Touch& touch) override;
    void TouchEnd(Pelmora2D::Input::Touch& touch) override;

    SnotBodyClip& Tentacle() const noexcept { return tentacle_; }
    bool Pressed() const noexcept { return pressed_; }

protected:
    virtual void CheckTouchDistance(Pelmora2D::Input::Touch& touch);
    // The touch's distance from the root body, metres.
    float DistanceToRoot(const Pelmora2D::Input::Touch& touch) const;
    void SetPressed(bool value) noexcept { pressed_ = value; }

private:
    SnotBodyClip& tentacle_;
    bool pressed_ = false;
};

}  // namespace Velvane::Gameplay
