#pragma once

#include <optional>
#include <string>

#include "gameplay/IRestartable.h"
#include "gameplay/VelvaneBodyClip.h"

namespace Pelmora2D::Visual {
class MovieClip;
}

namespace Velvane::Gameplay {

// Spikes: any solid contact with something spikes can burst (the hero, the balloon) bursts it; the
// spikes then stab out (their clip plays forward once) and, 2 s of play time later, draw back in
// (the clip plays backward). Round spikes (a "viewType" containing "Circle") also breathe (their
// scale swings slowly) and wander a few pixels round their place while they wait.
//
// The view is a movie clip (an InvalidCastException at the first kill otherwise). It stands still
// until the first kill: its animation and tweens run only from then on. Lengths are level pixels.
class SimpleSpikesBodyClip : public VelvaneBodyClip, public IRestartable {
public:
    // Play time between a kill and the retreat, seconds.
    static constexpr float RetractDelay = 2;

    SimpleSpikesBodyClip(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                         std::shared_ptr<Content::Hashtable> config);

    void Update(float dt) override;
    // Round spikes move their view by themselves; the others follow their body.
    void UpdatePosition() override;
    void OnCollisionStartPoint(const BodyHandle& other, PhysicsContact& contact) override;
    // The spikes come back at the next update.
    void Restart() override { lastKillTime_ = -RetractDelay; }
    // Starts the idle actions unless they run: round spikes draw a new drift and start breathing.
    void RunActions();

    // The art name that replaces "viewType" in the level's look, none where the level's own stays.
    static std::optional<std::string> VariantSuffix(int chapterIndex, bool black, bool white);

    bool Armed() const noexcept { return armed_; }
    bool IsCircle() const noexcept { return isCircle_; }
    float LastKillTime() const noexcept { return lastKillTime_; }
    float BaseScale() const noexcept { return baseScale_; }
    Pelmora2D::Vector2 Origin() const noexcept { return origin_; }
    // Pixels per second, radians, radians per second.
    float DriftSpeed() const noexcept { return driftSpeed_; }
    float Heading() const noexcept { return heading_; }
    float TurnRate() const noexcept { return turnRate_; }

private:
    Pelmora2D::Visual::MovieClip& ViewClip() const;
    void Drift(float dt);

    float driftSpeed_ = 0;
    float heading_ = 0;
    float turnRate_ = 0;
    float lastKillTime_ = -RetractDelay;
    float baseScale_ = 1;
    bool isCircle_ = false;
    bool armed_ = false;
    Pelmora2D::Vector2 origin_;
};

}  // namespace Velvane::Gameplay
