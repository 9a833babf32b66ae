#pragma once

#include <memory>

#include "gameplay/BodyClip.h"

namespace Velvane::Content::Effects {
class Explosion;
}

namespace Velvane::Gameplay {

class VelvaneGame;

// Breakable block. Hero contact, or any normal impulse over BreakImpulse, turns it into a smoke
// cloud. The view has to be a sprite (InvalidCastException on breaking otherwise). Breaking is
// one-shot: hits arriving before removal are ignored.
class DestroyOnHitClip : public BodyClip {
public:
    // A normal impulse above this (newton seconds) breaks the block.
    static constexpr float BreakImpulse = 7;
    static constexpr int SmokeParticles = 25;
    static constexpr int SmokeLayer = 10;

    // An InvalidCastException when the builder is not the game's.
    DestroyOnHitClip(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                     std::shared_ptr<Content::Hashtable> config);

    void OnCollisionStartPoint(const BodyHandle& other, PhysicsContact& contact) override;
    void PostSolvePointImpulse(const BodyHandle& other, PhysicsContact& contact,
                               const b2ContactImpulse& impulse) override;
    // Counts the block, plays a crash, leaves the smoke and removes the block 0.01 s later.
    void Explode();

    bool Exploded() const noexcept { return exploded_; }
    const std::shared_ptr<Content::Effects::Explosion>& Smoke() const noexcept { return smoke_; }

private:
    void PlaceSmoke(const Pelmora2D::Visual::Node& view);

    VelvaneGame& game_;
    std::shared_ptr<Content::Effects::Explosion> smoke_;
    bool exploded_ = false;
};

}  // namespace Velvane::Gameplay
