#pragma once

#include <box2d/b2_body.h>

#include <memory>
#include <vector>

#include "engine/util/Delegate.h"
#include "engine/util/EventSender.h"
#include "gameplay/IClickable.h"
#include "gameplay/IEatable.h"
#include "gameplay/ILaunchable.h"
#include "gameplay/IRestartable.h"
#include "gameplay/ISnotLinked.h"
#include "gameplay/ISpikesDestroyable.h"
#include "gameplay/ITeleportable.h"
#include "gameplay/IVectorPositionProvider.h"
#include "gameplay/objects/FurBodyClip.h"
#include "gameplay/physics/FixtureHandle.h"
#include "gameplay/physics/RevoluteJointHandle.h"

namespace Pelmora2D::Input {
class Touch;
}

namespace Pelmora2D::Visual {
class Sprite;
}

namespace Velvane::Content::Effects {
class Portal;
}

namespace Velvane::Gameplay {

class BaloonTail;
class BaloonTailSprite;
class HeroBodyClip;
class HeroEye;

// Furry one-eyed balloon on a string. Unattached it is a plain gravity body, handled by tentacles,
// springs, flower, spikes and portals as if it were the hero. Dragging the string end onto the hero
// attaches it: it inflates and pulls the hero up, the lift increasing per tentacle linked to
// either and fading near the level top. Tapping it detaches the hero. Bursting, being eaten or
// dropping out of the level fails the level (once); restart respawns it at its start via a swirl.
//
// Units: metres, radians and seconds for the body; pixels for the view. The lift, the fur's growth
// and the burst's pulse step once per update whatever its length.
class BaloonBodyClip : public FurBodyClip,
                       public IClickable,
                       public IRestartable,
                       public IVectorPositionProvider,
                       public ISnotLinked,
                       public ITeleportable,
                       public IEatable,
                       public ISpikesDestroyable,
                       public ILaunchable {
public:
    // The body clip of the string's end body, so that touches on the end find the balloon.
    class TailTouchClip : public BodyClip, public IClickable {
    public:
        explicit TailTouchClip(BaloonBodyClip& balloon);

        int Priority(Pelmora2D::Vector2 point) override { return balloon_.Priority(point); }
        float TouchDistance(Pelmora2D::Vector2 point) override { return balloon_.TouchDistance(point); }
        bool AcceptFreeTouches() const override { return true; }
        bool TouchBegan(Pelmora2D::Input::Touch& touch) override { return balloon_.TouchBegan(touch); }
        void TouchMove(Pelmora2D::Input::Touch& touch) override { balloon_.TouchMove(touch); }
        void TouchEnd(Pelmora2D::Input::Touch& touch) override { balloon_.TouchEnd(touch); }

    private:
        BaloonBodyClip& balloon_;
    };

    static constexpr float Mass = 0.659745f;
    static constexpr std::int16_t Group = -2;
    static constexpr float OuterRadius = 1;  // the sensor circle and the inflated balloon, metres
    static constexpr int ViewLayer = 9;
    static constexpr int PortalLayer = 8;
    static constexpr float EyeScale = 0.7f;
    // Fur radius in pixels: at rest, inflated; change per update.
    static constexpr float RestFurRadius = 13;
    static constexpr float InflatedFurRadius = 26;
    static constexpr float FurGrowthStep = 0.5f;
    // The lift, m/s^2: base, per linked tentacle, loss under the top, floor; change per update.
    static constexpr float BaseLift = 28;
    static constexpr float LiftPerLink = 2;
    static constexpr float TopLiftLoss = 44;
    static constexpr float MinLift = 7.3333335f;
    static constexpr float LiftStep = 2;
    static constexpr float TopMargin = 2.3333333f;
    static constexpr float RightEdgeMargin = 3.3333333f;
    static constexpr float MaxFallSpeed = 4.2f;
    static constexpr float TopFallSpeed = 1;
    // Touches and linking, metres.
    static constexpr float ReleaseTapRadius = 1;
    static constexpr float GrabRadius = 1.3333334f;
    static constexpr float MaxDragDistance = 5;
    static constexpr float LinkRadius = 1;
    static constexpr float LinkReach = 5.6666665f;
    static constexpr float RelinkSeconds = 0.5f;
    // An unlinked balloon lying on the hero is pushed aside after this long.
    static constexpr float OverlapSeconds = 1.5f;
    static constexpr float FallOutHeight = -1.6666666f;
    static constexpr int ExplosionFrames = 40;
    // Respawn steps, seconds.
    static constexpr float RespawnDelay = 0.2f;
    static constexpr float BeginRespawnDelay = 0.2f;
    static constexpr float ShowBodyDelay = 0.2f;
    static constexpr float GrowSeconds = 0.7f;
    static constexpr float HidePortalDelay = 0.2f;
    static constexpr float CreateBaloonDelay = 0.2f;

    BaloonBodyClip(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                   std::shared_ptr<Content::Hashtable> config);
    ~BaloonBodyClip() override;

    // The target lift (m/s^2) for the number of linked tentacles at height y under the level top,
    // near the right edge or not.
    static float LiftAcceleration(int links, float y, float top, bool nearEdge) noexcept;

    void Update(float dt) override;
    // The balloon while it carries the hero, else the string's end.
    Pelmora2D::Vector2 PositionVec() const override;
    float TouchDistance(Pelmora2D::Vector2 point) override;

    // ---- touches ----
    int Priority(Pelmora2D::Vector2 point) override;
    bool AcceptFreeTouches() const override { return true; }
    bool TouchBegan(Pelmora2D::Input::Touch& touch) override;
    void TouchMove(Pelmora2D::Input::Touch& touch) override;
    void TouchEnd(Pelmora2D::Input::Touch& touch) override;

    // ---- tentacles ----
    bool SnotEnabled() const override { return snotEnabled_; }
    void SetSnotEnabled(bool enabled) override { snotEnabled_ = enabled; }
    int LinkCount() const override { return linkCount_; }
    void SetLinkCount(int count) override { linkCount_ = count; }
    void AddDestroyAction(Pelmora2D::Action action) override;
    void RemoveDestroyAction(const Pelmora2D::Action& action) override;

    // ---- the ends ----
    void Restart() override;
    void Explode() override;
    void EatSpeedPauseScaleTime(Pelmora2D::Vector2 target, float speed, float pause, float scale,
                                float time) override;
    // Enabled, and neither eaten nor burst nor waiting for its restart.
    bool CanDie() const;
    // Told by the hero when it dies, is eaten, restarts or reaches the exit.
    void ReleaseHero();
    void MarkLevelCompleted();

    // ---- portals ----
    void Teleport();
    void AfterTeleport() override;
    void ForceClipPosition() override;
    void SetScaleTime(float scale, float time) override;

    // ---- state ----
    Pelmora2D::Events::EventSender<>& DestroyEvent() noexcept { return destroyEvent_; }
    Pelmora2D::Events::EventSender<>& HeroLinkEvent() noexcept { return heroLinkEvent_; }
    bool Launchable() const noexcept { return launchable_; }
    void SetLaunchable(bool value) noexcept { launchable_ = value; }
    bool Linked() const noexcept { return linked_; }
    bool Eaten() const noexcept { return eaten_; }
    bool Exploded() const noexcept { return exploded_; }
    bool RestartRequested() const noexcept { return restartRequested_; }
    bool LevelCompleted() const noexcept { return levelCompleted_; }
    bool Restarting() const noexcept { return restarting_; }
    float RelinkDelay() const noexcept { return relinkDelay_; }
    float Lift() const noexcept { return lift_; }
    float OverlapTime() const noexcept { return overlapTime_; }
    Pelmora2D::Vector2 StartPosition() const noexcept { return startPosition_; }
    float ViewScale() const noexcept { return viewScale_; }
    Pelmora2D::Input::Touch* DraggingTouch() const noexcept { return draggingTouch_; }
    const RevoluteJointHandle& HeroJoint() const noexcept { return heroJoint_; }
    const FixtureHandle& HoldingFixture() const noexcept { return holdingFixture_; }
    BaloonTail& Tail() const noexcept { return *tail_; }
    const std::shared_ptr<BaloonTailSprite>& TailSprite() const noexcept { return tailSprite_; }
    const std::shared_ptr<TailTouchClip>& TailTouch() const noexcept { return tailTouch_; }
    const std::shared_ptr<HeroEye>& Eye() const noexcept { return eye_; }
    const std::shared_ptr<FurCircle>& OuterFur() const noexcept { return outerFur_; }
    const std::shared_ptr<Pelmora2D::Visual::Sprite>& Legs() const noexcept { return legs_; }
    const std::shared_ptr<Content::Effects::Portal>& RespawnPortal() const noexcept { return portal_; }

protected:
    void Initialize() override;

private:
    static FurLook BalloonLook();

    // The body's type; the balloon's own mass comes back after the change (Box2D recomputes it
    // from the fixtures).
    void SetBodyType(b2BodyType type);
    void RestoreMass();
    void RaiseDestroy();

    void Respawn();
    void StopRespawnActions();
    void BeginRespawn();
    void ShowBody();
    void FinishRespawn();
    void HidePortal();
    void RefreshDamping();
    void EndTailDrag();
    void LinkToHero();
    void CreateBaloon();
    void OnHeroTeleport();
    void UpdateHeroSeparation(float dt);
    void UpdateLift();
    void UpdateFur();
    void UpdateExplosion();
    void DoExplode();
    void DisableExplosionBody();
    void RequestRestart(float delay);

    Pelmora2D::Events::EventSender<> destroyEvent_;
    Pelmora2D::Events::EventSender<> heroLinkEvent_;
    std::vector<Pelmora2D::Action> destroyActions_;
    bool snotEnabled_ = true;
    bool launchable_ = true;
    bool linked_ = false;
    int linkCount_ = 0;
    bool eaten_ = false;
    bool exploded_ = false;
    bool restartRequested_ = false;
    bool levelCompleted_ = false;
    bool restarting_ = false;
    Pelmora2D::Vector2 eatTarget_;
    float eatSpeed_ = 0;
    float relinkDelay_ = 0;
    float lift_ = 0;
    float overlapTime_ = 0;
    int explosionFrames_ = 0;
    int pulseSteps_ = 0;
    int pulseDirection_ = 1;
    Pelmora2D::Vector2 startPosition_;
    float viewScale_ = 1;
    b2MassData massData_{};
    Pelmora2D::Input::Touch* draggingTouch_ = nullptr;
    RevoluteJointHandle heroJoint_;
    FixtureHandle holdingFixture_;
    // The hero whose teleport event the balloon listens to while linked.
    HeroBodyClip* listenedHero_ = nullptr;

    std::unique_ptr<BaloonTail> tail_;
    std::shared_ptr<BaloonTailSprite> tailSprite_;
    std::shared_ptr<TailTouchClip> tailTouch_;
    std::shared_ptr<HeroEye> eye_;
    std::shared_ptr<FurCircle> outerFur_;
    std::shared_ptr<Pelmora2D::Visual::Sprite> legs_;
    std::shared_ptr<Content::Effects::Portal> portal_;
    std::shared_ptr<Pelmora2D::Visual::Node> smoke_;
};

}  // namespace Velvane::Gameplay
