#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/util/Delegate.h"
#include "engine/util/EventSender.h"
#include "gameplay/IBonusAcceptable.h"
#include "gameplay/IEatable.h"
#include "gameplay/ILaunchable.h"
#include "gameplay/IRestartable.h"
#include "gameplay/ISnotLinked.h"
#include "gameplay/ISpikesDestroyable.h"
#include "gameplay/ITeleportable.h"
#include "gameplay/IVectorPositionProvider.h"
#include "gameplay/VelvaneBodyClip.h"

namespace Velvane::Content::Effects {
class HeroTail;
class Portal;
}  // namespace Velvane::Content::Effects

namespace Pelmora2D::Visual {
class Sprite;
}

namespace Velvane::Gameplay {

class BlackTail;
class HeroEye;
class HeroExplosion;

// The round hero every level revolves around. It has no direct controls: gravity makes it roll and
// fly, while level objects pull, launch, carry, swallow or teleport it. Visuals: body sprite with a
// ground shadow, a highlight facing the light, the eye and a tail. Confined by the level's left,
// right and top edges; dozes off when resting; reacts to hard hits. Owns every ending a level can
// have for it (exit, dropping out the bottom, spikes, being eaten), each played via a single finish
// move, plus the restart that returns it.
//
// Units: body values in metres, radians and seconds; node values in level pixels. Some steps count
// per update, not per second (the breath, the finish move's speed, the scale easing); each says so.
//
// Made by the body-clip factory for items of class "HeroBodyClip"; it registers itself with the
// play screen as its hero and as a watched position of weight 5.
class HeroBodyClip : public VelvaneBodyClip,
                     public IVectorPositionProvider,
                     public IBonusAcceptable,
                     public ISnotLinked,
                     public IEatable,
                     public ISpikesDestroyable,
                     public ILaunchable,
                     public ITeleportable,
                     public IRestartable {
public:
    using NodePtr = BodyClip::NodePtr;

    // The hero's numbers.
    static constexpr float SleepSeconds = 7;
    // At rest below this speed (m/s); awake above it.
    static constexpr float RestSpeed = 0.1f;
    static constexpr float LinkedSpeedCap = 33.333332f;
    static constexpr float FreeSpeedCap = 66.666664f;
    static constexpr float SpeedyMinSpeed = 11.666667f;
    static constexpr float SpeedyGroundSeconds = 0.2f;
    static constexpr float MightyBirdMinSpeed = 33.333332f;
    static constexpr int SpiderLinks = 6;
    // Breath phase per update (radians), and the squash of a breath.
    static constexpr float BreathStep = 0.02f;
    static constexpr float BreathScaleX = 0.04f;
    static constexpr float BreathScaleY = 0.02f;
    // Container scale change per update toward its target.
    static constexpr float ScaleEaseStep = 0.0005f;
    // Distance kept from the left, right and top edges (25 pixels), metres.
    static constexpr float BorderMargin = 0.8333333f;
    // Below this body height (metres) the hero has fallen out of the level.
    static constexpr float FallOutHeight = -3;
    // A change of velocity of at least this (m/s) in one frame is a knock.
    static constexpr float ImpactThreshold = 4;
    // Contacts this far below the centre (metres) are ground that casts the shadow.
    static constexpr float ShadowContactDepth = 0.5833333f;
    // The finish move's hand-over to the play screen, and the respawn's steps (seconds).
    static constexpr float FinishDelay = 0.5f;
    static constexpr float FirstRespawnDelay = 0.5f;
    static constexpr float ShowClipDelay = 0.7f;
    static constexpr float PopInSeconds = 0.2f;
    static constexpr float PortalShowDelay = 1.6f;
    static constexpr int ContainerLayer = 10;
    // Layers of the ribbon tails in the level layer: the one trailing the hero above the ground,
    // those left behind at a portal or a respawn below the level's clips.
    static constexpr int RibbonLayer = 3;
    static constexpr int PinnedRibbonLayer = -3;

    HeroBodyClip(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                 std::shared_ptr<Content::Hashtable> config);
    ~HeroBodyClip() override;

    // ---- the frame ----
    void Update(float dt) override;
    // The body position (metres): what eyes look at.
    Pelmora2D::Vector2 PositionVec() const override;
    // The container follows the body, unless the hero exploded or the body is static.
    void UpdatePosition() override;
    // Only the body sprite turns with the body: shadow, highlight, eye and tail stay upright.
    void UpdateRotation() override;

    // Some touching contact of the body with a body that is not dynamic and not all sensors.
    bool OnGround() const;
    // The container's scale to scale over time seconds (its vertical scale first made equal to its
    // horizontal one).
    void SetScaleTime(float scale, float time) override;
    // The eye looks at angle, at amount 0.7.
    void SetEyeTargetAngle(float angle);
    // Moves the container to the point (pixels) and the body to it (metres), keeping the angle.
    void SetPosition(Pelmora2D::Vector2 pixels);

    // ---- lights ----
    Pelmora2D::Vector2 BonusTarget() override;
    // The eye glows for 0.5 s.
    void ApplyBonus() override;

    // ---- tentacles and the balloon ----
    bool SnotEnabled() const override { return snotEnabled_; }
    void SetSnotEnabled(bool enabled) override { snotEnabled_ = enabled; }
    int LinkCount() const override { return linkCount_; }
    // A new count of 6 or more awards "spider".
    void SetLinkCount(int count) override;
    void AddDestroyAction(Pelmora2D::Action action) override;
    void RemoveDestroyAction(const Pelmora2D::Action& action) override;
    std::size_t DestroyActionCount() const noexcept { return destroyActions_.size(); }

    // ---- finishing, failing, restarting (HeroBodyClipFinish.cpp) ----
    // The common finish move: the body turns into a static sensor sliding to target (metres) at
    // speed metres per update; the eye plays the animation (none keeps it); the listeners let go;
    // 0.5 s later the play screen finishes the level (completed) or fails it after the pause.
    void FinishLevelSpeedEyeAnimation(Pelmora2D::Vector2 target, float speed,
                                      const std::optional<std::string>& eyeAnimation);
    // The hero reached the exit.
    void CompleteLevelSpeed(Pelmora2D::Vector2 target, float speed);
    // Swallowed by the flower.
    void EatSpeedPauseScaleTime(Pelmora2D::Vector2 target, float speed, float pause, float scale,
                                float time) override;
    // Burst on spikes: a swelling shake, then smoke; the level fails 1.5 s later.
    void Explode() override;
    // Below the fall-out height: the level fails 0.5 s later.
    void CheckOutOffLevel();
    // The soft restart: the hero fades out and respawns at its start.
    void Restart() override;
    // The back key, a skip or a reload: no finish starts or reaches the play screen any more.
    void BlockFinish() noexcept { finishBlocked_ = true; }
    bool FinishBlocked() const noexcept { return finishBlocked_; }

    // ---- portals ----
    bool CanTeleport() const;
    void Teleport(BodyClip& entry);
    void AfterTeleport() override;
    void ForceClipPosition() override;
    // A new ribbon tail trailing the hero, in front of the others (only in a look with ribbons).
    void NewBlackTail();

    // ---- state ----
    Pelmora2D::Events::EventSender<>& FinishEvent() noexcept { return finishEvent_; }
    Pelmora2D::Events::EventSender<>& TeleportEvent() noexcept { return teleportEvent_; }
    // False while a spring holds the hero swallowed.
    bool Free() const noexcept { return free_; }
    void SetFree(bool value) noexcept { free_ = value; }
    Pelmora2D::Vector2 StartPosition() const noexcept { return startPosition_; }
    Pelmora2D::Vector2 LevelBounds() const noexcept { return levelBounds_; }
    bool MovingToTarget() const noexcept { return movingToTarget_; }
    Pelmora2D::Vector2 FinishTarget() const noexcept { return finishTarget_; }
    bool Completed() const noexcept { return completed_; }
    bool Ended() const noexcept { return ended_; }
    bool FinishHandled() const noexcept { return finishHandled_; }
    bool Exploded() const noexcept { return exploded_; }
    bool Restarting() const noexcept { return restarting_; }
    // From the start of a finish move until the respawn.
    bool Finishing() const noexcept { return finishing_; }
    // In a finish move that fails the level (a fall, spikes, being eaten) and not restarting.
    bool InFailedEnd() const noexcept { return finishing_ && !completed_ && !restarting_; }
    bool Sleeping() const noexcept { return sleeping_; }
    bool EyesShut() const noexcept { return eyesShut_; }
    float SleepCountdown() const noexcept { return sleepCountdown_; }
    float BreathPhase() const noexcept { return breathPhase_; }
    Pelmora2D::Vector2 TargetScale() const noexcept { return targetScale_; }
    bool IsOnGround() const noexcept { return onGround_; }
    // A solid contact with a part of a deformable ground in this frame, and how long (seconds) such
    // contact has lasted without a break.
    bool TouchingGroundParts() const noexcept { return touchingGroundParts_; }
    float GroundPartTouchTime() const noexcept { return groundPartTouchTime_; }
    float Speed() const noexcept { return speed_; }
    Pelmora2D::Vector2 PreviousVelocity() const noexcept { return previousVelocity_; }

    const NodePtr& Container() const noexcept { return container_; }
    const NodePtr& View() const noexcept { return view_; }
    const NodePtr& Shadow() const noexcept { return shadow_; }
    const std::shared_ptr<Pelmora2D::Visual::Sprite>& Hotspot() const noexcept { return hotspot_; }
    const std::shared_ptr<HeroEye>& Eye() const noexcept { return eye_; }
    // None in the black look and chapter index 6.
    const std::shared_ptr<Content::Effects::HeroTail>& Tail() const noexcept { return tail_; }
    // The ribbon tails of the black look and chapter index 6, newest first; the newest trails the
    // hero, the older ones shrink where they were left and go once at most one point is left. Empty
    // in the other looks.
    const std::vector<std::shared_ptr<BlackTail>>& BlackTails() const noexcept { return blackTails_; }
    // None when the hero does not appear by itself (the first level's opening brings it).
    const std::shared_ptr<Content::Effects::Portal>& StartPortal() const noexcept { return startPortal_; }

protected:
    void Initialize() override;
    // Called when the finish move reaches its target; the ending hero overrides it.
    virtual void FinishReached(Pelmora2D::Vector2 /*target*/) {}
    // Every frame: the ground shadow.
    virtual void UpdateShadow(float dt);
    // The plain hero; the ending hero is not (it waits longer, keeps its tail, finishes its own way).
    virtual bool IsPlainHero() const { return true; }

    void UpdateShadowOpacityTime(bool visible, float dt);
    // For the ending hero, which hands its finish back to play and rests by the rose.
    void SetFinishHandled(bool value) noexcept { finishHandled_ = value; }
    void SetSleeping(bool value) noexcept { sleeping_ = value; }
    void Respawn();
    void DoExplode();

private:
    friend class HeroExplosion;

    void InitializeBody();
    void FirstRespawn();
    void ShowClip();
    void StartPlay();
    void RemovePortal();
    void ShowExitPortal();
    void TryConfuse();
    void OnHitEnd();
    void TryBreathe(float dt);
    void TrySleep();
    void OnEyeClose();
    void TryWakeUp();
    void CheckOutOfBorder();
    void UpdateBlackTails(float dt);
    // The newest ribbon stops trailing the hero: it ends at end (metres) and drops below the clips.
    void PinNewestTail(Pelmora2D::Vector2 end);
    void MoveToFinishTarget();
    void PlayEye(const std::string& animation, bool lockX, bool lockY, bool force);
    // The eye's resting view, for the explosion and the respawn. A running animation ends there
    // without its end event, and the hero stops waiting for that end (the blink after a knock, the
    // eyes shutting for sleep, the eye closing for good at a finish): the next life's eye blinks
    // and reacts again.
    void RestEye();
    // The eye's look, each value stored (and the look marked changed) only when it differs.
    void LookAt(float angle, float amount);
    // Moves the body (keeping its angle) without contact processing.
    void MoveBody(Pelmora2D::Vector2 position);
    void FollowBody();

    void RaiseTeleportEvent();
    void RunDestroyActions();
    void OnEyeCloseFinish();
    void OnFinish();
    void DoFinish();
    void CallFail();
    void FadeOutTails();
    void Hide();
    void HideBody();
    void ReleaseFromBalloon();
    void HandleRestartFlag();

    Pelmora2D::Events::EventSender<> finishEvent_;
    Pelmora2D::Events::EventSender<> teleportEvent_;
    NodePtr container_;
    NodePtr view_;
    NodePtr shadow_;
    std::shared_ptr<Pelmora2D::Visual::Sprite> hotspot_;
    std::shared_ptr<HeroEye> eye_;
    std::shared_ptr<Content::Effects::HeroTail> tail_;
    std::vector<std::shared_ptr<BlackTail>> blackTails_;
    // The look trails ribbons instead of the drawn tail.
    bool ribbons_ = false;
    std::shared_ptr<Content::Effects::Portal> startPortal_;
    std::unique_ptr<HeroExplosion> explosion_;

    bool snotEnabled_ = true;
    int linkCount_ = 0;
    std::vector<Pelmora2D::Action> destroyActions_;
    Pelmora2D::Vector2 startPosition_;
    Pelmora2D::Vector2 levelBounds_;
    bool free_ = true;
    bool finishBlocked_ = false;

    bool movingToTarget_ = false;
    Pelmora2D::Vector2 finishTarget_;
    float finishSpeed_ = 0;
    float finishPause_ = 0;
    bool completed_ = false;
    bool ended_ = false;
    bool finishHandled_ = false;
    bool exploded_ = false;
    bool restarting_ = false;
    bool endedAtRestart_ = false;
    bool finishing_ = false;

    bool onGround_ = false;
    float lastGroundTime_ = 0;
    bool touchingGroundParts_ = false;
    float groundPartTouchTime_ = 0;
    Pelmora2D::Vector2 previousVelocity_;
    float speed_ = 0;

    bool sleeping_ = false;
    bool eyesShut_ = false;
    float sleepCountdown_ = SleepSeconds;
    float breathPhase_ = 0;
    float breathAmplitude_ = 0;
    float breathSoundTimer_ = 0;
    bool breathInPlayed_ = false;
    Pelmora2D::Vector2 targetScale_{1, 1};
    float eyeBaseScale_ = 1;

    float lastLandingSoundTime_ = 0;
    bool speedyReported_ = false;
    bool mightyBirdReported_ = false;
};

}  // namespace Velvane::Gameplay
