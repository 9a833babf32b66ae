#pragma once

#include <memory>

namespace Velvane::Content::Effects {
class Explosion;
}

namespace Velvane::Gameplay {

class HeroBodyClip;
class VelvaneGame;

// A hero bursting on spikes: it swells and trembles for 0.3 s (fifteen steps of 0.02 s on its
// container's tweener), then a puff of smoke takes its place and the hero fades away.
class HeroExplosion {
public:
    static constexpr int ShakeSteps = 15;
    static constexpr float ShakeStepSeconds = 0.02f;
    static constexpr int SmokeParticles = 14;

    HeroExplosion() = default;
    HeroExplosion(const HeroExplosion&) = delete;
    HeroExplosion& operator=(const HeroExplosion&) = delete;

    void Explode(HeroBodyClip& hero, VelvaneGame& game);
    // The end of the shake: the smoke, then the hero's own part.
    void DoExplode();

    const std::shared_ptr<Content::Effects::Explosion>& Smoke() const noexcept { return smoke_; }

private:
    std::shared_ptr<Content::Effects::Explosion> smoke_;
    HeroBodyClip* hero_ = nullptr;
    VelvaneGame* game_ = nullptr;
};

}  // namespace Velvane::Gameplay
