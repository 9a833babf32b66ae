#pragma once

#include <memory>

#include "gameplay/BodyClip.h"

namespace Pelmora2D::Visual {
class Sprite;
}

namespace Velvane::Content::Effects {
class Explosion;
}

namespace Velvane::Gameplay {

class VelvaneGame;

// Breakable block. Hero contact, or any normal impulse over BreakImpulse, turns it into a smoke
// cloud laid along its sprite's height. Breaking is one-shot: hits arriving before removal are
// ignored.
class DestroyOnHitClip : public BodyClip {
public:
    // A normal impulse above this (newton seconds) breaks the block.
    static constexpr float BreakImpulse = 7;
    static constexpr int SmokeParticles = 25;
    static constexpr int SmokeLayer = 10;

    // An InvalidCastException when the builder is not the game's; an ArgumentNullException without
    // a sprite (the body-clip factory refuses such an item at load, naming it).
    DestroyOnHitClip(LevelBuilderBase& builder, BodyHandle body,
                     std::shared_ptr<Pelmora2D::Visual::Sprite> clip,
                     std::shared_ptr<Content::Hashtable> config);

    void OnCollisionStartPoint(const BodyHandle& other, PhysicsContact& contact) override;
    void PostSolvePointImpulse(const BodyHandle& other, PhysicsContact& contact,
                               const b2ContactImpulse& impulse) override;
    // Counts the block, plays a crash, leaves the smoke and removes the block 0.01 s later.
    void Explode();

    bool Exploded() const noexcept { return exploded_; }
    const std::shared_ptr<Content::Effects::Explosion>& Smoke() const noexcept { return smoke_; }

private:
    void PlaceSmoke();

    VelvaneGame& game_;
    // The view, which the smoke is laid along.
    std::shared_ptr<Pelmora2D::Visual::Sprite> view_;
    std::shared_ptr<Content::Effects::Explosion> smoke_;
    bool exploded_ = false;
};

}  // namespace Velvane::Gameplay
