#pragma once

#include "gameplay/IClickable.h"
#include "gameplay/VelvaneBodyClip.h"

namespace Velvane::Gameplay {

class SnotBodyClip;

// Touch target sitting on the root body of a grabbable tentacle; tapping it releases the tentacle's
// current link. If the finger drifts beyond TapRadius from the root, the tap is abandoned and the
// play screen gets the touch back as a free one. No view, no item bag; owned by the tentacle.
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
