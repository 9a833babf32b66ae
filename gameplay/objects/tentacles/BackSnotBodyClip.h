#pragma once

#include "gameplay/IClickable.h"
#include "gameplay/objects/tentacles/SnotBodyClipBase.h"

namespace Velvane::Gameplay {

class BackSnotEye;

// A background tentacle: scenery behind the level's objects that sways by itself, with a large eye
// at its tip that looks around. A touch makes it flinch toward its root and blink, and goes on to
// whatever lies under it: the tentacle never captures a touch. One whose item turns it up or to a
// side floats (its parts weightless, its tip with a fifth of its weight); otherwise it hangs.
class BackSnotBodyClip : public SnotBodyClipBase, public IClickable {
public:
    static constexpr int BackLayer = -9;
    static constexpr float FlinchImpulse = 0.7f;
    // The eye's scale is the item's scale.x over this.
    static constexpr float EyeScaleDivisor = 10.24f;

    BackSnotBodyClip(LevelBuilderBase& builder, std::shared_ptr<SnotData> rope, NodePtr clip,
                     std::shared_ptr<Content::Hashtable> config);

    void Update(float dt) override;

    // ---- the rope clip's steps ----
    // The eye sits at the tip.
    BodyHandle EyeBody() const override { return Body(); }
    int Layer() const override { return BackLayer; }
    std::string BaseEndClipName() const override { return "McBackSnotBase"; }
    std::string BaseClipName() const override { return "McBackSnotBase"; }
    NodePtr CreateEye() override;
    std::shared_ptr<SnotSprite> CreateClip() override;

    // ---- touches: never taken ----
    int Priority(Pelmora2D::Vector2 /*point*/) override { return -1; }
    float TouchDistance(Pelmora2D::Vector2 point) override { return VelvaneBodyClip::TouchDistance(point); }
    bool AcceptFreeTouches() const override { return false; }
    // Flinch, blink, look at the finger; false.
    bool TouchBegan(Pelmora2D::Input::Touch& touch) override;
    void TouchEnd(Pelmora2D::Input::Touch& /*touch*/) override {}
    void TouchMove(Pelmora2D::Input::Touch& /*touch*/) override {}

    BackSnotEye* TipEye() const noexcept;
    float SwayForce() const noexcept { return swayForce_; }
    float SwayPhase() const noexcept { return swayPhase_; }
    float SwaySpeed() const noexcept { return swaySpeed_; }
    bool Floating() const noexcept { return floating_; }
    bool FloatingDecided() const noexcept { return floatingDecided_; }

protected:
    void Initialize() override;

private:
    // The item's scale.x.
    float ScaleX() const;

    float swayForce_ = 0.25f;
    float swayPhase_ = 0;
    float swaySpeed_ = 0;
    bool floating_ = false;
    bool floatingDecided_ = false;
};

}  // namespace Velvane::Gameplay
