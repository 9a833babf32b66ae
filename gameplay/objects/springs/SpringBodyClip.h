#pragma once

#include <box2d/b2_body.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/effects/easing/CosChanger.h"
#include "engine/util/Delegate.h"
#include "engine/util/EventSender.h"
#include "engine/util/Vector.h"
#include "gameplay/IClickable.h"
#include "gameplay/ILaunchable.h"
#include "gameplay/IRestartable.h"
#include "gameplay/VelvaneBodyClip.h"
#include "gameplay/physics/HolderLink.h"
#include "gameplay/physics/IHandleHolder.h"

namespace Pelmora2D::Visual {
class MovieClip;
}

namespace Velvane::Content::Effects {
class WhiteSmoke;
}

namespace Velvane::Gameplay {

class FixtureHandle;

// The spring's numbers. Lengths in metres, times in seconds of play time, points in pixels of the
// view (y up), frames of the view's timeline.
struct SpringTuning {
    // The view: at rest on RestFrame; RestFrame .. RestFrame + SwallowFrames - 1 show how deep the
    // held body is, the last of them meaning locked.
    static constexpr float RestFrame = 7;
    static constexpr float SwallowFrames = 5;
    // A tap counts within this distance of the touch centre.
    static constexpr float TouchRadius = 1.1666666f;
    // No new capture this long after a shot.
    static constexpr float RecaptureDelay = 0.2f;
    static constexpr float BreathFrom = 0.95f;
    static constexpr float BreathTo = 1.04f;
    static constexpr float BreathSpeedMin = 0.06f;
    static constexpr float BreathSpeedSpan = 0.01f;
    static constexpr float SmokeDelayMin = 1.5f;
    static constexpr float SmokeDelaySpan = 0.8f;
    static constexpr int SmokePuffs = 10;
    static constexpr int IdlePuffsPerBreath = 3;
    // Velocity given by a full shot (times the view's scale), metres per second.
    static constexpr float ShotSpeed = 25;
    // Within this distance of the throat a shot has full strength; it falls to none ShotFalloff
    // farther on.
    static constexpr float HeroShotReach = 0.8333333f;
    static constexpr float BalloonShotReach = 1.0f;
    static constexpr float ShotFalloff = 6.6666665f;
    // The pull toward the throat: (reach - distance) x SuckForcePerMetre x mass, at most
    // MaxSuckForce x mass; reach is SuckRangePixels times the view's scale.
    static constexpr float SuckRangePixels = 150;
    static constexpr float SuckForcePerMetre = 100;
    static constexpr float MaxSuckForce = 200;
    // The pull toward the axis, per metre off it, times the mass.
    static constexpr float AxisForce = 200;
    static constexpr float AxisSlowSpeed = 10;
    static constexpr float AxisFarDistance = 1;
    // The funnel: above FunnelDepth over the spring's origin the body keeps within half its height
    // over that depth from the axis; below, on the axis. One correction moves at most FunnelStep.
    static constexpr float FunnelDepth = 2.2f;
    static constexpr float FunnelStep = 0.3f;
    // Locked once this close to the axis and resting on two base fixtures.
    static constexpr float LockDistance = 0.1f;
    static constexpr int LockBaseContacts = 2;
    static constexpr float ShotVolume = 0.7f;
    // Pixels of the view.
    static constexpr Pelmora2D::Vector2 TouchPoint{0, 20};
    static constexpr Pelmora2D::Vector2 ThroatPoint{0, 40};
    static constexpr Pelmora2D::Vector2 SmokePoint{0, 60};
    static constexpr int ViewLayer = 2;
    static constexpr int SmokeLayer = 11;
};

// A mouth-shaped spring: it swallows the hero or a balloon that falls into its sticky opening,
// pulls it down its throat onto the two base fixtures, locks it there and shoots it out along its
// axis when tapped. Empty, it breathes and puffs thin smoke; a tap on an empty spring at rest puffs
// once.
//
// The fixtures' property bags mark the opening ("sticky", made sensors) and the bottom of the
// throat ("base"). Captures come from contact callbacks and only record the held body; every world
// change (locking, moving the held body) happens in Update, outside the physics step.
class SpringBodyClip : public VelvaneBodyClip,
                       public IClickable,
                       public IRestartable,
                       protected IHandleHolder {
public:
    using Tuning = SpringTuning;
    static constexpr const char* StickyKey = "sticky";
    static constexpr const char* BaseKey = "base";
    static constexpr const char* ShotStatistic = "STAT_SPRING_SHOT";

    SpringBodyClip(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                   std::shared_ptr<Content::Hashtable> config);
    ~SpringBodyClip() override;

    void Update(float dt) override;
    void OnCollisionPoint(const BodyHandle& other, PhysicsContact& contact) override;
    void OnCollisionStartPoint(const BodyHandle& other, PhysicsContact& contact) override;
    void OnCollisionEndPoint(const BodyHandle& other, PhysicsContact& contact) override;

    // The smoke's source in the view's own frame, pixels.
    virtual Pelmora2D::Vector2 SmokePoint() const { return Tuning::SmokePoint; }

    // ---- touches ----
    int Priority(Pelmora2D::Vector2 point) override;
    float TouchDistance(Pelmora2D::Vector2 point) override { return VelvaneBodyClip::TouchDistance(point); }
    bool AcceptFreeTouches() const override { return false; }
    bool TouchBegan(Pelmora2D::Input::Touch& touch) override;
    void TouchEnd(Pelmora2D::Input::Touch& /*touch*/) override {}
    void TouchMove(Pelmora2D::Input::Touch& /*touch*/) override {}
    void Restart() override;

    virtual std::string GetClipName() const;
    // Outside the black look a spring shows a spring of its own (GetClipName) in place of the item's
    // view, whatever that is or without one; in the black look it plays the item's view, which must
    // then be a movie clip.
    static bool ShowsOwnLook(const VelvaneGame& game);
    // The held hero or balloon, or none; while held, the hero's teleport event or the balloon's
    // destroy event makes the spring let go (for the level's own hero and balloons, whose lifetime
    // the spring can watch).
    virtual void SetSticked(ILaunchable* clip);

    // ---- state ----
    ILaunchable* Sticked() const noexcept { return sticked_; }
    const BodyHandle& StickedBody() const noexcept { return stickedBody_; }
    // Held and locked: the spring may fire.
    bool Loaded() const noexcept;
    float LastShotTime() const noexcept { return lastShotTime_; }
    float ViewScale() const noexcept { return scale_; }
    float SuckRange() const noexcept { return suckRange_; }
    Pelmora2D::Vector2 TouchOffset() const noexcept { return touchOffset_; }
    Pelmora2D::Vector2 SuckOffset() const noexcept { return suckOffset_; }
    Pelmora2D::Vector2 StickedLocalPosition() const noexcept { return stickedLocalPosition_; }
    float SmokeTimer() const noexcept { return smokeTimer_; }
    const Pelmora2D::Effects::Easing::CosChanger& Breathing() const noexcept { return breathing_; }
    const std::shared_ptr<Pelmora2D::Visual::MovieClip>& View() const noexcept { return movieClip_; }
    const std::shared_ptr<Content::Effects::WhiteSmoke>& Smoke() const noexcept { return smoke_; }
    const NodePtr& Shadow() const noexcept { return shadow_; }

    // The throat point in the world.
    Pelmora2D::Vector2 WorldSuckPoint() const;
    // The touch centre in the world.
    Pelmora2D::Vector2 TouchCentre() const;
    // A hero always; a balloon that carries no hero, takes tentacles and can still die.
    static bool CanLaunch(IContactHandler* clip);
    // Whether the fixture's property bag holds the key.
    static bool CheckFixtureKey(const FixtureHandle& fixture, const char* key);
    // At least count touching contacts of the body have a fixture whose bag holds the key.
    static bool CheckBodyContactsKeyCount(const BodyHandle& body, const char* key, int count);
    // The funnel's correction of a local position (x across the axis, y along it): the x to move
    // to, or none when the body may stay.
    static std::optional<float> FunnelTarget(Pelmora2D::Vector2 local);

protected:
    void Initialize() override;
    virtual void CreateShadow();
    // The hold, once per update while something is held.
    virtual void UpdateSticked();

    void RefreshSmokeAngle();
    void RefreshPoints();
    void SetThinSmokeRange();
    void SetWhideSmokeRange();
    void SetSmokeRange(float x);
    void CreateSmoke();
    void LaunchTouching();
    void Launch();
    void ApplyImpulseTo(ILaunchable& launchable);
    void ApplyImpulseTo(float strength, const BodyHandle& body);
    void Spit();
    void ApplyRelativePosition(Pelmora2D::Vector2 local);
    void FixClosePosition(Pelmora2D::Vector2 local);
    void CheckFixed(float along);
    void ReverseSmoke();
    void UpdateSuckingClip();
    void ProcessCollisionPoint(const BodyHandle& other, PhysicsContact& contact);
    void OnTeleport();
    void FixAnimation();
    bool CheckStickedBodyContacts(const char* key) const;
    void BodyDestroyed(const BodyHandle& body) override;

    void SetLastShotTime(float value) noexcept { lastShotTime_ = value; }
    void SetTouchOffset(Pelmora2D::Vector2 value) noexcept { touchOffset_ = value; }
    float PlayTime() const;

private:
    // The event that makes the spring let go of the clip: the hero's teleport, the balloon's
    // destroy; none for anything else.
    static Pelmora2D::Events::EventSender<>* LetGoEventOf(IContactHandler* clip);
    void StopListening();
    // Changes the held body's type; made dynamic again it gets back the mass it was locked with.
    void SetStickedType(b2BodyType type);
    void UpdateBreath(float dt);

    Pelmora2D::Effects::Easing::CosChanger breathing_;
    std::shared_ptr<Pelmora2D::Visual::MovieClip> movieClip_;
    std::shared_ptr<Content::Effects::WhiteSmoke> smoke_;
    NodePtr shadow_;
    ILaunchable* sticked_ = nullptr;
    BodyHandle stickedBody_;
    HolderLink stickedLink_;
    // The mass of the held body when it was locked, Box2D's mass data.
    std::optional<b2MassData> stickedMass_;
    // The clip whose let-go event the spring listens to, and its lifetime.
    std::weak_ptr<BodyClip> teleportSource_;
    Pelmora2D::Action teleportHandler_;
    Pelmora2D::Action refreshPointsHandler_;
    float lastShotTime_ = -Tuning::RecaptureDelay;
    float scale_ = 1;
    float suckRange_ = 0;
    float smokeTimer_ = 0;
    Pelmora2D::Vector2 touchOffset_;
    Pelmora2D::Vector2 stickedLocalPosition_;
    Pelmora2D::Vector2 suckOffset_;
};

}  // namespace Velvane::Gameplay
