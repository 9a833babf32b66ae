#pragma once

#include <memory>

#include "gameplay/IRestartable.h"
#include "gameplay/objects/RotatableBodyClip.h"

namespace Velvane::Content::Effects {
class Portal;
}

namespace Velvane::Gameplay {

class HeroBodyClip;
class VelvaneGame;

// The level's exit: a swirling portal over an invisible body. It opens when the hero shows up (the
// hero asks for it 1.6 s after the level starts), and the first time the hero touches its body in
// this life of the level it draws the hero in, shrinks it away and closes behind it; the play
// screen then scores the level. Balloons and other bodies pass without effect.
//
// Made by the body-clip factory for items of class "EndLevelBodyClip"; it registers itself as the
// play screen's exit.
class EndLevelBodyClip : public RotatableBodyClip, public IRestartable {
public:
    static constexpr float PortalScale = 1.3f;
    static constexpr int PortalLayer = 11;
    // Metres per update the hero is drawn in at.
    static constexpr float DrawInSpeed = 0.3f;
    static constexpr float RushHourSeconds = 5;
    static constexpr float FastPerfectSeconds = 10;

    EndLevelBodyClip(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                     std::shared_ptr<Content::Hashtable> config);

    // Opens the portal from nothing.
    void ShowPortal();
    // The hero's arrival: the first contact of a hero that is not respawning and may use portals.
    void OnCollisionStartPoint(const BodyHandle& other, PhysicsContact& contact) override;
    virtual void CompleteLevel(HeroBodyClip& hero);
    // The hero may arrive again.
    void Restart() override;

    bool Triggered() const noexcept { return triggered_; }
    const std::shared_ptr<Content::Effects::Portal>& Portal() const noexcept { return portal_; }
    VelvaneGame& Game() const noexcept { return game_; }

protected:
    void Initialize() override;

private:
    VelvaneGame& game_;
    std::shared_ptr<Content::Effects::Portal> portal_;
    bool triggered_ = false;
};

}  // namespace Velvane::Gameplay
