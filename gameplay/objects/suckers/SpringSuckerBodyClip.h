#pragma once

#include "gameplay/objects/suckers/SuckerBodyClip.h"

namespace Velvane::Gameplay {

// A sucker whose bar bounces the hero: the hero's velocity is mirrored about the bar (the part
// across it damped) and it gets a kick off the bar's side, stronger with every tentacle holding
// it. With the item flag "auto" it starts with a full-length bar pointing left, which a restart
// brings back once the player has dragged it.
class SpringSuckerBodyClip : public SuckerBodyClip {
public:
    using SuckerBodyClip::SuckerBodyClip;

    void OnCollisionStartPoint(const BodyHandle& other, PhysicsContact& contact) override;
    void Restart() override;
    void CreateBodies() override;
    void MarkTouched() override { touched_ = true; }

    bool CanAutocreate() const;
    void AutoCreate();

    Pelmora2D::Events::EventSender<>& BounceEvent() noexcept { return bounceEvent_; }
    float BounceBase() const noexcept { return bounceBase_; }
    float LinkFactor() const noexcept { return linkFactor_; }
    float NormalFactor() const noexcept { return normalFactor_; }
    bool Touched() const noexcept { return touched_; }
    bool AutoCreated() const noexcept { return autoCreated_; }
    Pelmora2D::Vector2 BarAxis() const noexcept { return barAxis_; }
    Pelmora2D::Vector2 BarNormal() const noexcept { return barNormal_; }

protected:
    void Initialize() override;
    bool Springy() const override { return true; }
    void PlayBounceSound() override;

private:
    Pelmora2D::Events::EventSender<> bounceEvent_;
    float bounceBase_ = 1.0f;
    float linkFactor_ = 0.2f;
    float normalFactor_ = 0.75f;
    bool touched_ = false;
    bool autoCreated_ = false;
    Pelmora2D::Vector2 barAxis_{1, 0};
    Pelmora2D::Vector2 barNormal_{0, 1};
};

}  // namespace Velvane::Gameplay
