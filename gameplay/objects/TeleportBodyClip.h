#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/util/EventSender.h"
#include "gameplay/BodyClip.h"

namespace Velvane::Content::Effects {
class Portal;
class TeleportPortal;
}  // namespace Velvane::Content::Effects

namespace Velvane::Gameplay {

class VelvaneGame;

// A portal: a swirl on a sensor body. The hero or the balloon touching it shrinks into it, comes
// out of the portal of the same colour (its item value "color"), grows back and flies on with its
// velocity, capped at 23.333334 m/s when the item's "limitSpeed" is true. The first portal of a
// colour registers with the play screen; each later one pairs with it (so of three of one colour
// the first ends paired with the third). A body that has just come out of a portal, or gone into
// one, is ignored by it until their contact ends, so it never bounces back.
//
// Metres and seconds; speeds of the shrink in pixels per second. A lone portal does nothing.
class TeleportBodyClip : public BodyClip {
public:
    static constexpr float MaxExitSpeed = 23.333334f;
    // Bodies faster than this (pixels per second) shrink in ShrinkPixels / speed seconds.
    static constexpr float FastSpeed = 200;
    static constexpr float ShrinkPixels = 20;
    static constexpr float SlowShrinkSeconds = 0.1f;
    static constexpr float MinShrinkSeconds = 0.01f;
    static constexpr float GrowSeconds = 0.1f;
    static constexpr float ClosedScale = 0.2f;
    static constexpr float OpenScale = 1.2f;
    static constexpr float RestoreDelay = 0.1f;
    static constexpr float MaxScaleDelay = 0.033333335f;
    static constexpr int SwirlLayer = -2;
    static constexpr int ShadowLayer = SwirlLayer - 1;

    // The item's view is taken out of the level; the swirl stands where it was.
    TeleportBodyClip(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                     std::shared_ptr<Content::Hashtable> config);
    ~TeleportBodyClip() override;

    // The shrink time of a body moving at speed pixels per second.
    static float ShrinkSeconds(float pixelsPerSecond) noexcept;

    void OnCollisionStartPoint(const BodyHandle& other, PhysicsContact& contact) override;
    void OnCollisionEndPoint(const BodyHandle& other, PhysicsContact& contact) override;
    // The exit side: the swirl closes and opens wide, then settles.
    void Use();

    Pelmora2D::Events::EventSender<>& UseEvent() noexcept { return useEvent_; }
    bool LimitSpeed() const noexcept { return limitSpeed_; }
    const std::string& Colour() const noexcept { return colour_; }
    TeleportBodyClip* Pair() const noexcept { return pair_; }
    const std::vector<BodyClip*>& Arrivals() const noexcept { return arrivals_; }
    const std::shared_ptr<Content::Effects::Portal>& Swirl() const noexcept { return swirl_; }
    const std::shared_ptr<Content::Effects::TeleportPortal>& Shadow() const noexcept { return shadow_; }

protected:
    void Initialize() override;

private:
    void MoveHero(BodyClip& clip);
    void ScaleHero(BodyClip& clip);
    void SetMaxScale();
    void RestoreScale();

    VelvaneGame& game_;
    NodePtr itemClip_;
    Pelmora2D::Events::EventSender<> useEvent_;
    bool limitSpeed_ = false;
    std::string colour_;
    std::shared_ptr<Content::Effects::Portal> swirl_;
    std::shared_ptr<Content::Effects::TeleportPortal> shadow_;
    TeleportBodyClip* pair_ = nullptr;
    std::vector<BodyClip*> arrivals_;
};

}  // namespace Velvane::Gameplay
